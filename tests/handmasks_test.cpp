#include "handmasks.hpp"

#include <cardwright/pokerhand.hpp>

#include <gtest/gtest.h>

#include <set>

#include "cards_literal.hpp"
#include "reference_poker.hpp"

namespace cardwright::internal {
namespace {

using testing::cardOf;
using testing::cardsOf;

TEST(HandMasks, TheFiftyTwoCardsEncodeOneToOne) {
  std::set<std::pair<int, int>> codes;
  for (const Card& card : testing::standardCards()) {
    const auto code = encode(card);
    ASSERT_TRUE(code.has_value()) << card;
    EXPECT_EQ(code->rank, card.Score() - 2) << card;
    codes.emplace(code->rank, code->suit);
  }
  EXPECT_EQ(codes.size(), 52u);
}

TEST(HandMasks, CardsOutsideTheStandardOnesHaveNoCode) {
  const Card cases[] = {
      {Rank{}, SPADE},     {Rank{66}, SPADE},   {Rank{49}, HEART},   {Rank{'A' + 256}, CLUB},
      {Rank{-1}, DIAMOND}, {ACE, Suit{}},       {ACE, Suit{0x2661}}, {ACE, Suit{0x2664}},
      {ACE, Suit{0x2667}}, {ACE, Suit{0x265F}}, {ACE, Suit{65}},     {ACE, Suit{-0x2660}},
  };
  for (const Card& card : cases) EXPECT_FALSE(encode(card).has_value()) << card;
}

TEST(HandMasks, EveryFiveCardHandScoresByMasksAndByHashAsTheChecksScoreIt) {
  std::size_t hands = 0;
  testing::forEachFiveCardHand([&](const Cards& hand) {
    std::array<CardCode, 5> codes;
    ASSERT_EQ(encodeCards(hand.data(), 5, codes.data()), Encoding::Standard);
    const HandValue byChecks = evaluateByChecks(hand);
    ASSERT_EQ(evaluateFiveCodes(codes), byChecks) << hand;
    const FiveCardScore hashed = scoreFiveCards(hand.data());
    ASSERT_EQ(hashed.encoding, Encoding::Standard);
    ASSERT_EQ(hashed.score, byChecks.score) << hand;
    ASSERT_EQ(typeOf(hashed.score), byChecks.type) << hand;
    ++hands;
  });
  EXPECT_EQ(hands, 2'598'960u);
}

TEST(HandMasks, ARepeatedStandardCardIsFoundWhileEncoding) {
  std::array<CardCode, 5> codes;
  EXPECT_EQ(scoreFiveCards(cardsOf("5♠ 6♠ 9♦ J♣ 5♠").data()).encoding, Encoding::Duplicate);
  const Cards outside{cardOf("5♠"), cardOf("5♠"), cardOf("9♦"), cardOf("J♣"), Card{ACE, Suit{}}};
  EXPECT_EQ(scoreFiveCards(outside.data()).encoding, Encoding::NotStandard);
  const Cards repeated = cardsOf("5♠ 6♠ 9♦ J♣ 5♠");
  const Cards differentSuits = cardsOf("5♠ 5♥ 9♦ J♣ 5♦");
  EXPECT_EQ(encodeCards(repeated.data(), 5, codes.data()), Encoding::Duplicate);
  EXPECT_EQ(encodeCards(differentSuits.data(), 5, codes.data()), Encoding::Standard);
}

TEST(HandMasks, HandsWithOtherCardsKeepTheChecksAnswers) {
  const Rank odd{66};
  const Cards cases[] = {
      {cardOf("9♠"), cardOf("9♥"), Card{KING, Suit{65}}, cardOf("4♦"), cardOf("2♣")},
      {Card{odd, SPADE}, Card{odd, HEART}, cardOf("9♦"), cardOf("5♣"), cardOf("K♠")},
      {Card{odd, SPADE}, cardOf("9♦"), Card{odd, HEART}, cardOf("5♣"), cardOf("K♠")},
      {Card{TEN, Suit{1}}, Card{JACK, Suit{1}}, Card{QUEEN, Suit{1}}, Card{KING, Suit{1}},
       Card{ACE, Suit{1}}},
  };
  for (const Cards& hand : cases) {
    SCOPED_TRACE(hand);
    const auto evaluated = hand.PokerHand();
    ASSERT_TRUE(evaluated.has_value());
    const HandValue byChecks = evaluateByChecks(hand);
    EXPECT_EQ(evaluated->Type, byChecks.type);
    EXPECT_EQ(evaluated->Score, byChecks.score);
  }
  // An odd suit of one kind still makes a flush, and the ace-high straight flush is royal.
  EXPECT_EQ(cases[3].PokerHand()->Type, PokerHandType::RoyalFlush);
  EXPECT_EQ(Cards(cases[1]).PokerHand()->Type, PokerHandType::Pair);
}

}  // namespace
}  // namespace cardwright::internal
