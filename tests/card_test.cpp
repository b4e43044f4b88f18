#include <cardwright/card.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

#include "cards_literal.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;

// The exact bytes of a card on the terminal: SGR bold and colour, symbol, reset; twice.
std::string terminalBytes(char digit, std::string_view rank, std::string_view suit) {
  const std::string on = std::string{"\x1b[1;3"} + digit + "m";
  return on + std::string{rank} + "\x1b[0m" + on + std::string{suit} + "\x1b[0m";
}

TEST(Card, TextIsRankSymbolThenSuitSymbol) {
  EXPECT_EQ((Card{ACE, SPADE}.String()), "A♠");
  EXPECT_EQ((Card{TEN, HEART}.String()), "T♥");
  EXPECT_EQ((Card{QUEEN, CLUB}.Score()), 12);
  EXPECT_EQ(Card{}.Score(), 0);
}

TEST(Card, TerminalFormHasTheExactBytes) {
  const std::string aceOfSpades =
      "\x1b\x5b\x31\x3b\x33\x30\x6d\x41\x1b\x5b\x30\x6d"
      "\x1b\x5b\x31\x3b\x33\x30\x6d\xe2\x99\xa0\x1b\x5b\x30\x6d";
  const std::string tenOfHearts =
      "\x1b\x5b\x31\x3b\x33\x31\x6d\x54\x1b\x5b\x30\x6d"
      "\x1b\x5b\x31\x3b\x33\x31\x6d\xe2\x99\xa5\x1b\x5b\x30\x6d";
  EXPECT_EQ((Card{ACE, SPADE}.FormatForTerminal()), aceOfSpades);
  EXPECT_EQ((Card{TEN, HEART}.FormatForTerminal()), tenOfHearts);
}

TEST(Card, TerminalColourFollowsTheSuitAndAnyOtherSuitIsRed) {
  const struct {
    Card card;
    std::string expected;
  } cases[] = {
      {{KING, SPADE}, terminalBytes('0', "K", "♠")},
      {{KING, HEART}, terminalBytes('1', "K", "♥")},
      {{KING, CLUB}, terminalBytes('2', "K", "♣")},
      {{KING, DIAMOND}, terminalBytes('4', "K", "♦")},
      {{KING, Suit{65}}, terminalBytes('1', "K", "A")},
      {{Rank{66}, Suit{0}}, terminalBytes('1', "B", "\xEF\xBF\xBD")},
      // A control code never reaches the terminal: no raw escape from a rank or a suit.
      {{Rank{0x1B}, Suit{0x9B}}, terminalBytes('1', "\xEF\xBF\xBD", "\xEF\xBF\xBD")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(c.card.FormatForTerminal(), c.expected);
  }
}

TEST(Card, EveryStandardCardRendersInTwentySixBytes) {
  for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) {
    for (const char rank : std::string_view{"23456789TJQKA"}) {
      EXPECT_EQ((Card{Rank{rank}, suit}.FormatForTerminal().size()), 26u);
    }
  }
}

TEST(Card, CardsKeyAHashSetByRankAndSuitTogether) {
  std::unordered_set<Card> seen;
  for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) {
    for (const char rank : std::string_view{"23456789TJQKA"}) seen.insert(Card{Rank{rank}, suit});
  }
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_TRUE(seen.contains(cardOf("9♦")));
  EXPECT_FALSE(seen.contains(Card{Rank{'9'}, Suit{65}}));
  EXPECT_NE(cardOf("9♦"), cardOf("9♥"));
  EXPECT_NE(cardOf("9♦"), cardOf("8♦"));
}

TEST(Cards, TextJoinsCardsWithCommas) {
  EXPECT_EQ(cardsOf("A♠ T♥").String(), "A♠,T♥");
  EXPECT_EQ(cardsOf("A♠").String(), "A♠");
  EXPECT_EQ(Cards{}.String(), "");
  EXPECT_EQ(Cards{}.FormatForTerminal(), "");
}

TEST(Cards, TerminalFormJoinsCardsWithAnUncolouredComma) {
  const Cards two = cardsOf("A♠ T♥");
  EXPECT_EQ(two.FormatForTerminal(), two[0].FormatForTerminal() + "," + two[1].FormatForTerminal());
  EXPECT_EQ(two.FormatForTerminal().size(), 53u);
  EXPECT_EQ(cardsOf("A♠").FormatForTerminal().size(), 26u);
}

TEST(Cards, SortByRankIsAscendingStableAndLeavesTheInputAlone) {
  const struct {
    const char* input;
    const char* sorted;
  } cases[] = {
      {"K♠ A♥ 2♣", "2♣ K♠ A♥"},
      {"9♠ 9♥ 3♦", "3♦ 9♠ 9♥"},
      {"9♥ 9♠ 3♦", "3♦ 9♥ 9♠"},
      {"A♣ A♦ A♥ A♠ K♣ K♦ K♥ K♠ 2♣ 2♦ 2♥ 2♠", "2♣ 2♦ 2♥ 2♠ K♣ K♦ K♥ K♠ A♣ A♦ A♥ A♠"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const Cards input = cardsOf(c.input);
    EXPECT_EQ(input.SortByRank(), cardsOf(c.sorted));
    EXPECT_EQ(input, cardsOf(c.input));
  }
  // A rank outside the thirteen scores 0 and sorts below the deuce.
  const Cards odd{cardOf("2♠"), Card{Rank{66}, SPADE}};
  EXPECT_EQ(odd.SortByRank()[0].Rank, Rank{66});
}

TEST(Cards, SortedTerminalFormIsAscendingUnlessDescendingIsAsked) {
  const Cards hand = cardsOf("2♣ A♥ K♠");
  EXPECT_EQ(hand.FormatForTerminalSorted(SortOrder::AceHighDescending),
            cardsOf("A♥ K♠ 2♣").FormatForTerminal());
  EXPECT_EQ(hand.FormatForTerminalSorted(SortOrder::AceHighAscending),
            cardsOf("2♣ K♠ A♥").FormatForTerminal());
  EXPECT_EQ(hand.FormatForTerminalSorted(static_cast<SortOrder>(7)),
            cardsOf("2♣ K♠ A♥").FormatForTerminal());
  // Descending reverses the stable ascending order, so equal ranks come out reversed.
  EXPECT_EQ(cardsOf("9♠ 9♥ 3♦").FormatForTerminalSorted(SortOrder::AceHighDescending),
            cardsOf("9♥ 9♠ 3♦").FormatForTerminal());
}

TEST(Cards, HighestRankIsTheRankOfAHighestScoringCard) {
  EXPECT_EQ(cardsOf("9♣ K♦ 2♥").HighestRank(), KING);
  EXPECT_EQ(cardsOf("2♣ A♦ K♥").HighestRank(), ACE);
  EXPECT_EQ(Cards{}.HighestRank(), Rank{});
  // Among ranks that all score 0, the last card of the stable sort: the last in the list.
  EXPECT_EQ((Cards{Card{Rank{66}, SPADE}, Card{Rank{67}, SPADE}}.HighestRank()), Rank{67});
}

TEST(Cards, AppendGivesANewListAndChangesNeither) {
  const Cards a = cardsOf("A♠ 2♠");
  const Cards b = cardsOf("K♥");
  EXPECT_EQ(a.Append(b), cardsOf("A♠ 2♠ K♥"));
  EXPECT_EQ(b.Append(a), cardsOf("K♥ A♠ 2♠"));
  EXPECT_EQ(a.Append(Cards{}), a);
  EXPECT_EQ(a, cardsOf("A♠ 2♠"));
  EXPECT_EQ(b, cardsOf("K♥"));
}

TEST(Cards, PrintToTerminalWritesTheTerminalFormAndANewline) {
  ::testing::internal::CaptureStdout();
  cardsOf("A♠ T♥").PrintToTerminal();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), cardsOf("A♠ T♥").FormatForTerminal() + "\n");
}

TEST(Cards, StreamsAsPlainTextInBrackets) {
  std::ostringstream out;
  out << cardsOf("A♠ T♥") << ' ' << cardOf("9♦");
  EXPECT_EQ(out.str(), "[A♠,T♥] 9♦");
}

}  // namespace
}  // namespace cardwright
