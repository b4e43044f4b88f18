// The rank of a playing card, with the numbers and words that hand evaluation and the English
// descriptions are built from.
//
//   cardwright::ACE.Score();        // 14
//   cardwright::EIGHT.WithArticle(); // "an eight"
//   cardwright::QUEEN.Pluralize();  // "queens"
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace cardwright {

/// A card's rank; its value is the character code of the rank's one-character symbol.
class Rank {
 public:
  /// The rank of value 0: outside the thirteen ranks, it scores 0 and has no word.
  constexpr Rank() noexcept = default;
  /// The rank whose symbol has the character code `value`: Rank{'A'} is the ace.
  constexpr explicit Rank(std::int32_t value) noexcept : value_(value) {}

  /// The character code held, as in 65 for the ace.
  [[nodiscard]] constexpr std::int32_t Value() const noexcept { return value_; }

  /// 2 for the deuce up to 14 for the ace (always high); 0 for any other value.
  [[nodiscard]] constexpr std::int64_t Score() const noexcept {
    switch (value_) {
      case '2': return 2;
      case '3': return 3;
      case '4': return 4;
      case '5': return 5;
      case '6': return 6;
      case '7': return 7;
      case '8': return 8;
      case '9': return 9;
      case 'T': return 10;
      case 'J': return 11;
      case 'Q': return 12;
      case 'K': return 13;
      case 'A': return 14;
      default: return 0;
    }
  }

  /// The same number as Score().
  [[nodiscard]] constexpr std::int64_t Int() const noexcept { return Score(); }

  /// The character of the rank's code in UTF-8 ("A"); U+FFFD for a control character or a value
  /// that is no Unicode scalar value, so that no rank writes an escape sequence into a text.
  [[nodiscard]] std::string Symbol() const;

  /// The rank word ("ace"); empty for a value outside the thirteen ranks.
  [[nodiscard]] std::string_view String() const noexcept;

  /// The plural word ("aces"). A value outside the thirteen ranks is a fault: "nope".
  [[nodiscard]] std::string_view Pluralize() const;

  /// "an" for the eight and the ace, "a" for every other value.
  [[nodiscard]] constexpr std::string_view Article() const noexcept {
    return value_ == '8' || value_ == 'A' ? "an" : "a";
  }

  /// The article, a blank and the rank word: "an ace", "a deuce".
  [[nodiscard]] std::string WithArticle() const;

  /// Ranks are equal when their values are; compare Score() to order them.
  friend constexpr bool operator==(Rank, Rank) noexcept = default;

 private:
  std::int32_t value_ = 0;
};

/// The thirteen ranks, from the deuce (2) to the ace (14).
inline constexpr Rank DEUCE{'2'};
inline constexpr Rank THREE{'3'};
inline constexpr Rank FOUR{'4'};
inline constexpr Rank FIVE{'5'};
inline constexpr Rank SIX{'6'};
inline constexpr Rank SEVEN{'7'};
inline constexpr Rank EIGHT{'8'};
inline constexpr Rank NINE{'9'};
inline constexpr Rank TEN{'T'};
inline constexpr Rank JACK{'J'};
inline constexpr Rank QUEEN{'Q'};
inline constexpr Rank KING{'K'};
inline constexpr Rank ACE{'A'};

/// Writes the rank's symbol, so that a failing test prints "Q".
std::ostream& operator<<(std::ostream& out, Rank rank);

}  // namespace cardwright
