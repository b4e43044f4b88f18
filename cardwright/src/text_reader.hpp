// The byte-level reading that cards and ranges share: blanks, colour sequences, ranks, suits and
// cards, and the one place that decides which bytes no reading accepts.
//
// Implementation notes
// --------------------
// Every function takes the whole text and a byte position in it and returns a new position, so
// an error can name its offset and quote the text around it. Nothing reads past text.size():
// each access is guarded by a comparison with it. Each byte is looked at a bounded number of
// times on the way to a result or to the first error, so reading is linear in the text.
//
// Cards are read as their card index (card.hpp), 0..51, rank-major from the deuce and within a
// rank ♣ ♦ ♥ ♠: 4 × rank index + the suit's place in that order, as CardIndexOf numbers them.
//
// The suit symbols are U+2660..U+2667, E2 99 A0..A7 in UTF-8; their last byte picks the suit.
//
// The common path, a rank and a suit between blanks or commas, runs inline through two 256-byte
// tables (the rank or suit of each byte). Colour sequences take an out-of-line path from their
// escape byte on, and an error is built only after a reading has failed, by reading again.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/parse.hpp>
#include <cardwright/suit.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

namespace cardwright::internal {

/// The number of standard cards, which is the most that a list without repeats can hold.
inline constexpr std::size_t kStandardCards = kStandardCardCount;

/// The rank symbols in index order, from the deuce to the ace.
inline constexpr std::string_view kRankSymbols = "23456789TJQKA";

/// The standard cards in index order.
inline constexpr std::array<Card, kStandardCards> kCardsInIndexOrder = [] {
  std::array<Card, kStandardCards> cards{};
  for (std::size_t i = 0; i < kStandardCards; ++i) cards[i] = CardOfCardIndex(i);
  return cards;
}();

/// The standard card of index `index` (below kStandardCards).
[[nodiscard]] constexpr Card cardAt(std::size_t index) noexcept {
  return kCardsInIndexOrder[index];
}

/// The blanks between tokens: space, tab, line feed and carriage return.
[[nodiscard]] constexpr bool isBlank(char c) noexcept {
  constexpr std::uint64_t kBlanks =
      (std::uint64_t{1} << ' ') | (1U << '\t') | (1U << '\n') | (1U << '\r');
  const auto b = static_cast<unsigned char>(c);
  return b <= ' ' && ((kBlanks >> b) & 1U) != 0;
}

/// True at the end of the text, at a blank and at a comma: where a token ends.
[[nodiscard]] constexpr bool atBoundary(std::string_view text, std::size_t pos) noexcept {
  return pos >= text.size() || isBlank(text[pos]) || text[pos] == ',';
}

/// The escape byte that starts a colour sequence.
inline constexpr char kEscape = '\x1b';

/// For each byte, 1 + the index of the rank it stands for alone, or 0.
inline constexpr std::array<std::uint8_t, 256> kRankOfByte = [] {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t i = 0; i < kRankSymbols.size(); ++i) {
    const auto symbol = static_cast<unsigned char>(kRankSymbols[i]);
    table[symbol] = static_cast<std::uint8_t>(i + 1);
    if (symbol >= 'A') table[symbol - 'A' + 'a'] = static_cast<std::uint8_t>(i + 1);
  }
  return table;
}();

/// For each byte, 1 + the index of the suit whose letter it is, in either case, or 0.
inline constexpr std::array<std::uint8_t, 256> kSuitOfByte = [] {
  std::array<std::uint8_t, 256> table{};
  constexpr std::string_view kLetters = "cdhs";
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    const auto letter = static_cast<unsigned char>(kLetters[i]);
    table[letter] = static_cast<std::uint8_t>(i + 1);
    table[letter - 'a' + 'A'] = static_cast<std::uint8_t>(i + 1);
  }
  return table;
}();

/// skipColours from an escape on: the slow path, out of line.
[[nodiscard]] std::size_t skipColoursFrom(std::string_view text, std::size_t pos) noexcept;

/// skipBlanks from an escape on: the slow path, out of line.
[[nodiscard]] std::size_t skipBlanksFrom(std::string_view text, std::size_t pos) noexcept;

/// The position after the colour sequences (ESC [ digits and semicolons m) that start at `pos`.
[[nodiscard]] inline std::size_t skipColours(std::string_view text, std::size_t pos) noexcept {
  return pos < text.size() && text[pos] == kEscape ? skipColoursFrom(text, pos) : pos;
}

/// The position after the blanks and colour sequences that start at `pos`.
[[nodiscard]] inline std::size_t skipBlanks(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  return pos < text.size() && text[pos] == kEscape ? skipBlanksFrom(text, pos) : pos;
}

/// A rank read: its index (0 for the deuce to 12 for the ace) and its size, 0 where none is.
struct RankRead {
  std::uint8_t index = 0;
  std::uint8_t size = 0;
};

/// The rank at `pos`: 2–9, T or 10, J, Q, K, A, letters in either case.
[[nodiscard]] inline RankRead readRank(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return {};
  const std::uint8_t rank = kRankOfByte[static_cast<unsigned char>(text[pos])];
  if (rank != 0) return {static_cast<std::uint8_t>(rank - 1), 1};
  if (text[pos] == '1' && pos + 1 < text.size() && text[pos + 1] == '0') return {8, 2};
  return {};
}

/// A suit read: its index (♣ 0, ♦ 1, ♥ 2, ♠ 3) and its size, 0 where none is.
struct SuitRead {
  std::uint8_t index = 0;
  std::uint8_t size = 0;
};

/// readSuit for a symbol, at a byte E2.
[[nodiscard]] inline SuitRead readSuitSymbol(std::string_view text, std::size_t pos) noexcept {
  const auto byteAt = [&](std::size_t i) {
    return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0U;
  };
  if (byteAt(1) != 0x99 || byteAt(2) < 0xA0 || byteAt(2) > 0xA7) return {};
  // A0 ♠, A1 ♡, A2 ♢, A3 ♣, then A4 ♤, A5 ♥, A6 ♦, A7 ♧: the low two bits count down the index.
  const auto index = static_cast<std::uint8_t>(3 - (byteAt(2) & 3U));
  // U+FE0E and U+FE0F (EF B8 8E, EF B8 8F) ask for the text or the emoji form of the symbol.
  const bool selector = byteAt(3) == 0xEF && byteAt(4) == 0xB8 && (byteAt(5) & 0xFEU) == 0x8E;
  return {index, static_cast<std::uint8_t>(selector ? 6 : 3)};
}

/// The suit at `pos`: s h d c in either case, or a symbol, black or white, with an optional
/// presentation selector (U+FE0E or U+FE0F) after it.
[[nodiscard]] inline SuitRead readSuit(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return {};
  const auto byte = static_cast<unsigned char>(text[pos]);
  const std::uint8_t suit = kSuitOfByte[byte];
  if (suit != 0) return {static_cast<std::uint8_t>(suit - 1), 1};
  return byte == 0xE2 ? readSuitSymbol(text, pos) : SuitRead{};
}

/// A card read: its index (below kStandardCards, or kNoCard) and the position after its suit.
struct CardRead {
  std::uint8_t index = 0;
  std::size_t end = 0;
};

/// The index of CardRead where no card could be read.
inline constexpr std::uint8_t kNoCard = 0xFF;

/// The card whose rank starts at `pos`: a rank, colour sequences, a suit; kNoCard for none,
/// and then cardErrorAt says why. The fast path of readCard.
[[nodiscard]] inline CardRead tryReadCard(std::string_view text, std::size_t pos) noexcept {
  const RankRead rank = readRank(text, pos);
  if (rank.size == 0) return {kNoCard, pos};
  const std::size_t suitAt = skipColours(text, pos + rank.size);
  const SuitRead suit = readSuit(text, suitAt);
  if (suit.size == 0) return {kNoCard, pos};
  return {static_cast<std::uint8_t>(4 * rank.index + suit.index), suitAt + suit.size};
}

/// Why no card starts at `pos`: UnknownRank, MissingSuit (at the end of the rank) or
/// UnknownSuit, or what malformedAt says.
[[nodiscard]] ParseError cardErrorAt(std::string_view text, std::size_t pos) noexcept;

/// The card whose rank starts at `pos`, or why there is none.
[[nodiscard]] inline std::expected<CardRead, ParseError> readCard(std::string_view text,
                                                                  std::size_t pos) noexcept {
  const CardRead card = tryReadCard(text, pos);
  if (card.index == kNoCard) return std::unexpected(cardErrorAt(text, pos));
  return card;
}

/// The error for bytes at `pos` that no reading accepts, whatever it expects: invalid UTF-8, a
/// control character other than a blank, an escape that starts no colour sequence. None for a
/// readable character or the end.
[[nodiscard]] std::optional<ParseError> malformedAt(std::string_view text,
                                                    std::size_t pos) noexcept;

/// The error of `kind` for the character at `pos`, unless malformedAt has a better one.
[[nodiscard]] ParseError unexpectedCharacterAt(ParseErrc kind, std::string_view text,
                                               std::size_t pos) noexcept;

/// The size of the token at `pos`: its bytes up to a blank, comma, escape, control character or
/// the end, and at least one character.
[[nodiscard]] std::size_t tokenSize(std::string_view text, std::size_t pos) noexcept;

/// The error for text at `pos` after a complete card or entry: UnexpectedText over its token,
/// unless malformedAt has a better one.
[[nodiscard]] ParseError unexpectedTextAt(std::string_view text, std::size_t pos) noexcept;

}  // namespace cardwright::internal
