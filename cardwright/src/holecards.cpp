#include <cardwright/holecards.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace cardwright {
namespace {

// The ASCII forms of the ranks and suits in CardIndex() order.
constexpr std::string_view kRankLetters = "23456789TJQKA";
constexpr std::string_view kSuitLetters = "cdhs";

}  // namespace

std::string HoleCards::String() const {
  std::string out;
  for (const Card& card : {High, Low}) {
    const std::size_t index = CardIndex(card);
    if (index < 52) {
      out += kRankLetters[index / 4];
      out += kSuitLetters[index % 4];
    } else {
      out += card.String();  // no ASCII form: the symbols
    }
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const HoleCards& combo) {
  return out << combo.String();
}

}  // namespace cardwright
