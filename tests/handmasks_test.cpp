/*
 * Holds scoreFiveCards to the answers of evaluateByChecks, then covers the cards that it and
 * bestFiveOfCards do not score. Those are reported through Encoding, as a repeat or as a card that
 * is not standard. The last test goes through the public PokerHand, which must still give the
 * checks' answers for hands with such cards.
 */
#include "handmasks.hpp"

#include <cardwright/pokerhand.hpp>

#include <gtest/gtest.h>

#include "cards_literal.hpp"
#include "reference_poker.hpp"

namespace cardwright::internal {
namespace {

using testing::cardOf;
using testing::cardsOf;

TEST(HandMasks, EveryFiveCardHandScoresAsTheChecksScoreIt) {
  std::size_t hands = 0;
  testing::forEachFiveCardHand([&](const Cards& hand) {
    const FiveCardScore fast = scoreFiveCards(hand.data());
    // A failed ASSERT returns from the lambda only, so the enumeration goes on and that hand is
    // left out of the count below.
    ASSERT_EQ(fast.encoding, Encoding::Standard) << hand;
    const HandValue byChecks = evaluateByChecks(hand);
    ASSERT_EQ(fast.score, byChecks.score) << hand;
    // The type is recovered from the score alone, so the score ranges of the categories must not
    // overlap.
    ASSERT_EQ(typeOf(fast.score), byChecks.type) << hand;
    ++hands;
  });
  // Choosing 5 of 52 cards gives 2,598,960 hands; a smaller count would mean that some were never
  // compared.
  EXPECT_EQ(hands, 2'598'960u);
}

TEST(HandMasks, RepeatedCardsAndCardsOutsideTheStandardOnesAreReportedNotScored) {
  const Card repeated = cardOf("5♠");
  // Each card is wrong in its rank or in its suit alone. 'A' + 128 and 'A' + 256 equal 'A' in
  // their low seven and eight bits, so a test that narrowed the value first would accept them.
  const Card outside[] = {
      {Rank{}, SPADE},         {Rank{66}, SPADE},    {Rank{49}, HEART},   {Rank{'A' + 128}, CLUB},
      {Rank{'A' + 256}, CLUB}, {Rank{-1}, DIAMOND},  {ACE, Suit{}},       {ACE, Suit{0x2661}},
      {ACE, Suit{0x2664}},     {ACE, Suit{0x2667}},  {ACE, Suit{0x265F}}, {ACE, Suit{0x2660 + 128}},
      {ACE, Suit{65}},         {ACE, Suit{-0x2660}},
  };
  // Receives output from bestFiveOfCards, but only the returned encoding is asserted here.
  std::uint64_t kept = 0;
  const Cards withRepeat{repeated, cardOf("6♠"), cardOf("9♦"), cardOf("J♣"), repeated};
  EXPECT_EQ(scoreFiveCards(withRepeat.data()).encoding, Encoding::Duplicate);
  const Cards sevenWithRepeat = withRepeat.Append(cardsOf("2♥ 3♥"));
  EXPECT_EQ(bestFiveOfCards(sevenWithRepeat.data(), 7, kept), Encoding::Duplicate);
  for (const Card& odd : outside) {
    SCOPED_TRACE(odd.Rank.Value());
    SCOPED_TRACE(odd.Suit.Value());
    const Cards five{repeated, cardOf("6♠"), cardOf("9♦"), cardOf("J♣"), odd};
    EXPECT_EQ(scoreFiveCards(five.data()).encoding, Encoding::NotStandard);
    // With both troubles in one hand, the card that is not standard takes precedence over the
    // repeat.
    const Cards alsoRepeated{repeated, repeated, cardOf("9♦"), odd, cardOf("J♣")};
    EXPECT_EQ(scoreFiveCards(alsoRepeated.data()).encoding, Encoding::NotStandard);
    const Cards seven = five.Append(cardsOf("2♥ 3♥"));
    EXPECT_EQ(bestFiveOfCards(seven.data(), 7, kept), Encoding::NotStandard);
  }
}

TEST(HandMasks, HandsWithOtherCardsKeepTheChecksAnswers) {
  const Rank odd{66};
  // The odd rank forms a pair first with its cards side by side and then apart. The assertions
  // after the loop pick hands by index, so the order here matters.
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
  EXPECT_EQ(cases[1].PokerHand()->Type, PokerHandType::Pair);
}

}  // namespace
}  // namespace cardwright::internal
