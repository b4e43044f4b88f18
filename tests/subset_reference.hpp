// The best-five search as its tie rule states it, for the tests: every five-card subset scored
// through the public PokerHandScore(), visited in increasing lexicographic order of the positions
// it leaves out, the first of the highest score kept.
#pragma once

#include <cardwright/pokerhand.hpp>

#include <vector>

namespace cardwright::testing {

/// The best five of at least five different cards, in their order in `cards`.
inline Cards bestFiveBySubsets(const Cards& cards) {
  const std::size_t n = cards.size();
  const std::size_t leftOutCount = n - 5;
  std::vector<std::size_t> leftOut(leftOutCount);
  for (std::size_t i = 0; i < leftOutCount; ++i) leftOut[i] = i;
  Cards best;
  HandScore bestScore{-1};
  for (;;) {
    std::vector<bool> isLeftOut(n);
    for (const std::size_t position : leftOut) isLeftOut[position] = true;
    std::vector<Card> kept;
    for (std::size_t i = 0; i < n; ++i) {
      if (!isLeftOut[i]) kept.push_back(cards[i]);
    }
    const Cards subset{std::move(kept)};
    const HandScore score = subset.PokerHandScore().value();
    if (score > bestScore) {
      bestScore = score;
      best = subset;
    }
    std::size_t i = leftOutCount;
    while (i > 0 && leftOut[i - 1] == n - leftOutCount + (i - 1)) --i;
    if (i == 0) return best;
    ++leftOut[i - 1];
    for (std::size_t j = i; j < leftOutCount; ++j) leftOut[j] = leftOut[j - 1] + 1;
  }
}

}  // namespace cardwright::testing
