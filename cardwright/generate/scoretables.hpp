// The builder of the tables of the inline evaluation of 5 to 7 standard cards
// (detail::ScoreTables in fastscore.hpp), all derived from the five-card score formula of
// rankcounts.hpp:
//
//   | table            | entries                     | indexed by                  | holds        |
//   |------------------|-----------------------------|-----------------------------|--------------|
//   | suitWords        | 8,192 × 8 bytes (64 KiB)    | one suit's 13-bit rank mask | rank key,    |
//   |                  |                             |                             | flush        |
//   | rankKeyStrengths | 78,848 × 2 bytes (154 KiB)  | a slot of the rank key hash | strength     |
//   | halfOffsets      | 16,384 × 2 bytes (32 KiB)   | a row of the rank key hash  | offset / 2   |
//   | scores           | 8,192 × 8 bytes (64 KiB)    | a strength (7,462 of them)  | HandScore    |
//
// 314 KiB in all; the 73,775 rank keys take 76,931 of the hash's slots.
//
// The two words that the evaluation sums:
//
//   suit word (one per rank mask; a set's four are added)   accumulator word (card by card)
//   | bits   | field                                 |     | bits           | field            |
//   |--------|---------------------------------------|     |----------------|------------------|
//   | 0..24  | the rank key of the mask's ranks      |     | 0..24          | the rank key     |
//   | 31     | kFiveOfASuit: five ranks or more      |     | 32+4s .. 35+4s | 3 + the count of |
//   | 51..63 | the best flush's strength, else 0     |     |                | suit index s     |
//
// Four suits' rank keys add up below 2^25, and seven cards hold at most one suit of five, so the
// sum of a set's suit words holds its rank key, kFiveOfASuit for a flush, and the flush's
// strength; an accumulator's bit 35 + 4s is set exactly when suit s holds five cards or more.
//
// A strength is the rank of a five-card score among the 7,462 different ones, 0 the weakest
// (7-5-4-3-2) and 7,461 the royal flush; the big tables hold strengths, 16 bits each, and one
// last lookup turns a strength into its score.
//
// The rank key of a multiset of ranks is the sum of detail::kRankWeights over it: every
// multiset of at most 7 ranks, none held more than 4 times, has its own. The best five of cards
// that make no flush depend only on the multiset of their ranks, so each of the 73,775
// multisets of 5 to 7 ranks gets the strength of its best five: its own for five ranks, and for
// more the best of the multisets with one card fewer. Five or more cards of one suit among at
// most seven leave too few others for four of a kind or a full house, so such a hand's best is
// the best flush or straight flush of that suit: each suit word of five ranks or more holds the
// best of its five-rank subsets scored as a flush.
//
// The five-card fast path has a perfect hash of its own (handkeyhash.hpp says why): a set of
// cards gives its rank key and rank masks through four loads of suit words, where five cards in
// a list give rank counts.
//
// The table generator runs the builder while the library builds (about 15 ms optimised) and
// writes the tables out as constants, so that no evaluation builds or allocates anything. The
// builder checks that the formula gives the 7,462 scores, that every key has a slot of its own
// (two multisets of one key would share one) and reads back its strength, and says otherwise,
// which fails the build.
#pragma once

#include <cardwright/fastscore.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <expected>
#include <string_view>

namespace cardwright::internal {

/// The rank key of each suit's rank mask, with kFiveOfASuit for five ranks or more.
inline constexpr std::array<std::uint32_t, 8192> kSuitRankKeys = [] {
  std::array<std::uint32_t, 8192> keys{};
  for (unsigned mask = 1; mask < keys.size(); ++mask) {
    keys[mask] = keys[mask & (mask - 1)] + detail::kRankWeights[std::countr_zero(mask)];
  }
  for (unsigned mask = 0; mask < keys.size(); ++mask) {
    if (std::popcount(mask) >= 5) keys[mask] |= detail::ScoreTables::kFiveOfASuit;
  }
  return keys;
}();
static_assert(kSuitRankKeys[0b1'0000'0000'0001] == 1 + 3'453'520, "deuce and ace");
static_assert(kSuitRankKeys[0b1111] == 1 + 5 + 24 + 112, "four ranks make no flush");
static_assert(kSuitRankKeys[0b11111] == ((1 + 5 + 24 + 112 + 521) | (1u << 31)), "five do");
static_assert((kSuitRankKeys[0x1FFF] & ~(1u << 31)) * 4 < (1u << 31),
              "the rank keys of four suits add up below the flush bit");

/// Fills every table, or says which of the tables' assumptions the formula or the weights break.
[[nodiscard]] std::expected<void, std::string_view> buildScoreTables(detail::ScoreTables& tables);

}  // namespace cardwright::internal
