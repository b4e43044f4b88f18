/*
 * Keeps a deck as a list of cards behind a mutex that the public methods take for each access.
 * Cards join at the back and are dealt from the front, and a shuffle reorders just those still in
 * the list.
 */
#include <cardwright/deck.hpp>

#include <span>
#include <stdexcept>

#include "cryptosource.hpp"
#include "random.hpp"

namespace cardwright {

std::unique_ptr<Deck> NewEmptyDeck() { return std::make_unique<Deck>(); }

std::unique_ptr<Deck> NewDeck() {
  auto deck = NewEmptyDeck();
  // The starting order is fixed because a seeded shuffle permutes whatever order it finds.
  for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) {
    for (const Rank rank :
         {ACE, DEUCE, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, JACK, QUEEN, KING}) {
      deck->AddCard(Card{rank, suit});
    }
  }
  return deck;
}

void Deck::AddCard(Card card) {
  const std::lock_guard lock{mu_};
  cards_.push_back(card);
}

void Deck::ShuffleRandomly() {
  const std::lock_guard lock{mu_};
  shuffleWithSeed(static_cast<std::int64_t>(internal::cryptoUint64()));
}

void Deck::ShuffleDeterministically(std::int64_t seed) {
  const std::lock_guard lock{mu_};
  shuffleWithSeed(seed);
}

// Takes no lock itself: the caller must hold mu_, as both public shuffles do.
void Deck::shuffleWithSeed(std::int64_t seed) {
  internal::SeededGenerator generator{static_cast<std::uint64_t>(seed)};
  internal::fisherYatesShuffle(std::span<Card>{cards_}, generator);
}

Cards Deck::Deal(std::int64_t n) {
  const std::lock_guard lock{mu_};
  const auto count = static_cast<std::int64_t>(cards_.size());
  // Checked before any change, so a refused deal leaves the deck as it was; 0 gives an empty list
  // and the full count empties the deck.
  if (n < 0 || n > count) {
    throw std::out_of_range("cannot deal " + std::to_string(n) + " cards from a deck of " +
                            std::to_string(count));
  }
  const auto end = cards_.begin() + static_cast<std::ptrdiff_t>(n);
  // Copied out before the erase, which invalidates these iterators.
  cardwright::Cards dealt{cards_.begin(), end};
  cards_.erase(cards_.begin(), end);
  dealt_ += n;
  return dealt;
}

std::string Deck::FormatForTerminal() const { return Cards().FormatForTerminal(); }

std::int64_t Deck::Count() const {
  const std::lock_guard lock{mu_};
  return static_cast<std::int64_t>(cards_.size());
}

std::string Deck::String() const { return Cards().String(); }

Cards Deck::Cards() const {
  const std::lock_guard lock{mu_};
  return cardwright::Cards{cards_.begin(), cards_.end()};
}

std::int64_t Deck::ShuffleSeedVal() const {
  const std::lock_guard lock{mu_};
  return shuffleSeedVal_;
}

std::int64_t Deck::Dealt() const {
  const std::lock_guard lock{mu_};
  return dealt_;
}

}  // namespace cardwright
