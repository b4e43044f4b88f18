/*
 * Checks the parsers ParseCards, ParseCard and ParseHoleCards and the ParseError they return on
 * failure. Good inputs come from tables of literals, from the 52 standard cards in the spellings
 * that writtenForms lists, and from lists drawn at random; the result is compared with the cards
 * that went in. Tables of Rejected hold bad inputs, whose kind, byte offset and message must all
 * match. Later tests treat the parser as the inverse of the formatters, run it over short texts
 * built from a small alphabet, and give it inputs of a megabyte and more.
 */
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cards_literal.hpp"

namespace cardwright {
namespace {

using testing::cardsOf;

// The 52 standard cards, in the order of a new deck.
std::vector<Card> standardCards() {
  // The deck is held in a local so that begin() and end() below come from one object; calling
  // NewDeck() in each place would pair iterators of two different temporaries.
  const Cards deck = NewDeck()->Cards();
  return {deck.begin(), deck.end()};
}

// The two-character ASCII form of a standard card: "As", "Td".
std::string asciiForm(const Card& card) {
  // A suit other than the first three comes out as 'c', so the result is right only for the four
  // standard suits.
  const char suit = card.Suit == SPADE     ? 's'
                    : card.Suit == HEART   ? 'h'
                    : card.Suit == DIAMOND ? 'd'
                                           : 'c';
  // The braces pick the constructor that takes a list of characters. With parentheses the rank's
  // code would count as a length: 'A' is 65 in ASCII, so the ace of spades would become 65 times
  // 's'.
  return std::string{static_cast<char>(card.Rank.Value()), suit};
}

// Every way the parser is meant to read a standard card.
std::vector<std::string> writtenForms(const Card& card) {
  const std::string ascii = asciiForm(card);
  std::string lower = ascii;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    // tolower needs the value of an unsigned char or EOF, hence the cast before the call. Digits
    // pass through unchanged: "As" gives "as", "9c" stays "9c".
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  std::string upper = ascii;
  // Only the suit needs raising, since the rank is already a capital or a digit: "As" gives "AS".
  upper[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[1])));
  const std::string rank{static_cast<char>(card.Rank.Value())};
  // The white symbols: ♤ U+2664, ♡ U+2661, ♢ U+2662, ♧ U+2667.
  const std::string white = card.Suit == SPADE     ? "♤"
                            : card.Suit == HEART   ? "♡"
                            : card.Suit == DIAMOND ? "♢"
                                                   : "♧";
  // The last two forms put a variation selector after the symbol, U+FE0F (emoji style) and U+FE0E
  // (text style), which the parser has to take as part of the suit. A nine has these 8 forms, a
  // ten the 2 below as well; two forms may be the same text, as "9c" and its lower-case form are.
  std::vector<std::string> forms{card.String(),
                                 card.FormatForTerminal(),
                                 ascii,
                                 lower,
                                 upper,
                                 rank + white,
                                 card.String() + "\xef\xb8\x8f",
                                 card.String() + "\xef\xb8\x8e"};
  // Ten is the one rank with a spelling of two characters. The suit letter is what remains of "Td"
  // after its first character, which makes "10d".
  if (card.Rank == TEN) {
    forms.push_back("10" + card.Suit.Symbol());
    forms.push_back("10" + ascii.substr(1));
  }
  return forms;
}

// Blanks around a comma join it into a single separator, two cards may also touch, and a colour
// sequence counts for nothing even between a rank and its suit, as in "A\x1b[0ms". Empty or blank
// text gives an empty list here, whereas ParseCard and ParseHoleCards report EmptyInput for it.
TEST(ParseCards, ReadsEveryFormOfCardAndSeparator) {
  const struct {
    const char* input;
    const char* cards;  // as testing::cardsOf reads them
  } cases[] = {
      {"AsKd", "A♠ K♦"},
      {"As Kd", "A♠ K♦"},
      {"As,Kd", "A♠ K♦"},
      {"As , Kd", "A♠ K♦"},
      {"As ,Kd", "A♠ K♦"},
      {" \t As\tKd \r\n", "A♠ K♦"},
      {"as kd", "A♠ K♦"},
      {"AS KD", "A♠ K♦"},
      {"aSkD", "A♠ K♦"},
      {"10h 9c", "T♥ 9♣"},
      {"10h10c", "T♥ T♣"},
      {"tH Tc", "T♥ T♣"},
      {"jS qH", "J♠ Q♥"},
      {"A♠K♥Q♦J♣", "A♠ K♥ Q♦ J♣"},
      {"A♤K♡Q♢J♧", "A♠ K♥ Q♦ J♣"},
      {"A♠️,K♥︎", "A♠ K♥"},
      {"A♠,K♥", "A♠ K♥"},
      {"\x1b[1mAs\x1b[0m , \x1b[31mKd", "A♠ K♦"},
      {"A\x1b[0ms\x1b[m\x1b[1;2;3m,\x1b[0mKd\x1b[0m", "A♠ K♦"},
      {"2c3c4c5c6c7c8c9cTcJcQcKcAc", "2♣ 3♣ 4♣ 5♣ 6♣ 7♣ 8♣ 9♣ T♣ J♣ Q♣ K♣ A♣"},
      {"Ah,kd 10s\t9♣,8♦️ 7♤", "A♥ K♦ T♠ 9♣ 8♦ 7♠"},
      {"", ""},
      {" \t\r\n", ""},
      {"\x1b[0m \x1b[m", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto parsed = ParseCards(c.input);
    // ASSERT_TRUE leaves the whole test on failure, so *parsed below is not read from an error;
    // the rows after a failing one are then not tried.
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(*parsed, cardsOf(c.cards));
  }
}

// One text a parser must refuse, with the error expected for it. The input is a std::string with
// its own length, so it can hold a zero byte, as the row built from "As\0Kd" and 5 does. Offsets
// count bytes from 0: in "K♥, K♥" the symbol takes three, so the comma is at 4 and the second card
// at 6.
struct Rejected {
  std::string input;
  ParseErrc kind;
  std::size_t offset;
  std::string message;
};

// A failed ASSERT_FALSE returns from this helper only, so a caller's loop goes on to its next row.
// The helper takes results that hold Cards; the tests of ParseCard and ParseHoleCards write the
// same checks out for their own results.
void expectRejected(const std::expected<Cards, ParseError>& parsed, const Rejected& c) {
  ASSERT_FALSE(parsed.has_value()) << *parsed;
  EXPECT_EQ(parsed.error().errc(), c.kind);
  EXPECT_EQ(parsed.error().Offset(), c.offset);
  EXPECT_EQ(parsed.error().message(), c.message);
}

// The position decides the kind: in "AsKx" the x stands where K needs a suit, in "Asx" the card As
// is complete and x must begin a new one. A missing suit is reported right after the rank, so
// "A\x1b[0m,s" gives 1 and not the comma's 5. An empty entry is reported where its card should
// begin: "As , " gives 5, the end of the text.
TEST(ParseCards, RejectsBadTextWithItsOffsetAndAMessage) {
  // Malformed UTF-8 is reported by its first byte alone: a symbol cut short, an encoded surrogate
  // (ed a0 80), overlong forms (c1 a0 and e0 99 a0) and a lone continuation byte. The bytes c2 85
  // are well formed and encode the control character U+0085, so both are quoted. An escape is
  // quoted up to the byte that ends it or rules it out: through J in "\x1b[2J", through ] in
  // "\x1b]0;t\x07".
  const Rejected cases[] = {
      {"AsKx", ParseErrc::UnknownSuit, 3, R"(unknown suit 'x' at offset 3 in "AsKx")"},
      {"Asx", ParseErrc::UnknownRank, 2, R"(unknown rank 'x' at offset 2 in "Asx")"},
      {"AK", ParseErrc::UnknownSuit, 1, R"(unknown suit 'K' at offset 1 in "AK")"},
      {"A♨", ParseErrc::UnknownSuit, 1, R"(unknown suit '♨' at offset 1 in "A♨")"},
      {"As 1s", ParseErrc::UnknownRank, 3, R"(unknown rank '1' at offset 3 in "As 1s")"},
      {"Xs", ParseErrc::UnknownRank, 0, R"(unknown rank 'X' at offset 0 in "Xs")"},
      {"\"s", ParseErrc::UnknownRank, 0, R"(unknown rank '\"' at offset 0 in "\"s")"},
      {"As K\\", ParseErrc::UnknownSuit, 4, R"(unknown suit '\\' at offset 4 in "As K\\")"},
      {"10", ParseErrc::MissingSuit, 2, "missing suit at offset 2"},
      {"As K", ParseErrc::MissingSuit, 4, "missing suit at offset 4"},
      {"A s", ParseErrc::MissingSuit, 1, "missing suit at offset 1"},
      {"A\x1b[0m,s", ParseErrc::MissingSuit, 1, "missing suit at offset 1"},
      {"K♥, K♥", ParseErrc::RepeatedCard, 6, "repeated card K♥ at offset 6 (first at offset 0)"},
      {"Kh Qs kH", ParseErrc::RepeatedCard, 6, "repeated card K♥ at offset 6 (first at offset 0)"},
      {"2c 3c 2♧", ParseErrc::RepeatedCard, 6, "repeated card 2♣ at offset 6 (first at offset 0)"},
      {"As,,Kd", ParseErrc::EmptyEntry, 3, "empty entry at offset 3"},
      {",As", ParseErrc::EmptyEntry, 0, "empty entry at offset 0"},
      {"As,", ParseErrc::EmptyEntry, 3, "empty entry at offset 3"},
      {"As , ", ParseErrc::EmptyEntry, 5, "empty entry at offset 5"},
      {"As\xff", ParseErrc::InvalidUtf8, 2, R"(invalid UTF-8 '\xff' at offset 2 in "As\xff")"},
      {"A\xe2\x99", ParseErrc::InvalidUtf8, 1,
       R"(invalid UTF-8 '\xe2' at offset 1 in "A\xe2\x99")"},
      {"A\xed\xa0\x80", ParseErrc::InvalidUtf8, 1,
       R"(invalid UTF-8 '\xed' at offset 1 in "A\xed\xa0\x80")"},
      {"A\xc1\xa0", ParseErrc::InvalidUtf8, 1,
       R"(invalid UTF-8 '\xc1' at offset 1 in "A\xc1\xa0")"},
      {"A\xe0\x99\xa0", ParseErrc::InvalidUtf8, 1,
       R"(invalid UTF-8 '\xe0' at offset 1 in "A\xe0\x99\xa0")"},
      {"\x99", ParseErrc::InvalidUtf8, 0, R"(invalid UTF-8 '\x99' at offset 0 in "\x99")"},
      {"As\x07", ParseErrc::ControlCharacter, 2,
       R"(control character '\x07' at offset 2 in "As\x07")"},
      {std::string{"As\0Kd", 5}, ParseErrc::ControlCharacter, 2,
       R"(control character '\x00' at offset 2 in "As\x00Kd")"},
      {"As\x7f", ParseErrc::ControlCharacter, 2,
       R"(control character '\x7f' at offset 2 in "As\x7f")"},
      {"As\xc2\x85Kd", ParseErrc::ControlCharacter, 2,
       R"(control character '\xc2\x85' at offset 2 in "As\xc2\x85Kd")"},
      {"As\x1b[2JKd", ParseErrc::UnsupportedEscape, 2,
       R"(unsupported escape sequence '\x1b[2J' at offset 2 in "As\x1b[2JKd")"},
      {"A\x1b[1;31", ParseErrc::UnsupportedEscape, 1,
       R"(unsupported escape sequence '\x1b[1;31' at offset 1 in "A\x1b[1;31")"},
      {"As\x1b", ParseErrc::UnsupportedEscape, 2,
       R"(unsupported escape sequence '\x1b' at offset 2 in "As\x1b")"},
      {"\x1b]0;t\x07", ParseErrc::UnsupportedEscape, 0,
       R"(unsupported escape sequence '\x1b]' at offset 0 in "\x1b]0;t\x07")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    expectRejected(ParseCards(c.input), c);
  }
}

// There are 48 cards with 8 forms and 4 tens with 10, so 424 forms, each tried in three settings:
// 1272 texts.
TEST(ParseCard, ReadsOneCardWithBlanksAndColoursAround) {
  for (const Card& card : standardCards()) {
    for (const std::string& form : writtenForms(card)) {
      SCOPED_TRACE(form);
      for (const std::string& text : {form, " \t" + form + " \n", "\x1b[0m" + form + "\x1b[0m "}) {
        const auto parsed = ParseCard(text);
        ASSERT_TRUE(parsed.has_value()) << parsed.error();
        EXPECT_EQ(*parsed, card);
      }
    }
  }
}

// Blank text is an error at offset 0, wherever the blanks end. Text after the card is quoted up to
// the next separator, so "As Kd, Qh" names only 'Kd', and a comma after the card is unexpected
// text rather than the start of an empty entry. A control character after the card keeps its own
// kind.
TEST(ParseCard, RejectsNoCardAndMoreThanOne) {
  const Rejected cases[] = {
      {"", ParseErrc::EmptyInput, 0, "empty input"},
      {" \x1b[0m\t", ParseErrc::EmptyInput, 0, "empty input"},
      {"AsKd", ParseErrc::UnexpectedText, 2, R"(unexpected text 'Kd' at offset 2 in "AsKd")"},
      {"As Kd, Qh", ParseErrc::UnexpectedText, 3,
       R"(unexpected text 'Kd' at offset 3 in "As Kd, Qh")"},
      {"As,", ParseErrc::UnexpectedText, 2, R"(unexpected text ',' at offset 2 in "As,")"},
      {"As \x01", ParseErrc::ControlCharacter, 3,
       R"(control character '\x01' at offset 3 in "As \x01")"},
      {"Ax", ParseErrc::UnknownSuit, 1, R"(unknown suit 'x' at offset 1 in "Ax")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto parsed = ParseCard(c.input);
    ASSERT_FALSE(parsed.has_value()) << *parsed;
    EXPECT_EQ(parsed.error().errc(), c.kind);
    EXPECT_EQ(parsed.error().Offset(), c.offset);
    EXPECT_EQ(parsed.error().message(), c.message);
  }
}

TEST(ParseHoleCards, ReadsEveryComboInEitherOrderAndEveryForm) {
  for (std::size_t index = 0; index < HoleCards::kCount; ++index) {
    // Dereferenced without a check, which relies on each index below kCount naming a combo.
    const HoleCards combo = *HoleCards::FromIndex(index);
    const Cards highFirst{combo.High, combo.Low};
    // Both orders must compare equal to the same combo, so which card is written first may not
    // affect the result. For High A♠ and Low K♦, the ASCII text below becomes " Kd, As".
    const Cards lowFirst{combo.Low, combo.High};
    // Appended piece by piece: GCC 12 at -O3 takes `" " + std::string` for an overlapping copy
    // (-Wrestrict, a false positive of its string inlining).
    std::string ascii = " ";
    ascii += asciiForm(combo.Low);
    ascii += ", ";
    ascii += asciiForm(combo.High);
    for (const std::string& text : {combo.String(), highFirst.String(), lowFirst.String(),
                                    lowFirst.FormatForTerminal(), ascii}) {
      SCOPED_TRACE(text);
      const auto parsed = ParseHoleCards(text);
      ASSERT_TRUE(parsed.has_value()) << parsed.error();
      EXPECT_EQ(*parsed, combo);
    }
  }
}

// A missing card is reported right after the one card found: " 10h \t" gives 4, not its length 6.
// The third card is quoted as the extra one even when more follow, but it has to be a card: "As Kd
// Qx" fails on the x instead. Likewise "As," is an empty entry and "AsAs" a repeated card, not a
// missing one.
TEST(ParseHoleCards, RejectsOtherThanTwoCardsAndWhatParseCardsRejects) {
  const Rejected cases[] = {
      {"", ParseErrc::EmptyInput, 0, "empty input"},
      {" \x1b[0m\t", ParseErrc::EmptyInput, 0, "empty input"},
      {"As", ParseErrc::MissingCard, 2, "missing card at offset 2"},
      {" 10h \t", ParseErrc::MissingCard, 4, "missing card at offset 4"},
      {"AsKdQh", ParseErrc::ExtraCard, 4, R"(extra card 'Qh' at offset 4 in "AsKdQh")"},
      {"As, Kd, 10h, 9c", ParseErrc::ExtraCard, 8,
       R"(extra card '10h' at offset 8 in "As, Kd, 10h, 9c")"},
      {"A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠ 7♠ 6♠ 5♠ 4♠", ParseErrc::ExtraCard, 10,
       R"(extra card 'Q♠' at offset 10 near "A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠ 7♠ ")"},
      {"AsAs", ParseErrc::RepeatedCard, 2, "repeated card A♠ at offset 2 (first at offset 0)"},
      {"AsKx", ParseErrc::UnknownSuit, 3, R"(unknown suit 'x' at offset 3 in "AsKx")"},
      {"As Kd Qx", ParseErrc::UnknownSuit, 7, R"(unknown suit 'x' at offset 7 in "As Kd Qx")"},
      {"As,", ParseErrc::EmptyEntry, 3, "empty entry at offset 3"},
      {"As,,Kd", ParseErrc::EmptyEntry, 3, "empty entry at offset 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto parsed = ParseHoleCards(c.input);
    ASSERT_FALSE(parsed.has_value()) << *parsed;
    EXPECT_EQ(parsed.error().errc(), c.kind);
    EXPECT_EQ(parsed.error().code(), c.kind);
    EXPECT_EQ(parsed.error().Offset(), c.offset);
    EXPECT_EQ(parsed.error().message(), c.message);
  }
}

// In the third row the text has 71 bytes, so the excerpt begins at 71 - 40 = 31, with 17 bytes
// before the X at 48. The fourth row has 80 bytes, enough to begin at 48 - 16 = 32. In the second
// row the cut at byte 40 falls inside the ♠ at 39 to 41 and moves back to 39, right after the 7.
TEST(ParseError, QuotesALongInputAroundTheFaultWithWholeCharacters) {
  // 41 bytes and more are quoted as the 40 bytes or fewer around the fault: 16 before it where
  // the input allows, cut between characters, never inside one.
  const Rejected cases[] = {
      {"A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠ 7♠ 6♠ 5♠ 4♠ 3♠ 2♠ Ax", ParseErrc::UnknownSuit, 66,
       R"(unknown suit 'x' at offset 66 near " 8♠ 7♠ 6♠ 5♠ 4♠ 3♠ 2♠ Ax")"},
      {"Ax A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠ 7♠ 6♠ 5♠", ParseErrc::UnknownSuit, 1,
       R"(unknown suit 'x' at offset 1 near "Ax A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠ 7")"},
      {"2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac 2d 3d 4d Xd 5d 6d 7d 8d 9d Td Jd",
       ParseErrc::UnknownRank, 48,
       R"(unknown rank 'X' at offset 48 near "c Kc Ac 2d 3d 4d Xd 5d 6d 7d 8d 9d Td Jd")"},
      {"2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac 2d 3d 4d Xd 5d 6d 7d 8d 9d Td Jd Qd Kd Ad",
       ParseErrc::UnknownRank, 48,
       R"(unknown rank 'X' at offset 48 near " Kc Ac 2d 3d 4d Xd 5d 6d 7d 8d 9d Td Jd ")"},
      // Exactly 40 bytes are quoted whole.
      {"2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac x", ParseErrc::UnknownRank, 39,
       R"(unknown rank 'x' at offset 39 in "2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac x")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    expectRejected(ParseCards(c.input), c);
  }
  const auto error = ParseCards(cases[0].input).error();
  EXPECT_FALSE(error.ExcerptIsWholeInput());
  EXPECT_EQ(error.Found(), "x");
  // The text has 67 bytes, and 67 - 40 = 27 lies inside the ♠ at 26 to 28, so the excerpt begins
  // at the next character, 29, and has 38 bytes.
  EXPECT_EQ(error.Excerpt(), std::string_view{cases[0].input}.substr(29));
}

TEST(ParseError, KeepsWhatItNeedsByValue) {
  std::string text = "As Kx";
  const ParseError error = ParseCards(text).error();
  // Overwrites the parsed text in place. An error that kept a view into it would now quote
  // question marks.
  text.assign(text.size(), '?');
  EXPECT_EQ(error.Found(), "x");
  EXPECT_EQ(error.Excerpt(), "As Kx");
  EXPECT_TRUE(error.ExcerptIsWholeInput());
  EXPECT_EQ(error.message(), R"(unknown suit 'x' at offset 4 in "As Kx")");

  const ParseError repeated = ParseCards("Qd 7c qD").error();
  // The parentheses keep the macro from splitting its argument at the comma inside the braces.
  EXPECT_EQ(repeated.RepeatedCard(), (Card{QUEEN, DIAMOND}));
  EXPECT_EQ(repeated.FirstOffset(), 0u);
  EXPECT_EQ(repeated.Offset(), 6u);
  EXPECT_EQ(repeated, ParseCards("Qd 7c qD").error());
  EXPECT_NE(repeated, error);

  std::ostringstream out;
  out << error;
  EXPECT_EQ(out.str(), error.message());
}

// The table ties each kind to its fixed text, which carries no offset or quote; those belong to
// ParseError::message().
TEST(ParseError, KindsAreErrorCodesOfTheirOwnCategory) {
  const struct {
    ParseErrc kind;
    const char* text;
  } cases[] = {
      {ParseErrc::EmptyInput, "empty input"},
      {ParseErrc::UnknownRank, "unknown rank"},
      {ParseErrc::UnknownSuit, "unknown suit"},
      {ParseErrc::MissingSuit, "missing suit"},
      {ParseErrc::RepeatedCard, "repeated card"},
      {ParseErrc::EmptyEntry, "empty entry"},
      {ParseErrc::UnexpectedText, "unexpected text"},
      {ParseErrc::InvalidUtf8, "invalid UTF-8"},
      {ParseErrc::ControlCharacter, "control character"},
      {ParseErrc::UnsupportedEscape, "unsupported escape sequence"},
      {ParseErrc::UnknownToken, "unknown token"},
      {ParseErrc::IncompleteEntry, "incomplete entry"},
      {ParseErrc::SpanTopRanksDiffer, "span with different top ranks"},
      {ParseErrc::SpanKindsDiffer, "span with ends of different kinds"},
      {ParseErrc::MissingCard, "missing card"},
      {ParseErrc::ExtraCard, "extra card"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The enum converts to std::error_code without a cast, which needs is_error_code_enum to be
    // specialised for ParseErrc.
    const std::error_code code = c.kind;
    EXPECT_EQ(code.category(), ParseErrorCategory());
    EXPECT_EQ(code.message(), c.text);
    EXPECT_EQ(code, make_error_code(c.kind));
    // Two error codes are equal only if value and category both match, so a code of Error differs
    // even where the numbers agree.
    EXPECT_NE(code, make_error_code(Error::TooFewCards));
  }
  EXPECT_STREQ(ParseErrorCategory().name(), "cardwright.parse");
  // A number without a kind must still give a text, made from the category's name and the number.
  EXPECT_EQ(ParseErrorCategory().message(99), "unknown cardwright.parse error 99");
  EXPECT_EQ(ParseCards("Kx").error().code(), ParseErrc::UnknownSuit);
}

TEST(ParseCards, ReadsBackEveryCardInEveryForm) {
  for (const Card& card : standardCards()) {
    for (const std::string& form : writtenForms(card)) {
      SCOPED_TRACE(form);
      const auto parsed = ParseCards(form);
      ASSERT_TRUE(parsed.has_value()) << parsed.error();
      EXPECT_EQ(*parsed, Cards{card});
    }
  }
  const Cards deck = NewDeck()->Cards();
  for (const std::string& text : {deck.String(), deck.FormatForTerminal()}) {
    const auto parsed = ParseCards(text);
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(*parsed, deck);
  }
  // Sorting changes the order of the cards, so the parsed list is compared by its text and not
  // with the deck.
  const std::string sorted = deck.FormatForTerminalSorted(SortOrder::AceHighDescending);
  const auto parsed = ParseCards(sorted);
  ASSERT_TRUE(parsed.has_value()) << parsed.error();
  EXPECT_EQ(parsed->FormatForTerminal(), sorted);
}

TEST(ParseCards, ReadsBackRandomListsWrittenInMixedForms) {
  // The fixed seed repeats the same lists on each run with one standard library, so a failure can
  // be reproduced.
  std::mt19937 random{20240601};
  std::vector<Card> deck = standardCards();
  const std::string separators[] = {"", " ", ",", ", ", " , ", "\t", "\x1b[0m", " \x1b[1;31m, "};
  for (int round = 0; round < 2000; ++round) {
    std::shuffle(deck.begin(), deck.end(), random);
    // Gives 0 to 52, so the empty list and the full deck can both come up and deck.begin() + count
    // stays within the deck.
    const auto count = static_cast<std::ptrdiff_t>(random() % 53);
    const Cards cards{deck.begin(), deck.begin() + count};
    std::string mixed;
    for (const Card& card : cards) {
      // No form is empty, so an empty mixed means the first card, which takes no separator. The
      // empty separator may put two cards side by side, as in "10h10c".
      if (!mixed.empty()) mixed += separators[random() % std::size(separators)];
      const auto forms = writtenForms(card);
      mixed += forms[random() % forms.size()];
    }
    SCOPED_TRACE(mixed);
    for (const std::string& text : {cards.String(), cards.FormatForTerminal(), mixed}) {
      const auto parsed = ParseCards(text);
      ASSERT_TRUE(parsed.has_value()) << parsed.error();
      EXPECT_EQ(*parsed, cards);
    }
  }
}

TEST(ParseCards, ReadsBackTheCardLinesOfRingdeal) {
  std::ifstream golden{GOLDEN_DIR "/ringdeal.out", std::ios::binary};
  ASSERT_TRUE(golden.good());
  int cardLines = 0;
  for (std::string line; std::getline(golden, line);) {
    // The text begins two characters after the first ": ". A line needs that mark, since npos + 2
    // wraps round to 1.
    const std::string text = line.substr(line.find(": ") + 2);
    if (!text.starts_with('\x1b')) continue;  // a hand's description, not cards
    SCOPED_TRACE(line);
    ++cardLines;
    const auto parsed = ParseCards(text);
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(parsed->FormatForTerminal(), text);
    // Counted from 1: the first two card lines hold 52 cards, the ninth 3 and the others 2. A
    // change to the golden file that moves or adds card lines must change these numbers and the
    // total below.
    EXPECT_EQ(parsed->size(), cardLines <= 2 ? 52u : cardLines == 9 ? 3u : 2u);
  }
  // Without this count the test would pass on a file whose lines were all skipped.
  EXPECT_EQ(cardLines, 15);
}

// Every text of up to four bytes from an alphabet that mixes cards, separators, colours,
// range marks and broken bytes: no text crashes (the sanitizer build watches), every error
// lies within its input, and whatever parses reads back from its own text.
TEST(ParseCards, EveryShortTextParsesBackOrFailsWithinItself) {
  // The 16 entries are one byte each, so the list grows to 1 + 16 + 256 + 4096 + 65536 = 69905
  // texts. The bytes e2 99 a0 together are ♠, so "A♠" fits into four bytes, as does "\x1b[0m".
  const std::string alphabet[] = {"A", "s",    "1",    "0",    ",",    " ",    "\x1b", "[",
                                  "m", "\xe2", "\x99", "\xa0", "\xff", "\x07", "K",    "h"};
  std::vector<std::string> texts{""};
  // The texts of the current length lie in [begin, end). Each gets every symbol appended once, and
  // the results form the next range: [0, 1), then [1, 17), then [17, 273).
  for (std::size_t length = 0, begin = 0; length < 4; ++length) {
    // Taken before texts grows; with texts.size() as its bound the loop would chase its own
    // additions.
    const std::size_t end = texts.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const std::string& symbol : alphabet) texts.push_back(texts[i] + symbol);
    }
    begin = end;
  }
  for (const std::string& text : texts) {
    const auto cards = ParseCards(text);
    if (cards) {
      // Both sides are std::expected values, so an error on reading back counts as a difference
      // too.
      EXPECT_EQ(ParseCards(cards->String()), cards) << text;
      continue;
    }
    const ParseError& error = cards.error();
    EXPECT_LE(error.Offset(), text.size()) << text;
    // EXPECT_LE does not stop the test and substr throws when its start is past the end, hence the
    // min. When Found() is empty, the comparison holds whatever the offset.
    EXPECT_EQ(text.substr(std::min(error.Offset(), text.size()), error.Found().size()),
              error.Found())
        << text;
    EXPECT_FALSE(error.message().empty());
  }
}

TEST(ParseCards, ReadsLongRunsOfBlanksAndColoursInOnePass) {
  // A reader that went back over what it skipped would take hours over these.
  std::string text;
  // Six bytes a round make 1.2 million, and the text parsed below holds four such runs.
  for (int i = 0; i < 200000; ++i) text += "\x1b[0m \t";
  const auto parsed = ParseCards(text + "As" + text + "," + text + "Kd" + text);
  ASSERT_TRUE(parsed.has_value()) << parsed.error();
  EXPECT_EQ(*parsed, cardsOf("A♠ K♦"));
  // Semicolons may stand inside a colour sequence, so the reader meets no byte that ends it before
  // the text does.
  const auto unterminated = ParseCards("As\x1b[" + std::string(1000000, ';'));
  ASSERT_FALSE(unterminated.has_value());
  EXPECT_EQ(unterminated.error().errc(), ParseErrc::UnsupportedEscape);
}

}  // namespace
}  // namespace cardwright
