// The best five-card hand in a larger set of cards.
#include <cardwright/pokerhand.hpp>

#include "evaluate.hpp"

namespace cardwright {

std::expected<Cards, std::error_code> Cards::IdentifyBestFiveCardPokerHand() const {
  auto best = internal::findBestFive(*this);
  if (!best) return std::unexpected{make_error_code(best.error())};
  return std::move(*best);
}

}  // namespace cardwright
