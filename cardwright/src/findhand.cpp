// The best five-card hand in a larger set of cards.
#include "findhand.hpp"

#include <cardwright/pokerhand.hpp>

#include <algorithm>
#include <bit>
#include <vector>

#include "evaluation.hpp"
#include "handhelpers.hpp"
#include "handmasks.hpp"

namespace cardwright {

namespace internal {

// Visiting the subsets in this order and keeping the first of the highest score is the tie rule
// itself.
Cards bestFiveBySubsets(const Cards& cards) {
  const std::size_t n = cards.size();
  const std::size_t leftOutCount = n - 5;
  std::vector<std::size_t> leftOut(leftOutCount);
  for (std::size_t i = 0; i < leftOutCount; ++i) leftOut[i] = i;
  std::vector<bool> isLeftOut(n);

  Cards best;
  HandScore bestScore{-1};
  for (;;) {
    std::fill(isLeftOut.begin(), isLeftOut.end(), false);
    for (const std::size_t position : leftOut) isLeftOut[position] = true;
    std::vector<Card> kept;
    kept.reserve(5);
    for (std::size_t i = 0; i < n; ++i) {
      if (!isLeftOut[i]) kept.push_back(cards[i]);
    }
    Cards subset{std::move(kept)};
    const HandScore score = evaluate(subset);
    if (score > bestScore) {
      bestScore = score;
      best = std::move(subset);
    }
    // The next combination of left-out positions in lexicographic order.
    std::size_t i = leftOutCount;
    while (i > 0 && leftOut[i - 1] == n - leftOutCount + (i - 1)) --i;
    if (i == 0) return best;
    ++leftOut[i - 1];
    for (std::size_t j = i; j < leftOutCount; ++j) leftOut[j] = leftOut[j - 1] + 1;
  }
}

}  // namespace internal

std::expected<Cards, std::error_code> Cards::IdentifyBestFiveCardPokerHand() const {
  // Standard cards are found through the rank masks; a list of more than 52 cards holds a
  // repeat or a card outside the standard ones.
  constexpr std::size_t kStandardCards = 52;
  if (size() <= kStandardCards) {
    std::uint64_t kept = 0;
    switch (internal::bestFiveOfCards(data(), size(), kept)) {
      case internal::Encoding::Duplicate: return std::unexpected{ErrDuplicateCard};
      case internal::Encoding::Standard: {
        if (size() < 5) return std::unexpected{ErrTooFewCards};
        std::vector<Card> best;
        best.reserve(5);
        for (; kept != 0; kept &= kept - 1) {
          best.push_back(cards_[static_cast<std::size_t>(std::countr_zero(kept))]);
        }
        return Cards{std::move(best)};
      }
      case internal::Encoding::NotStandard: break;
    }
  }
  if (internal::containsDuplicates(*this)) return std::unexpected{ErrDuplicateCard};
  if (size() < 5) return std::unexpected{ErrTooFewCards};
  return internal::bestFiveBySubsets(*this);
}

}  // namespace cardwright
