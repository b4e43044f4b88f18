#include "text_reader.hpp"

#include "unicode.hpp"

namespace cardwright::internal {
namespace {

static_assert(
    [] {
      std::size_t ranks = 0;
      std::size_t suits = 0;
      for (std::size_t b = 0; b < 256; ++b) {
        ranks += kRankOfByte[b] != 0 ? 1 : 0;
        suits += kSuitOfByte[b] != 0 ? 1 : 0;
      }
      // Thirteen symbols and the five letters among them in lower case; four letters in two cases.
      return ranks == 18 && suits == 8 && kRankOfByte['t'] == kRankOfByte['T'] &&
             kRankOfByte['2'] == 1 && kRankOfByte['A'] == 13 && kSuitOfByte['C'] == 1 &&
             kSuitOfByte['s'] == 4;
    }(),
    "the byte tables hold each rank and suit and nothing else");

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

std::size_t skipColoursFrom(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size() && text[pos] == kEscape) {
    const std::size_t size = colourSize(text, pos);
    if (size == 0) break;
    pos += size;
  }
  return pos;
}

std::size_t skipBlanksFrom(std::string_view text, std::size_t pos) noexcept {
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

ParseError cardErrorAt(std::string_view text, std::size_t pos) noexcept {
  const RankRead rank = readRank(text, pos);
  if (rank.size == 0) return unexpectedCharacterAt(ParseErrc::UnknownRank, text, pos);
  const std::size_t afterRank = pos + rank.size;
  const std::size_t suitAt = skipColours(text, afterRank);
  if (atBoundary(text, suitAt)) return ParseError{ParseErrc::MissingSuit, text, afterRank};
  return unexpectedCharacterAt(ParseErrc::UnknownSuit, text, suitAt);
}

std::optional<ParseError> malformedAt(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return std::nullopt;
  const char c = text[pos];
  if (c == kEscape) {
    if (colourSize(text, pos) != 0) return std::nullopt;
    return ParseError{ParseErrc::UnsupportedEscape, text, pos, escapeSize(text, pos)};
  }
  if (isControlByte(c)) return ParseError{ParseErrc::ControlCharacter, text, pos, 1};
  if (static_cast<unsigned char>(c) < 0x80) return std::nullopt;
  const DecodedCharacter decoded = decodeUtf8(text, pos);
  if (decoded.size == 0) return ParseError{ParseErrc::InvalidUtf8, text, pos, 1};
  if (decoded.codePoint <= 0x9F) {  // the C1 controls, U+0080..U+009F
    return ParseError{ParseErrc::ControlCharacter, text, pos, decoded.size};
  }
  return std::nullopt;
}

ParseError unexpectedCharacterAt(ParseErrc kind, std::string_view text, std::size_t pos) noexcept {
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
  return ParseError{ParseErrc::UnexpectedText, text, pos, tokenSize(text, pos)};
}

}  // namespace cardwright::internal
