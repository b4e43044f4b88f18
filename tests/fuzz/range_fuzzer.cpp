// Fuzzes ParseRange: no input crashes or trips a sanitizer, errors lie within their input, and
// whatever parses reads back to the same combos from its canonical text.
#include <cardwright/range.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.hpp"

namespace cardwright::fuzz {
namespace {

void checkRange(std::string_view input) {
  const auto range = ParseRange(input);
  if (!range) {
    checkError(range.error(), input);
    return;
  }
  require(!range->empty(), "a parsed range holds a combo", input);
  require(range->Combos().size() == range->size(), "Combos() lists every combo once", input);
  const std::string text = range->String();
  const auto back = ParseRange(text);
  require(back.has_value() && *back == *range, "the canonical text reads back", input);
  require(back->String() == text, "the canonical text is its own canonical text", input);
}

}  // namespace
}  // namespace cardwright::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cardwright::fuzz::checkRange({reinterpret_cast<const char*>(data), size});
  return 0;
}
