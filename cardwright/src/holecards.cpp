#include <cardwright/holecards.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace cardwright {
namespace {

// The ASCII forms of the ranks by rank index and of the suits by suit index.
constexpr std::string_view kRankLetters = "23456789TJQKA";
constexpr std::string_view kSuitLetters = "shdc";

}  // namespace

std::string HoleCards::String() const {
  std::string out;
  for (const Card& card : {High, Low}) {
    if (card.IsStandard()) {
      out += kRankLetters[static_cast<std::size_t>(RankIndex(card.Rank))];
      out += kSuitLetters[static_cast<std::size_t>(SuitIndex(card.Suit))];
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
