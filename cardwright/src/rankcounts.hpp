// The score of five standard cards from their rank counts and whether they are a flush: the
// formula that the fast path's perfect hash is built from, at compile time. Only the hash's
// builder runs it; at run time the hash answers in its place.
#pragma once

#include <cardwright/scoring.hpp>

#include <bit>
#include <cstdint>

#include "rankmasks.hpp"
#include "scorefields.hpp"

namespace cardwright::internal {

/// Five rank masks (one bit each) counted bit-sliced: each rank's count, 0 to 4, stands in that
/// rank's bits of `ones`, `twos` and `fours`.
struct RankCounts {
  unsigned ones;
  unsigned twos;
  unsigned fours;
};

/// Two full adders, then their carries added: no rank is held more than four times.
[[nodiscard]] constexpr RankCounts countRanks(unsigned a, unsigned b, unsigned c, unsigned d,
                                              unsigned e) noexcept {
  const unsigned sumAbc = a ^ b ^ c;
  const unsigned carryAbc = (a & b) | (c & (a ^ b));
  const unsigned ones = sumAbc ^ d ^ e;
  const unsigned carryRest = (sumAbc & d) | (e & (sumAbc ^ d));
  return {ones, carryAbc ^ carryRest, carryAbc & carryRest};
}

/// The score of five cards with repeated ranks (or none) is the pattern's base plus the rank
/// fields of each group of equally often held ranks times the pattern's weight for that group;
/// single ranks weigh 1. Indexed by (ranks held twice) + 3 × (three times) + 7 × (four times).
struct RankPattern {
  std::int64_t base;
  std::int64_t weightOfFours;
  std::int64_t weightOfThrees;
  std::int64_t weightOfPairs;
};
inline constexpr RankPattern kRankPatterns[8] = {
    {ScoreHighCard.Value(), 0, 0, 0},           // five different ranks
    {ScorePair.Value(), 0, 0, 1'000'000},       // a pair and three kickers
    {ScoreTwoPair.Value(), 0, 0, 100},          // two pairs (two fields) and a kicker
    {ScoreThreeOfAKind.Value(), 0, 10'000, 0},  // three and two kickers
    {ScoreFullHouse.Value(), 0, 1000, 1},       // three and two
    {0, 0, 0, 0},                               // (no five cards hold this)
    {0, 0, 0, 0},                               // (no five cards hold this)
    {ScoreFourOfAKind.Value(), 1000, 0, 0},     // four and a kicker
};

/// The score of five standard cards of the given rank counts, a flush or not.
[[nodiscard]] constexpr HandScore scoreOfCounts(const RankCounts& counts, bool flush) noexcept {
  const unsigned heldOnce = counts.ones & ~counts.twos;
  const unsigned heldTwice = counts.twos & ~counts.ones;
  const unsigned heldThrice = counts.ones & counts.twos;
  const unsigned heldFourTimes = counts.fours;
  const unsigned ranks = heldOnce | heldTwice | heldThrice | heldFourTimes;
  const RankPattern& pattern =
      kRankPatterns[std::popcount(heldTwice) + 3 * std::popcount(heldThrice) +
                    7 * std::popcount(heldFourTimes)];
  const std::int64_t grouped =
      pattern.base + pattern.weightOfFours * rankFieldsOfMask(heldFourTimes) +
      pattern.weightOfThrees * rankFieldsOfMask(heldThrice) +
      pattern.weightOfPairs * rankFieldsOfMask(heldTwice) + rankFieldsOfMask(heldOnce);
  const std::int64_t straightHigh = kStraightHighScore[ranks];  // 0 unless a straight
  if (straightHigh != 0) {
    // The ace-high straight flush is the royal flush, whose score is its base alone.
    if (flush && straightHigh == ACE.Score()) return ScoreRoyalFlush;
    return HandScore{(flush ? ScoreStraightFlush : ScoreStraight).Value() + 1000 * straightHigh};
  }
  // Only five different ranks can be a flush, and their grouped score is below ScorePair.
  return HandScore{grouped + (flush ? ScoreFlush.Value() : 0)};
}

}  // namespace cardwright::internal
