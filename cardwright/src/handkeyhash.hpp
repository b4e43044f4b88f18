// A perfect hash of the keys of five different standard cards onto their scores. The tables are
// built and checked by the table generator (cardwright/generate/handkeybuilder.cpp) while the
// library builds, and compiled in as constants.
//
// Key: the cards' rank counts (see cardtables.hpp), with kFlushKeyBit set for a flush. Two hands
// have equal keys exactly when they hold the same ranks equally often and are both a flush or
// both none, and such hands have equal scores, so the 7,462 keys (6,175 ways to hold five ranks,
// and the 1,287 sets of five different ranks once more as a flush) map onto scores without a
// clash: as many keys as there are scores. Bits 40 to 63 of a key may hold anything (the suit
// counts of a counts word): the multiplier, a multiple of 2^24, drops them.
//
// Lookup, hash and displace (Belazzougui, Botelho and Dietzfelbinger, "Hash, displace, and
// compress", 2009), with one multiplicative hash whose top bits give both the slot and the
// bucket:
//
//   hash   = key × multiplier
//   slot   = (hash >> (64 − kScoreSlotBits)) ^ displacement[bucket]
//   bucket = (hash >> (64 − kScoreSlotBits − kBucketBits)) mod kBuckets
//   score  = scores[slot], and its category types[slot]
//
// The builder groups the keys by bucket and places the largest buckets first, each at the
// smallest displacement that lands all of its keys on free slots; a displacement is an xor, so
// it parts no two keys of one bucket with the same slot hash, and such multipliers are rejected.
// The generator checks that it placed every key and that every key looks up to its own score,
// and fails the build otherwise, instead of scoring wrongly; a test checks the compiled table
// the same way.
//
// Why a second perfect hash beside the rank-key one of fastscore.hpp, over the same 7,462
// scores: each is keyed by what its hot path forms for free. Five cards' counts words (which the
// Omaha score adds up too) give this key with one flush test; the lookup is a multiply, a
// rotation, a mask, a shift, one load of a displacement and an xor, then the score and its
// category load side by side: two loads in series, 76 KiB of tables. The rank-key hash needs
// about as many instructions (multiply, shift, load, mask, add) but three loads in series
// (row offset, strength, then score) over 250 KiB, and a flush there is found through the rank
// mask of its suit, which a list of five cards does not have at hand; it would also need a
// table of categories by strength. Nor can this hash serve sets of 6 and 7 cards: it holds the
// 7,462 hands of five, the rank-key one the best five of 73,775 multisets of 5 to 7 ranks.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "cardtables.hpp"
#include "scorefields.hpp"

namespace cardwright::internal {

/// The perfect hash's tables: an aggregate, so that the generated source spells them out as a
/// constant.
struct HandKeyScores {
  static constexpr std::size_t kKeys = 6175 + 1287;
  /// The key bits that the multiplier drops: it is a multiple of 2^kDroppedKeyBits.
  static constexpr unsigned kDroppedKeyBits = 24;
  static constexpr unsigned kBucketBits = 11;
  static constexpr unsigned kScoreSlotBits = 13;
  static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
  static constexpr std::size_t kScoreSlots = std::size_t{1} << kScoreSlotBits;
  static_assert(kScoreSlots >= kKeys, "fewer score slots than hand keys");

  /// The slot of a key of five different standard cards; any other key gives some slot.
  [[nodiscard]] constexpr std::size_t slotOfKey(std::uint64_t key) const noexcept {
    const std::uint64_t hash = key * multiplier;
    return slotOf(hash, displacements[bucketOf(hash)]);
  }
  /// The score and the category of the key in a slot.
  [[nodiscard]] constexpr std::int64_t scoreAt(std::size_t slot) const noexcept {
    return scores[slot];
  }
  [[nodiscard]] constexpr PokerHandType typeAt(std::size_t slot) const noexcept {
    return static_cast<PokerHandType>(types[slot]);
  }

  /// The score of a key of five different standard cards; any other key gives some score.
  [[nodiscard]] constexpr std::int64_t operator()(std::uint64_t key) const noexcept {
    return scoreAt(slotOfKey(key));
  }

  /// The bucket of a key's hash.
  [[nodiscard]] static constexpr std::size_t bucketOf(std::uint64_t hash) noexcept {
    // A rotation, which BMI2 does without a copy, rather than a shift.
    return std::rotr(hash, 64 - kScoreSlotBits - kBucketBits) & (kBuckets - 1);
  }
  /// The slot of a key's hash under its bucket's displacement.
  [[nodiscard]] static constexpr std::size_t slotOf(std::uint64_t hash,
                                                    std::size_t displacement) noexcept {
    return (hash >> (64 - kScoreSlotBits)) ^ displacement;
  }

  std::uint64_t multiplier;
  std::array<std::uint16_t, kBuckets> displacements;
  std::array<std::int64_t, kScoreSlots> scores;
  std::array<std::uint8_t, kScoreSlots> types;
};

}  // namespace cardwright::internal
