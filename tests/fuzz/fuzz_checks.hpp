// What every fuzz target checks of a parse error, and the way a failed check ends the run.
#pragma once

#include <cardwright/parse.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace cardwright::fuzz {

/// Ends the run with `what` and the input when `holds` is false, so libFuzzer keeps the input.
inline void require(bool holds, const char* what, std::string_view input) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\ninput (%zu bytes): %.*s\n", what, input.size(),
               static_cast<int>(input.size()), input.data());
  std::abort();
}

/// True when `text` is well-formed UTF-8 with no control character: printable as it is.
inline bool isPrintableUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t size = b < 0x80                 ? 1
                       : b >= 0xC2 && b <= 0xDF ? 2
                       : b >= 0xE0 && b <= 0xEF ? 3
                       : b >= 0xF0 && b <= 0xF4 ? 4
                                                : 0;
    if (size == 0 || i + size > text.size() || b < 0x20 || b == 0x7F) return false;
    for (std::size_t k = 1; k < size; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0U) != 0x80) return false;
    }
    if (size == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return false;
    i += size;
  }
  return true;
}

/// An error lies within its input, quotes the input's own bytes, and reads as printable text.
inline void checkError(const ParseError& error, std::string_view input) {
  require(error.Offset() <= input.size(), "the offset lies within the input", input);
  require(input.substr(error.Offset()).starts_with(error.Found()),
          "Found() is the input's bytes at the offset", input);
  require(error.Excerpt().size() <= ParseError::kMaxQuoted, "the excerpt is short", input);
  require(error.ExcerptIsWholeInput() ==
              (error.errc() == ParseErrc::RepeatedCard || input.size() <= ParseError::kMaxQuoted),
          "the excerpt is whole exactly for a short input", input);
  if (error.ExcerptIsWholeInput() && error.errc() != ParseErrc::RepeatedCard) {
    require(error.Excerpt() == input, "a whole excerpt is the input", input);
  }
  require(input.find(error.Excerpt()) != std::string_view::npos,
          "the excerpt is a piece of the input", input);
  const std::string message = error.message();
  require(!message.empty() && isPrintableUtf8(message), "the message is printable UTF-8", input);
}

}  // namespace cardwright::fuzz
