/*
 * Tests the category checks and the rank, card and score extractors that work on five-card hands.
 * Both groups are driven by tables: a row names a hand and the answer wanted, and forEachOrder
 * feeds the hand to the function in its different orders, so an answer that depends on where a
 * card sits fails. The hand is also compared with its earlier value, which holds the functions to
 * leaving their argument alone. The death tests then give the same functions hands they must
 * refuse, and expect exit code 2 with an exact message on stderr.
 */
#include "handhelpers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cards_literal.hpp"
#include "reference_poker.hpp"

namespace cardwright::internal {
namespace {

using testing::cardOf;
using testing::cardsOf;
using testing::forEachOrder;

using Check = bool (*)(const Cards&);

// Ties a check to its name, because a function pointer alone could not tell a failure message
// which of the ten checks gave the wrong answer.
struct NamedCheck {
  const char* name;
  Check check;
};

// The ten category checks, in the order of the columns of the table below.
const NamedCheck kCategoryChecks[] = {
    {"containsPair", containsPair},
    {"containsTwoPair", containsTwoPair},
    {"containsThreeOfAKind", containsThreeOfAKind},
    {"containsStraight", containsStraight},
    {"containsFlush", containsFlush},
    {"containsFullHouse", containsFullHouse},
    {"containsFourOfAKind", containsFourOfAKind},
    {"containsStraightFlush", containsStraightFlush},
    {"containsRoyalFlush", containsRoyalFlush},
    {"isUnmadeHand", isUnmadeHand},
};

// The contains checks are inclusive: a stronger hand also answers for the weaker patterns inside
// it. A full house is Y for pair, two pair and three of a kind, and four of a kind also counts as
// two pair but not as a full house. An ace is high or low in a straight but does not join the two
// ends, so Q K A 2 3 is unmade.
TEST(HandChecks, EachCheckAnswersForTheTypicalHandsInAnyOrder) {
  // The answers of the ten checks in the order of kCategoryChecks; Y is true.
  const struct {
    const char* hand;
    // Needs one character for each entry of kCategoryChecks, since the loop below indexes both
    // with the same i. Anything but Y is read as false, so a misplaced character silently changes
    // which check is expected to hold.
    const char* answers;
  } cases[] = {
      {"2♠ 7♥ 9♦ J♣ K♠", ".........Y"},  //
      {"9♠ 9♥ 2♦ 5♣ K♠", "Y........."},  //
      {"9♠ 9♥ 5♦ 5♣ K♠", "YY........"},  //
      {"9♠ 9♥ 9♦ 5♣ K♠", "Y.Y......."},  //
      {"T♠ J♥ Q♦ K♣ A♠", "...Y......"},  //
      {"A♠ 2♥ 3♦ 4♣ 5♠", "...Y......"},  //
      {"Q♠ K♥ A♦ 2♣ 3♠", ".........Y"},  //
      {"2♥ 7♥ 9♥ J♥ K♥", "....Y....."},  //
      {"9♠ 9♥ 9♦ 5♣ 5♠", "YYY..Y...."},  //
      {"9♠ 9♥ 9♦ 9♣ 5♠", "YYY...Y..."},  //
      {"9♥ T♥ J♥ Q♥ K♥", "...YY..Y.."},  //
      {"T♠ J♠ Q♠ K♠ A♠", "...YY..YY."},  //
      {"A♦ 2♦ 3♦ 4♦ 5♦", "...YY..Y.."},  //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hand);
    const Cards hand = cardsOf(c.hand);
    forEachOrder(hand, [&](const Cards& reordered) {
      const Cards before = reordered;
      for (std::size_t i = 0; i < std::size(kCategoryChecks); ++i) {
        // EXPECT rather than ASSERT, so one run reports each check that disagrees for this order
        // instead of stopping at the first.
        EXPECT_EQ(kCategoryChecks[i].check(reordered), c.answers[i] == 'Y')
            << kCategoryChecks[i].name << " of " << reordered;
      }
      EXPECT_EQ(reordered, before);
    });
  }
}

// Both rank and suit must match: 9♦ 9♥ share a rank and 9♦ 8♦ a suit, and neither is a repeat. The
// eleven-card rows differ only in their last card, where the second 2♣ is as far as possible from
// the first, so a search that compares just neighbours would miss it.
TEST(HandChecks, DuplicatesAreTheSameRankAndSuitAnywhereInTheList) {
  const struct {
    const char* cards;
    bool duplicates;
  } cases[] = {
      {"", false},
      {"A♠", false},
      {"2♣ 7♦ 9♥ J♠ K♦ 4♣ 8♠ A♥ 3♦ Q♣ 5♥", false},
      {"2♣ 7♦ 9♥ J♠ K♦ 4♣ 8♠ A♥ 3♦ Q♣ 2♣", true},
      {"9♦ 9♥", false},
      {"9♦ 8♦", false},
      {"5♠ 5♠ 9♦ J♣ K♥", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    EXPECT_EQ(containsDuplicates(cardsOf(c.cards)), c.duplicates);
  }
  // Long lists, past the pairwise search.
  const Cards& deck = testing::standardCards();
  EXPECT_FALSE(containsDuplicates(deck));
  // The deck has no repeats, as the line above establishes, so the appended 7♣ is the one card
  // that can make this true.
  EXPECT_TRUE(containsDuplicates(deck.Append(cardsOf("7♣"))));
}

// The count and the difference of the cards are separate conditions: four and six different cards
// fail on the count, while the last row has the right count and fails because 2♠ appears twice.
TEST(HandChecks, AFiveCardPokerHandIsExactlyFiveDifferentCards) {
  const struct {
    const char* cards;
    bool valid;
  } cases[] = {
      {"2♠ 7♥ 9♦ J♣ K♠", true},  {"", false}, {"2♠ 7♥ 9♦ J♣", false}, {"2♠ 7♥ 9♦ J♣ K♠ A♠", false},
      {"2♠ 7♥ 9♦ J♣ 2♠", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    EXPECT_EQ(cardsOf(c.cards).IsFiveCardPokerHand(), c.valid);
  }
}

TEST(HandChecks, ARankOutsideTheThirteenIsNeverPartOfAStraight) {
  // Scores 0, so it sits below the deuce: 0 2 3 4 5 does not rise by one.
  const Cards hand{Card{Rank{49}, SPADE}, cardOf("2♥"), cardOf("3♦"), cardOf("4♣"), cardOf("5♠")};
  EXPECT_FALSE(containsStraight(hand));
  // The odd rank is no reason to fault: the five cards are different, so the check answers. With
  // no pair, no common suit and no straight, nothing is left but an unmade hand.
  EXPECT_TRUE(isUnmadeHand(hand));
}

// An extractor as text, for one table over all of them.
struct NamedExtractor {
  const char* name;
  // A common signature for extractors whose own results are a rank, a card, several cards or a
  // score. Without it they could not share a table column.
  std::string (*run)(const Cards&);
};

// Taking the extractor as a template argument gives each one its own plain function, whose address
// fits NamedExtractor::run. A lambda that captured the extractor would not convert to that
// pointer.
template <auto Extractor>
std::string asText(const Cards& hand) {
  const auto result = Extractor(hand);
  // The const in the compared types matters: result is declared const, so decltype gives const
  // Rank. Compared with plain Rank the test would be false and a rank would fall through to the
  // last branch.
  if constexpr (std::is_same_v<decltype(result), const Rank>) {
    return result.Symbol();
  } else if constexpr (std::is_same_v<decltype(result), const HandScore>) {
    return std::to_string(result.Value());
  } else {
    return result.String();
  }
}

// Kickers come highest first whatever their place in the hand: 3♣ 7♦ 9♥ beside two kings gives 9♥,
// 7♦, 3♣. In a full house the count decides and not the size, so 8 8 8 K K has trips 8 and pair K.
// The ace-low straight is ranked by its five.
TEST(HandExtractors, EachNamesTheDecidingRankOrCardInAnyOrder) {
  const struct {
    const char* hand;
    NamedExtractor extractor;
    // Scores are compared as decimal digits. A high card uses two digits for each rank from the
    // highest down, so K J 9 5 2 is 13 11 09 05 02, and 7 5 4 3 2 loses its leading zero. A flush
    // adds 500000000000 to the same digits: A J 9 5 2 gives 501411090502. A straight flush is
    // 800000000000 plus a thousand times its high rank, 5000 for the ace-low one and 14000 for the
    // ace-high one.
    std::string expected;
  } cases[] = {
      {"Q♠ Q♥ A♦ 9♣ 4♠", {"pairRank", asText<pairRank>}, "Q"},
      {"Q♠ Q♥ A♦ 9♣ 4♠", {"pairFirstKicker", asText<pairFirstKicker>}, "A♦"},
      {"Q♠ Q♥ A♦ 9♣ 4♠", {"pairSecondKicker", asText<pairSecondKicker>}, "9♣"},
      {"Q♠ Q♥ A♦ 9♣ 4♠", {"pairThirdKicker", asText<pairThirdKicker>}, "4♠"},
      {"3♣ 7♦ 9♥ K♠ K♥", {"pairRank", asText<pairRank>}, "K"},
      {"3♣ 7♦ 9♥ K♠ K♥", {"pairFirstKicker", asText<pairFirstKicker>}, "9♥"},
      {"3♣ 7♦ 9♥ K♠ K♥", {"pairSecondKicker", asText<pairSecondKicker>}, "7♦"},
      {"3♣ 7♦ 9♥ K♠ K♥", {"pairThirdKicker", asText<pairThirdKicker>}, "3♣"},
      {"2♠ 2♥ 5♦ 8♣ J♠", {"pairRank", asText<pairRank>}, "2"},
      {"2♠ 2♥ 5♦ 8♣ J♠", {"pairFirstKicker", asText<pairFirstKicker>}, "J♠"},
      {"2♠ 2♥ 5♦ 8♣ J♠", {"pairSecondKicker", asText<pairSecondKicker>}, "8♣"},
      {"2♠ 2♥ 5♦ 8♣ J♠", {"pairThirdKicker", asText<pairThirdKicker>}, "5♦"},
      {"5♠ 8♥ 8♦ 9♣ J♠", {"pairFirstKicker", asText<pairFirstKicker>}, "J♠"},
      {"5♠ 8♥ 8♦ 9♣ J♠", {"pairThirdKicker", asText<pairThirdKicker>}, "5♠"},
      {"K♠ K♥ 7♦ 7♣ 3♠", {"twoPairBiggestPair", asText<twoPairBiggestPair>}, "K"},
      {"K♠ K♥ 7♦ 7♣ 3♠", {"twoPairSmallestPair", asText<twoPairSmallestPair>}, "7"},
      {"K♠ K♥ 7♦ 7♣ 3♠", {"twoPairKicker", asText<twoPairKicker>}, "3♠"},
      {"3♠ 3♥ 7♦ 7♣ K♠", {"twoPairBiggestPair", asText<twoPairBiggestPair>}, "7"},
      {"3♠ 3♥ 7♦ 7♣ K♠", {"twoPairSmallestPair", asText<twoPairSmallestPair>}, "3"},
      {"3♠ 3♥ 7♦ 7♣ K♠", {"twoPairKicker", asText<twoPairKicker>}, "K♠"},
      {"3♠ 3♥ 7♦ K♣ K♠", {"twoPairBiggestPair", asText<twoPairBiggestPair>}, "K"},
      {"3♠ 3♥ 7♦ K♣ K♠", {"twoPairSmallestPair", asText<twoPairSmallestPair>}, "3"},
      {"3♠ 3♥ 7♦ K♣ K♠", {"twoPairKicker", asText<twoPairKicker>}, "7♦"},
      {"K♠ K♥ K♦ 9♣ 4♠", {"threeOfAKindTripsRank", asText<threeOfAKindTripsRank>}, "K"},
      {"K♠ K♥ K♦ 9♣ 4♠", {"threeOfAKindKickers", asText<threeOfAKindKickers>}, "9♣,4♠"},
      {"2♣ 9♦ 9♠ 9♥ K♦", {"threeOfAKindTripsRank", asText<threeOfAKindTripsRank>}, "9"},
      {"2♣ 9♦ 9♠ 9♥ K♦", {"threeOfAKindKickers", asText<threeOfAKindKickers>}, "K♦,2♣"},
      {"2♣ 9♦ 9♠ 9♥ K♦", {"threeOfAKindFirstKicker", asText<threeOfAKindFirstKicker>}, "K♦"},
      {"2♣ 9♦ 9♠ 9♥ K♦", {"threeOfAKindSecondKicker", asText<threeOfAKindSecondKicker>}, "2♣"},
      {"3♣ 5♦ Q♠ Q♥ Q♦", {"threeOfAKindTripsRank", asText<threeOfAKindTripsRank>}, "Q"},
      {"3♣ 5♦ Q♠ Q♥ Q♦", {"threeOfAKindKickers", asText<threeOfAKindKickers>}, "5♦,3♣"},
      {"7♠ 7♥ 7♦ 7♣ K♠", {"fourOfAKindRank", asText<fourOfAKindRank>}, "7"},
      {"7♠ 7♥ 7♦ 7♣ K♠", {"fourOfAKindKicker", asText<fourOfAKindKicker>}, "K♠"},
      {"2♦ J♠ J♥ J♦ J♣", {"fourOfAKindRank", asText<fourOfAKindRank>}, "J"},
      {"2♦ J♠ J♥ J♦ J♣", {"fourOfAKindKicker", asText<fourOfAKindKicker>}, "2♦"},
      {"8♠ 8♥ 8♦ 3♣ 3♠", {"fullHouseTripsRank", asText<fullHouseTripsRank>}, "8"},
      {"8♠ 8♥ 8♦ 3♣ 3♠", {"fullHousePairRank", asText<fullHousePairRank>}, "3"},
      {"8♠ 8♥ 8♦ K♣ K♠", {"fullHouseTripsRank", asText<fullHouseTripsRank>}, "8"},
      {"8♠ 8♥ 8♦ K♣ K♠", {"fullHousePairRank", asText<fullHousePairRank>}, "K"},
      {"5♣ 6♣ 7♣ 8♣ 9♣", {"scoreStraightFlush", asText<scoreStraightFlush>}, "800000009000"},
      {"A♦ 2♦ 3♦ 4♦ 5♦", {"scoreStraightFlush", asText<scoreStraightFlush>}, "800000005000"},
      {"A♦ 2♦ 3♦ 4♦ 5♦", {"straightHighRank", asText<straightHighRank>}, "5"},
      {"T♠ J♠ Q♠ K♠ A♠", {"scoreStraightFlush", asText<scoreStraightFlush>}, "800000014000"},
      {"T♠ J♠ Q♠ K♠ A♠", {"straightHighRank", asText<straightHighRank>}, "A"},
      {"6♠ 7♥ 8♦ 9♣ T♠", {"straightHighRank", asText<straightHighRank>}, "T"},
      {"2♦ 5♦ 9♦ J♦ A♦", {"scoreFlush", asText<scoreFlush>}, "501411090502"},
      {"K♠ J♥ 9♦ 5♣ 2♠", {"scoreHighCard", asText<scoreHighCard>}, "1311090502"},
      {"7♣ 5♦ 4♥ 3♠ 2♣", {"scoreHighCard", asText<scoreHighCard>}, "705040302"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.extractor.name} + " of " + c.hand);
    forEachOrder(cardsOf(c.hand), [&](const Cards& reordered) {
      const Cards before = reordered;
      EXPECT_EQ(c.extractor.run(reordered), c.expected) << reordered;
      EXPECT_EQ(reordered, before);
    });
  }
}

// Extractors answer for a stronger hand too, instead of faulting, and callers must then know which
// group they get. With 3 3 7 7 K pairRank gives the lower pair, THREE. With 8 8 8 K K the trips
// serve as one of the two pairs, so KING is the biggest and EIGHT the smallest.
TEST(HandExtractors, AHigherCategoryAnswersFromTheFirstMatchingLayout) {
  EXPECT_EQ(pairRank(cardsOf("3♠ 3♥ 7♦ 7♣ K♠")), THREE);
  EXPECT_EQ(twoPairBiggestPair(cardsOf("8♠ 8♥ 8♦ K♣ K♠")), KING);
  EXPECT_EQ(twoPairSmallestPair(cardsOf("8♠ 8♥ 8♦ K♣ K♠")), EIGHT);
}

using HandChecksDeathTest = ::testing::Test;

// EXPECT_EXIT runs its statement in a child process, so the loops go on after each fault. The exit
// must be a normal one with code 2, not a signal, and StrEq compares all of stderr, so extra
// output fails as well.
TEST(HandChecksDeathTest, EveryGuardedCheckFaultsOnAnythingButFiveDifferentCards) {
  const char* const badHands[] = {"", "2♠ 7♥ 9♦ J♣", "2♠ 7♥ 9♦ J♣ K♠ A♠", "2♠ 7♥ 9♦ J♣ 2♠"};
  for (const NamedCheck& check : kCategoryChecks) {
    for (const char* hand : badHands) {
      SCOPED_TRACE(std::string{check.name} + " of [" + hand + "]");
      // Built before the death statement, so the exit being tested comes from the check and not
      // from reading the card text.
      const Cards cards = cardsOf(hand);
      EXPECT_EXIT((void)check.check(cards), ::testing::ExitedWithCode(2),
                  ::testing::StrEq("hand must have 5 cards to be scored\n"));
    }
  }
}

// Most rows use a near miss, so a loose condition would show: full house extractors get four of a
// kind or bare trips, and the straight flush and flush scorers get hands with one card off suit.
// scoreHighCard has two rows because both a pair and a flush rule it out.
TEST(HandChecksDeathTest, ExtractorsFaultWithTheirOwnMessageOnTheWrongCategory) {
  const char* const highCard = "2♠ 7♥ 9♦ J♣ K♠";
  const struct {
    NamedExtractor extractor;
    const char* hand;
    // Written without the newline that ends the real output; the comparison below adds it. The two
    // single-kicker extractors for three of a kind share the message of threeOfAKindKickers.
    const char* message;
  } cases[] = {
      {{"pairRank", asText<pairRank>}, highCard, "hand must have a pair to have a pair rank"},
      {{"pairFirstKicker", asText<pairFirstKicker>},
       highCard,
       "hand must have a pair to have a first kicker"},
      {{"pairSecondKicker", asText<pairSecondKicker>},
       highCard,
       "hand must have a pair to have a second kicker"},
      {{"pairThirdKicker", asText<pairThirdKicker>},
       highCard,
       "hand must have a pair to have a third kicker"},
      {{"twoPairBiggestPair", asText<twoPairBiggestPair>},
       "9♠ 9♥ 2♦ 5♣ K♠",
       "hand must have two pair to have a biggest pair"},
      {{"twoPairSmallestPair", asText<twoPairSmallestPair>},
       "9♠ 9♥ 2♦ 5♣ K♠",
       "hand must have two pair to have a smallest pair"},
      {{"twoPairKicker", asText<twoPairKicker>},
       "9♠ 9♥ 2♦ 5♣ K♠",
       "hand must have two pair to have a twoPairKicker"},
      {{"threeOfAKindTripsRank", asText<threeOfAKindTripsRank>},
       "9♠ 9♥ 5♦ 5♣ K♠",
       "hand must have three of a kind to have a trips rank"},
      {{"threeOfAKindKickers", asText<threeOfAKindKickers>},
       "9♠ 9♥ 5♦ 5♣ K♠",
       "hand must have three of a kind to have kickers"},
      {{"threeOfAKindFirstKicker", asText<threeOfAKindFirstKicker>},
       highCard,
       "hand must have three of a kind to have kickers"},
      {{"threeOfAKindSecondKicker", asText<threeOfAKindSecondKicker>},
       highCard,
       "hand must have three of a kind to have kickers"},
      {{"fourOfAKindRank", asText<fourOfAKindRank>},
       "9♠ 9♥ 9♦ 5♣ 5♠",
       "hand must have four of a kind to have a four of a kind rank"},
      {{"fourOfAKindKicker", asText<fourOfAKindKicker>},
       "9♠ 9♥ 9♦ 5♣ 5♠",
       "hand must have four of a kind to have a four of a kind kicker"},
      {{"fullHouseTripsRank", asText<fullHouseTripsRank>},
       "9♠ 9♥ 9♦ 9♣ 5♠",
       "hand must have a full house to have a trips rank"},
      {{"fullHousePairRank", asText<fullHousePairRank>},
       "9♠ 9♥ 9♦ 5♣ K♠",
       "hand must have a full house to have a pair rank"},
      {{"scoreStraightFlush", asText<scoreStraightFlush>},
       "9♥ T♥ J♥ Q♥ K♠",
       "hand must be a straight flush to score it"},
      {{"scoreFlush", asText<scoreFlush>}, "2♦ 5♦ 9♦ J♦ A♣", "hand must be a flush to score it"},
      {{"scoreHighCard", asText<scoreHighCard>},
       "Q♠ Q♥ A♦ 9♣ 4♠",
       "hand must be a high card to score it"},
      {{"scoreHighCard", asText<scoreHighCard>},
       "2♥ 7♥ 9♥ J♥ K♥",
       "hand must be a high card to score it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.extractor.name} + " of " + c.hand);
    const Cards hand = cardsOf(c.hand);
    EXPECT_EXIT((void)c.extractor.run(hand), ::testing::ExitedWithCode(2),
                ::testing::StrEq(std::string{c.message} + "\n"));
    // A hand that is not five different cards faults on that first, whatever the operation.
    for (const Cards& bad : {cardsOf("2♠ 7♥ 9♦ J♣"), hand.Append(cardsOf("3♣")),
                             Cards{hand[0], hand[1], hand[2], hand[3], hand[0]}}) {
      // The hands have four cards, six cards, and five with the first card repeated in place of
      // the last, so the last can be refused only for its repeat. The four-card hand has no pair
      // either, so an extractor that tested the category first would print the wrong message here.
      EXPECT_EXIT((void)c.extractor.run(bad), ::testing::ExitedWithCode(2),
                  ::testing::StrEq("hand must have 5 cards to be scored\n"));
    }
  }
}

}  // namespace
}  // namespace cardwright::internal
