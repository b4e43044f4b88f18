#include "evaluate.hpp"

#include <array>
#include <bit>
#include <span>

#include "bestfive.hpp"
#include "checkscore.hpp"
#include "fivecard.hpp"
#include "groupsearch.hpp"
#include "handhelpers.hpp"

namespace cardwright::internal {
namespace {

// The cards at five positions of a list, in that order.
Cards cardsAt(const Cards& cards, const std::array<std::size_t, 5>& positions) {
  Card five[5];
  for (std::size_t i = 0; i < 5; ++i) five[i] = cards[positions[i]];
  return Cards{std::begin(five), std::end(five)};
}

// The largest set that can hold only different standard cards.
constexpr std::size_t kStandardCards = 52;

}  // namespace

std::expected<HandScore, std::error_code> scoreOtherHand(const Cards& hand, CardsVerdict verdict) {
  if (verdict == CardsVerdict::Repeated || containsDuplicates(hand)) {
    return std::unexpected{make_error_code(Error::HandHasDuplicates)};
  }
  return scoreByChecks(hand);
}

std::expected<Cards, std::error_code> findBestFive(const Cards& cards) {
  if (cards.size() <= kStandardCards) {
    const MaskedBestFive fast = bestFiveOfStandardCards(std::span{cards.data(), cards.size()});
    if (fast.verdict == CardsVerdict::Repeated)
      return std::unexpected{make_error_code(Error::DuplicateCard)};
    if (fast.verdict == CardsVerdict::AllStandard) {
      if (cards.size() < 5) return std::unexpected{make_error_code(Error::TooFewCards)};
      Card five[5];
      std::size_t n = 0;
      for (std::uint64_t mask = fast.kept; mask != 0; mask &= mask - 1) {
        five[n++] = cards[static_cast<std::size_t>(std::countr_zero(mask))];
      }
      return Cards{std::begin(five), std::end(five)};
    }
  }
  if (containsDuplicates(cards)) return std::unexpected{make_error_code(Error::DuplicateCard)};
  if (cards.size() < 5) return std::unexpected{make_error_code(Error::TooFewCards)};
  return cardsAt(cards, bestFiveByGroups(std::span{cards.data(), cards.size()}));
}

}  // namespace cardwright::internal
