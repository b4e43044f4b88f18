// The errors of the public operations: values of the error category "cardwright", returned in
// std::expected<T, std::error_code>.
//
//   auto best = cards.IdentifyBestFiveCardPokerHand();
//   if (!best && best.error() == cardwright::ErrDuplicateCard) { ... }
//   best.error().message();  // "cannot score a poker hand out of a set of cards with duplicates"
#pragma once

#include <system_error>
#include <type_traits>

namespace cardwright {

/// The error values of the category "cardwright"; error_code::message() gives their texts.
enum class Error {
  /// "hand must have 5 cards to be scored as a poker hand"
  HandNotFiveCards = 1,
  /// "hand must have no duplicates to be scored as a poker hand"
  HandHasDuplicates = 2,
  /// "cannot score a poker hand out of a set of cards with duplicates"
  DuplicateCard = 3,
  /// "cannot find a five-card poker hand in fewer than 5 cards"
  TooFewCards = 4,
  /// "a card set holds only the 52 standard cards"
  NotAStandardCard = 5,
  /// "a card set cannot hold a card twice"
  RepeatedCard = 6,
};

/// The error category of the library, named "cardwright".
[[nodiscard]] const std::error_category& ErrorCategory() noexcept;

/// The error_code of `error` in the library's category.
[[nodiscard]] std::error_code make_error_code(Error error) noexcept;

/// The search's error for a set holding some card twice.
extern const std::error_code ErrDuplicateCard;

/// The search's error for a set of fewer than five cards.
extern const std::error_code ErrTooFewCards;

}  // namespace cardwright

/// Lets an Error compare with a std::error_code and convert to one.
template <>
struct std::is_error_code_enum<cardwright::Error> : std::true_type {};
