// The fast path's score of five cards: one pass over the cards through the per-card tables
// (cardtables.hpp) and one lookup in the perfect hash of their key (handkeyhash.hpp). Inline, so
// that it runs inside its caller's loop; the hash itself is a constant that the library's build
// generates and checks (cardwright/generate/handkeybuilder.cpp).
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <bit>
#include <cstdint>
#include <span>

#include "cardtables.hpp"
#include "handkeyhash.hpp"

namespace cardwright::internal {

/// The perfect hash of hand keys onto scores and their categories: 4 KiB of displacements, 64 KiB
/// of scores and 8 KiB of their categories, generated while the library builds.
extern const HandKeyScores kHandKeyScores;

/// The verdict on five cards and, for AllStandard, their score.
struct FiveCardScore {
  CardsVerdict verdict;
  HandScore score;  // for CardsVerdict::AllStandard only
};

/// The score of five different standard cards and its category.
struct Evaluation {
  HandScore score;
  PokerHandType type;
};

/// The evaluation of five different standard cards from kCountsStart plus their counts words.
/// The category comes from a table beside the scores, so that it costs a load in parallel with
/// the score's rather than a division after it.
[[nodiscard, gnu::always_inline]] inline Evaluation evaluationOfCounts(
    std::uint64_t countsWord) noexcept {
  // One hand in 500 is a flush; its key is its rank counts with the flush bit.
  if ((countsWord & kFlushBits) != 0) [[unlikely]] {
    countsWord = (countsWord & kRankCountBits) | kFlushKeyBit;
  }
  const std::size_t slot = kHandKeyScores.slotOfKey(countsWord);
  return {HandScore{kHandKeyScores.scoreAt(slot)}, kHandKeyScores.typeAt(slot)};
}

/// The score of five different standard cards from kCountsStart plus their counts words, for
/// callers that add up the words of many five-card choices themselves.
[[nodiscard, gnu::always_inline]] inline HandScore scoreOfCounts(
    std::uint64_t countsWord) noexcept {
  return evaluationOfCounts(countsWord).score;
}

/// What `scored` makes of the evaluation of five different standard cards, or else what
/// `otherwise` returns, in one pass over the cards: the two ends are the caller's, so that neither keeps a
/// flag to test once more.
template <typename Scored, typename Otherwise>
[[nodiscard, gnu::always_inline]] inline auto scoreStandardFiveOr(std::span<const Card, 5> cards,
                                                                  Scored scored,
                                                                  Otherwise otherwise) {
  std::uint64_t counts = kCountsStart;
  std::uint64_t marks = 0;
  for (const Card& card : cards) {
    const std::size_t slot = slotOfWord(wordOfCard(card));
    counts += kCardTables.counts[slot];
    marks |= kCardTables.mark[slot];
    // Each sum in one chain of adds from memory: a tree of partial sums takes two instructions
    // more for no gain, and sums left for the branches below would keep the five words live.
    keepScalar(counts);
    keepScalar(marks);
  }
  // Five standard cards set five marks unless one is held twice or names no standard card.
  if (!wordsFitSlots(cards)) [[unlikely]] {
    return otherwise();
  }
  if (std::popcount(marks) != 5) [[unlikely]] {
    return otherwise();
  }
  return scored(evaluationOfCounts(counts));
}

/// Checks and scores five cards in one pass.
[[nodiscard, gnu::always_inline]] inline FiveCardScore scoreFiveCards(
    std::span<const Card, 5> cards) noexcept {
  return scoreStandardFiveOr(
      cards,
      [](Evaluation fast) {
        return FiveCardScore{CardsVerdict::AllStandard, fast.score};
      },
      [cards] {
        return FiveCardScore{verdictOfCards(cards.data(), cards.size()), HandScore{}};
      });
}

}  // namespace cardwright::internal
