// A set of standard cards in one 64-bit word, for loops that deal, combine and count cards by
// the million: union, intersection and difference are one instruction each, and so is the count.
//
//   using namespace cardwright;
//   const CardSet board = CardSet::FromCards(Cards{{ACE, SPADE}, {KING, SPADE}}).value();
//   const CardSet left = CardSet::All() - board;  // the 50 other cards
//
// Bit layout: the card of suit index s and rank index r is bit 16 × s + r, its set bit (card.hpp
// names the numbers of the standard cards and converts between them: SetBitOf, CardOfSetBit).
//
//   | bits   | cards                                  |
//   |--------|----------------------------------------|
//   | 0..12  | ♠, deuce (bit 0) to ace (bit 12)       |
//   | 16..28 | ♥, in the same order                   |
//   | 32..44 | ♦                                      |
//   | 48..60 | ♣                                      |
//
// The other twelve bits are always clear, so `(Bits() >> 16 * s) & 0x1FFF` is the rank mask of
// suit s (bit r for rank index r): what a poker evaluator reads first. A set holds only the 52
// standard cards, and each at most once.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/rank.hpp>
#include <cardwright/suit.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace cardwright {

/// A set of the 52 standard cards, one bit each in a 64-bit word (see the layout above).
class CardSet {
 public:
  class iterator;
  /// The iterator of a set whose cards cannot be changed through it: its only one.
  using const_iterator = iterator;
  /// The cards, by value: a set stores bits, not cards.
  using value_type = Card;
  using size_type = std::size_t;

  /// The bits of one suit: 16, of which the low 13 hold cards.
  static constexpr int kBitsPerSuit = kSetBitsPerSuit;
  /// The rank mask of a whole suit.
  static constexpr std::uint64_t kSuitRanks = 0x1FFF;
  /// The bits of the 52 cards.
  static constexpr std::uint64_t kCardBits = 0x1FFF'1FFF'1FFF'1FFFULL;

  /// The empty set.
  constexpr CardSet() noexcept = default;

  /// The 52 standard cards.
  [[nodiscard]] static constexpr CardSet All() noexcept { return CardSet{kCardBits}; }

  /// The set of the given bits; bits that name no card (13 to 15 of each suit) are cleared.
  [[nodiscard]] static constexpr CardSet FromBits(std::uint64_t bits) noexcept {
    return CardSet{bits & kCardBits};
  }

  /// The set of the one card at `bit`; empty for a bit that names no card.
  [[nodiscard]] static constexpr CardSet OfBit(int bit) noexcept {
    return bit < 0 || bit >= 64 ? CardSet{} : FromBits(std::uint64_t{1} << bit);
  }

  /// The cards of a list, or Error::NotAStandardCard for a card outside the 52 (tested first),
  /// or Error::RepeatedCard for a card held twice.
  [[nodiscard]] static std::expected<CardSet, std::error_code> FromCards(const Cards& cards);

  /// The bit of a standard card, SetBitOf(card); nullopt for any other card.
  [[nodiscard]] static constexpr std::optional<int> BitOf(Card card) noexcept {
    const int bit = SetBitOf(card);
    if (bit < 0) return std::nullopt;
    return bit;
  }

  /// The card of a bit, CardOfSetBit(bit); nullopt for a bit that names no card.
  [[nodiscard]] static constexpr std::optional<Card> CardOfBit(int bit) noexcept {
    const Card card = CardOfSetBit(bit);
    if (!card.IsStandard()) return std::nullopt;
    return card;
  }

  /// The word of bits, in the layout above.
  [[nodiscard]] constexpr std::uint64_t Bits() const noexcept { return bits_; }

  /// The number of cards.
  [[nodiscard]] constexpr std::size_t size() const noexcept {
    return static_cast<std::size_t>(std::popcount(bits_));
  }
  /// True for the set of no cards.
  [[nodiscard]] constexpr bool empty() const noexcept { return bits_ == 0; }

  /// True when the card is in the set; never for a card outside the 52.
  [[nodiscard]] constexpr bool contains(Card card) const noexcept {
    const std::optional<int> bit = BitOf(card);
    return bit && ((bits_ >> *bit) & 1u) != 0;
  }
  /// True when every card of `cards` is in the set.
  [[nodiscard]] constexpr bool contains(CardSet cards) const noexcept {
    return (bits_ & cards.bits_) == cards.bits_;
  }

  /// Adds a card; true if it was added, false if it was held already or is outside the 52 (the
  /// set then stays as it was; BitOf tells the two apart).
  constexpr bool insert(Card card) noexcept {
    const std::optional<int> bit = BitOf(card);
    if (!bit || contains(card)) return false;
    bits_ |= std::uint64_t{1} << *bit;
    return true;
  }
  /// Removes a card; true if it was held.
  constexpr bool erase(Card card) noexcept {
    const std::optional<int> bit = BitOf(card);
    if (!bit || ((bits_ >> *bit) & 1u) == 0) return false;
    bits_ &= ~(std::uint64_t{1} << *bit);
    return true;
  }

  /// The cards in the order of their bits: ♠ from deuce to ace, then ♥, ♦ and ♣.
  [[nodiscard]] constexpr iterator begin() const noexcept;
  /// The end of the iteration.
  [[nodiscard]] constexpr iterator end() const noexcept;

  /// The cards as a list, in the order of iteration.
  [[nodiscard]] Cards ToCards() const;

  /// Each card's String(), in the order of iteration, joined by ",": "2♠,A♠,T♥".
  [[nodiscard]] std::string String() const;

  /// The cards of either set.
  constexpr CardSet& operator|=(CardSet other) noexcept {
    bits_ |= other.bits_;
    return *this;
  }
  /// The cards of both sets.
  constexpr CardSet& operator&=(CardSet other) noexcept {
    bits_ &= other.bits_;
    return *this;
  }
  /// The cards of this set that `other` does not hold.
  constexpr CardSet& operator-=(CardSet other) noexcept {
    bits_ &= ~other.bits_;
    return *this;
  }
  /// The union.
  [[nodiscard]] friend constexpr CardSet operator|(CardSet a, CardSet b) noexcept { return a |= b; }
  /// The intersection.
  [[nodiscard]] friend constexpr CardSet operator&(CardSet a, CardSet b) noexcept { return a &= b; }
  /// The difference: the cards of `a` that `b` does not hold.
  [[nodiscard]] friend constexpr CardSet operator-(CardSet a, CardSet b) noexcept { return a -= b; }

  /// Sets are equal when they hold the same cards.
  friend constexpr bool operator==(CardSet, CardSet) noexcept = default;

 private:
  constexpr explicit CardSet(std::uint64_t bits) noexcept : bits_(bits) {}

  std::uint64_t bits_ = 0;
};

/// Steps through a set's cards from its lowest bit; a forward iterator whose cards are values.
class CardSet::iterator {
 public:
  using value_type = Card;
  using difference_type = std::ptrdiff_t;
  using reference = Card;
  using pointer = void;
  using iterator_category = std::input_iterator_tag;  // as the standard's pre-C++20 rules have it
  using iterator_concept = std::forward_iterator_tag;

  /// The end of every set.
  constexpr iterator() noexcept = default;

  /// The card at the iterator; a standard card unless the iterator is at the end.
  [[nodiscard]] constexpr Card operator*() const noexcept {
    return rest_ == 0 ? Card{} : CardOfSetBit(std::countr_zero(rest_));
  }
  /// Moves to the next card.
  constexpr iterator& operator++() noexcept {
    rest_ &= rest_ - 1;
    return *this;
  }
  /// Moves to the next card and gives the iterator as it was.
  constexpr iterator operator++(int) noexcept {
    const iterator was = *this;
    ++*this;
    return was;
  }
  /// Iterators are equal when the same cards are left.
  friend constexpr bool operator==(iterator, iterator) noexcept = default;

 private:
  friend class CardSet;
  constexpr explicit iterator(std::uint64_t rest) noexcept : rest_(rest) {}
  std::uint64_t rest_ = 0;  // the bits not visited yet
};

constexpr CardSet::iterator CardSet::begin() const noexcept { return iterator{bits_}; }
constexpr CardSet::iterator CardSet::end() const noexcept { return iterator{}; }

/// Writes CardSet::String() in braces: "{2♠,A♠,T♥}".
std::ostream& operator<<(std::ostream& out, CardSet cards);

}  // namespace cardwright

/// Sets hash by their bits, so that a set can key a hash map.
template <>
struct std::hash<cardwright::CardSet> {
  std::size_t operator()(cardwright::CardSet cards) const noexcept {
    // A 64-bit finaliser (from MurmurHash3): sets of nearby cards differ in few bits.
    auto h = cards.Bits() ^ (cards.Bits() >> 33);
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb3fe1a85ec53ULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
  }
};
