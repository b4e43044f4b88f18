// A perfect hash of the keys of five different standard cards onto their scores, built and
// checked at compile time.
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
// The table states at compile time that it placed every key and that every key looks up to its
// own score: a table that cannot be built fails the build instead of scoring wrongly.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "cardtables.hpp"
#include "random.hpp"
#include "rankcounts.hpp"
#include "scorefields.hpp"

namespace cardwright::internal {

class HandKeyScores {
 public:
  static constexpr std::size_t kKeys = 6175 + 1287;

  /// The slot of a key of five different standard cards; any other key gives some slot.
  [[nodiscard]] constexpr std::size_t slotOfKey(std::uint64_t key) const noexcept {
    const std::uint64_t hash = key * multiplier_;
    return slotOf(hash, displacements_[bucketOf(hash)]);
  }
  /// The score and the category of the key in a slot.
  [[nodiscard]] constexpr std::int64_t scoreAt(std::size_t slot) const noexcept {
    return scores_[slot];
  }
  [[nodiscard]] constexpr PokerHandType typeAt(std::size_t slot) const noexcept {
    return static_cast<PokerHandType>(types_[slot]);
  }

  /// The score of a key of five different standard cards; any other key gives some score.
  [[nodiscard]] constexpr std::int64_t operator()(std::uint64_t key) const noexcept {
    return scoreAt(slotOfKey(key));
  }

  /// The table for the first multipliers of a fixed sequence that place every key; a table
  /// that placed nothing (placed() false) when none of kAttempts pairs does.
  static constexpr HandKeyScores build() {
    const Patterns patterns = collectPatterns();
    SeededGenerator multipliers{0x5eed};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      HandKeyScores table;
      table.multiplier_ = (multipliers.next() | 1) << kDroppedKeyBits;
      if (table.place(patterns)) return table;
    }
    return HandKeyScores{};
  }

  /// Whether build() placed every key.
  [[nodiscard]] constexpr bool placed() const noexcept { return multiplier_ != 0; }

  /// Whether every key looks up to the score that the rank-count formula gives it, and to that
  /// score's category, whatever its bits 40 to 63 hold.
  [[nodiscard]] constexpr bool scoresEveryKey() const {
    const Patterns patterns = collectPatterns();
    for (std::size_t i = 0; i < kKeys; ++i) {
      for (const std::uint64_t high : {std::uint64_t{0}, ~std::uint64_t{0} << 40}) {
        const std::size_t slot = slotOfKey(patterns.key[i] | high);
        if (scoreAt(slot) != patterns.score[i] ||
            typeAt(slot) != typeOf(HandScore{patterns.score[i]})) {
          return false;
        }
      }
    }
    return true;
  }

 private:
  static constexpr int kAttempts = 8;
  static constexpr unsigned kDroppedKeyBits = 24;
  static constexpr unsigned kBucketBits = 11;
  static constexpr unsigned kScoreSlotBits = 13;
  static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
  static constexpr std::size_t kScoreSlots = std::size_t{1} << kScoreSlotBits;
  static_assert(kScoreSlots >= kKeys, "fewer score slots than hand keys");

  [[nodiscard]] static constexpr std::size_t bucketOf(std::uint64_t hash) noexcept {
    // A rotation, which BMI2 does without a copy, rather than a shift.
    return std::rotr(hash, 64 - kScoreSlotBits - kBucketBits) & (kBuckets - 1);
  }
  [[nodiscard]] static constexpr std::size_t slotOf(std::uint64_t hash,
                                                    std::size_t displacement) noexcept {
    return (hash >> (64 - kScoreSlotBits)) ^ displacement;
  }
  [[nodiscard]] constexpr std::size_t bucketOfKey(std::uint64_t key) const noexcept {
    return bucketOf(key * multiplier_);
  }
  [[nodiscard]] constexpr std::size_t scoreSlot(std::uint64_t key,
                                                std::size_t displacement) const noexcept {
    return slotOf(key * multiplier_, displacement);
  }

  struct Patterns {
    std::array<std::uint64_t, kKeys> key{};
    std::array<std::int64_t, kKeys> score{};
  };

  // Every multiset of five ranks held at most four times each, with its score without a flush,
  // and those of five different ranks again as a flush.
  static constexpr Patterns collectPatterns() {
    Patterns patterns;
    std::size_t found = 0;
    unsigned count[kRanks] = {};
    const auto visit = [&](auto&& self, int rank, unsigned left) -> void {
      if (rank == kRanks) {
        if (left != 0) return;
        unsigned bits[5] = {};
        std::size_t n = 0;
        std::uint64_t key = 0;
        for (int r = 0; r < kRanks; ++r) {
          for (unsigned k = 0; k < count[r]; ++k) bits[n++] = 1u << r;
          key += std::uint64_t{count[r]} << (3 * r);
        }
        const RankCounts counts = countRanks(bits[0], bits[1], bits[2], bits[3], bits[4]);
        patterns.key[found] = key;
        patterns.score[found++] = scoreOfCounts(counts, false).Value();
        if (std::popcount(counts.ones) == 5) {
          patterns.key[found] = key | kFlushKeyBit;
          patterns.score[found++] = scoreOfCounts(counts, true).Value();
        }
        return;
      }
      for (count[rank] = 0; count[rank] <= std::min(4u, left); ++count[rank]) {
        self(self, rank + 1, left - count[rank]);
      }
      count[rank] = 0;
    };
    visit(visit, 0, 5);
    return patterns;
  }

  // Places the patterns bucket by bucket, the largest buckets first, each at the smallest
  // displacement that lands all of its keys on free slots; false if some bucket fits nowhere.
  constexpr bool place(const Patterns& patterns) {
    // The patterns grouped by bucket: bucket b's are members[start[b]] to members[start[b + 1]].
    std::array<std::uint16_t, kBuckets + 1> start{};
    for (const std::uint64_t key : patterns.key) ++start[bucketOfKey(key) + 1];
    std::size_t largest = 0;
    for (std::size_t b = 0; b < kBuckets; ++b)
      largest = std::max<std::size_t>(largest, start[b + 1]);
    for (std::size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
    std::array<std::uint16_t, kKeys> members{};
    std::array<std::uint16_t, kBuckets> filled{};
    for (std::size_t i = 0; i < kKeys; ++i) {
      const std::size_t b = bucketOfKey(patterns.key[i]);
      members[start[b] + filled[b]++] = static_cast<std::uint16_t>(i);
    }
    std::array<bool, kScoreSlots> taken{};
    for (std::size_t size = largest; size > 0; --size) {
      for (std::size_t b = 0; b < kBuckets; ++b) {
        if (static_cast<std::size_t>(start[b + 1] - start[b]) != size) continue;
        const auto keyOf = [&](std::size_t k) { return patterns.key[members[start[b] + k]]; };
        std::size_t d = 0;
        for (; d < kScoreSlots; ++d) {
          bool fits = true;
          for (std::size_t k = 0; k < size && fits; ++k) {
            const std::size_t slot = scoreSlot(keyOf(k), d);
            fits = !taken[slot];
            for (std::size_t j = 0; j < k && fits; ++j) fits = scoreSlot(keyOf(j), d) != slot;
          }
          if (fits) break;
        }
        if (d == kScoreSlots) return false;
        displacements_[b] = static_cast<std::uint16_t>(d);
        for (std::size_t k = 0; k < size; ++k) {
          const std::size_t slot = scoreSlot(keyOf(k), d);
          taken[slot] = true;
          scores_[slot] = patterns.score[members[start[b] + k]];
          types_[slot] = static_cast<std::uint8_t>(typeOf(HandScore{scores_[slot]}));
        }
      }
    }
    return true;
  }

  std::uint64_t multiplier_ = 0;
  std::array<std::uint16_t, kBuckets> displacements_{};
  std::array<std::int64_t, kScoreSlots> scores_{};
  std::array<std::uint8_t, kScoreSlots> types_{};
};

}  // namespace cardwright::internal
