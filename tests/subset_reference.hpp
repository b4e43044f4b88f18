// The best-five search as its tie rule states it, for the tests: every five-card subset scored
// through the public PokerHandScore(), visited in increasing lexicographic order of the positions
// it leaves out, the first of the highest score kept.
//
// A whole deck has 2,598,960 such subsets, so nothing here touches the heap: the positions live
// in arrays sized for a deck, and a list of five cards is held inside its Cards object.
#pragma once

#include <cardwright/pokerhand.hpp>

#include <array>
#include <cstddef>
#include <stdexcept>

namespace cardwright::testing {

/// The most cards bestFiveBySubsets() takes: a whole deck.
inline constexpr std::size_t kMostSubsetCards = 52;

/// The best five of five to kMostSubsetCards different cards, in their order in `cards`.
inline Cards bestFiveBySubsets(const Cards& cards) {
  const std::size_t n = cards.size();
  if (n < 5 || n > kMostSubsetCards) {
    throw std::invalid_argument{"bestFiveBySubsets takes 5 to 52 cards"};
  }
  const std::size_t leftOutCount = n - 5;
  std::array<std::size_t, kMostSubsetCards> leftOut{};
  for (std::size_t i = 0; i < leftOutCount; ++i) leftOut[i] = i;
  Cards best;
  HandScore bestScore{-1};
  for (;;) {
    // The positions left out are increasing: skip each as the walk reaches it, keep the rest.
    std::array<Card, 5> kept{};
    std::size_t keptCount = 0;
    std::size_t nextLeftOut = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (nextLeftOut < leftOutCount && leftOut[nextLeftOut] == i) {
        ++nextLeftOut;
      } else {
        kept[keptCount++] = cards[i];
      }
    }
    const Cards subset(kept.begin(), kept.end());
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
