// UTF-8 encoding of the code points that ranks and suits hold.
#pragma once

#include <cstdint>
#include <string>

namespace cardwright::internal {

/// The UTF-8 bytes of `codePoint`; U+FFFD for a value that is no Unicode scalar value
/// (negative, above U+10FFFF, or a surrogate).
[[nodiscard]] inline std::string encodeUtf8(std::int32_t codePoint) {
  auto cp = static_cast<std::uint32_t>(codePoint);
  if (codePoint < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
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
