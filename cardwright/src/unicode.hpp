// The UTF-8 text of the code points that ranks and suits hold, and the strict decoding that the
// text readers check their input with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

/// One character decoded from UTF-8: its code point and its size in bytes, 0 for bytes that are
/// no well-formed character.
struct DecodedCharacter {
  char32_t codePoint = 0;
  std::size_t size = 0;
};

/// The character that starts at byte `pos` (below text.size()) of `text`. Well-formed means what
/// Unicode says (its table 3-7): no overlong form, no surrogate, nothing above U+10FFFF, no
/// sequence cut short by the end of the text. Reads no byte past the end.
[[nodiscard]] constexpr DecodedCharacter decodeUtf8(std::string_view text,
                                                    std::size_t pos) noexcept {
  const auto byteAt = [&](std::size_t i) -> unsigned {
    return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0x100U;
  };
  const auto continuation = [](unsigned b) { return b >= 0x80 && b <= 0xBF; };
  const unsigned b0 = byteAt(0);
  if (b0 < 0x80) return {b0, 1};
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    const unsigned b1 = byteAt(1);
    if (!continuation(b1)) return {};
    return {((b0 & 0x1FU) << 6) | (b1 & 0x3FU), 2};
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    // The second byte's range rules out overlong forms (after E0) and surrogates (after ED).
    const unsigned b1 = byteAt(1);
    const unsigned low = b0 == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = b0 == 0xED ? 0x9F : 0xBF;
    if (b1 < low || b1 > high || !continuation(byteAt(2))) return {};
    return {((b0 & 0x0FU) << 12) | ((b1 & 0x3FU) << 6) | (byteAt(2) & 0x3FU), 3};
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    // Likewise overlong forms after F0 and code points above U+10FFFF after F4.
    const unsigned b1 = byteAt(1);
    const unsigned low = b0 == 0xF0 ? 0x90 : 0x80;
    const unsigned high = b0 == 0xF4 ? 0x8F : 0xBF;
    if (b1 < low || b1 > high || !continuation(byteAt(2)) || !continuation(byteAt(3))) return {};
    return {((b0 & 0x07U) << 18) | ((b1 & 0x3FU) << 12) | ((byteAt(2) & 0x3FU) << 6) |
                (byteAt(3) & 0x3FU),
            4};
  }
  return {};  // a continuation byte, C0, C1 or F5 and above: no character starts here
}

}  // namespace cardwright::internal
