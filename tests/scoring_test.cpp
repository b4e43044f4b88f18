/*
 * Checks the scoring of five-card hands through PokerHand and PokerHandScore: category, exact
 * score, order between hands, errors and printed text. Chosen hands pin down exact values, and a
 * run over the whole deck compares the order with referenceStrength, which works from rank counts
 * and knows nothing of the library's scores. The scores rest on one layout: the category times
 * ScorePair, plus the deciding ranks in decimal places.
 */
#include <cardwright/pokerhand.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "cards_literal.hpp"
#include "reference_poker.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;
using testing::forEachOrder;
using T = PokerHandType;

// The flush of A J 9 5 2 shows the layout: 500000000000 for the category, then two decimal digits
// per rank, 14 11 09 05 02, give 501411090502. Straights and hands of four or three plus a pair
// use steps of 1000 instead: eights full of threes end in 8 * 1000 + 3 = 8003.
TEST(HandScoring, TypicalHandsGetTheirCategoryAndScoreInAnyOrder) {
  const struct {
    const char* hand;
    PokerHandType type;
    std::int64_t score;
  } cases[] = {
      {"T♥ J♥ Q♥ K♥ A♥", T::RoyalFlush, 900000000000},
      {"9♥ T♥ J♥ Q♥ K♥", T::StraightFlush, 800000013000},
      {"A♦ 2♦ 3♦ 4♦ 5♦", T::StraightFlush, 800000005000},
      {"7♠ 7♥ 7♦ 7♣ K♠", T::FourOfAKind, 700000007013},
      {"2♦ J♠ J♥ J♦ J♣", T::FourOfAKind, 700000011002},
      {"8♠ 8♥ 8♦ 3♣ 3♠", T::FullHouse, 600000008003},
      {"2♦ 5♦ 9♦ J♦ A♦", T::Flush, 501411090502},
      {"A♥ K♥ Q♥ J♥ 9♥", T::Flush, 501413121109},
      {"T♠ J♥ Q♦ K♣ A♠", T::Straight, 400000014000},
      {"6♠ 7♥ 8♦ 9♣ T♠", T::Straight, 400000010000},
      {"A♠ 2♥ 3♦ 4♣ 5♠", T::Straight, 400000005000},
      {"2♠ 3♥ 4♦ 5♣ 6♠", T::Straight, 400000006000},
      {"K♠ K♥ K♦ 9♣ 4♠", T::ThreeOfAKind, 300000130904},
      {"K♠ K♥ 7♦ 7♣ 3♠", T::TwoPair, 200000130703},
      {"3♠ 3♥ 7♦ K♣ K♠", T::TwoPair, 200000130307},
      {"3♠ 3♥ 7♦ 7♣ K♠", T::TwoPair, 200000070313},
      {"Q♠ Q♥ A♦ 9♣ 4♠", T::Pair, 100012140904},
      {"3♠ 3♥ A♦ K♣ Q♠", T::Pair, 100003141312},
      {"K♠ J♥ 9♦ 5♣ 2♠", T::HighCard, 1311090502},
      {"7♣ 5♦ 4♥ 3♠ 2♣", T::HighCard, 705040302},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hand);
    // Each hand is scored in its 120 orders. A failed ASSERT inside the lambda leaves that one
    // call, and the remaining orders still run.
    forEachOrder(cardsOf(c.hand), [&](const Cards& reordered) {
      const auto hand = reordered.PokerHand();
      ASSERT_TRUE(hand.has_value()) << hand.error().message();
      EXPECT_EQ(hand->Type, c.type);
      EXPECT_EQ(hand->Score, HandScore{c.score});
      EXPECT_EQ(hand->Hand, reordered);  // the caller's order, not sorted
      EXPECT_EQ(reordered.PokerHandScore(), HandScore{c.score});
    });
  }
}

// Adding up ranks would put K Q J 9 8, with a sum of 53, above A 7 5 4 2, with 32. The scores must
// compare rank by rank, the most important first.
TEST(HandScoring, ScoresOrderHandsThatWeightedSumsWouldMisorder) {
  // Each pair: the first hand is the stronger one.
  const struct {
    const char* stronger;
    const char* weaker;
  } cases[] = {
      {"A♠ 7♥ 5♦ 4♣ 2♠", "K♠ Q♥ J♦ 9♣ 8♠"},  // high card: the ace decides, not the sum
      {"A♦ 7♦ 5♦ 4♦ 2♦", "K♥ Q♥ J♥ 9♥ 8♥"},  // flushes alike
      {"4♠ 4♥ 5♦ 3♣ 2♠", "3♠ 3♥ A♦ K♣ Q♠"},  // a pair of fours over threes with A K Q
      {"4♠ 4♥ 4♦ 3♣ 2♠", "3♠ 3♥ 3♦ A♣ K♠"},  // trips alike
      {"K♠ K♥ 2♦ 2♣ 3♠", "Q♠ Q♥ J♦ J♣ A♠"},  // two pair: the higher pair decides
      {"K♠ K♥ 7♦ 7♣ 2♠", "K♦ K♣ 6♦ 6♣ A♠"},  // then the lower pair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.stronger} + " over " + c.weaker);
    EXPECT_GT(*cardsOf(c.stronger).PokerHandScore(), *cardsOf(c.weaker).PokerHandScore());
  }
  // Two different flushes of equal rank sum do not tie.
  EXPECT_NE(*cardsOf("A♦ 7♦ 5♦ 4♦ 2♦").PokerHandScore(),
            *cardsOf("K♣ 8♣ 6♣ 4♣ 3♣").PokerHandScore());
}

TEST(HandScoring, EveryFiveCardHandScoresInTheRuleBookOrder) {
  struct Scored {
    std::uint64_t reference;
    std::int64_t score;
  };
  // The pairs are kept so that they can be sorted by the reference once the whole deck has been
  // visited.
  std::vector<Scored> scored;
  scored.reserve(2'598'960);
  std::set<std::int64_t> distinct;
  testing::forEachFiveCardHand([&](const Cards& cards) {
    const auto hand = cards.PokerHand();
    ASSERT_TRUE(hand.has_value());
    const std::int64_t score = hand->Score.Value();
    // Integer division by the width of one category recovers its number: 501411090502 /
    // 100000000000 is 5, a flush. This needs the enumerators to be numbered from high card 0 to
    // royal flush 9, as the reference numbers its categories.
    ASSERT_EQ(static_cast<std::int64_t>(hand->Type), score / ScorePair.Value()) << cards;
    ASSERT_EQ(cards.PokerHandScore(), hand->Score) << cards;
    const auto reference = testing::referenceStrength(cards);
    ASSERT_EQ(static_cast<int>(hand->Type), reference.category) << cards;
    scored.push_back({reference.key(), score});
    distinct.insert(score);
  });
  // A failed ASSERT in the lambda skips the push_back for that hand, so a short vector stops the
  // test here before the orders are compared.
  ASSERT_EQ(scored.size(), 2'598'960u);
  // Five-card poker has 7462 distinct strengths once suits that do not matter are ignored. Fewer
  // scores would mean a false tie, more a false difference.
  EXPECT_EQ(distinct.size(), 7462u);
  // Sorted by the reference, equal strengths must share one score and a stronger hand must
  // score strictly higher: the two orders agree on every pair of hands.
  std::sort(scored.begin(), scored.end(),
            [](const Scored& a, const Scored& b) { return a.reference < b.reference; });
  // Comparing neighbours is enough: in a sorted sequence, equality and strict increase carry over
  // from each step to any two hands further apart.
  for (std::size_t i = 1; i < scored.size(); ++i) {
    if (scored[i].reference == scored[i - 1].reference) {
      ASSERT_EQ(scored[i].score, scored[i - 1].score) << i;
    } else {
      ASSERT_GT(scored[i].score, scored[i - 1].score) << i;
    }
  }
}

// The length is judged before duplicates: four cards with the deuce of spades twice report
// HandNotFiveCards, and so do four equal nonstandard cards.
TEST(HandScoring, BadHandsAreErrorsLengthFirst) {
  const char* const notFive = "hand must have 5 cards to be scored as a poker hand";
  const char* const duplicates = "hand must have no duplicates to be scored as a poker hand";
  const Card odd{Rank{'t'}, Suit{'x'}};
  const struct {
    Cards cards;
    Error error;
    const char* text;
  } cases[] = {
      {cardsOf(""), Error::HandNotFiveCards, notFive},
      {cardsOf("2♠ 7♥ 9♦ J♣"), Error::HandNotFiveCards, notFive},
      {cardsOf("2♠ 2♠ 9♦ J♣"), Error::HandNotFiveCards, notFive},
      {cardsOf("2♠ 7♥ 9♦ J♣ K♠ A♠"), Error::HandNotFiveCards, notFive},
      {cardsOf("2♣ 7♦ 9♥ J♠ K♦ 4♣ 8♠ A♥ 3♦ Q♣ 5♥"), Error::HandNotFiveCards, notFive},
      {cardsOf("5♠ 5♠ 9♦ J♣ K♥"), Error::HandHasDuplicates, duplicates},
      {cardsOf("5♠ 6♠ 9♦ J♣ 5♠"), Error::HandHasDuplicates, duplicates},
      // A card outside the standard ones, held twice, takes the other path to the same error.
      {Cards{odd, cardOf("6♠"), cardOf("9♦"), cardOf("J♣"), odd}, Error::HandHasDuplicates,
       duplicates},
      {Cards{odd, odd, odd, odd}, Error::HandNotFiveCards, notFive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    const auto hand = c.cards.PokerHand();
    ASSERT_FALSE(hand.has_value());
    // The error is compared as a code, then by its text and category name, since callers may
    // depend on any of the three.
    EXPECT_EQ(hand.error(), c.error);
    EXPECT_EQ(hand.error().message(), c.text);
    EXPECT_STREQ(hand.error().category().name(), "cardwright");
    // PokerHandScore must refuse with the same code as PokerHand.
    const auto score = c.cards.PokerHandScore();
    ASSERT_FALSE(score.has_value());
    EXPECT_EQ(score.error(), c.error);
  }
}

TEST(HandScore, TextIsTheScoreInDecimalInItsBrackets) {
  EXPECT_EQ(HandScore{21}.String(), "<HandScore 21>");
  EXPECT_EQ(ScoreRoyalFlush.String(), "<HandScore 900000000000>");
  EXPECT_EQ(HandScore{}.String(), "<HandScore 0>");
  std::ostringstream out;
  // A type outside the ten categories prints as its number in brackets.
  out << ScorePair << ' ' << PokerHandType::FullHouse << ' ' << static_cast<PokerHandType>(12);
  EXPECT_EQ(out.str(), "<HandScore 100000000000> FullHouse PokerHandType(12)");
}

// The weakest and the strongest hand of each category score at or above its base and below the
// next one.
TEST(HandScore, EachCategoryLiesFromItsBaseToBelowTheNext) {
  const struct {
    PokerHandType type;
    HandScore base;
    const char* weakest;
    const char* strongest;
  } cases[] = {
      {T::HighCard, ScoreHighCard, "7♠ 5♥ 4♦ 3♣ 2♠", "A♠ K♥ Q♦ J♣ 9♠"},
      {T::Pair, ScorePair, "2♠ 2♥ 5♦ 4♣ 3♠", "A♠ A♥ K♦ Q♣ J♠"},
      {T::TwoPair, ScoreTwoPair, "3♠ 3♥ 2♦ 2♣ 4♠", "A♠ A♥ K♦ K♣ Q♠"},
      {T::ThreeOfAKind, ScoreThreeOfAKind, "2♠ 2♥ 2♦ 4♣ 3♠", "A♠ A♥ A♦ K♣ Q♠"},
      {T::Straight, ScoreStraight, "A♠ 2♥ 3♦ 4♣ 5♠", "T♠ J♥ Q♦ K♣ A♠"},
      {T::Flush, ScoreFlush, "7♥ 5♥ 4♥ 3♥ 2♥", "A♥ K♥ Q♥ J♥ 9♥"},
      {T::FullHouse, ScoreFullHouse, "2♠ 2♥ 2♦ 3♣ 3♠", "A♠ A♥ A♦ K♣ K♠"},
      {T::FourOfAKind, ScoreFourOfAKind, "2♠ 2♥ 2♦ 2♣ 3♠", "A♠ A♥ A♦ A♣ K♠"},
      {T::StraightFlush, ScoreStraightFlush, "A♦ 2♦ 3♦ 4♦ 5♦", "9♦ T♦ J♦ Q♦ K♦"},
      {T::RoyalFlush, ScoreRoyalFlush, "T♣ J♣ Q♣ K♣ A♣", "T♣ J♣ Q♣ K♣ A♣"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weakest);
    const auto weakest = cardsOf(c.weakest).PokerHand();
    const auto strongest = cardsOf(c.strongest).PokerHand();
    ASSERT_TRUE(weakest.has_value() && strongest.has_value());
    EXPECT_EQ(weakest->Type, c.type);
    EXPECT_EQ(strongest->Type, c.type);
    EXPECT_GE(weakest->Score, c.base);
    // The two are equal for the royal flush, which has a single score, so the comparison must
    // allow equality.
    EXPECT_LE(weakest->Score, strongest->Score);
    // Categories are ScorePair apart, so this bound keeps them from overlapping. The best high
    // card, 1413121109, stays far below 100000000000.
    EXPECT_LT(strongest->Score.Value(), c.base.Value() + ScorePair.Value());
  }
  EXPECT_EQ(ScoreRoyalFlush.Value(), 9 * ScorePair.Value());
}

}  // namespace
}  // namespace cardwright
