#include "fivecard.hpp"

#include <cardwright/pokerhand.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "cards_literal.hpp"
#include "checkscore.hpp"
#include "handkeybuilder.hpp"
#include "reference_poker.hpp"
#include "scorefields.hpp"

namespace cardwright::internal {
namespace {

using testing::cardOf;
using testing::cardsOf;

FiveCardScore scoreFive(const Cards& hand) {
  return scoreFiveCards(std::span<const Card, 5>{hand.data(), 5});
}

TEST(FiveCardFastPath, EveryFiveCardHandScoresAsTheChecksScoreIt) {
  std::size_t hands = 0;
  testing::forEachFiveCardHand([&](const Cards& hand) {
    const FiveCardScore fast = scoreFive(hand);
    ASSERT_EQ(fast.verdict, CardsVerdict::AllStandard) << hand;
    ASSERT_EQ(fast.score, scoreByChecks(hand)) << hand;
    ++hands;
  });
  EXPECT_EQ(hands, 2'598'960u);
}

// The compiled table is the one that the generator checked: every key looks up to its own score
// and category, and building it again gives it bit for bit.
TEST(FiveCardHash, TheCompiledTableScoresEveryKeyAndIsTheBuildersTable) {
  EXPECT_TRUE(scoresEveryKey(kHandKeyScores));
  const std::unique_ptr<HandKeyScores> built = buildHandKeyScores();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->multiplier, kHandKeyScores.multiplier);
  EXPECT_EQ(built->displacements, kHandKeyScores.displacements);
  EXPECT_EQ(built->scores, kHandKeyScores.scores);
  EXPECT_EQ(built->types, kHandKeyScores.types);
}

// The check that the generator relies on sees a table that scores some key wrongly.
TEST(FiveCardHash, TheCheckSeesATableThatScoresAKeyWrongly) {
  const HandKeyPatterns patterns = handKeyPatterns();
  const struct {
    const char* why;
    void (*breakIt)(HandKeyScores&, std::uint64_t, std::uint64_t);
  } cases[] = {
      {"two scores swapped",
       [](HandKeyScores& t, std::uint64_t a, std::uint64_t b) {
         std::swap(t.scores[t.slotOfKey(a)], t.scores[t.slotOfKey(b)]);
       }},
      {"a category wrong",
       [](HandKeyScores& t, std::uint64_t a, std::uint64_t) {
         t.types[t.slotOfKey(a)] = static_cast<std::uint8_t>(t.types[t.slotOfKey(a)] + 1);
       }},
      {"a displacement moved",
       [](HandKeyScores& t, std::uint64_t a, std::uint64_t) {
         t.displacements[HandKeyScores::bucketOf(a * t.multiplier)] ^= 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto broken = std::make_unique<HandKeyScores>(kHandKeyScores);
    ASSERT_TRUE(scoresEveryKey(*broken));
    c.breakIt(*broken, patterns.key[0], patterns.key[HandKeyScores::kKeys - 1]);
    EXPECT_FALSE(scoresEveryKey(*broken));
  }
}

// Cards whose rank or suit is outside the standard ones, near the slots of standard cards.
const Card kOutsideCards[] = {
    {Rank{}, SPADE},         {Rank{66}, SPADE},    {Rank{49}, HEART},   {Rank{'A' + 128}, CLUB},
    {Rank{'A' + 256}, CLUB}, {Rank{-1}, DIAMOND},  {ACE, Suit{}},       {ACE, Suit{0x2661}},
    {ACE, Suit{0x2664}},     {ACE, Suit{0x2667}},  {ACE, Suit{0x265F}}, {ACE, Suit{0x2660 + 128}},
    {ACE, Suit{65}},         {ACE, Suit{-0x2660}},
};

TEST(FiveCardFastPath, RepeatedCardsAndCardsOutsideTheStandardOnesAreReportedNotScored) {
  const Card repeated = cardOf("5♠");
  const Cards withRepeat{repeated, cardOf("6♠"), cardOf("9♦"), cardOf("J♣"), repeated};
  EXPECT_EQ(scoreFive(withRepeat).verdict, CardsVerdict::Repeated);
  for (const Card& odd : kOutsideCards) {
    SCOPED_TRACE(odd.Rank.Value());
    SCOPED_TRACE(odd.Suit.Value());
    const Cards five{repeated, cardOf("6♠"), cardOf("9♦"), cardOf("J♣"), odd};
    EXPECT_EQ(scoreFive(five).verdict, CardsVerdict::OtherCard);
    const Cards alsoRepeated{repeated, repeated, cardOf("9♦"), odd, cardOf("J♣")};
    EXPECT_EQ(scoreFive(alsoRepeated).verdict, CardsVerdict::OtherCard);
  }
}

// The check reads the five words in overlapping pairs: a card outside at any of the five
// positions must be seen, and so must a card repeated from any position to any other.
TEST(FiveCardFastPath, SeesAnOddOrRepeatedCardAtEveryPosition) {
  const Cards hand = cardsOf("5♠ 6♠ 9♦ J♣ K♥");
  ASSERT_EQ(scoreFive(hand).verdict, CardsVerdict::AllStandard);
  for (std::size_t at = 0; at < 5; ++at) {
    SCOPED_TRACE(at);
    for (const Card& odd : kOutsideCards) {
      std::vector<Card> cards(hand.begin(), hand.end());
      cards[at] = odd;
      EXPECT_EQ(scoreFive(Cards{cards}).verdict, CardsVerdict::OtherCard)
          << odd.Rank.Value() << " " << odd.Suit.Value();
    }
    for (std::size_t from = 0; from < 5; ++from) {
      if (from == at) continue;
      std::vector<Card> cards(hand.begin(), hand.end());
      cards[at] = cards[from];
      EXPECT_EQ(scoreFive(Cards{cards}).verdict, CardsVerdict::Repeated) << from;
    }
  }
}

TEST(FiveCardFastPath, HandsWithOtherCardsKeepTheChecksAnswers) {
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
    const HandScore byChecks = scoreByChecks(hand);
    EXPECT_EQ(evaluated->Type, typeOf(byChecks));
    EXPECT_EQ(evaluated->Score, byChecks);
  }
  // An odd suit of one kind still makes a flush, and the ace-high straight flush is royal.
  EXPECT_EQ(cases[3].PokerHand()->Type, PokerHandType::RoyalFlush);
  EXPECT_EQ(cases[1].PokerHand()->Type, PokerHandType::Pair);
}

}  // namespace
}  // namespace cardwright::internal
