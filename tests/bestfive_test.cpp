#include "bestfive.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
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

// Cards that differ from a standard card only in bits that its table slot does not see, and one
// whose slot names no standard card.
const Card kOffSlotCards[] = {
    {Rank{'A' + 128}, SPADE},   {Rank{'7' - 256}, HEART}, {Rank{-1}, CLUB},
    {ACE, Suit{0x2660 + 8}},    {ACE, Suit{0x2660 - 8}},  {KING, Suit{0x2663 + 0x10000}},
    {QUEEN, Suit{-0x2660 + 5}}, {Rank{'B'}, DIAMOND},     {ACE, Suit{0x2661}},
};

// The verdict written out: a card outside the thirteen ranks and four suits makes OtherCard, else
// two equal cards make Repeated.
CardsVerdict verdictByRules(const std::vector<Card>& cards) {
  constexpr std::string_view kRanks = "23456789TJQKA";
  for (const Card& card : cards) {
    const std::int32_t rank = card.Rank.Value();
    const std::int32_t suit = card.Suit.Value();
    const bool standardRank =
        rank > 0 && rank < 128 && kRanks.find(static_cast<char>(rank)) != std::string_view::npos;
    const bool standardSuit = suit == SPADE.Value() || suit == HEART.Value() ||
                              suit == DIAMOND.Value() || suit == CLUB.Value();
    if (!standardRank || !standardSuit) return CardsVerdict::OtherCard;
  }
  for (std::size_t i = 0; i < cards.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (cards[i] == cards[j]) return CardsVerdict::Repeated;
    }
  }
  return CardsVerdict::AllStandard;
}

// The checks read the words in groups of two or four, the last group overlapping the one before
// it: an odd card at any position of a set of any length must be seen.
TEST(MaskSearch, SeesAnOddOrRepeatedCardAtEveryPositionOfEveryLength) {
  const Cards deck = cardsOf(
      "A♠ 2♠ 3♠ 4♠ 5♠ 6♠ 7♠ 8♠ 9♠ T♠ J♠ Q♠ K♠ A♥ 2♥ 3♥ 4♥ 5♥ 6♥ 7♥ 8♥ 9♥ T♥ J♥ Q♥ K♥ "
      "A♦ 2♦ 3♦ 4♦ 5♦ 6♦ 7♦ 8♦ 9♦ T♦ J♦ Q♦ K♦ A♣ 2♣ 3♣ 4♣ 5♣ 6♣ 7♣ 8♣ 9♣ T♣ J♣ Q♣ K♣");
  for (std::size_t n = 1; n <= deck.size(); ++n) {
    SCOPED_TRACE(n);
    const std::vector<Card> cards(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(bestFiveOfStandardCards(cards).verdict, CardsVerdict::AllStandard);
    for (std::size_t at = 0; at < n; ++at) {
      SCOPED_TRACE(at);
      std::vector<Card> changed = cards;
      changed[at] = cards[(at + 1) % n];
      EXPECT_EQ(bestFiveOfStandardCards(changed).verdict, verdictByRules(changed));
      for (const Card& odd : kOffSlotCards) {
        changed[at] = odd;
        ASSERT_EQ(verdictByRules(changed), CardsVerdict::OtherCard);
        EXPECT_EQ(bestFiveOfStandardCards(changed).verdict, CardsVerdict::OtherCard)
            << odd.Rank.Value() << " " << odd.Suit.Value();
      }
    }
  }
}

}  // namespace
}  // namespace cardwright::internal
