// The UTF-8 text of the code points that ranks and suits hold.
#pragma once

#include <cstdint>
#include <string>

namespace cardwright::internal {

/// Whether a symbol's code point is written as itself: a Unicode scalar value (not negative,
/// not a surrogate, at most U+10FFFF) that is no control character (C0, DEL or C1), so that no
/// rank or suit can put an escape sequence or a NUL into a text.
[[nodiscard]] constexpr bool isPrintableScalar(std::int32_t codePoint) noexcept {
  if (codePoint < 0x20 || codePoint > 0x10FFFF) return false;
  if (codePoint >= 0x7F && codePoint <= 0x9F) return false;
  return codePoint < 0xD800 || codePoint > 0xDFFF;
}

/// The UTF-8 bytes of `codePoint`, or of U+FFFD (the replacement character) for a code point
/// that isPrintableScalar rejects.
[[nodiscard]] inline std::string symbolUtf8(std::int32_t codePoint) {
  const auto cp = static_cast<std::uint32_t>(isPrintableScalar(codePoint) ? codePoint : 0xFFFD);
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace cardwright::internal
