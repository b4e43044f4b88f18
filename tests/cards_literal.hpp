// Cards written as in the rule books, "K♠ Q♥ 9♦", for the test tables.
#pragma once

#include <cardwright/card.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cardwright::testing {

/// "A♠" → the ace of spades. Throws on anything that is not one of the 52 cards.
inline Card cardOf(std::string_view text) {
  static constexpr std::string_view kRanks = "23456789TJQKA";
  if (text.size() != 4 || kRanks.find(text[0]) == std::string_view::npos) {
    throw std::invalid_argument("not a card: " + std::string{text});
  }
  const std::string_view suit = text.substr(1);
  Suit s;
  if (suit == "♠")
    s = SPADE;
  else if (suit == "♥")
    s = HEART;
  else if (suit == "♦")
    s = DIAMOND;
  else if (suit == "♣")
    s = CLUB;
  else
    throw std::invalid_argument("not a suit: " + std::string{suit});
  return Card{Rank{text[0]}, s};
}

/// "K♠ Q♥ 9♦" → those three cards, in that order; "" → no cards.
inline Cards cardsOf(std::string_view text) {
  std::vector<Card> cards;
  while (!text.empty()) {
    const auto blank = text.find(' ');
    cards.push_back(cardOf(text.substr(0, blank)));
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
  }
  return Cards{std::move(cards)};
}

}  // namespace cardwright::testing
