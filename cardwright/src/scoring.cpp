/*
 * Gives hand types and scores their text forms, and passes the scoring of cards on to
 * internal::scoreHand. Both stream operators print what Name and String return, so streamed and
 * returned text agree.
 */
#include <cardwright/pokerhand.hpp>
#include <cardwright/scoring.hpp>

#include <ostream>

#include "evaluate.hpp"

namespace cardwright {

std::string Name(PokerHandType type) {
  switch (type) {
    case PokerHandType::HighCard: return "HighCard";
    case PokerHandType::Pair: return "Pair";
    case PokerHandType::TwoPair: return "TwoPair";
    case PokerHandType::ThreeOfAKind: return "ThreeOfAKind";
    case PokerHandType::Straight: return "Straight";
    case PokerHandType::Flush: return "Flush";
    case PokerHandType::FullHouse: return "FullHouse";
    case PokerHandType::FourOfAKind: return "FourOfAKind";
    case PokerHandType::StraightFlush: return "StraightFlush";
    case PokerHandType::RoyalFlush: return "RoyalFlush";
  }
  // Reached only by a value that no case above names, as a cast can make; its number goes into the
  // text, so such values stay distinguishable.
  return "PokerHandType(" + std::to_string(static_cast<std::int64_t>(type)) + ")";
}

std::ostream& operator<<(std::ostream& out, PokerHandType type) { return out << Name(type); }

std::string HandScore::String() const { return "<HandScore " + std::to_string(value_) + ">"; }

std::ostream& operator<<(std::ostream& out, HandScore score) { return out << score.String(); }

std::expected<HandScore, std::error_code> Cards::PokerHandScore() const {
  return internal::scoreHand(*this);
}

}  // namespace cardwright
