// Cards and lists of cards, with their plain and coloured text forms.
//
//   using namespace cardwright;
//   Cards hand{{ACE, HEART}, {KING, SPADE}};
//   hand.String();               // "A♥,K♠"
//   hand.SortByRank().String();  // "K♠,A♥": ascending rank score, ace high
//
// A `Cards` list is a value: its operations return new lists and never change the list they are
// called on. The poker operations of `Cards` are declared here and need <cardwright/pokerhand.hpp>
// (or the umbrella <cardwright/cardwright.hpp>) where they are called.
#pragma once

#include <cardwright/rank.hpp>
#include <cardwright/suit.hpp>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace cardwright {

class HandScore;
struct PokerHand;

/// A playing card: a rank and a suit. Two cards are equal when both are equal.
struct Card {
  /// The rank (named like its type, so its type is written qualified inside the class).
  cardwright::Rank Rank;
  /// The suit.
  cardwright::Suit Suit;

  /// The score of the card's rank: 2 to 14, or 0 outside the thirteen ranks.
  [[nodiscard]] constexpr std::int64_t Score() const noexcept { return Rank.Score(); }

  /// The rank symbol followed by the suit symbol: "A♠".
  [[nodiscard]] std::string String() const;

  /// The card in bold terminal colours: rank and suit each wrapped in an SGR sequence and a reset
  /// (26 bytes for a standard card), coloured by suit.
  [[nodiscard]] std::string FormatForTerminal() const;

  /// Cards are equal when rank and suit both are.
  friend constexpr bool operator==(const Card&, const Card&) noexcept = default;
};

/// Writes Card::String().
std::ostream& operator<<(std::ostream& out, const Card& card);

/// The order of Cards::FormatForTerminalSorted; any other value acts as AceHighAscending.
enum class SortOrder : std::int64_t {
  AceHighAscending = 0,   ///< lowest rank score first
  AceHighDescending = 1,  ///< highest rank score first
};

/// An ordered list of cards, owned by its holder; operations return new lists.
class Cards {
 public:
  /// The container types, so that the list reads like a standard container.
  using value_type = Card;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using const_reference = const Card&;
  using reference = const_reference;
  using const_iterator = std::vector<Card>::const_iterator;
  using iterator = const_iterator;

  /// The empty list.
  Cards() = default;
  /// The cards given, in their order: Cards{{ACE, SPADE}, {TEN, HEART}}.
  Cards(std::initializer_list<Card> cards) : cards_(cards) {}
  /// Takes over the vector's cards, in their order.
  explicit Cards(std::vector<Card> cards) noexcept : cards_(std::move(cards)) {}
  /// The cards of a range, in its order.
  template <std::input_iterator It, std::sentinel_for<It> End>
  Cards(It first, End last) : cards_(first, last) {}

  /// Read-only iteration, first card first.
  [[nodiscard]] const_iterator begin() const noexcept { return cards_.begin(); }
  /// The end of the iteration.
  [[nodiscard]] const_iterator end() const noexcept { return cards_.end(); }
  /// The number of cards.
  [[nodiscard]] std::size_t size() const noexcept { return cards_.size(); }
  /// True for the list of no cards.
  [[nodiscard]] bool empty() const noexcept { return cards_.empty(); }
  /// The card at position `i`, which must be below size().
  [[nodiscard]] const Card& operator[](std::size_t i) const noexcept { return cards_[i]; }
  /// The cards as a contiguous array of size() cards.
  [[nodiscard]] const Card* data() const noexcept { return cards_.data(); }
  /// The cards as a vector, for callers that want to build a changed copy.
  [[nodiscard]] const std::vector<Card>& Vector() const noexcept { return cards_; }

  /// Each card's String(), in list order, joined by ",": "A♠,2♠,3♠".
  [[nodiscard]] std::string String() const;

  /// Each card's terminal form, in list order, joined by an uncoloured ",".
  [[nodiscard]] std::string FormatForTerminal() const;

  /// A new list of the same cards in ascending rank score; equal scores keep their order.
  [[nodiscard]] Cards SortByRank() const;

  /// The terminal form of the sorted list, highest first for AceHighDescending.
  [[nodiscard]] std::string FormatForTerminalSorted(SortOrder order) const;

  /// The rank of a highest-scoring card: the last of SortByRank(). Rank() for an empty list.
  [[nodiscard]] cardwright::Rank HighestRank() const;

  /// A new list: these cards followed by those of `other`.
  [[nodiscard]] Cards Append(const Cards& other) const;

  /// Writes FormatForTerminal() and a newline to standard output.
  void PrintToTerminal() const;

  /// True when the list holds exactly five cards and no card twice.
  [[nodiscard]] bool IsFiveCardPokerHand() const;

  /// The evaluated hand of these five cards, or Error::HandNotFiveCards or
  /// Error::HandHasDuplicates (tested in that order).
  [[nodiscard]] std::expected<cardwright::PokerHand, std::error_code> PokerHand() const;

  /// The score of PokerHand() of these cards, with the same errors.
  [[nodiscard]] std::expected<HandScore, std::error_code> PokerHandScore() const;

  /// The five cards of the highest score, in their order in this list. Among subsets of equal
  /// score, the one whose increasing list of left-out positions is lexicographically smallest
  /// wins. Errors: ErrDuplicateCard for a card held twice, else ErrTooFewCards below five cards.
  [[nodiscard]] std::expected<Cards, std::error_code> IdentifyBestFiveCardPokerHand() const;

  /// Lists are equal when they hold equal cards in the same order.
  friend bool operator==(const Cards&, const Cards&) = default;

 private:
  std::vector<Card> cards_;
};

/// Writes Cards::String() in brackets: "[A♠,T♥]".
std::ostream& operator<<(std::ostream& out, const Cards& cards);

}  // namespace cardwright

/// Cards hash by rank and suit together, so that a card can key a hash set.
template <>
struct std::hash<cardwright::Card> {
  std::size_t operator()(const cardwright::Card& card) const noexcept {
    const auto key = (std::uint64_t{static_cast<std::uint32_t>(card.Rank.Value())} << 32) |
                     static_cast<std::uint32_t>(card.Suit.Value());
    // A 64-bit finaliser (from MurmurHash3) spreads the two small fields over all bits.
    auto h = key ^ (key >> 33);
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb3fe1a85ec53ULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
  }
};
