#include "subsetsearch.hpp"

#include <algorithm>
#include <vector>

#include "checkscore.hpp"

namespace cardwright::internal {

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
    const HandScore score = scoreByChecks(subset);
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

}  // namespace cardwright::internal
