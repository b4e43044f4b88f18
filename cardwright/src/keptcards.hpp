// The kept cards of a list, named from a mask of their positions: the best-five search and the
// Hold'em showdown build their five cards so.
#pragma once

#include <cardwright/card.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace cardwright::internal {

/// The cards at the set bits of a mask of positions, in order, as an iterator that a list is
/// built from card by card: std::counted_iterator{KeptCards{cards, positions}, 5} to
/// std::default_sentinel, a count known where the list is built, so that the copy unrolls. (A
/// list copied whole from five cards just written, with wider loads than the stores, would wait
/// for the stores.)
class KeptCards {
 public:
  using value_type = Card;
  using difference_type = std::ptrdiff_t;
  using iterator_concept = std::forward_iterator_tag;

  /// The end of no cards.
  KeptCards() = default;
  /// The cards of `cards` at the set bits of `positions`, the first at bit 0.
  KeptCards(const Card* cards, std::uint64_t positions) noexcept
      : cards_(cards), positions_(positions) {}

  const Card& operator*() const noexcept { return cards_[std::countr_zero(positions_)]; }
  KeptCards& operator++() noexcept {
    positions_ &= positions_ - 1;
    return *this;
  }
  KeptCards operator++(int) noexcept {
    const KeptCards before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const KeptCards&, const KeptCards&) = default;

 private:
  const Card* cards_ = nullptr;
  std::uint64_t positions_ = 0;
};
static_assert(std::forward_iterator<std::counted_iterator<KeptCards>>);

}  // namespace cardwright::internal
