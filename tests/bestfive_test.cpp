#include "bestfive.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string_view>
#include <vector>

#include "cards_literal.hpp"
#include "fivecard.hpp"

namespace cardwright::internal {
namespace {

using testing::cardOf;
using testing::cardsOf;

MaskedBestFive searchOf(const Cards& cards) {
  return bestFiveOfStandardCards(std::span{cards.data(), cards.size()});
}

TEST(MaskSearch, RepeatedCardsAndCardsOutsideTheStandardOnesAreReportedNotSearched) {
  const Cards withRepeat = cardsOf("5♠ 6♠ 9♦ J♣ 5♠ 2♥ 3♥");
  EXPECT_EQ(searchOf(withRepeat).verdict, CardsVerdict::Repeated);
  const Card outside[] = {{Rank{66}, SPADE}, {ACE, Suit{65}}, {Rank{}, Suit{}}};
  for (const Card& odd : outside) {
    SCOPED_TRACE(odd.Rank.Value());
    EXPECT_EQ(searchOf(withRepeat.Append(Cards{odd})).verdict, CardsVerdict::OtherCard);
    EXPECT_EQ(searchOf(Cards{odd}).verdict, CardsVerdict::OtherCard);
  }
}

// The kept masks of five of n positions in the tie rule's order: increasing lexicographic order
// of the positions they leave out.
std::vector<std::uint64_t> subsetOrder(std::size_t n) {
  std::vector<std::uint64_t> masks;
  for (std::uint64_t mask = 0; mask < (std::uint64_t{1} << n); ++mask) {
    if (std::popcount(mask) == 5) masks.push_back(mask);
  }
  const auto leftOut = [n](std::uint64_t kept) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < n; ++i) {
      if (((kept >> i) & 1u) == 0) out.push_back(i);
    }
    return out;
  };
  std::sort(masks.begin(), masks.end(),
            [&](std::uint64_t a, std::uint64_t b) { return leftOut(a) < leftOut(b); });
  return masks;
}

// The tie rule written out: the first subset of the highest score in that order, each scored by
// the five-card fast path (which its own test checks against the checks for every hand).
std::uint64_t keptBySubsets(std::span<const Card> cards, const std::vector<std::uint64_t>& order) {
  std::uint64_t best = 0;
  HandScore bestScore{-1};
  for (const std::uint64_t mask : order) {
    Card five[5];
    std::size_t k = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if ((mask >> i) & 1u) five[k++] = cards[i];
    }
    const FiveCardScore score = scoreFiveCards(five);
    if (score.score > bestScore) {
      bestScore = score.score;
      best = mask;
    }
  }
  return best;
}

// Every seven-card set of two tie-rich pools of 24 cards, six ranks in four suits: straights
// (the wheel among them), straight flushes, flushes in several suits, quads, two trips, three
// pairs. C(24, 7) = 346,104 sets each.
TEST(MaskSearch, AgreesWithTheTieRuleOnEverySevenCardSetOfTieRichPools) {
  const std::vector<std::uint64_t> order = subsetOrder(7);
  for (const std::string_view ranks : {"A23456", "9TJQKA"}) {
    SCOPED_TRACE(ranks);
    std::vector<Card> pool;
    for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) {
      for (const char rank : ranks) pool.push_back(Card{Rank{rank}, suit});
    }
    std::size_t sets = 0;
    Card seven[7];
    std::size_t at[7];
    // Every increasing choice of 7 of the 24 positions, in lexicographic order.
    for (std::size_t i = 0; i < 7; ++i) at[i] = i;
    for (;;) {
      for (std::size_t i = 0; i < 7; ++i) seven[i] = pool[at[i]];
      const MaskedBestFive found = bestFiveOfStandardCards(seven);
      ASSERT_EQ(found.verdict, CardsVerdict::AllStandard);
      ASSERT_EQ(found.kept, keptBySubsets(seven, order))
          << Cards(std::begin(seven), std::end(seven));
      ++sets;
      std::size_t i = 7;
      while (i > 0 && at[i - 1] == 24 - 7 + (i - 1)) --i;
      if (i == 0) break;
      ++at[i - 1];
      for (std::size_t j = i; j < 7; ++j) at[j] = at[j - 1] + 1;
    }
    EXPECT_EQ(sets, 346'104u);
  }
}

// Larger sets, rich in ties across suits, against the same reference.
TEST(MaskSearch, AgreesWithTheTieRuleOnLargerSets) {
  const Cards cases[] = {
      cardsOf("A♠ K♠ Q♠ J♠ T♠ A♥ K♥ Q♥ J♥ T♥"),
      cardsOf("2♠ 2♥ 2♦ 3♣ 3♠ 3♥ 4♦ 4♣ 4♠ 5♥ 5♦ 5♣"),
      cardsOf("6♥ 5♥ 4♥ 3♥ 2♥ A♥ 6♠ 5♠ 4♠ 3♠ 2♠ A♠"),
      cardsOf("K♦ 9♦ 7♦ 4♦ 2♦ K♣ 9♣ 7♣ 4♣ 2♣ Q♠ Q♥"),
  };
  for (const Cards& cards : cases) {
    SCOPED_TRACE(cards);
    const auto found = searchOf(cards);
    ASSERT_EQ(found.verdict, CardsVerdict::AllStandard);
    EXPECT_EQ(found.kept,
              keptBySubsets(std::span{cards.data(), cards.size()}, subsetOrder(cards.size())));
  }
}

}  // namespace
}  // namespace cardwright::internal
