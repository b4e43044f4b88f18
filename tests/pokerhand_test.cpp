/*
 * Checks how a PokerHand puts itself into words with Description() and into rank symbols with
 * String(). Most hands go from card text through cardsOf and evaluated, and the two texts are
 * compared with a table, often for several orders of the same cards. Other tests fill in a
 * PokerHand by hand, with a type or score that doesn't fit its cards, to show which fields the
 * texts depend on. The rest cover the highest rank, the streamed form and the process exit for
 * hands that can't be described.
 */
#include <cardwright/pokerhand.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cards_literal.hpp"
#include "reference_poker.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;
using testing::forEachOrder;

// Evaluates cards that are expected to make a hand. On failure it throws with the library's
// message, which GoogleTest reports as a failure of the calling test, so callers need no check of
// their own.
PokerHand evaluated(const Cards& cards) {
  auto hand = cards.PokerHand();
  if (!hand) throw std::invalid_argument(hand.error().message());
  return *hand;
}

// The parts are named by their weight in the hand, not by the order of the cards: "3♠ 3♥ 7♦ 7♣ K♠"
// gives the higher pair, then the lower, then the king as kicker. In "A♠ 2♥ 3♦ 4♣ 5♠" the ace
// counts low, so the straight is five high.
TEST(HandDescription, EveryCategoryReadsInWordsAndInSymbolsInAnyOrder) {
  const struct {
    const char* hand;
    const char* description;
    const char* symbols;
  } cases[] = {
      {"T♥ J♥ Q♥ K♥ A♥", "a royal flush in ♥", "a royal flush in ♥"},
      {"5♣ 6♣ 7♣ 8♣ 9♣", "a nine high straight flush in ♣", "a 9 high straight flush in ♣"},
      {"A♦ 2♦ 3♦ 4♦ 5♦", "a five high straight flush in ♦", "a 5 high straight flush in ♦"},
      {"7♠ 7♥ 7♦ 7♣ K♠", "four sevens with a king", "four Sevens with a K"},
      {"7♠ 7♥ 7♦ 7♣ A♠", "four sevens with an ace", "four Sevens with an A"},
      {"8♠ 8♥ 8♦ 3♣ 3♠", "a full house, eights full of threes",
       "a full house, Eights full of Threes"},
      {"3♠ 3♥ 8♦ 8♣ 8♠", "a full house, eights full of threes",
       "a full house, Eights full of Threes"},
      {"2♦ 5♦ 9♦ J♦ A♦", "an ace high flush in ♦", "an A high flush in ♦"},
      {"6♠ 7♥ 8♦ 9♣ T♠", "a ten high straight", "a T high straight"},
      {"T♣ J♦ Q♠ K♥ A♣", "an ace high straight", "an A high straight"},
      {"A♠ 2♥ 3♦ 4♣ 5♠", "a five high straight", "a 5 high straight"},
      {"K♠ K♥ K♦ 9♣ 4♠", "three kings with a nine and a four", "three Kings with a 9 and a 4"},
      {"K♠ K♥ 7♦ 7♣ 3♠", "two pair, kings and sevens with a three",
       "two pair, Kings and Sevens with a 3"},
      {"3♠ 3♥ 7♦ 7♣ K♠", "two pair, sevens and threes with a king",
       "two pair, Sevens and Threes with a K"},
      {"3♠ 3♥ 7♦ K♣ K♠", "two pair, kings and threes with a seven",
       "two pair, Kings and Threes with a 7"},
      {"Q♠ Q♥ A♦ 9♣ 4♠", "a pair of queens with an ace, a nine, and a four",
       "a pair of Queens with an A, a 9, and a 4"},
      {"K♠ J♥ 9♦ 5♣ 2♠", "king high with a jack, a nine, a five, and a deuce",
       "K high with a J, a 9, a 5, and a 2"},
      {"8♣ 4♦ A♥ 3♠ 2♣", "ace high with an eight, a four, a three, and a deuce",
       "A high with an 8, a 4, a 3, and a 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hand);
    forEachOrder(cardsOf(c.hand), [&](const Cards& reordered) {
      // A royal flush names the suit of its first card; all five share it here.
      const PokerHand hand = evaluated(reordered);
      EXPECT_EQ(hand.Description(), c.description) << reordered;
      EXPECT_EQ(hand.String(), c.symbols) << reordered;
    });
  }
}

// Adds ranks the table above doesn't show in the plural, such as "sixes" with its extra e. The
// article follows the sound, so both "eight" and "8" take "an".
TEST(HandDescription, EveryRankReadsWithItsArticleAndPlural) {
  const struct {
    const char* hand;
    const char* description;
    const char* symbols;
  } cases[] = {
      {"2♠ 2♥ 2♦ 2♣ 8♠", "four deuces with an eight", "four Deuces with an 8"},
      {"6♠ 6♥ 6♦ T♣ T♠", "a full house, sixes full of tens", "a full house, Sixes full of Tens"},
      {"5♠ 5♥ 5♦ J♣ J♠", "a full house, fives full of jacks", "a full house, Fives full of Jacks"},
      {"4♠ 4♥ 9♦ 9♣ A♠", "two pair, nines and fours with an ace",
       "two pair, Nines and Fours with an A"},
      {"A♠ A♥ Q♦ J♣ 8♠", "a pair of aces with a queen, a jack, and an eight",
       "a pair of Aces with a Q, a J, and an 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hand);
    const PokerHand hand = evaluated(cardsOf(c.hand));
    EXPECT_EQ(hand.Description(), c.description);
    EXPECT_EQ(hand.String(), c.symbols);
  }
}

// With RoyalFlush in the record the cards aren't judged: "9♦ 2♣ 7♦ J♠" takes its suit from the
// first card, and an empty hand names none. With another type the words follow the cards, so a
// full house recorded as HighCard still reads as a full house, and T to A in ♠ recorded as
// StraightFlush reads as ace high.
TEST(HandDescription, OnlyARoyalFlushTypeIsReadFromTheRecord) {
  const struct {
    const char* hand;
    PokerHandType type;
    const char* description;
    const char* symbols;
  } cases[] = {
      {"2♣ 7♦ 9♥ J♠ K♣", PokerHandType::RoyalFlush, "a royal flush in ♣", "a royal flush in ♣"},
      {"9♦ 2♣ 7♦ J♠", PokerHandType::RoyalFlush, "a royal flush in ♦", "a royal flush in ♦"},
      {"", PokerHandType::RoyalFlush, "a royal flush", "a royal flush"},
      {"T♠ J♠ Q♠ K♠ A♠", PokerHandType::StraightFlush, "an ace high straight flush in ♠",
       "an A high straight flush in ♠"},
      {"8♠ 8♥ 8♦ 3♣ 3♠", PokerHandType::HighCard, "a full house, eights full of threes",
       "a full house, Eights full of Threes"},
      {"K♠ J♥ 9♦ 5♣ 2♠", static_cast<PokerHandType>(42),
       "king high with a jack, a nine, a five, and a deuce", "K high with a J, a 9, a 5, and a 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hand);
    const PokerHand hand{cardsOf(c.hand), c.type, HandScore{}};
    EXPECT_EQ(hand.Description(), c.description);
    EXPECT_EQ(hand.String(), c.symbols);
  }
}

// A rank outside the thirteen has no word and scores 0: the description writes its symbol in
// quotes, and two such ranks never read as a pair, whatever the order of the cards.
TEST(HandDescription, RanksOutsideTheThirteenDescribeThemselvesInAnyOrder) {
  // Ranks compare by exact character: the small 't' is not TEN, whose value is the capital 'T'.
  const Rank t{'t'};
  const Rank one{'1'};
  const struct {
    // Given as card values, since the rows need ranks and a suit that aren't standard. Rank{27} is
    // the escape character; the text shows U+FFFD in its place.
    Cards hand;
    PokerHandType type;
    const char* description;
    const char* symbols;
  } cases[] = {
      {{{t, SPADE}, {one, SPADE}, {t, HEART}, {KING, DIAMOND}, {QUEEN, CLUB}},
       PokerHandType::Pair,
       "a pair of 't's with a king, a queen, and a '1'",
       "a pair of 't's with a K, a Q, and a '1'"},
      {{{t, SPADE}, {one, HEART}, {KING, DIAMOND}, {NINE, CLUB}, {FOUR, SPADE}},
       PokerHandType::HighCard,
       "king high with a nine, a four, a 't', and a '1'",
       "K high with a 9, a 4, a 't', and a '1'"},
      {{{t, SPADE}, {t, HEART}, {one, DIAMOND}, {one, CLUB}, {one, SPADE}},
       PokerHandType::FullHouse,
       "a full house, '1's full of 't's",
       "a full house, '1's full of 't's"},
      // Five of a kind, which only a fifth suit allows, is four of a kind with a kicker of its
      // own rank.
      {{{ACE, SPADE}, {ACE, HEART}, {ACE, DIAMOND}, {ACE, CLUB}, {ACE, Suit{99}}},
       PokerHandType::FourOfAKind,
       "four aces with an ace",
       "four Aces with an A"},
      {{{Rank{27}, SPADE}, {Rank{27}, HEART}, {ACE, DIAMOND}, {NINE, CLUB}, {FOUR, SPADE}},
       PokerHandType::Pair,
       "a pair of '\xEF\xBF\xBD's with an ace, a nine, and a four",
       "a pair of '\xEF\xBF\xBD's with an A, a 9, and a 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // The score of the order as written is the reference for the other orders. The ranks 't' and
    // '1' both score 0, yet 't' must come before '1' among the kickers each time, so the tie can't
    // be settled by the order of the cards.
    const HandScore score = c.hand.PokerHandScore().value();
    testing::forEachOrder(c.hand, [&](const Cards& reordered) {
      const auto hand = reordered.PokerHand();
      // Leaves only the lambda on failure, so the next order is still tried.
      ASSERT_TRUE(hand.has_value());
      EXPECT_EQ(hand->Type, c.type) << reordered;
      EXPECT_EQ(hand->Score, score) << reordered;
      EXPECT_EQ(hand->Description(), c.description) << reordered;
      EXPECT_EQ(hand->String(), c.symbols) << reordered;
    });
  }
}

TEST(HandDescription, TheScoreIsNeverRead) {
  PokerHand hand = evaluated(cardsOf("Q♠ Q♥ A♦ 9♣ 4♠"));
  const std::string words = hand.Description();
  // The text was taken before this change and must stay the same after it.
  hand.Score = HandScore{-1};
  EXPECT_EQ(hand.Description(), words);
}

TEST(PokerHand, HighestRankIsThatOfItsHighestCard) {
  // The highest card is the ace even though this straight is described as five high.
  EXPECT_EQ(evaluated(cardsOf("A♠ 2♥ 3♦ 4♣ 5♠")).HighestRank(), ACE);
  EXPECT_EQ(evaluated(cardsOf("3♠ 3♥ 7♦ K♣ K♠")).HighestRank(), KING);
}

TEST(PokerHand, StreamsItsFields) {
  std::ostringstream out;
  out << evaluated(cardsOf("K♠ K♥ 7♦ 7♣ 3♠"));
  // The whole line is compared, so a change to the score or to the name of a type shows here too.
  EXPECT_EQ(out.str(), "{[K♠,K♥,7♦,7♣,3♠] TwoPair <HandScore 200000130703>}");
}

using HandDescriptionDeathTest = ::testing::Test;

TEST(HandDescriptionDeathTest, AHandOfOtherThanFiveDifferentCardsIsAFault) {
  // Four cards, five with 9♦ twice, and none. The type is Pair because a recorded RoyalFlush is
  // described without counting the cards.
  for (const char* cards : {"9♦ 2♣ 7♦ J♠", "9♦ 2♣ 7♦ J♠ 9♦", ""}) {
    SCOPED_TRACE(cards);
    const PokerHand hand{cardsOf(cards), PokerHandType::Pair, HandScore{}};
    // The statement runs in a child process, so its exit doesn't end the test. StrEq demands
    // exactly this text on stderr, where a plain string would be a pattern to search for. The
    // leading :: picks GoogleTest's namespace, whatever testing names inside cardwright.
    EXPECT_EXIT((void)hand.Description(), ::testing::ExitedWithCode(2),
                ::testing::StrEq("hand must have 5 cards to be scored\n"));
    EXPECT_EXIT((void)hand.String(), ::testing::ExitedWithCode(2),
                ::testing::StrEq("hand must have 5 cards to be scored\n"));
  }
}

}  // namespace
}  // namespace cardwright
