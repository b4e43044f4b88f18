#include "text_reader.hpp"

#include "unicode.hpp"

namespace cardwright::internal {
namespace {

constexpr char kEscape = '\x1b';

// The size of the colour sequence at `pos`, 0 where none starts.
std::size_t colourSize(std::string_view text, std::size_t pos) noexcept {
  if (pos + 1 >= text.size() || text[pos] != kEscape || text[pos + 1] != '[') return 0;
  std::size_t i = pos + 2;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ';')) ++i;
  return i < text.size() && text[i] == 'm' ? i + 1 - pos : 0;
}

// The size of the escape sequence at `pos` as a terminal would take it, for the error: a
// control sequence (ESC [ parameters, intermediates, final byte) as far as it goes, else the
// escape and the printable byte after it.
std::size_t escapeSize(std::string_view text, std::size_t pos) noexcept {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = pos + 1;
  if (i < text.size() && text[i] == '[') {
    ++i;
    while (i < text.size() && byteAt(i) >= 0x20 && byteAt(i) <= 0x3F) ++i;
    if (i < text.size() && byteAt(i) >= 0x40 && byteAt(i) <= 0x7E) ++i;
    return i - pos;
  }
  return i < text.size() && byteAt(i) >= 0x20 && byteAt(i) <= 0x7E ? 2 : 1;
}

// A C0 control byte other than the blanks, or DEL; the escape is judged apart.
constexpr bool isControlByte(char c) noexcept {
  const auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && !isBlank(c) && c != kEscape) || b == 0x7F;
}

// The bytes of the character at `pos`: 1 for a byte that starts none, so that errors move on.
std::size_t characterSize(std::string_view text, std::size_t pos) noexcept {
  const std::size_t size = decodeUtf8(text, pos).size;
  return size == 0 ? 1 : size;
}

}  // namespace

std::size_t skipColours(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size() && text[pos] == kEscape) {
    const std::size_t size = colourSize(text, pos);
    if (size == 0) break;
    pos += size;
  }
  return pos;
}

std::size_t skipBlanks(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size()) {
    if (isBlank(text[pos])) {
      ++pos;
    } else if (const std::size_t size = colourSize(text, pos); size != 0) {
      pos += size;
    } else {
      break;
    }
  }
  return pos;
}

RankRead readRank(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return {};
  const char c = text[pos];
  if (c >= '2' && c <= '9') return {static_cast<std::uint8_t>(c - '2'), 1};
  switch (c) {
    case '1': return pos + 1 < text.size() && text[pos + 1] == '0' ? RankRead{8, 2} : RankRead{};
    case 'T':
    case 't': return {8, 1};
    case 'J':
    case 'j': return {9, 1};
    case 'Q':
    case 'q': return {10, 1};
    case 'K':
    case 'k': return {11, 1};
    case 'A':
    case 'a': return {12, 1};
    default: return {};
  }
}

SuitRead readSuit(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return {};
  switch (text[pos]) {
    case 'c':
    case 'C': return {0, 1};
    case 'd':
    case 'D': return {1, 1};
    case 'h':
    case 'H': return {2, 1};
    case 's':
    case 'S': return {3, 1};
    default: break;
  }
  const auto byteAt = [&](std::size_t i) {
    return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0U;
  };
  if (byteAt(0) != 0xE2 || byteAt(1) != 0x99 || byteAt(2) < 0xA0 || byteAt(2) > 0xA7) return {};
  // A0 ♠, A1 ♡, A2 ♢, A3 ♣, then A4 ♤, A5 ♥, A6 ♦, A7 ♧: the low two bits count down the index.
  const auto index = static_cast<std::uint8_t>(3 - (byteAt(2) & 3U));
  // U+FE0E and U+FE0F (EF B8 8E, EF B8 8F) ask for the text or the emoji form of the symbol.
  const bool selector = byteAt(3) == 0xEF && byteAt(4) == 0xB8 && (byteAt(5) & 0xFEU) == 0x8E;
  return {index, static_cast<std::uint8_t>(selector ? 6 : 3)};
}

std::expected<CardRead, ParseError> readCard(std::string_view text, std::size_t pos) noexcept {
  const RankRead rank = readRank(text, pos);
  if (rank.size == 0) {
    return std::unexpected(unexpectedCharacterAt(ParseErrorKind::UnknownRank, text, pos));
  }
  const std::size_t afterRank = pos + rank.size;
  const std::size_t suitAt = skipColours(text, afterRank);
  if (atBoundary(text, suitAt)) {
    return std::unexpected(ParseError{ParseErrorKind::MissingSuit, text, afterRank});
  }
  const SuitRead suit = readSuit(text, suitAt);
  if (suit.size == 0) {
    return std::unexpected(unexpectedCharacterAt(ParseErrorKind::UnknownSuit, text, suitAt));
  }
  return CardRead{static_cast<std::uint8_t>(4 * rank.index + suit.index), suitAt + suit.size};
}

std::optional<ParseError> malformedAt(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return std::nullopt;
  const char c = text[pos];
  if (c == kEscape) {
    if (colourSize(text, pos) != 0) return std::nullopt;
    return ParseError{ParseErrorKind::UnsupportedEscape, text, pos, escapeSize(text, pos)};
  }
  if (isControlByte(c)) return ParseError{ParseErrorKind::ControlCharacter, text, pos, 1};
  if (static_cast<unsigned char>(c) < 0x80) return std::nullopt;
  const DecodedCharacter decoded = decodeUtf8(text, pos);
  if (decoded.size == 0) return ParseError{ParseErrorKind::InvalidUtf8, text, pos, 1};
  if (decoded.codePoint <= 0x9F) {  // the C1 controls, U+0080..U+009F
    return ParseError{ParseErrorKind::ControlCharacter, text, pos, decoded.size};
  }
  return std::nullopt;
}

ParseError unexpectedCharacterAt(ParseErrorKind kind, std::string_view text,
                                 std::size_t pos) noexcept {
  if (auto malformed = malformedAt(text, pos)) return *malformed;
  return ParseError{kind, text, pos, pos < text.size() ? characterSize(text, pos) : 0};
}

std::size_t tokenSize(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return 0;
  std::size_t i = pos + characterSize(text, pos);
  while (i < text.size() && !atBoundary(text, i) && text[i] != kEscape && !isControlByte(text[i])) {
    i += characterSize(text, i);
  }
  return i - pos;
}

ParseError unexpectedTextAt(std::string_view text, std::size_t pos) noexcept {
  if (auto malformed = malformedAt(text, pos)) return *malformed;
  return ParseError{ParseErrorKind::UnexpectedText, text, pos, tokenSize(text, pos)};
}

}  // namespace cardwright::internal
