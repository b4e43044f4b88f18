// Validation and dispatch: the one place that decides what the public evaluation operations
// accept, in which order they report errors, and which path scores a hand — the fast path for
// standard cards, the check path (or the general search) for any other.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/pokerhand.hpp>
#include <cardwright/scoring.hpp>

#include <expected>
#include <span>
#include <system_error>

#include "cardtables.hpp"
#include "fivecard.hpp"

namespace cardwright::internal {

/// The score of five cards that the fast path turned down: a repeat, or a card outside the
/// standard ones (out of line: such hands are rare).
[[nodiscard]] std::expected<HandScore, std::error_code> scoreOtherHand(const Cards& hand);

/// The same as scoreOtherHand, as the evaluated hand.
[[nodiscard]] std::expected<PokerHand, std::error_code> evaluateOtherHand(const Cards& hand);

/// The score of a hand of five different cards, or Error::HandNotFiveCards (tested first) or
/// Error::HandHasDuplicates, as the public operations return it. Inline, so that the fast path
/// runs inside the public operation.
[[nodiscard, gnu::always_inline]] inline std::expected<HandScore, std::error_code> scoreHand(
    const Cards& hand) {
  if (hand.size() != 5) return std::unexpected{make_error_code(Error::HandNotFiveCards)};
  return scoreStandardFiveOr(
      std::span<const Card, 5>{hand.data(), 5},
      [](Evaluation fast) { return std::expected<HandScore, std::error_code>{fast.score}; },
      [&hand] { return scoreOtherHand(hand); });
}

/// The evaluated hand of five different cards, with the errors of scoreHand, built in place in
/// the result. Inline, as scoreHand is.
[[nodiscard, gnu::always_inline]] inline std::expected<PokerHand, std::error_code> evaluateHand(
    const Cards& hand) {
  using Evaluated = std::expected<PokerHand, std::error_code>;
  if (hand.size() != 5) return std::unexpected{make_error_code(Error::HandNotFiveCards)};
  return scoreStandardFiveOr(
      std::span<const Card, 5>{hand.data(), 5},
      [&hand](Evaluation fast) {
        return Evaluated{std::in_place, hand, fast.type, fast.score};
      },
      [&hand] { return evaluateOtherHand(hand); });
}

/// The best five of a set, in their order in the set, or Error::DuplicateCard (tested first) or
/// Error::TooFewCards, as the public operation returns it.
[[nodiscard]] std::expected<Cards, std::error_code> findBestFive(const Cards& cards);

}  // namespace cardwright::internal
