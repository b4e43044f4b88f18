#include "scoretables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "fivecard.hpp"
#include "rankcounts.hpp"
#include "reference_poker.hpp"

namespace cardwright::internal {
namespace {

using detail::ScoreTables;

const ScoreTables& tables() { return detail::scoreTables(); }

// Every multiset of at most seven ranks, none held more than four times, summed anew.
TEST(ScoreTables, RankWeightsGiveEveryMultisetOfAtMostSevenRanksItsOwnKey) {
  std::vector<std::uint64_t> keys;
  const auto visit = [&](auto&& self, int rank, int left, std::uint64_t key) -> void {
    if (rank == 13) {
      keys.push_back(key);
      return;
    }
    for (int k = 0; k <= std::min(4, left); ++k) {
      self(self, rank + 1, left - k,
           key + std::uint64_t{detail::kRankWeights[rank]} * static_cast<std::uint64_t>(k));
    }
  };
  visit(visit, 0, 7, 0);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  EXPECT_EQ(keys.size(), 1u + 13 + 91 + 455 + 1820 + 6175 + 18'395 + 49'205);
}

TEST(ScoreTables, SuitRankKeysSumTheWeightsOfTheirRanksAndMarkFiveOrMore) {
  for (unsigned mask = 0; mask < 8192; ++mask) {
    std::uint32_t key = 0;
    int ranks = 0;
    for (int rank = 0; rank < 13; ++rank) {
      if ((mask >> rank) & 1u) {
        key += detail::kRankWeights[rank];
        ++ranks;
      }
    }
    if (ranks >= 5) key |= 1u << 31;
    ASSERT_EQ(kSuitRankKeys[mask], key) << mask;
    ASSERT_EQ(static_cast<std::uint32_t>(tables().suitWords[mask]), key) << mask;
  }
}

// The strengths are the scores of the 2,598,960 five-card hands, each once, weakest first.
TEST(ScoreTables, StrengthsAreTheFiveCardScoresInIncreasingOrder) {
  const auto strengths = std::span{tables().scores}.first(ScoreTables::kStrengths);
  EXPECT_TRUE(std::is_sorted(strengths.begin(), strengths.end(),
                             [](std::int64_t a, std::int64_t b) { return a <= b; }));
  EXPECT_EQ(strengths.front(), 705'040'302);  // 7 5 4 3 2
  EXPECT_EQ(strengths.back(), ScoreRoyalFlush.Value());
  // After the last strength, any index that a set of more than seven cards can make reads 0.
  for (std::size_t i = ScoreTables::kStrengths; i < tables().scores.size(); ++i) {
    ASSERT_EQ(tables().scores[i], 0);
  }
  std::vector<std::int64_t> seen;
  testing::forEachFiveCardHand([&](const Cards& hand) {
    seen.push_back(scoreFiveCards(std::span<const Card, 5>{hand.data(), 5}).score.Value());
  });
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_TRUE(std::equal(seen.begin(), seen.end(), strengths.begin(), strengths.end()));
}

TEST(ScoreTables, SuitWordsHoldTheBestFlushOfTheirRanks) {
  const struct {
    unsigned mask;
    std::int64_t score;
  } cases[] = {
      {0b1'1111'0000'0000, ScoreRoyalFlush.Value()},
      {0b1'0000'0000'1111, ScoreStraightFlush.Value() + 5000},    // the wheel
      {0b1'0000'0011'1111, ScoreStraightFlush.Value() + 7000},    // 2 to 7 beats the wheel
      {0b1'0101'0101'0101, ScoreFlush.Value() + 14'12'10'08'06},  // A Q T 8 6 of seven
      {0b0'0000'0101'1111, ScoreStraightFlush.Value() + 6000},    // 2-6 and an 8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(tables().scores[tables().suitWords[c.mask] >> ScoreTables::kFlushStrengthShift],
              c.score);
  }
}

// The compiled tables are the builder's, bit for bit: building them again succeeds and gives
// them.
TEST(ScoreTables, TheCompiledTablesAreTheBuildersTables) {
  const auto built = std::make_unique<ScoreTables>();
  ASSERT_TRUE(buildScoreTables(*built).has_value());
  EXPECT_EQ(built->suitWords, detail::kScoreTables.suitWords);
  EXPECT_EQ(built->halfOffsets, detail::kScoreTables.halfOffsets);
  EXPECT_EQ(built->rankKeyStrengths, detail::kScoreTables.rankKeyStrengths);
  EXPECT_EQ(built->scores, detail::kScoreTables.scores);
}

// Every multiset of 5 to 7 ranks looks up to the best score of its sub-multisets of five, each
// scored by the five-card formula: a plain search over every choice of five, where the builder
// steps down one rank at a time.
TEST(ScoreTables, EveryRankKeyLooksUpToTheBestFiveOfItsRanks) {
  std::uint8_t count[13] = {};
  std::size_t multisets = 0;
  const auto scoreOfFive = [](const std::uint8_t(&five)[13]) {
    unsigned bits[5] = {};
    std::size_t n = 0;
    for (unsigned rank = 0; rank < 13; ++rank) {
      for (unsigned k = 0; k < five[rank]; ++k) bits[n++] = 1u << rank;
    }
    return scoreOfCounts(countRanks(bits[0], bits[1], bits[2], bits[3], bits[4]), false);
  };
  // The best five of `count`, by taking each rank 0 to count[rank] times.
  const auto bestFive = [&](auto&& self, std::uint8_t(&five)[13], int rank, int left) -> HandScore {
    if (left == 0) return scoreOfFive(five);
    if (rank == 13) return HandScore{};
    HandScore best{};
    for (int k = 0; k <= std::min<int>(count[rank], left); ++k) {
      five[rank] = static_cast<std::uint8_t>(k);
      best = std::max(best, self(self, five, rank + 1, left - k));
    }
    five[rank] = 0;
    return best;
  };
  const auto visit = [&](auto&& self, int rank, int left) -> void {
    if (rank == 13) {
      const int size = 7 - left;
      if (size < 5) return;
      std::uint32_t key = 0;
      for (int r = 0; r < 13; ++r) key += count[r] * detail::kRankWeights[r];
      std::uint8_t five[13] = {};
      ASSERT_EQ(tables().scoreOfRankKey(key), bestFive(bestFive, five, 0, 5)) << key;
      ++multisets;
      return;
    }
    for (int k = 0; k <= std::min(4, left); ++k) {
      count[rank] = static_cast<std::uint8_t>(k);
      self(self, rank + 1, left - k);
    }
    count[rank] = 0;
  };
  visit(visit, 0, 7);
  EXPECT_EQ(multisets, 6175u + 18'395 + 49'205);
}

// Whatever a set or an accumulator holds, its rank key reads inside the table: every key below
// 2^25 (the sum of all 52 cards' weights is below), and random others.
TEST(ScoreTables, EveryRankKeyReadsInsideTheTable) {
  std::size_t highest = 0;
  for (std::uint32_t key = 0; key < (1u << 25); ++key) {
    highest = std::max(highest, tables().slotOfRankKey(key));
  }
  std::mt19937 random{5};
  for (int i = 0; i < 1'000'000; ++i) {
    highest = std::max(highest, tables().slotOfRankKey(static_cast<std::uint32_t>(random())));
  }
  EXPECT_LT(highest, ScoreTables::kRankKeySlots);
}

}  // namespace
}  // namespace cardwright::internal
