// Ranges of two-card hands (the HoleCards of holecards.hpp), read from the notation that equity
// tools share.
//
//   auto range = cardwright::ParseRange("QQ+, AKs, A5s-A2s");  // 18 + 4 + 16 combos
//   range->contains(*cardwright::HoleCards::Of({ACE, SPADE}, {KING, SPADE}));  // true
//   range->WithoutCards(*cardwright::ParseCards("Qh 5s 2d")).size();  // 15 + 4 + 14
//
// A HandRange is a set over the 1,326 two-card combos of the standard deck, kept as 1,326 bits
// (168 bytes), so copying it and asking it for a combo are cheap. Its combos come out in the
// canonical index order of HoleCards::Index(). docs/ranges.md has the grammar of ParseRange.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/holecards.hpp>
#include <cardwright/parse.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <iosfwd>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cardwright {

namespace internal {
struct HandRangeAccess;
}  // namespace internal

/// A set of combos; operations return new ranges and never change the one they are called on.
class HandRange {
 public:
  class const_iterator;
  /// The container types, so that the range reads like a standard container.
  using value_type = HoleCards;
  using size_type = std::size_t;
  using iterator = const_iterator;

  /// The empty range.
  constexpr HandRange() noexcept = default;

  /// All 1,326 combos, as "random" reads.
  [[nodiscard]] static constexpr HandRange All() noexcept {
    HandRange all;
    for (std::size_t w = 0; w + 1 < kWords; ++w) all.bits_[w] = ~std::uint64_t{0};
    all.bits_[kWords - 1] = (std::uint64_t{1} << (HoleCards::kCount % 64)) - 1;
    return all;
  }

  /// The number of combos.
  [[nodiscard]] constexpr std::size_t size() const noexcept {
    std::size_t count = 0;
    for (const std::uint64_t word : bits_) count += static_cast<std::size_t>(std::popcount(word));
    return count;
  }

  /// True for the range of no combos.
  [[nodiscard]] constexpr bool empty() const noexcept { return *this == HandRange{}; }

  /// True when the range holds the combo of these two cards, in either field order.
  [[nodiscard]] constexpr bool contains(const HoleCards& combo) const noexcept {
    const std::size_t index = combo.Index();
    return index < HoleCards::kCount && ((bits_[index / 64] >> (index % 64)) & 1U) != 0;
  }

  /// Iteration over the combos in ascending canonical index, without allocating.
  [[nodiscard]] constexpr const_iterator begin() const noexcept;
  /// The end of the iteration.
  [[nodiscard]] constexpr const_iterator end() const noexcept;

  /// The combos as a contiguous array in ascending canonical index: build it once, outside a
  /// hot loop.
  [[nodiscard]] std::vector<HoleCards> Combos() const;

  /// A new range without the combos that hold any of `cards` (a board, dead cards); cards
  /// outside the 52 standard ones hold no combo and change nothing.
  [[nodiscard]] HandRange WithoutCards(const Cards& cards) const noexcept;

  /// A canonical text that ParseRange reads back to this range: "random" for all combos, else
  /// classes where all of their combos are held, with runs shortened ("QQ+", "TT-77", "AK",
  /// "A2s+", "K9s-K6s"; pairs first, then by top rank, all-combo classes before suited before
  /// offsuit), then the remaining combos ("AsKd") by descending index, joined by ",". The empty
  /// range writes "", which ParseRange refuses as empty input.
  [[nodiscard]] std::string String() const;

  /// Ranges are equal when they hold the same combos.
  friend constexpr bool operator==(const HandRange&, const HandRange&) noexcept = default;

 private:
  friend struct internal::HandRangeAccess;
  static constexpr std::size_t kWords = (HoleCards::kCount + 63) / 64;

  // The first combo index from `index` on that the range holds, or kCount.
  [[nodiscard]] constexpr std::size_t nextFrom(std::size_t index) const noexcept {
    if (index >= HoleCards::kCount) return HoleCards::kCount;
    std::size_t w = index / 64;
    std::uint64_t word = bits_[w] & (~std::uint64_t{0} << (index % 64));
    while (word == 0) {
      if (++w == kWords) return HoleCards::kCount;
      word = bits_[w];
    }
    return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
  }

  // Bit i % 64 of word i / 64 stands for the combo of index i; bits from kCount on stay clear.
  std::array<std::uint64_t, kWords> bits_{};
};

/// A forward iterator over a range's combos in ascending index; it yields combos by value.
class HandRange::const_iterator {
 public:
  /// The iterator types; `reference` is a value, so that no combo table need exist.
  using iterator_concept = std::forward_iterator_tag;
  using iterator_category = std::input_iterator_tag;
  using value_type = HoleCards;
  using difference_type = std::ptrdiff_t;
  using reference = HoleCards;
  using pointer = void;

  /// A past-the-end iterator of no range.
  constexpr const_iterator() noexcept = default;

  /// The combo here; the iterator must not be at the end.
  [[nodiscard]] constexpr HoleCards operator*() const noexcept { return HoleCards::combo(index_); }
  /// Moves to the next combo of the range.
  constexpr const_iterator& operator++() noexcept {
    index_ = range_->nextFrom(index_ + 1);
    return *this;
  }
  /// Moves on and returns the iterator as it was.
  constexpr const_iterator operator++(int) noexcept {
    const_iterator before = *this;
    ++*this;
    return before;
  }
  /// Iterators are equal at the same combo index.
  friend constexpr bool operator==(const const_iterator& a, const const_iterator& b) noexcept {
    return a.index_ == b.index_;
  }

 private:
  friend class HandRange;
  constexpr const_iterator(const HandRange* range, std::size_t index) noexcept
      : range_(range), index_(index) {}

  const HandRange* range_ = nullptr;
  std::size_t index_ = HoleCards::kCount;
};

constexpr HandRange::const_iterator HandRange::begin() const noexcept {
  return const_iterator{this, nextFrom(0)};
}

constexpr HandRange::const_iterator HandRange::end() const noexcept {
  return const_iterator{this, HoleCards::kCount};
}

/// Writes HandRange::String() in brackets: "[QQ+,AKs]".
std::ostream& operator<<(std::ostream& out, const HandRange& range);

/// The range of a comma-separated list of entries, with blanks around them; a combo held by
/// several entries counts once. Entries: "random", "any" or "XX" (either case) for every combo;
/// a pair "QQ", "QQ+" (up to aces), "22-66"; two ranks with "s" (suited), "o" (offsuit) or
/// neither (both): "AKs", "AK", "A2s+" (the kicker rising to just below the top rank),
/// "K9s-K6s"; two cards "AcQc". Errors name the offset of the fault, as for ParseCards, and add
/// UnknownToken, IncompleteEntry, SpanTopRanksDiffer and SpanKindsDiffer; no entry is
/// EmptyInput.
[[nodiscard]] std::expected<HandRange, ParseError> ParseRange(std::string_view text);

}  // namespace cardwright
