#include <cardwright/rank.hpp>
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

// Any other value is the character of its code in UTF-8, at every boundary of the encoding, or
// U+FFFD where it is a control character or no Unicode scalar value.
TEST(Suit, AnyOtherValueIsTheCharacterOfItsCodeOrTheReplacementCharacter) {
  const struct {
    std::int32_t value;
    const char* utf8;
  } cases[] = {
      {65, "A"},
      {0x20, " "},
      {0x7E, "~"},
      {0xA0, "\xC2\xA0"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F0A1, "\xF0\x9F\x82\xA1"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      // Control characters: C0 (NUL and ESC among them), DEL and C1.
      {0, "\xEF\xBF\xBD"},
      {0x1B, "\xEF\xBF\xBD"},
      {0x1F, "\xEF\xBF\xBD"},
      {0x7F, "\xEF\xBF\xBD"},
      {0x80, "\xEF\xBF\xBD"},
      {0x9F, "\xEF\xBF\xBD"},
      // No Unicode scalar values: negative, surrogates, above U+10FFFF.
      {-1, "\xEF\xBF\xBD"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Suit{c.value}.Symbol(), c.utf8);
    EXPECT_EQ(Suit{c.value}.String(), c.utf8);
    EXPECT_EQ(Rank{c.value}.Symbol(), c.utf8);
  }
}

TEST(Suit, StreamsItsSymbol) {
  std::ostringstream out;
  out << CLUB;
  EXPECT_EQ(out.str(), "♣");
}

}  // namespace
}  // namespace cardwright
