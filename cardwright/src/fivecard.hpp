// The fast path's score of five cards: one pass over the cards through the per-card tables
// (cardtables.hpp) and one lookup in the perfect hash of their key (handkeyhash.hpp). Inline, so
// that it runs inside its caller's loop; the hash itself is built once, in fivecard.cpp.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <bit>
#include <cstdint>
#include <span>

#include "cardtables.hpp"
#include "handkeyhash.hpp"

namespace cardwright::internal {

/// The perfect hash of hand keys onto scores, built and checked while fivecard.cpp compiles.
extern const HandKeyScores kHandKeyScores;

/// The verdict on five cards and, for AllStandard, their score.
struct FiveCardScore {
  CardsVerdict verdict;
  HandScore score;  // for CardsVerdict::AllStandard only
};

/// The score of five different standard cards from kCountsStart plus their counts words, for
/// callers that add up the words of many five-card choices themselves.
[[nodiscard, gnu::always_inline]] inline HandScore scoreOfCounts(
    std::uint64_t countsWord) noexcept {
  return HandScore{kHandKeyScores(countsWord & kHandKeyMask)};
}

/// Checks and scores five cards in one pass.
[[nodiscard, gnu::always_inline]] inline FiveCardScore scoreFiveCards(
    std::span<const Card, 5> cards) noexcept {
  std::uint64_t counts = kCountsStart;
  std::uint64_t marks = 0;
  std::uint64_t outside = 0;
  for (const Card& card : cards) {
    const unsigned slot = readCardSlot(card, outside);
    counts += kCardTables.counts[slot];
    marks |= kCardTables.mark[slot];
  }
  // A card that no slot names, or one whose slot is marked kNotACard, is not standard; five
  // standard cards set five marks unless one is held twice.
  if (outside != 0 || std::popcount(marks & kCardBits) != 5) {
    return {verdictOf(outside, marks, 5), HandScore{}};
  }
  return {CardsVerdict::AllStandard, scoreOfCounts(counts)};
}

}  // namespace cardwright::internal
