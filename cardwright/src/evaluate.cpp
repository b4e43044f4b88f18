/*
 * Scores five-card hands that the inline fast path turned down, and picks the best five of a
 * larger set. Both jobs rule out repeated cards before any scoring or choosing. The set search
 * tries the standard-card path first and falls back to a general search over groups, which yields
 * positions rather than cards.
 */
#include "evaluate.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "bestfive.hpp"
#include "checkscore.hpp"
#include "fivecard.hpp"
#include "groupsearch.hpp"
#include "handhelpers.hpp"
#include "keptcards.hpp"

namespace cardwright::internal {
namespace {

// The cards at five positions of a list, in that order.
Cards cardsAt(const Cards& cards, const std::array<std::size_t, 5>& positions) {
  Card five[5];
  for (std::size_t i = 0; i < 5; ++i) five[i] = cards[positions[i]];
  return Cards{std::begin(five), std::end(five)};
}

}  // namespace

std::expected<HandScore, std::error_code> scoreOtherHand(const Cards& hand) {
  const CardsVerdict verdict = verdictOfCards(hand.data(), hand.size());
  // A Repeated verdict settles the matter at once; after any other, containsDuplicates must also
  // find nothing before scoreByChecks runs.
  if (verdict == CardsVerdict::Repeated || containsDuplicates(hand)) {
    return std::unexpected{make_error_code(Error::HandHasDuplicates)};
  }
  return scoreByChecks(hand);
}

std::expected<PokerHand, std::error_code> evaluateOtherHand(const Cards& hand) {
  const auto score = scoreOtherHand(hand);
  if (!score) return std::unexpected{score.error()};
  // The category is derived from the score, so the hand is not examined a second time.
  return std::expected<PokerHand, std::error_code>{std::in_place, hand, typeOf(*score), *score};
}

std::expected<Cards, std::error_code> findBestFive(const Cards& cards) {
  // More cards than kStandardCardCount cannot all be different standard cards.
  if (cards.size() <= kStandardCardCount) {
    const MaskedBestFive fast = bestFiveOfStandardCards(std::span{cards.data(), cards.size()});
    if (fast.verdict == CardsVerdict::Repeated)
      return std::unexpected{make_error_code(Error::DuplicateCard)};
    if (fast.verdict == CardsVerdict::AllStandard) {
      // This must precede the copy below, whose count is fixed at 5 whatever the set holds.
      if (cards.size() < 5) return std::unexpected{make_error_code(Error::TooFewCards)};
      // Counted, so that the copy of the five cards unrolls.
      return std::expected<Cards, std::error_code>{
          std::in_place, std::counted_iterator{KeptCards{cards.data(), fast.kept}, 5},
          std::default_sentinel};
    }
  }
  // Reached with over 52 cards or without a decisive verdict; four cards with a repeat still
  // report DuplicateCard, not TooFewCards.
  if (containsDuplicates(cards)) return std::unexpected{make_error_code(Error::DuplicateCard)};
  if (cards.size() < 5) return std::unexpected{make_error_code(Error::TooFewCards)};
  return cardsAt(cards, bestFiveByGroups(std::span{cards.data(), cards.size()}));
}

}  // namespace cardwright::internal
