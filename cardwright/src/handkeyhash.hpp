// A perfect hash of the keys of five different standard cards onto their scores, built and
// checked at compile time.
//
// Key: the cards' counts word under kHandKeyMask (see cardtables.hpp): the 13 rank counts and
// the four flush bits. Two hands have equal keys exactly when they hold the same ranks equally
// often and are a flush in the same suit or none, and such hands have equal scores, so the
// 11,323 keys (6,175 ways to hold five ranks, and the 1,287 sets of five different ranks once
// more as a flush of each suit) map onto scores without a clash.
//
// Lookup, hash and displace (Belazzougui, Botelho and Dietzfelbinger, "Hash, displace, and
// compress", 2009), with two multiplicative hashes that run side by side:
//
//   bucket = (key × bucketMultiplier) >> (64 − kBucketBits)
//   slot   = ((key × slotMultiplier) >> (64 − kScoreSlotBits)) ^ displacement[bucket]
//   score  = scores[slot]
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

namespace cardwright::internal {

class HandKeyScores {
 public:
  static constexpr std::size_t kKeys = 6175 + 4 * 1287;

  /// The score of a key of five different standard cards; any other key gives some score.
  [[nodiscard]] constexpr std::int64_t operator()(std::uint64_t key) const noexcept {
    return scores_[scoreSlot(key, displacements_[bucketOf(key)])];
  }

  /// The table for the first multipliers of a fixed sequence that place every key; a table
  /// that placed nothing (placed() false) when none of kAttempts pairs does.
  static constexpr HandKeyScores build() {
    const Patterns patterns = collectPatterns();
    SeededGenerator multipliers{0x5eed};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      HandKeyScores table;
      table.bucketMultiplier_ = multipliers.next() | 1;
      table.slotMultiplier_ = multipliers.next() | 1;
      if (table.place(patterns)) return table;
    }
    return HandKeyScores{};
  }

  /// Whether build() placed every key.
  [[nodiscard]] constexpr bool placed() const noexcept { return bucketMultiplier_ != 0; }

  /// Whether every key looks up to the score that the rank-count formula gives it.
  [[nodiscard]] constexpr bool scoresEveryKey() const {
    const Patterns patterns = collectPatterns();
    for (std::size_t i = 0; i < kKeys; ++i) {
      if ((*this)(patterns.key[i]) != patterns.score[i]) return false;
    }
    return true;
  }

 private:
  static constexpr int kAttempts = 8;
  static constexpr unsigned kBucketBits = 12;
  static constexpr unsigned kScoreSlotBits = 14;
  static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
  static constexpr std::size_t kScoreSlots = std::size_t{1} << kScoreSlotBits;
  static_assert(kScoreSlots >= kKeys, "fewer score slots than hand keys");

  [[nodiscard]] constexpr unsigned bucketOf(std::uint64_t key) const noexcept {
    return static_cast<unsigned>((key * bucketMultiplier_) >> (64 - kBucketBits));
  }
  [[nodiscard]] constexpr unsigned scoreSlot(std::uint64_t key,
                                             unsigned displacement) const noexcept {
    return static_cast<unsigned>((key * slotMultiplier_) >> (64 - kScoreSlotBits)) ^ displacement;
  }

  struct Patterns {
    std::array<std::uint64_t, kKeys> key{};
    std::array<std::int64_t, kKeys> score{};
  };

  // Every multiset of five ranks held at most four times each, with its score without a flush,
  // and those of five different ranks again as a flush of each suit.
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
          for (unsigned suit = 0; suit < 4; ++suit) {
            patterns.key[found] = key | (std::uint64_t{8} << (kSuitCountShift + 4 * suit));
            patterns.score[found++] = scoreOfCounts(counts, true).Value();
          }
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
    for (const std::uint64_t key : patterns.key) ++start[bucketOf(key) + 1];
    std::size_t largest = 0;
    for (std::size_t b = 0; b < kBuckets; ++b)
      largest = std::max<std::size_t>(largest, start[b + 1]);
    for (std::size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
    std::array<std::uint16_t, kKeys> members{};
    std::array<std::uint16_t, kBuckets> filled{};
    for (std::size_t i = 0; i < kKeys; ++i) {
      const unsigned b = bucketOf(patterns.key[i]);
      members[start[b] + filled[b]++] = static_cast<std::uint16_t>(i);
    }
    std::array<bool, kScoreSlots> taken{};
    for (std::size_t size = largest; size > 0; --size) {
      for (std::size_t b = 0; b < kBuckets; ++b) {
        if (static_cast<std::size_t>(start[b + 1] - start[b]) != size) continue;
        const auto keyOf = [&](std::size_t k) { return patterns.key[members[start[b] + k]]; };
        unsigned d = 0;
        for (; d < kScoreSlots; ++d) {
          bool fits = true;
          for (std::size_t k = 0; k < size && fits; ++k) {
            const unsigned slot = scoreSlot(keyOf(k), d);
            fits = !taken[slot];
            for (std::size_t j = 0; j < k && fits; ++j) fits = scoreSlot(keyOf(j), d) != slot;
          }
          if (fits) break;
        }
        if (d == kScoreSlots) return false;
        displacements_[b] = static_cast<std::uint16_t>(d);
        for (std::size_t k = 0; k < size; ++k) {
          const unsigned slot = scoreSlot(keyOf(k), d);
          taken[slot] = true;
          scores_[slot] = patterns.score[members[start[b] + k]];
        }
      }
    }
    return true;
  }

  std::uint64_t bucketMultiplier_ = 0;
  std::uint64_t slotMultiplier_ = 0;
  std::array<std::uint16_t, kBuckets> displacements_{};
  std::array<std::int64_t, kScoreSlots> scores_{};
};

}  // namespace cardwright::internal
