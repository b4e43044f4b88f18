/*
 * Checks HoleCards, a pair of different cards kept higher first, against the whole deck. The first
 * test builds the ordered pairs and confirms that Of, Index and FromIndex agree; the others fix
 * how single cards are numbered, what input outside the deck gives, and the printed text. The
 * tests share no state.
 */
#include <cardwright/deck.hpp>
#include <cardwright/holecards.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <sstream>
#include <vector>

#include "cards_literal.hpp"

namespace cardwright {
namespace {

using testing::cardOf;

TEST(HoleCards, EveryPairOfCardsHasItsOwnIndexAndCanonicalOrder) {
  const Cards newDeck = NewDeck()->Cards();
  const std::vector<Card> deck(newDeck.begin(), newDeck.end());
  std::set<std::size_t> indices;
  for (const Card& a : deck) {
    for (const Card& b : deck) {
      const auto combo = HoleCards::Of(a, b);
      if (a == b) {
        EXPECT_FALSE(combo.has_value());
        continue;
      }
      ASSERT_TRUE(combo.has_value());
      EXPECT_TRUE((combo->High == a && combo->Low == b) || (combo->High == b && combo->Low == a));
      EXPECT_GT(HoleCards::CardIndex(combo->High), HoleCards::CardIndex(combo->Low));
      const std::size_t index = combo->Index();
      ASSERT_LT(index, HoleCards::kCount);
      EXPECT_EQ(HoleCards::FromIndex(index), combo);
      EXPECT_EQ((HoleCards{combo->Low, combo->High}.Index()), index);  // either field order
      // Each pair is met twice, as (a, b) and as (b, a), and the set folds the two together; its
      // final size then shows that no two pairs share an index.
      indices.insert(index);
    }
  }
  EXPECT_EQ(indices.size(), HoleCards::kCount);
  EXPECT_FALSE(HoleCards::FromIndex(HoleCards::kCount).has_value());
}

TEST(HoleCards, CardsAreNumberedRankFirstWithClubsLowest) {
  const struct {
    const char* card;
    std::size_t index;
  } cases[] = {{"2♣", 0}, {"2♦", 1}, {"2♥", 2}, {"2♠", 3}, {"3♣", 4}, {"T♦", 33}, {"A♠", 51}};
  // The numbers follow 4 × rank + suit: T♦ has rank 8 counted from the deuce and suit 1, so 8 × 4
  // + 1 = 33.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(HoleCards::CardIndex(cardOf(c.card)), c.index);
    EXPECT_EQ(HoleCards::CardAt(c.index), cardOf(c.card));
  }
  // 52, one past A♠, stands for anything outside the deck.
  EXPECT_EQ(HoleCards::CardIndex(Card{}), 52u);
  EXPECT_EQ(HoleCards::CardIndex(Card{ACE, Suit{65}}), 52u);
  EXPECT_EQ(HoleCards::CardIndex(Card{Rank{'B'}, SPADE}), 52u);
  EXPECT_FALSE(HoleCards::CardAt(52).has_value());
  EXPECT_FALSE(HoleCards::Of(Card{ACE, Suit{65}}, cardOf("K♠")).has_value());

  // The index works at compile time.
  static_assert(HoleCards::Of(Card{ACE, SPADE}, Card{ACE, HEART})->Index() == 1325);
  static_assert(HoleCards::Of(Card{DEUCE, CLUB}, Card{DEUCE, DIAMOND})->Index() == 0);
  // These values fit high × (high − 1) / 2 + low: A♠ is 51 and K♦ is 45, so 1275 + 45 = 1320.
  static_assert(HoleCards::Of(Card{KING, DIAMOND}, Card{ACE, SPADE})->Index() == 1320);
}

TEST(HoleCards, WritesBothCardsInAsciiHigherFirst) {
  EXPECT_EQ(HoleCards::Of(cardOf("K♦"), cardOf("A♠"))->String(), "AsKd");
  EXPECT_EQ(HoleCards::Of(cardOf("T♣"), cardOf("T♥"))->String(), "ThTc");
  EXPECT_EQ((HoleCards{Card{Rank{'B'}, SPADE}, cardOf("2♣")}.String()), "B♠2c");
  std::ostringstream out;
  out << *HoleCards::Of(cardOf("2♦"), cardOf("7♣"));
  EXPECT_EQ(out.str(), "7c2d");
}

}  // namespace
}  // namespace cardwright
