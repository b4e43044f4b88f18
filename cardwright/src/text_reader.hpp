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
// Cards are numbered 0..51, rank-major from the deuce and within a rank ♣ ♦ ♥ ♠:
// index = 4 × (rank score − 2) + suit index, as HoleCards::CardIndex() numbers them.
//
// The suit symbols are U+2660..U+2667, E2 99 A0..A7 in UTF-8; their last byte picks the suit.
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
inline constexpr std::size_t kStandardCards = 52;

/// The rank symbols in index order, from the deuce to the ace.
inline constexpr std::string_view kRankSymbols = "23456789TJQKA";

/// The suits in index order: ♣ ♦ ♥ ♠.
inline constexpr std::array<Suit, 4> kSuitsInIndexOrder{CLUB, DIAMOND, HEART, SPADE};

/// The standard card of index `index` (below kStandardCards).
[[nodiscard]] constexpr Card cardAt(std::size_t index) noexcept {
  return Card{Rank{kRankSymbols[index / 4]}, kSuitsInIndexOrder[index % 4]};
}

/// The blanks between tokens: space, tab, line feed and carriage return.
[[nodiscard]] constexpr bool isBlank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// True at the end of the text, at a blank and at a comma: where a token ends.
[[nodiscard]] constexpr bool atBoundary(std::string_view text, std::size_t pos) noexcept {
  return pos >= text.size() || isBlank(text[pos]) || text[pos] == ',';
}

/// The position after the colour sequences (ESC [ digits and semicolons m) that start at `pos`.
[[nodiscard]] std::size_t skipColours(std::string_view text, std::size_t pos) noexcept;

/// The position after the blanks and colour sequences that start at `pos`.
[[nodiscard]] std::size_t skipBlanks(std::string_view text, std::size_t pos) noexcept;

/// A rank read: its index (0 for the deuce to 12 for the ace) and its size, 0 where none is.
struct RankRead {
  std::uint8_t index = 0;
  std::uint8_t size = 0;
};

/// The rank at `pos`: 2–9, T or 10, J, Q, K, A, letters in either case.
[[nodiscard]] RankRead readRank(std::string_view text, std::size_t pos) noexcept;

/// A suit read: its index (♣ 0, ♦ 1, ♥ 2, ♠ 3) and its size, 0 where none is.
struct SuitRead {
  std::uint8_t index = 0;
  std::uint8_t size = 0;
};

/// The suit at `pos`: s h d c in either case, or a symbol, black or white, with an optional
/// presentation selector (U+FE0E or U+FE0F) after it.
[[nodiscard]] SuitRead readSuit(std::string_view text, std::size_t pos) noexcept;

/// A card read: its index (below kStandardCards) and the position after its suit.
struct CardRead {
  std::uint8_t index = 0;
  std::size_t end = 0;
};

/// The card whose rank starts at `pos`: a rank, colour sequences, a suit. The errors are
/// UnknownRank, MissingSuit (at the end of the rank) and UnknownSuit, or what malformedAt says.
[[nodiscard]] std::expected<CardRead, ParseError> readCard(std::string_view text,
                                                           std::size_t pos) noexcept;

/// The error for bytes at `pos` that no reading accepts, whatever it expects: invalid UTF-8, a
/// control character other than a blank, an escape that starts no colour sequence. None for a
/// readable character or the end.
[[nodiscard]] std::optional<ParseError> malformedAt(std::string_view text,
                                                    std::size_t pos) noexcept;

/// The error of `kind` for the character at `pos`, unless malformedAt has a better one.
[[nodiscard]] ParseError unexpectedCharacterAt(ParseErrorKind kind, std::string_view text,
                                               std::size_t pos) noexcept;

/// The size of the token at `pos`: its bytes up to a blank, comma, escape, control character or
/// the end, and at least one character.
[[nodiscard]] std::size_t tokenSize(std::string_view text, std::size_t pos) noexcept;

/// The error for text at `pos` after a complete card or entry: UnexpectedText over its token,
/// unless malformedAt has a better one.
[[nodiscard]] ParseError unexpectedTextAt(std::string_view text, std::size_t pos) noexcept;

}  // namespace cardwright::internal
