// A lockable deck of cards: built in one fixed order, shuffled from the operating system's
// cryptographic source or from a seed, and dealt from its top.
//
//   auto deck = cardwright::NewDeck();        // A♠ 2♠ … K♠, then hearts, diamonds, clubs
//   deck->ShuffleDeterministically(1338);     // the same order on every run and platform
//   cardwright::Cards hand = deck->Deal(5);   // the top five, top card first
#pragma once

#include <cardwright/card.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace cardwright {

/// A stack of cards whose index 0 is the top. Every operation takes the deck's own lock, so
/// threads may share one deck; a deck is neither copied nor moved, only handed out by reference.
class Deck {
 public:
  /// An empty deck; NewDeck() gives the full one.
  Deck() = default;
  /// Not copied: a deck is one shared object with its own lock.
  Deck(const Deck&) = delete;
  /// Not assigned, for the same reason.
  Deck& operator=(const Deck&) = delete;
  /// Ends the deck; no other thread may still be using it.
  ~Deck() = default;

  /// Puts a copy of `card` at the bottom of the deck.
  void AddCard(Card card);

  /// Shuffles with a seed of eight bytes from the operating system's cryptographic source. If the
  /// source fails, the process ends with a fatal log line and exit status 1.
  void ShuffleRandomly();

  /// Shuffles into the order that `seed` gives: equal seeds give equal orders for equal decks,
  /// on every run, compiler and platform.
  void ShuffleDeterministically(std::int64_t seed);

  /// Removes the top `n` cards and gives them top card first. Throws std::out_of_range, and
  /// leaves the deck as it was, when `n` is negative or more than Count().
  cardwright::Cards Deal(std::int64_t n);

  /// The terminal form of the cards left, top card first.
  [[nodiscard]] std::string FormatForTerminal() const;

  /// The number of cards left.
  [[nodiscard]] std::int64_t Count() const;

  /// The plain text of the cards left, top card first: "A♠,2♠,…".
  [[nodiscard]] std::string String() const;

  /// A copy of the cards left, top card first.
  [[nodiscard]] cardwright::Cards Cards() const;

  /// Always 0: the deck never records the seed it was shuffled with.
  [[nodiscard]] std::int64_t ShuffleSeedVal() const;

  /// The number of cards dealt from this deck so far.
  [[nodiscard]] std::int64_t Dealt() const;

 private:
  void shuffleWithSeed(std::int64_t seed);  // the lock must be held

  mutable std::mutex mu_;
  std::vector<Card> cards_;
  std::int64_t shuffleSeedVal_ = 0;
  std::int64_t dealt_ = 0;
};

/// A new deck with no cards.
[[nodiscard]] std::unique_ptr<Deck> NewEmptyDeck();

/// A new deck of the 52 cards: spades, hearts, diamonds, clubs, each from ace to king.
[[nodiscard]] std::unique_ptr<Deck> NewDeck();

}  // namespace cardwright
