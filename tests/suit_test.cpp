#include <cardwright/suit.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace cardwright {
namespace {

TEST(Suit, TheFourSuitsHoldTheirCodePointsAndSymbols) {
  const struct {
    Suit suit;
    std::int32_t value;
    const char* utf8;
  } cases[] = {
      {SPADE, 9824, "\xE2\x99\xA0"},
      {HEART, 9829, "\xE2\x99\xA5"},
      {DIAMOND, 9830, "\xE2\x99\xA6"},
      {CLUB, 9827, "\xE2\x99\xA3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.suit.Value(), c.value);
    EXPECT_EQ(c.suit.Symbol(), c.utf8);
    EXPECT_EQ(c.suit.String(), c.utf8);
  }
}

TEST(Suit, AnyOtherValueIsTheCharacterOfItsCodeOrTheReplacementCharacter) {
  EXPECT_EQ(Suit{65}.Symbol(), "A");
  EXPECT_EQ(Suit{0xE9}.Symbol(), "\xC3\xA9");
  EXPECT_EQ(Suit{0x1F0A1}.Symbol(), "\xF0\x9F\x82\xA1");
  EXPECT_EQ(Suit{-1}.Symbol(), "\xEF\xBF\xBD");
  EXPECT_EQ(Suit{0xDFFF}.String(), "\xEF\xBF\xBD");
  EXPECT_EQ(Suit{0x110000}.String(), "\xEF\xBF\xBD");
}

TEST(Suit, StreamsItsSymbol) {
  std::ostringstream out;
  out << CLUB;
  EXPECT_EQ(out.str(), "♣");
}

}  // namespace
}  // namespace cardwright
