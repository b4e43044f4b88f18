// Fuzzes ParseCards and ParseCard: no input crashes or trips a sanitizer, errors lie within
// their input, and whatever parses reads back to the same cards from each written form.
#include <cardwright/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.hpp"

namespace cardwright::fuzz {
namespace {

void checkCards(std::string_view input) {
  const auto cards = ParseCards(input);
  if (!cards) {
    checkError(cards.error(), input);
  } else {
    require(cards->size() <= 52, "no list holds more than the 52 cards", input);
    for (const std::string& written : {cards->String(), cards->FormatForTerminal()}) {
      const auto back = ParseCards(written);
      require(back.has_value() && *back == *cards, "the written list reads back", input);
    }
    for (const Card& card : *cards) {
      for (const std::string& written : {card.String(), card.FormatForTerminal()}) {
        const auto back = ParseCard(written);
        require(back.has_value() && *back == card, "each written card reads back", input);
      }
    }
  }

  const auto card = ParseCard(input);
  if (!card) {
    checkError(card.error(), input);
  } else {
    require(cards.has_value() && *cards == Cards{*card}, "one card is a list of one", input);
  }
}

}  // namespace
}  // namespace cardwright::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cardwright::fuzz::checkCards({reinterpret_cast<const char*>(data), size});
  return 0;
}
