// Cards and lists of cards, with their plain and coloured text forms.
//
//   using namespace cardwright;
//   Cards hand{{ACE, HEART}, {KING, SPADE}};
//   hand.String();               // "A♥,K♠"
//   hand.SortByRank().String();  // "K♠,A♥": ascending rank score, ace high
//
// A `Cards` list is a value: its operations return new lists and never change the list they are
// called on. A list of up to Cards::InlineCapacity cards lives inside the object, off the heap.
// The poker operations of `Cards` are declared here and need <cardwright/pokerhand.hpp> (or the
// umbrella <cardwright/cardwright.hpp>) where they are called.
#pragma once

#include <cardwright/rank.hpp>
#include <cardwright/suit.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <expected>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace cardwright {

class HandScore;
struct PokerHand;

// The standard cards and their numbers
// ------------------------------------
// A standard card is one of the 52 of a deck: a rank among the thirteen (DEUCE to ACE) and a
// suit among the four. Card::IsStandard() is the one rule; every part of the library that
// accepts or refuses a card asks it, and the fast paths read it from per-card tables built from
// it (cardwright/src/cardtables.hpp, whose slot numbers the words that cards are stored as, any
// card's, rather than the standard cards).
//
// Two numbers name a rank and a suit, and two numberings of the standard cards are made of them,
// each for the loops that use it:
//
//   | number     | formula                          | values                  | used by           |
//   |------------|----------------------------------|-------------------------|-------------------|
//   | rank index | Score() − 2                      | 0 (deuce) .. 12 (ace)   | every card table  |
//   | suit index | ♠ 0, ♥ 1, ♦ 2, ♣ 3               | 0 .. 3                  | every card table  |
//   | set bit    | 16 × suit index + rank index     | 0 .. 60, 13 per 16      | CardSet, scoring  |
//   | card index | 4 × rank index + 3 − suit index  | 0 (2♣) .. 51 (A♠)       | HoleCards, ranges |
//
// The set bit gives each suit's ranks a 16-bit group of their own, so that a suit's rank mask is
// one shift away (CardSet); the card index orders the cards by rank first and numbers them
// densely, so that the 1,326 two-card combos have dense indices too (HoleCards) and 52-entry
// tables are indexed directly (the readers, the equity engines). Each function below refuses what
// names no standard card with a value that names none: -1 for an index or a bit,
// kStandardCardCount for a card index, Rank{}, Suit{} or Card{} for a rank, suit or card.

/// The number of standard cards, and the numbers of ranks and suits they are made of.
inline constexpr std::size_t kStandardCardCount = 52;
inline constexpr int kRankCount = 13;
inline constexpr int kSuitCount = 4;
/// The set bits of each suit: 16, of which the low kRankCount name cards.
inline constexpr int kSetBitsPerSuit = 16;

/// The rank index, 0 (deuce) to 12 (ace); -1 for a rank outside the thirteen.
[[nodiscard]] constexpr int RankIndex(Rank rank) noexcept {
  const std::int64_t score = rank.Score();  // 2 to 14, or 0 outside the thirteen
  return score == 0 ? -1 : static_cast<int>(score - DEUCE.Score());
}

/// The rank of a rank index; Rank{} outside 0 to 12.
[[nodiscard]] constexpr Rank RankOfIndex(int index) noexcept {
  constexpr Rank kRanks[kRankCount] = {DEUCE, THREE, FOUR, FIVE,  SIX,  SEVEN, EIGHT,
                                       NINE,  TEN,   JACK, QUEEN, KING, ACE};
  return index < 0 || index >= kRankCount ? Rank{} : kRanks[index];
}

/// The suit index: ♠ 0, ♥ 1, ♦ 2, ♣ 3; -1 for a suit outside the four.
[[nodiscard]] constexpr int SuitIndex(Suit suit) noexcept {
  if (suit == SPADE) return 0;
  if (suit == HEART) return 1;
  if (suit == DIAMOND) return 2;
  if (suit == CLUB) return 3;
  return -1;
}

/// The suit of a suit index; Suit{} outside 0 to 3.
[[nodiscard]] constexpr Suit SuitOfIndex(int index) noexcept {
  constexpr Suit kSuits[kSuitCount] = {SPADE, HEART, DIAMOND, CLUB};
  return index < 0 || index >= kSuitCount ? Suit{} : kSuits[index];
}

/// A playing card: a rank and a suit. Two cards are equal when both are equal.
struct Card {
  /// The rank (named like its type, so its type is written qualified inside the class).
  cardwright::Rank Rank;
  /// The suit.
  cardwright::Suit Suit;

  /// The score of the card's rank: 2 to 14, or 0 outside the thirteen ranks.
  [[nodiscard]] constexpr std::int64_t Score() const noexcept { return Rank.Score(); }

  /// True for the 52 standard cards (a rank among the thirteen and a suit among the four): the
  /// rule that every part of the library which accepts or refuses a card follows.
  [[nodiscard]] constexpr bool IsStandard() const noexcept {
    return RankIndex(Rank) >= 0 && SuitIndex(Suit) >= 0;
  }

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

/// The set bit of a card, 16 × suit index + rank index (CardSet's bit); -1 for a card that is
/// not standard.
[[nodiscard]] constexpr int SetBitOf(Card card) noexcept {
  if (!card.IsStandard()) return -1;
  return kSetBitsPerSuit * SuitIndex(card.Suit) + RankIndex(card.Rank);
}

/// The standard card of a set bit; Card{} for a bit that names none (13 to 15 of each 16, and
/// any outside 0 to 63).
[[nodiscard]] constexpr Card CardOfSetBit(int bit) noexcept {
  if (bit < 0 || bit >= kSetBitsPerSuit * kSuitCount || bit % kSetBitsPerSuit >= kRankCount) {
    return Card{};
  }
  return Card{RankOfIndex(bit % kSetBitsPerSuit), SuitOfIndex(bit / kSetBitsPerSuit)};
}

/// The card index of a card, 4 × rank index + 3 − suit index (HoleCards::CardIndex); the suits
/// within a rank thus go ♣ ♦ ♥ ♠. kStandardCardCount for a card that is not standard.
[[nodiscard]] constexpr std::size_t CardIndexOf(Card card) noexcept {
  if (!card.IsStandard()) return kStandardCardCount;
  return static_cast<std::size_t>(kSuitCount * RankIndex(card.Rank) + kSuitCount - 1 -
                                  SuitIndex(card.Suit));
}

/// The standard card of a card index; Card{} from kStandardCardCount on.
[[nodiscard]] constexpr Card CardOfCardIndex(std::size_t index) noexcept {
  if (index >= kStandardCardCount) return Card{};
  const int i = static_cast<int>(index);
  return Card{RankOfIndex(i / kSuitCount), SuitOfIndex(kSuitCount - 1 - i % kSuitCount)};
}

/// The set bit of the card of a card index; -1 from kStandardCardCount on.
[[nodiscard]] constexpr int SetBitOfCardIndex(std::size_t index) noexcept {
  if (index >= kStandardCardCount) return -1;
  const int i = static_cast<int>(index);
  return kSetBitsPerSuit * (kSuitCount - 1 - i % kSuitCount) + i / kSuitCount;
}

/// The card index of the card of a set bit; kStandardCardCount for a bit that names none.
[[nodiscard]] constexpr std::size_t CardIndexOfSetBit(int bit) noexcept {
  if (bit < 0 || bit >= kSetBitsPerSuit * kSuitCount || bit % kSetBitsPerSuit >= kRankCount) {
    return kStandardCardCount;
  }
  return static_cast<std::size_t>(kSuitCount * (bit % kSetBitsPerSuit) + kSuitCount - 1 -
                                  bit / kSetBitsPerSuit);
}

/// The order of Cards::FormatForTerminalSorted; any other value acts as AceHighAscending.
enum class SortOrder : std::int64_t {
  AceHighAscending = 0,   ///< lowest rank score first
  AceHighDescending = 1,  ///< highest rank score first
};

namespace detail {

/// A tag for SmallList's constructor whose values the caller writes before reading any.
struct ForOverwrite {
  explicit ForOverwrite() = default;
};

/// The storage of Cards: a fixed-length list of trivially copyable values, held inside the
/// object when there are at most `N` of them and in one heap block of exactly their number
/// otherwise. The length alone decides where the values are, so that code which has checked the
/// length (as five-card scoring does) reads them with no further test. A moved-from list is
/// empty.
template <typename T, std::size_t N>
class SmallList {
  static_assert(std::is_trivially_copyable_v<T> && N > 0);

 public:
  /// The empty list.
  SmallList() noexcept = default;
  /// Room for `n` values, which the caller writes before any is read.
  SmallList(std::size_t n, ForOverwrite /*unused*/) : SmallList() { adoptRoomFor(n); }
  /// A copy of the `n` values at `values`.
  SmallList(const T* values, std::size_t n) : SmallList(n, ForOverwrite{}) {
    if (n != 0) std::memcpy(data(), values, n * sizeof(T));
  }
  /// The values of a range, in its order.
  template <std::input_iterator It, std::sentinel_for<It> End>
  SmallList(It first, End last) : SmallList() {
    // Delegating first makes the destructor free the block if reading the range throws.
    if constexpr (std::forward_iterator<It>) {
      adoptRoomFor(static_cast<std::size_t>(std::ranges::distance(first, last)));
      std::ranges::copy(std::move(first), std::move(last), data());
    } else {
      // A single pass cannot be measured first: fill the buffer, then spill the rest.
      for (; first != last && body_.size < N; ++first) body_.storage.inline_[body_.size++] = *first;
      if (first == last) return;
      std::vector<T> all(body_.storage.inline_, body_.storage.inline_ + N);
      for (; first != last; ++first) all.push_back(*first);
      *this = SmallList(all.data(), all.size());
    }
  }

  /// A copy; a long list gets a heap block of its own.
  SmallList(const SmallList& other) : body_(other.body_) {
    // The whole body was copied: for a short list, a copy of fixed size beats a measured one.
    if (onHeap()) {
      body_.storage.heap_ = std::allocator<T>{}.allocate(body_.size);
      std::memcpy(body_.storage.heap_, other.body_.storage.heap_, body_.size * sizeof(T));
    }
  }
  /// Takes over the other list's values, or its heap block, and leaves it empty.
  SmallList(SmallList&& other) noexcept : body_(other.body_) { other.body_.size = 0; }
  /// A copy; the heap block is kept when the lengths match.
  SmallList& operator=(const SmallList& other) {
    if (this == &other) return *this;
    if (!other.onHeap()) {
      release();
      body_ = other.body_;
    } else if (body_.size == other.body_.size) {
      std::memcpy(body_.storage.heap_, other.body_.storage.heap_, body_.size * sizeof(T));
    } else {
      SmallList copy{other};
      *this = std::move(copy);
    }
    return *this;
  }
  /// Takes over the other list's values, or its heap block, and leaves it empty.
  SmallList& operator=(SmallList&& other) noexcept {
    if (this == &other) return *this;
    release();
    body_ = other.body_;
    other.body_.size = 0;
    return *this;
  }
  /// Frees the heap block, if any.
  ~SmallList() { release(); }

  /// The first of size() contiguous values.
  [[nodiscard]] const T* data() const noexcept {
    return onHeap() ? body_.storage.heap_ : body_.storage.inline_;
  }
  /// The same, writable, for the owner that fills a list made ForOverwrite.
  [[nodiscard]] T* data() noexcept {
    return onHeap() ? body_.storage.heap_ : body_.storage.inline_;
  }
  /// The number of values.
  [[nodiscard]] std::size_t size() const noexcept { return body_.size; }
  /// The value at position `i`, which must be below size().
  [[nodiscard]] const T& operator[](std::size_t i) const noexcept { return data()[i]; }

  /// Lists are equal when they hold equal values in the same order.
  friend bool operator==(const SmallList& a, const SmallList& b) noexcept {
    return std::equal(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
  }

 private:
  [[nodiscard]] bool onHeap() const noexcept { return body_.size > N; }

  // The list must be empty.
  void adoptRoomFor(std::size_t n) {
    if (n > N) body_.storage.heap_ = std::allocator<T>{}.allocate(n);
    body_.size = n;
  }

  void release() noexcept {
    if (onHeap()) std::allocator<T>{}.deallocate(body_.storage.heap_, body_.size);
    body_.size = 0;
  }

  // Trivially copyable, so that assigning it copies the inline values or the pointer alike. The
  // buffer starts zeroed, so that such a copy never reads bytes nobody wrote.
  union Storage {
    Storage() noexcept : inline_{} {}
    T inline_[N];
    T* heap_;
  };

  // The length and the buffer together, trivially copyable, so that copying a short list is one
  // move of fixed size, its length included, with no test of the length first.
  struct Body {
    std::size_t size = 0;
    Storage storage;
  };
  static_assert(std::is_trivially_copyable_v<Body>);

  Body body_;
};

}  // namespace detail

/// An ordered list of cards, owned by its holder; operations return new lists.
class Cards {
 public:
  /// The container types, so that the list reads like a standard container.
  using value_type = Card;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using const_reference = const Card&;
  using reference = const_reference;
  using const_iterator = const Card*;
  using iterator = const_iterator;

  /// The most cards held inside the list (a hold'em hand and board); more go to the heap.
  static constexpr std::size_t InlineCapacity = 7;

  /// The empty list.
  Cards() = default;
  /// The cards given, in their order: Cards{{ACE, SPADE}, {TEN, HEART}}.
  Cards(std::initializer_list<Card> cards) : cards_(cards.begin(), cards.size()) {}
  /// The vector's cards, in their order.
  explicit Cards(std::vector<Card> cards) : cards_(cards.data(), cards.size()) {}
  /// The cards of a range, in its order.
  template <std::input_iterator It, std::sentinel_for<It> End>
  Cards(It first, End last) : cards_(std::move(first), std::move(last)) {}

  /// Read-only iteration, first card first.
  [[nodiscard]] const_iterator begin() const noexcept { return cards_.data(); }
  /// The end of the iteration.
  [[nodiscard]] const_iterator end() const noexcept { return cards_.data() + cards_.size(); }
  /// The number of cards.
  [[nodiscard]] std::size_t size() const noexcept { return cards_.size(); }
  /// True for the list of no cards.
  [[nodiscard]] bool empty() const noexcept { return cards_.size() == 0; }
  /// The card at position `i`, which must be below size().
  [[nodiscard]] const Card& operator[](std::size_t i) const noexcept { return cards_[i]; }
  /// The cards as a contiguous array of size() cards.
  [[nodiscard]] const Card* data() const noexcept { return cards_.data(); }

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
  // Room for `n` cards, which the caller writes in place.
  Cards(std::size_t n, detail::ForOverwrite tag) : cards_(n, tag) {}

  detail::SmallList<Card, InlineCapacity> cards_;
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
