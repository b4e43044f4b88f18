/*
 * Pins what a Rank gives for its numeric value: symbol, score, words and article, first for the
 * thirteen card ranks and then for other values. Those outside the thirteen score 0 and have no
 * word, and Pluralize ends the process on them, so that call is tested in a child process.
 */
#include <cardwright/rank.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace cardwright {
namespace {

TEST(Rank, TheThirteenRanksHaveTheirValuesScoresAndWords) {
  // The values are the code points of the symbols and do not follow the order of the scores: the
  // ace is 65, below the king at 75, yet scores 14 against 13.
  const struct {
    Rank rank;
    std::int32_t value;
    const char* symbol;
    std::int64_t score;
    const char* word;
    const char* plural;
    const char* withArticle;
  } cases[] = {
      {DEUCE, 50, "2", 2, "deuce", "deuces", "a deuce"},
      {THREE, 51, "3", 3, "three", "threes", "a three"},
      {FOUR, 52, "4", 4, "four", "fours", "a four"},
      {FIVE, 53, "5", 5, "five", "fives", "a five"},
      {SIX, 54, "6", 6, "six", "sixes", "a six"},
      {SEVEN, 55, "7", 7, "seven", "sevens", "a seven"},
      {EIGHT, 56, "8", 8, "eight", "eights", "an eight"},
      {NINE, 57, "9", 9, "nine", "nines", "a nine"},
      {TEN, 84, "T", 10, "ten", "tens", "a ten"},
      {JACK, 74, "J", 11, "jack", "jacks", "a jack"},
      {QUEEN, 81, "Q", 12, "queen", "queens", "a queen"},
      {KING, 75, "K", 13, "king", "kings", "a king"},
      {ACE, 65, "A", 14, "ace", "aces", "an ace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.rank.Value(), c.value);
    EXPECT_EQ(c.rank.Symbol(), c.symbol);
    EXPECT_EQ(c.rank.Score(), c.score);
    EXPECT_EQ(c.rank.Int(), c.score);
    EXPECT_EQ(c.rank.String(), c.word);
    EXPECT_EQ(c.rank.Pluralize(), c.plural);
    EXPECT_EQ(c.rank.WithArticle(), c.withArticle);
    EXPECT_EQ(std::string{c.rank.Article()} + " " + c.word, c.withArticle);
  }
}

TEST(Rank, AValueOutsideTheThirteenScoresZeroAndHasNoWord) {
  // A negative number, a surrogate (0xD800) and a value past 0x10FFFF have no UTF-8 form and give
  // the replacement character, bytes EF BF BD.
  const struct {
    std::int32_t value;
    const char* symbol;
  } cases[] = {
      {0, ""},
      {66, "B"},
      {49, "1"},
      {0x2660, "♠"},
      {-5, "\xEF\xBF\xBD"},
      {0xD800, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const Rank rank{c.value};
    EXPECT_EQ(rank.Score(), 0);
    EXPECT_EQ(rank.Int(), 0);
    EXPECT_EQ(rank.String(), "");
    EXPECT_EQ(rank.Article(), "a");
    EXPECT_EQ(rank.WithArticle(), "a ");
    // The table's "" for 0 only fills the column; the real symbol is checked after the loop.
    if (c.value != 0) {
      EXPECT_EQ(rank.Symbol(), c.symbol);
    }
  }
  EXPECT_EQ(Rank{}.Symbol(), "\xEF\xBF\xBD");  // NUL is a control character
  EXPECT_EQ(Rank{}, Rank{0});
}

TEST(Rank, ScoresAreUsableAtCompileTime) {
  // A failure here stops the build; the test body does nothing at run time.
  static_assert(ACE.Score() == 14 && DEUCE.Score() == 2 && Rank{1}.Score() == 0);
  static_assert(EIGHT.Article() == "an" && KING.Article() == "a");
}

TEST(Rank, StreamsItsSymbol) {
  std::ostringstream out;
  out << QUEEN << TEN;
  EXPECT_EQ(out.str(), "QT");
}

TEST(RankDeathTest, PluralOfAValueOutsideTheThirteenIsTheNopeFault) {
  for (const std::int32_t value : {0, 66, -1}) {
    SCOPED_TRACE(value);
    // StrEq requires the child's whole standard error to be that one line, not just to contain it.
    EXPECT_EXIT((void)Rank{value}.Pluralize(), ::testing::ExitedWithCode(2),
                ::testing::StrEq("nope\n"));
  }
}

}  // namespace
}  // namespace cardwright
