#include "random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace cardwright::internal {
namespace {

TEST(SeededGenerator, TheEngineIsXoshiro256StarStar) {
  // The reference outputs of xoshiro256** from the state {1, 2, 3, 4}.
  auto generator = SeededGenerator::fromState({1, 2, 3, 4});
  EXPECT_EQ(generator.next(), 11520u);
  EXPECT_EQ(generator.next(), 0u);
  EXPECT_EQ(generator.next(), 1509978240u);
  EXPECT_EQ(generator.next(), 1215971899390074240u);
}

TEST(SeededGenerator, EqualSeedsGiveEqualStreams) {
  SeededGenerator a{1338};
  SeededGenerator b{1338};
  SeededGenerator c{1339};
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.next();
    EXPECT_EQ(x, b.next());
    differs = differs || x != c.next();
  }
  EXPECT_TRUE(differs);
}

TEST(SeededGenerator, BoundedDrawsStayInRangeAndCoverIt) {
  SeededGenerator generator{7};
  for (const std::uint64_t bound : {1ULL, 2ULL, 3ULL, 52ULL, (1ULL << 63) + 1}) {
    SCOPED_TRACE(bound);
    std::map<std::uint64_t, int> seen;
    for (int i = 0; i < 2000; ++i) {
      const auto draw = generator.below(bound);
      ASSERT_LT(draw, bound);
      if (bound <= 52) ++seen[draw];
    }
    if (bound <= 52) {
      EXPECT_EQ(seen.size(), bound);
    }
  }
}

TEST(SeededGenerator, BoundedDrawsAreUniform) {
  // 60,000 draws from [0, 6): each count lies within 4% of 10,000 unless the draw is biased.
  SeededGenerator generator{2024};
  std::array<int, 6> counts{};
  for (int i = 0; i < 60000; ++i) ++counts[generator.below(6)];
  for (const int count : counts) EXPECT_NEAR(count, 10000, 400);
}

TEST(SeededGenerator, ABoundAboveTwoThirdsOfTheRangeRejectsUntilTheDrawFits) {
  // With this bound a third of the raw draws fall in the biased zone, and a draw rejected once
  // is rejected again a third of the time; stopping after one retry makes even results rarer
  // (the low zone maps to even values), so the share of even draws would fall well below half.
  SeededGenerator generator{77};
  constexpr std::uint64_t kBound = 0xAAAAAAAAAAAAAAABULL;
  int even = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t draw = generator.below(kBound);
    ASSERT_LT(draw, kBound);
    even += draw % 2 == 0 ? 1 : 0;
  }
  EXPECT_NEAR(even, 10000, 400);
}

TEST(FisherYatesShuffle, GivesEveryOrderOfThreeAlikeOften) {
  std::map<std::array<int, 3>, int> orders;
  for (std::uint64_t seed = 0; seed < 60000; ++seed) {
    std::array<int, 3> items{0, 1, 2};
    SeededGenerator generator{seed};
    fisherYatesShuffle(std::span<int>{items}, generator);
    ++orders[items];
  }
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 10000, 400);
}

TEST(FisherYatesShuffle, LeavesEmptyAndSingleListsAlone) {
  SeededGenerator generator{1};
  std::array<int, 1> one{9};
  fisherYatesShuffle(std::span<int>{one}, generator);
  EXPECT_EQ(one[0], 9);
  fisherYatesShuffle(std::span<int>{}, generator);
}

}  // namespace
}  // namespace cardwright::internal
