/*
 * Exercises CardSet, which represents any selection of the 52 standard cards as a 64-bit word. The
 * tests first fix the mapping between card and bit, since set algebra, iteration order, conversion
 * from lists and hashing all build on it. Expected sets are written as card text and pass through
 * cardsOf and CardSet::FromCards, so a fault in that conversion would show up in most of the
 * tests. Each test makes its own sets; only the insert and erase steps carry state from one row to
 * the next.
 */
#include <cardwright/cardset.hpp>

#include <cardwright/deck.hpp>
#include <cardwright/errors.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "cards_literal.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;

// Order in the text does not matter and "" gives the empty set, but a repeated card leaves no
// value to take, so table entries must list different cards.
CardSet setOf(std::string_view cards) { return CardSet::FromCards(cardsOf(cards)).value(); }

// The layout is usable in constant expressions.
static_assert(CardSet::All().size() == 52);
// Clubs are the fourth group of 16 bits and the ace is rank index 12, so 3 * 16 + 12 = 60.
static_assert(CardSet::BitOf(Card{ACE, CLUB}) == 60);
static_assert(CardSet::CardOfBit(16) == Card{DEUCE, HEART});
// Bits 0 and 12 are the deuce and ace of spades: 0x1 | 0x1000 = 0x1001.
static_assert((CardSet::OfBit(0) | CardSet::OfBit(12)).Bits() == 0x1001);
static_assert(std::forward_iterator<CardSet::iterator>);
static_assert(std::ranges::forward_range<CardSet>);

TEST(CardSet, EachStandardCardHasTheBitOfItsSuitAndRank) {
  const struct {
    std::string_view card;
    int bit;
  } cases[] = {
      {"2♠", 0},  {"7♠", 5},  {"A♠", 12}, {"2♥", 16}, {"K♥", 27},
      {"2♦", 32}, {"T♦", 40}, {"2♣", 48}, {"J♣", 57}, {"A♣", 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(CardSet::BitOf(cardOf(c.card)), c.bit);
    EXPECT_EQ(CardSet::CardOfBit(c.bit), cardOf(c.card));
    EXPECT_EQ(CardSet::OfBit(c.bit).Bits(), std::uint64_t{1} << c.bit);
  }
  // Every card of the deck round-trips, on a bit of its own among the 52.
  std::uint64_t seen = 0;
  for (const Card& card : NewDeck()->Cards()) {
    const auto bit = CardSet::BitOf(card);
    ASSERT_TRUE(bit.has_value()) << card;
    EXPECT_EQ(CardSet::CardOfBit(*bit), card);
    // Fails if an earlier card already took this bit, which the final comparison alone could not
    // tell.
    EXPECT_EQ(seen & (std::uint64_t{1} << *bit), 0u) << card;
    seen |= std::uint64_t{1} << *bit;
  }
  EXPECT_EQ(seen, CardSet::kCardBits);
}

TEST(CardSet, CardsOutsideTheFiftyTwoAndBitsOfNoCardHaveNoCounterpart) {
  const Card outside[] = {{Rank{}, SPADE},  {Rank{'1'}, HEART},  {Rank{'a'}, CLUB},
                          {ACE, Suit{}},    {ACE, Suit{0x2661}}, {ACE, Suit{0x2664}},
                          {KING, Suit{65}}, {Rank{-1}, Suit{-1}}};
  for (const Card& card : outside) {
    SCOPED_TRACE(card);
    EXPECT_EQ(CardSet::BitOf(card), std::nullopt);
    // Starting from the full set for contains and erase, and from an empty one for insert, means
    // that false can only come from the card being refused, not from its being absent or already
    // present.
    CardSet set = CardSet::All();
    EXPECT_FALSE(set.contains(card));
    EXPECT_FALSE(set.erase(card));
    CardSet empty;
    EXPECT_FALSE(empty.insert(card));
    EXPECT_TRUE(empty.empty());
  }
  // Each suit uses 13 of its 16 bits, so 13 to 15, 29, 45, 61 and 63 fall in the gaps, while -1,
  // 64 and 100 lie outside the word.
  for (const int bit : {-1, 13, 14, 15, 29, 45, 61, 63, 64, 100}) {
    SCOPED_TRACE(bit);
    EXPECT_EQ(CardSet::CardOfBit(bit), std::nullopt);
    EXPECT_TRUE(CardSet::OfBit(bit).empty());
  }
  // The gap bits are dropped on the way in, so a word of all ones equals the full set and equality
  // can compare cards alone.
  EXPECT_EQ(CardSet::FromBits(~std::uint64_t{0}), CardSet::All());
  EXPECT_EQ(CardSet::All().Bits(), 0x1FFF'1FFF'1FFF'1FFFu);
}

TEST(CardSet, UnionIntersectionAndDifferenceHoldTheCardsTheySay) {
  const struct {
    std::string_view a, b, either, both, aOnly;
  } cases[] = {
      {"", "", "", "", ""},
      {"A♠ K♥", "", "A♠ K♥", "", "A♠ K♥"},
      {"A♠ K♥", "K♥ 2♣", "A♠ K♥ 2♣", "K♥", "A♠"},
      {"2♠ 2♥ 2♦ 2♣", "2♠ 2♥ 2♦ 2♣", "2♠ 2♥ 2♦ 2♣", "2♠ 2♥ 2♦ 2♣", ""},
      {"A♣ T♦", "9♥ 3♠", "A♣ T♦ 9♥ 3♠", "", "A♣ T♦"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.a} + " / " + std::string{c.b});
    const CardSet a = setOf(c.a);
    const CardSet b = setOf(c.b);
    EXPECT_EQ(a | b, setOf(c.either));
    EXPECT_EQ(a & b, setOf(c.both));
    EXPECT_EQ(a - b, setOf(c.aOnly));
    // Compound operators change their left operand, so it is reset to a before each one; the
    // comparison reads the value the operator returns.
    CardSet compound = a;
    EXPECT_EQ(compound |= b, setOf(c.either));
    compound = a;
    EXPECT_EQ(compound &= b, setOf(c.both));
    compound = a;
    EXPECT_EQ(compound -= b, setOf(c.aOnly));
    EXPECT_EQ((a | b).size(), cardsOf(c.either).size());
    EXPECT_EQ((a & b).empty(), c.both.empty());
    EXPECT_TRUE((a | b).contains(a));
    EXPECT_TRUE(a.contains(a & b));
    // Containing a set means that the intersection gives all of it back: {A♠ K♥} and {K♥ 2♣} share
    // only K♥, so the first does not contain the second.
    EXPECT_EQ(a.contains(b), (a & b) == b);
  }
}

TEST(CardSet, InsertAndEraseChangeOneCardAndSayWhetherTheyDid) {
  CardSet set = setOf("J♦ K♦");
  const struct {
    bool insert;  // else erase
    std::string_view card;
    bool changed;
    std::string_view after;
  } steps[] = {
      {true, "Q♦", true, "J♦ Q♦ K♦"},    {true, "Q♦", false, "J♦ Q♦ K♦"},
      {true, "3♣", true, "J♦ Q♦ K♦ 3♣"}, {false, "Q♥", false, "J♦ Q♦ K♦ 3♣"},
      {false, "Q♦", true, "J♦ K♦ 3♣"},   {false, "Q♦", false, "J♦ K♦ 3♣"},
      {false, "A♣", false, "J♦ K♦ 3♣"},  {true, "A♣", true, "J♦ K♦ 3♣ A♣"},
      {false, "K♦", true, "J♦ 3♣ A♣"},   {false, "2♠", false, "J♦ 3♣ A♣"},
  };
  // The rows run on one set, each starting from the previous row's result, so they cannot be
  // reordered or removed singly.
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string{step.insert ? "insert " : "erase "} + std::string{step.card});
    const Card card = cardOf(step.card);
    EXPECT_EQ(step.insert ? set.insert(card) : set.erase(card), step.changed);
    // Holds even when nothing changed: after an insert the card is present, after an erase it is
    // absent.
    EXPECT_EQ(set.contains(card), step.insert);
    EXPECT_EQ(set, setOf(step.after));
  }
}

TEST(CardSet, IteratesAndListsItsCardsInTheOrderOfTheirBits) {
  // Given out of order on purpose: the bits are 60, 16, 11, 0, 40 and 23, which must come out as
  // 0, 11, 16, 23, 40, 60.
  const CardSet set = setOf("A♣ 2♥ K♠ 2♠ T♦ 9♥");
  const std::string inOrder = "2♠,K♠,2♥,9♥,T♦,A♣";
  EXPECT_EQ(set.ToCards().String(), inOrder);
  EXPECT_EQ(set.String(), inOrder);
  EXPECT_EQ(Cards(set.begin(), set.end()).String(), inOrder);
  EXPECT_EQ(std::ranges::distance(set), 6);
  EXPECT_EQ(std::ranges::count_if(set, [](Card card) { return card.Rank == DEUCE; }), 2);
  auto it = set.begin();
  EXPECT_EQ(*it++, cardOf("2♠"));
  EXPECT_EQ(*it, cardOf("K♠"));
  // The two iterators come from separate temporary sets, so their equality must not depend on
  // which object made them.
  EXPECT_EQ(CardSet{}.begin(), CardSet{}.end());
  EXPECT_TRUE(CardSet{}.ToCards().empty());
  EXPECT_EQ(CardSet::All().ToCards().size(), 52u);
  std::ostringstream out;
  out << setOf("T♥ 3♠");
  EXPECT_EQ(out.str(), "{3♠,T♥}");
}

TEST(CardSet, ConvertsFromAListOrSaysWhyNot) {
  const struct {
    Cards cards;
    Error error;  // Error{} for none
  } cases[] = {
      {Cards{}, Error{}},
      {cardsOf("A♠ K♥ 2♣"), Error{}},
      {cardsOf("A♠ K♥ A♠"), Error::RepeatedCard},
      {Cards{cardOf("A♠"), Card{Rank{'1'}, HEART}}, Error::NotAStandardCard},
      {Cards{cardOf("A♠"), Card{ACE, Suit{65}}}, Error::NotAStandardCard},
      // A card outside the 52 is reported before a repeat, wherever the two stand.
      {Cards{cardOf("A♠"), cardOf("A♠"), Card{Rank{}, Suit{}}}, Error::NotAStandardCard},
      {Cards{Card{Rank{}, Suit{}}, cardOf("A♠"), cardOf("A♠")}, Error::NotAStandardCard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    const auto set = CardSet::FromCards(c.cards);
    if (c.error == Error{}) {
      ASSERT_TRUE(set.has_value());
      // The set lists cards in bit order and the input in its own, so both are sorted by rank
      // first. The sort is stable, so a row with two cards of equal rank would also need them in
      // suit order ♠ ♥ ♦ ♣.
      EXPECT_EQ(set->ToCards().SortByRank(), c.cards.SortByRank());
    } else {
      ASSERT_FALSE(set.has_value());
      EXPECT_EQ(set.error(), c.error);
    }
  }
  EXPECT_EQ(make_error_code(Error::NotAStandardCard).message(),
            "a card set holds only the 52 standard cards");
  EXPECT_EQ(make_error_code(Error::RepeatedCard).message(), "a card set cannot hold a card twice");
  EXPECT_EQ(CardSet::FromCards(NewDeck()->Cards()), CardSet::All());
}

TEST(CardSet, SetsKeyAHashSetByTheirCards) {
  std::unordered_set<CardSet> seen;
  // The 12 gap bits all yield the empty set and collapse into one key, hence 52 + 1 = 53.
  for (int bit = 0; bit < 64; ++bit)
    seen.insert(CardSet::OfBit(bit));  // 52 cards and the empty set
  EXPECT_EQ(seen.size(), 53u);
  EXPECT_TRUE(seen.contains(setOf("9♦")));
  EXPECT_FALSE(seen.contains(setOf("9♦ 9♥")));
}

}  // namespace
}  // namespace cardwright
