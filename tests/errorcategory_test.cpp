// The error categories of the library, all made by one template: their names, the texts of
// their values and of values they do not know; and the one shape of the errors that carry them.
#include "errorcategory.hpp"

#include <cardwright/equity.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/parse.hpp>
#include <cardwright/showdown.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace cardwright {
namespace {

TEST(ErrorCategory, EveryCategoryNamesItselfAndEachValueAndAnUnknownOne) {
  const struct {
    const std::error_category& category;
    const char* name;
    // Each row gives an enum value here, and it becomes an error_code by implicit conversion. The
    // row therefore also exercises the enum's registration and its make_error_code, not just the
    // category's texts.
    std::error_code known;
    const char* knownText;
    // A plain int, since message() takes any number: the rows try 0, 99, 200 and a negative one.
    int unknown;
    const char* unknownText;
  } cases[] = {
      {ErrorCategory(), "cardwright", Error::TooFewCards,
       "cannot find a five-card poker hand in fewer than 5 cards", 0, "unknown cardwright error 0"},
      {ParseErrorCategory(), "cardwright.parse", ParseErrc::UnknownSuit, "unknown suit", 99,
       "unknown cardwright.parse error 99"},
      {ShowdownErrorCategory(), "cardwright.showdown", ShowdownErrc::DuplicateCard,
       "a card is dealt twice", -1, "unknown cardwright.showdown error -1"},
      {EquityErrorCategory(), "cardwright.equity", EquityErrc::NoDeal, "no deal", 200,
       "unknown equity error 200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // name() returns a C string, so EXPECT_EQ would compare pointers instead of characters.
    EXPECT_STREQ(c.category.name(), c.name);
    // Categories compare by address, so the accessor must return the same object that the enum's
    // error_code refers to.
    EXPECT_EQ(c.known.category(), c.category);
    EXPECT_EQ(c.known.message(), c.knownText);
    EXPECT_EQ(c.category.message(c.unknown), c.unknownText);
    // An error_code equals another when both value and category match, so the same number under
    // another row's category must differ. The row itself is skipped because there the two would be
    // equal.
    for (const auto& other : cases) {
      if (&other != &c) {
        EXPECT_NE(c.known, std::error_code(c.known.value(), other.category));
      }
    }
  }
}

// The least the template needs: a name and a text for each value. An empty text marks a value as
// unknown, so 2 yields "unknown test error 2".
struct Texts {
  static constexpr const char* kName = "test";
  static std::string_view text(int value) noexcept { return value == 1 ? "one" : ""; }
};

// kUnknownName replaces kName in the message for unknown values, while name() still returns the
// inherited "test".
struct TextsWithUnknownName : Texts {
  static constexpr const char* kUnknownName = "other";
};

TEST(ErrorCategory, TextsGiveTheNameAndTheMessages) {
  // constinit makes compilation fail if the category would need initialization at run time.
  static constinit const internal::ErrorCategoryOf<Texts> category;
  EXPECT_STREQ(category.name(), "test");
  EXPECT_EQ(category.message(1), "one");
  EXPECT_EQ(category.message(2), "unknown test error 2");

  static constinit const internal::ErrorCategoryOf<TextsWithUnknownName> renamed;
  EXPECT_STREQ(renamed.name(), "test");
  EXPECT_EQ(renamed.message(1), "one");
  EXPECT_EQ(renamed.message(2), "unknown other error 2");
}

// An error of parsing, of the showdown or of the equities: its enum, its error_code and its text,
// by the same names and types.
template <typename E, typename Errc>
void expectErrorShape(const E& error, Errc errc, const std::string& message) {
  // This trait is what lets the bare errc be compared with error.code() below.
  static_assert(std::is_error_code_enum_v<Errc>);
  static_assert(std::is_same_v<decltype(error.errc()), Errc>);
  static_assert(std::is_same_v<decltype(error.code()), std::error_code>);
  static_assert(std::is_same_v<decltype(error.message()), std::string>);
  EXPECT_EQ(error.errc(), errc);
  EXPECT_EQ(error.code(), make_error_code(errc));
  EXPECT_EQ(error.code(), errc);
  EXPECT_EQ(error.message(), message);
  std::ostringstream out;
  out << error;
  EXPECT_EQ(out.str(), message);
}

TEST(ErrorShape, EveryErrorGivesItsEnumItsCodeAndItsMessage) {
  // Offsets count from 0: "As" takes 0 and 1, 'K' is at 2, the bad suit at 3.
  expectErrorShape(ParseCards("AsKx").error(), ParseErrc::UnknownSuit,
                   R"(unknown suit 'x' at offset 3 in "AsKx")");
  // One whole card is read, so the second is missing at the end of the text, offset 2.
  expectErrorShape(ParseHoleCards("As").error(), ParseErrc::MissingCard,
                   "missing card at offset 2");
  expectErrorShape(Showdown(Game::Holdem, Cards{}, {}).error(), ShowdownErrc::TooFewPlayers,
                   "a showdown needs at least 2 players, not 0");
  expectErrorShape(ExactEquity({}).error(), EquityErrc::PlayerCount,
                   "an equity needs 2 to 10 players, not 0");
}

}  // namespace
}  // namespace cardwright
