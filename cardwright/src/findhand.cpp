// The best five-card hand in a larger set of cards.
#include <cardwright/pokerhand.hpp>

#include <vector>

#include "evaluation.hpp"
#include "handhelpers.hpp"

namespace cardwright {
namespace {

// Visits every five-card subset once, in increasing lexicographic order of the positions that it
// leaves out, and keeps the first of the highest score: that is the tie rule itself.
Cards searchAllSubsets(const Cards& cards) {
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
    const HandScore score = internal::evaluate(subset).score;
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

}  // namespace

std::expected<Cards, std::error_code> Cards::IdentifyBestFiveCardPokerHand() const {
  if (internal::containsDuplicates(*this)) return std::unexpected{ErrDuplicateCard};
  if (size() < 5) return std::unexpected{ErrTooFewCards};
  return searchAllSubsets(*this);
}

}  // namespace cardwright
