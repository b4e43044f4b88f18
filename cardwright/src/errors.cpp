#include <cardwright/errors.hpp>

#include <string>

namespace cardwright {
namespace {

class CardwrightCategory final : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return "cardwright"; }

  [[nodiscard]] std::string message(int value) const override {
    switch (static_cast<Error>(value)) {
      case Error::HandNotFiveCards: return "hand must have 5 cards to be scored as a poker hand";
      case Error::HandHasDuplicates:
        return "hand must have no duplicates to be scored as a poker hand";
      case Error::DuplicateCard:
        return "cannot score a poker hand out of a set of cards with duplicates";
      case Error::TooFewCards: return "cannot find a five-card poker hand in fewer than 5 cards";
    }
    return "unknown cardwright error " + std::to_string(value);
  }
};

}  // namespace

const std::error_category& ErrorCategory() noexcept {
  static const CardwrightCategory category;
  return category;
}

std::error_code make_error_code(Error error) noexcept {
  return {static_cast<int>(error), ErrorCategory()};
}

const std::error_code ErrDuplicateCard = make_error_code(Error::DuplicateCard);
const std::error_code ErrTooFewCards = make_error_code(Error::TooFewCards);

}  // namespace cardwright
