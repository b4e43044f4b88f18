// Validation and dispatch: the one place that decides what the public evaluation operations
// accept, in which order they report errors, and which path scores a hand — the fast path for
// standard cards, the check path (or the general search) for any other.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/scoring.hpp>

#include <expected>
#include <system_error>

namespace cardwright::internal {

/// The score of a hand of five different cards, or Error::HandNotFiveCards (tested first) or
/// Error::HandHasDuplicates, as the public operations return it.
[[nodiscard]] std::expected<HandScore, std::error_code> scoreHand(const Cards& hand);

/// The best five of a set, in their order in the set, or Error::DuplicateCard (tested first) or
/// Error::TooFewCards, as the public operation returns it.
[[nodiscard]] std::expected<Cards, std::error_code> findBestFive(const Cards& cards);

}  // namespace cardwright::internal
