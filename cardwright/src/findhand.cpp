// The best five-card hand in a larger set of cards.
#include <cardwright/pokerhand.hpp>

#include "evaluate.hpp"

namespace cardwright {

std::expected<Cards, std::error_code> Cards::IdentifyBestFiveCardPokerHand() const {
  return internal::findBestFive(*this);
}

}  // namespace cardwright
