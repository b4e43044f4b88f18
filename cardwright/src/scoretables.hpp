// The tables of the score-only evaluation of 5 to 7 standard cards (fastscore.cpp), all derived
// from the five-card score formula of rankcounts.hpp:
//
//   | table                | entries                   | indexed by                    | holds     |
//   |----------------------|---------------------------|-------------------------------|-----------|
//   | kSuitRankKeys        | 8,192 × 4 bytes (32 KiB)  | one suit's 13-bit rank mask   | rank key  |
//   | rank key strengths   | 81,920 × 2 bytes (160 KiB)| a slot of RankKeyTable        | strength  |
//   |   and their offsets  | 16,384 × 2 bytes (32 KiB) |                               |           |
//   | flush strengths      | 8,192 × 2 bytes (16 KiB)  | the flush suit's rank mask    | strength  |
//   | scores of strengths  | 7,462 × 8 bytes (58 KiB)  | a strength                    | HandScore |
//
// A strength is the rank of a five-card score among the 7,462 different ones, 0 the weakest
// (7-5-4-3-2) and 7,461 the royal flush; the big tables hold strengths, 16 bits each, and one
// last lookup turns a strength into its score.
//
// The rank key of a multiset of ranks is the sum of detail::kRankWeights over it (fastscore.hpp):
// every multiset of at most 7 ranks, none held more than 4 times, has its own sum. The best five
// of 6 or 7 cards that make no flush depend only on the multiset of their ranks, so each of the
// 73,775 multisets of 5 to 7 ranks gets the strength of its best five: its own for five ranks,
// and for more the best of the multisets with one card fewer. Five or more cards of one suit
// among at most seven leave too few others for four of a kind or a full house, so such a hand's
// best is the best flush or straight flush of that suit: the flush table holds, for each rank
// mask of five or more ranks, the best of its five-rank subsets scored as a flush.
//
// kSuitRankKeys is built at compile time. The other tables take a few milliseconds at the first
// evaluation: GCC 12's constant evaluation runs too slowly for 80,000 entries (some hundred
// thousand loop steps a second). The builder checks that the scores come out as the 7,462 of the
// formula and that the weights give different keys, and faults otherwise.
#pragma once

#include <cardwright/fastscore.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "rankkeytable.hpp"

namespace cardwright::internal {

/// The number of different five-card scores.
inline constexpr std::size_t kStrengths = 7462;

/// Set in a suit's rank key when the suit holds five or more cards. Seven cards hold at most one
/// such suit, so the four suits' keys add up with the bit set at most once.
inline constexpr std::uint32_t kFiveOfASuit = 1u << 31;

/// The rank key of each suit's rank mask, with kFiveOfASuit for five ranks or more.
inline constexpr std::array<std::uint32_t, 8192> kSuitRankKeys = [] {
  std::array<std::uint32_t, 8192> keys{};
  for (unsigned mask = 1; mask < keys.size(); ++mask) {
    keys[mask] = keys[mask & (mask - 1)] + detail::kRankWeights[std::countr_zero(mask)];
  }
  for (unsigned mask = 0; mask < keys.size(); ++mask) {
    if (std::popcount(mask) >= 5) keys[mask] |= kFiveOfASuit;
  }
  return keys;
}();
static_assert(kSuitRankKeys[0b1'0000'0000'0001] == 1 + 3'453'520, "deuce and ace");
static_assert(kSuitRankKeys[0b1111] == 1 + 5 + 24 + 112, "four ranks make no flush");
static_assert(kSuitRankKeys[0b11111] == ((1 + 5 + 24 + 112 + 521) | kFiveOfASuit), "five do");
static_assert((kSuitRankKeys[0x1FFF] & ~kFiveOfASuit) * 4 < kFiveOfASuit,
              "four suits' keys add up below the flush bit");

/// The tables built at the first evaluation.
struct FastScoreTables {
  /// Builds every table; a fault if the formula or the weights break the tables' assumptions.
  FastScoreTables();

  /// The score of the best five of cards that make no flush, by their rank key.
  [[nodiscard]] HandScore scoreOfRankKey(std::uint32_t key) const noexcept {
    return HandScore{scoreOfStrength[rankKeyStrength(key)]};
  }
  /// The score of the best five of cards whose flush suit holds these ranks (five or more).
  [[nodiscard]] HandScore scoreOfFlush(std::uint64_t suitRanks) const noexcept {
    return HandScore{scoreOfStrength[flushStrength[suitRanks & CardSet::kSuitRanks]]};
  }

  std::array<std::int64_t, kStrengths> scoreOfStrength{};
  std::array<std::uint16_t, 8192> flushStrength{};
  RankKeyTable rankKeyStrength;
};

}  // namespace cardwright::internal
