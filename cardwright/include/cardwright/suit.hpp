// The suit of a playing card.
//
//   cardwright::HEART.Symbol();  // "♥"
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace cardwright {

/// A card's suit; its value is the Unicode code point of the suit's symbol.
class Suit {
 public:
  /// The suit of value 0, outside the four suits.
  constexpr Suit() noexcept = default;
  /// The suit whose symbol has the code point `value`: Suit{0x2660} is the spade.
  constexpr explicit Suit(std::int32_t value) noexcept : value_(value) {}

  /// The code point held, as in 9824 for the spade.
  [[nodiscard]] constexpr std::int32_t Value() const noexcept { return value_; }

  /// The suit's character in UTF-8 ("♠"); U+FFFD for a control character or a value that is no
  /// Unicode scalar value, so that no suit writes an escape sequence into a text.
  [[nodiscard]] std::string Symbol() const;

  /// The same text as Symbol().
  [[nodiscard]] std::string String() const;

  /// Suits are equal when their values are.
  friend constexpr bool operator==(Suit, Suit) noexcept = default;

 private:
  std::int32_t value_ = 0;
};

/// The four suits: ♠ (black on the terminal), ♥ (red), ♦ (blue), ♣ (green).
inline constexpr Suit SPADE{0x2660};
inline constexpr Suit HEART{0x2665};
inline constexpr Suit DIAMOND{0x2666};
inline constexpr Suit CLUB{0x2663};

/// Writes the suit's symbol.
std::ostream& operator<<(std::ostream& out, Suit suit);

}  // namespace cardwright
