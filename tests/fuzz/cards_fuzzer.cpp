// Fuzzes ParseCards, ParseCard and ParseHoleCards: no input crashes or trips a sanitizer, errors
// lie within their input, whatever parses reads back to the same cards from each written form,
// and hole cards are exactly the lists of two cards.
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

  const auto hole = ParseHoleCards(input);
  if (!hole) {
    checkError(hole.error(), input);
    require(cards ? cards->size() != 2 : hole.error() == cards.error(),
            "hole cards fail for a list of other than two cards, with the list's error", input);
  } else {
    require(cards.has_value() && cards->size() == 2 &&
                HoleCards::Of((*cards)[0], (*cards)[1]) == *hole &&
                HoleCards::CardIndex(hole->High) > HoleCards::CardIndex(hole->Low),
            "hole cards are the two cards of the list, in canonical order", input);
  }
}

}  // namespace
}  // namespace cardwright::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cardwright::fuzz::checkCards({reinterpret_cast<const char*>(data), size});
  return 0;
}
