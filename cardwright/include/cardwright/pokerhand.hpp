// An evaluated five-card poker hand: its cards, category and score, and its English description
// in a word form and a symbol form.
//
//   auto hand = cardwright::Cards{...}.PokerHand();  // std::expected<PokerHand, error_code>
//   hand->Description();  // "a pair of queens with an ace, a nine, and a four"
//   hand->String();       // "a pair of Queens with an A, a 9, and a 4"
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/scoring.hpp>

#include <iosfwd>
#include <string>

namespace cardwright {

/// A five-card hand with its category and score, as Cards::PokerHand() makes it.
struct PokerHand {
  /// The five cards in the order the caller gave them.
  Cards Hand;
  /// The category, which always agrees with the cards in a record that PokerHand() made.
  PokerHandType Type = PokerHandType::HighCard;
  /// The strength; see <cardwright/scoring.hpp> for how it reads.
  HandScore Score = ScoreHighCard;

  /// The rank of the highest-scoring card of Hand.
  [[nodiscard]] cardwright::Rank HighestRank() const;

  /// The word form: "a full house, eights full of threes". The category comes from the cards,
  /// except that a Type of RoyalFlush always reads "a royal flush in" the first card's suit.
  /// Hand must hold five different cards unless Type is RoyalFlush; otherwise a fault. A rank
  /// outside the thirteen is written as its symbol in quotes: "a pair of 't's with …".
  [[nodiscard]] std::string Description() const;

  /// The symbol form, ranks as symbols and plurals capitalised: "a full house, Eights full of
  /// Threes". Chosen and checked as Description() is.
  [[nodiscard]] std::string String() const;

  /// Records are equal when all three fields are.
  friend bool operator==(const PokerHand&, const PokerHand&) = default;
};

/// Writes the fields, as in "{[K♠,K♥,7♦,7♣,3♠] TwoPair <HandScore 200000130703>}".
std::ostream& operator<<(std::ostream& out, const PokerHand& hand);

}  // namespace cardwright
