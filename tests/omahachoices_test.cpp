/*
 * Compares the ready-made lists of kept hole pairs and board triples with lists built by brute
 * force and sorted by the positions left out. The order is checked as well as the content, because
 * it puts first the choice that the tie rule prefers among equally strong hands.
 */
#include "omahachoices.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace cardwright::internal {
namespace {

// The ways to keep `kept` of `n` positions, as their left-out lists sorted the plain way.
std::vector<std::vector<std::size_t>> keptInLeftOutOrder(std::size_t n, std::size_t kept) {
  std::vector<std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> choices;
  for (unsigned mask = 0; mask < (1u << n); ++mask) {
    if (static_cast<std::size_t>(__builtin_popcount(mask)) != kept) continue;
    std::vector<std::size_t> in;
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < n; ++i) ((mask >> i) & 1u ? in : out).push_back(i);
    // The left-out list goes first in the pair so that the sort orders by it. Keeping 2 of 4,
    // leaving out {0, 1} comes first and keeps {2, 3}; {0, 2} follows and keeps {1, 3}.
    choices.emplace_back(out, in);
  }
  std::sort(choices.begin(), choices.end());
  std::vector<std::vector<std::size_t>> result;
  result.reserve(choices.size());
  for (const auto& choice : choices) result.push_back(choice.second);
  return result;
}

template <std::size_t Kept, std::size_t Max>
std::vector<std::vector<std::size_t>> listed(const Choices<Kept, Max>& choices) {
  std::vector<std::vector<std::size_t>> result;
  for (std::size_t i = 0; i < choices.size; ++i) {
    result.emplace_back(choices.kept[i].begin(), choices.kept[i].end());
  }
  return result;
}

TEST(OmahaChoices, EveryListIsEachChoiceOnceSortedByItsLeftOutPositions) {
  for (std::size_t n = 2; n <= kMaxHoleCards; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(listed(kHolePairs[n]), keptInLeftOutOrder(n, 2));
  }
  for (std::size_t n = kMinBoardCards; n <= kMaxBoardCards; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(listed(kBoardTriples[n]), keptInLeftOutOrder(n, 3));
  }
}

}  // namespace
}  // namespace cardwright::internal
