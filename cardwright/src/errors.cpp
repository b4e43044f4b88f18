#include <cardwright/errors.hpp>

#include <string_view>

#include "errorcategory.hpp"

namespace cardwright {
namespace {

// The texts of the category "cardwright".
struct CoreTexts {
  static constexpr const char* kName = "cardwright";

  static std::string_view text(int value) noexcept {
    switch (static_cast<Error>(value)) {
      case Error::HandNotFiveCards: return "hand must have 5 cards to be scored as a poker hand";
      case Error::HandHasDuplicates:
        return "hand must have no duplicates to be scored as a poker hand";
      case Error::DuplicateCard:
        return "cannot score a poker hand out of a set of cards with duplicates";
      case Error::TooFewCards: return "cannot find a five-card poker hand in fewer than 5 cards";
      case Error::NotAStandardCard: return "a card set holds only the 52 standard cards";
      case Error::RepeatedCard: return "a card set cannot hold a card twice";
    }
    return {};
  }
};

constinit const internal::ErrorCategoryOf<CoreTexts> kCategory;

}  // namespace

const std::error_category& ErrorCategory() noexcept { return kCategory; }

std::error_code make_error_code(Error error) noexcept {
  return {static_cast<int>(error), ErrorCategory()};
}

// std::error_code has no constexpr constructor in the standard library, so these two are
// initialised at start-up: first of all (priority 101 is the earliest a program may ask for), so
// that a caller's own static initialisers already see them whole.
__attribute__((init_priority(101))) const std::error_code ErrDuplicateCard =
    make_error_code(Error::DuplicateCard);
__attribute__((init_priority(101))) const std::error_code ErrTooFewCards =
    make_error_code(Error::TooFewCards);

}  // namespace cardwright
