/*
 * Turns a parse fault into a value that carries its own excerpt of the input, and later into text.
 * The constructor copies a window of the input and records where the faulty bytes lie in it, so
 * that Found() and message() need not go back to the input. A repeated card takes another path and
 * keeps the card and two offsets instead. Offsets reported to the reader count from the start of
 * the whole input, while the fault's stored place counts from the start of the excerpt.
 */
#include <cardwright/parse.hpp>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "errorcategory.hpp"
#include "unicode.hpp"

namespace cardwright {
namespace {

// The texts of the category "cardwright.parse", which each message() begins with.
struct ParseTexts {
  static constexpr const char* kName = "cardwright.parse";

  static std::string_view text(int value) noexcept {
    switch (static_cast<ParseErrc>(value)) {
      case ParseErrc::EmptyInput: return "empty input";
      case ParseErrc::UnknownRank: return "unknown rank";
      case ParseErrc::UnknownSuit: return "unknown suit";
      case ParseErrc::MissingSuit: return "missing suit";
      case ParseErrc::RepeatedCard: return "repeated card";
      case ParseErrc::EmptyEntry: return "empty entry";
      case ParseErrc::UnexpectedText: return "unexpected text";
      case ParseErrc::InvalidUtf8: return "invalid UTF-8";
      case ParseErrc::ControlCharacter: return "control character";
      case ParseErrc::UnsupportedEscape: return "unsupported escape sequence";
      case ParseErrc::UnknownToken: return "unknown token";
      case ParseErrc::IncompleteEntry: return "incomplete entry";
      case ParseErrc::SpanTopRanksDiffer: return "span with different top ranks";
      case ParseErrc::SpanKindsDiffer: return "span with ends of different kinds";
      case ParseErrc::MissingCard: return "missing card";
      case ParseErrc::ExtraCard: return "extra card";
    }
    // Reached by a value that matches no enumerator, which a std::error_code can carry; the text
    // is then empty.
    return {};
  }
};

// Categories compare by address, so each code must refer to this one object; constinit makes it
// ready before any dynamic initialisation.
constinit const internal::ErrorCategoryOf<ParseTexts> kParseCategory;

// How many of the kept bytes come before the fault when the input is too long to keep whole.
constexpr std::size_t kBytesBeforeFault = 16;

constexpr bool isContinuationByte(char c) noexcept {
  return (static_cast<unsigned char>(c) & 0xC0U) == 0x80;
}

// Appends `bytes` so that the message is printable UTF-8 whatever the input held: controls and
// bytes of no character as \xNN, quotes and backslashes behind a backslash.
void appendEscaped(std::string& out, std::string_view bytes) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  const auto appendHex = [&](char c) {
    // Where char is signed, a byte from 0x80 up would otherwise give a negative index into kHex.
    // The byte 0xC3 comes out as \xc3.
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xFU];
  };
  for (std::size_t i = 0; i < bytes.size();) {
    const internal::DecodedCharacter decoded = internal::decodeUtf8(bytes, i);
    // No character decodes here, so one byte is escaped and decoding resumes at the next.
    if (decoded.size == 0) {
      appendHex(bytes[i++]);
      continue;
    }
    const char32_t cp = decoded.codePoint;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
      // Controls from U+0080 to U+009F take two bytes, each escaped: U+0085 becomes \xc2\x85.
      for (std::size_t k = 0; k < decoded.size; ++k) appendHex(bytes[i + k]);
    } else {
      if (cp == '\\' || cp == '"' || cp == '\'') out += '\\';
      out.append(bytes.substr(i, decoded.size));
    }
    i += decoded.size;
  }
}

}  // namespace

const std::error_category& ParseErrorCategory() noexcept { return kParseCategory; }

std::error_code make_error_code(ParseErrc errc) noexcept {
  return {static_cast<int>(errc), ParseErrorCategory()};
}

ParseError::ParseError(ParseErrc errc, std::string_view input, std::size_t offset,
                       std::size_t length) noexcept
    : offset_(offset), errc_(errc) {
  // An offset past the end is clamped for the excerpt only; offset_ keeps the value given.
  const std::size_t at = std::min(offset, input.size());
  std::size_t start = 0;
  std::size_t end = input.size();
  excerptIsWhole_ = input.size() <= kMaxQuoted;
  if (!excerptIsWhole_) {
    // In a long input, a fault at 40 starts the window at 24 and one at 10 starts it at 0. Near
    // the end the window slides back to stay full, so more than 16 bytes may precede the fault.
    start =
        std::min(at > kBytesBeforeFault ? at - kBytesBeforeFault : 0, input.size() - kMaxQuoted);
    end = start + kMaxQuoted;
    // Keep the characters at both edges whole, never moving past the fault.
    for (int k = 0; k < 3 && start < at && isContinuationByte(input[start]); ++k) ++start;
    // input[end] is the first byte left out: if it continues a character, end backs up to drop
    // that character whole. Three steps suffice for UTF-8 and bound the loss on malformed input.
    for (int k = 0; k < 3 && end > at && end < input.size() && isContinuationByte(input[end]);
         ++k) {
      --end;
    }
  }
  std::copy(input.begin() + static_cast<std::ptrdiff_t>(start),
            input.begin() + static_cast<std::ptrdiff_t>(end), excerpt_.begin());
  excerptSize_ = static_cast<std::uint8_t>(end - start);
  foundStart_ = static_cast<std::uint8_t>(at - start);
  // Cut to what the excerpt holds after the fault, so a fault at the end of the input finds
  // nothing.
  foundSize_ = static_cast<std::uint8_t>(std::min(length, end - at));
}

ParseError ParseError::Repeated(Card card, std::size_t offset, std::size_t firstOffset) noexcept {
  ParseError error;
  error.errc_ = ParseErrc::RepeatedCard;
  error.offset_ = offset;
  error.firstOffset_ = firstOffset;
  error.repeated_ = card;
  return error;
}

// The view points into this error, so it must not outlive it.
std::string_view ParseError::Found() const noexcept {
  return {excerpt_.data() + foundStart_, foundSize_};
}

std::string ParseError::message() const {
  std::string out = ParseErrorCategory().message(static_cast<int>(errc_));
  const auto appendOffset = [&](std::size_t offset) { out += std::to_string(offset); };
  switch (errc_) {
    case ParseErrc::EmptyInput: return out;
    case ParseErrc::RepeatedCard:
      out += ' ';
      out += repeated_.String();
      out += " at offset ";
      appendOffset(offset_);
      out += " (first at offset ";
      appendOffset(firstOffset_);
      out += ')';
      return out;
    default: break;
  }
  // With nothing found, as at the end of the input, the quotes are left out too.
  if (foundSize_ != 0) {
    out += " '";
    appendEscaped(out, Found());
    out += '\'';
  }
  out += " at offset ";
  appendOffset(offset_);
  // What is missing needs no quote: the offset says where it belongs.
  if (errc_ == ParseErrc::MissingSuit || errc_ == ParseErrc::EmptyEntry ||
      errc_ == ParseErrc::MissingCard) {
    return out;
  }
  // "in" introduces the entire input, "near" only a window of it.
  out += excerptIsWhole_ ? " in \"" : " near \"";
  appendEscaped(out, Excerpt());
  out += '"';
  return out;
}

std::ostream& operator<<(std::ostream& out, const ParseError& error) {
  return out << error.message();
}

}  // namespace cardwright
