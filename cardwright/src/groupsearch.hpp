// The best five of any number of different cards, standard or not, found from the cards grouped
// by rank value and by suit value in O(n log n) time rather than by scoring every subset.
//
//   const Cards cards{...};  // at least five different cards
//   const auto kept = internal::bestFiveByGroups({cards.data(), cards.size()});
//   // kept: the positions of the best five, increasing
#pragma once

#include <cardwright/card.hpp>

#include <array>
#include <cstddef>
#include <span>

namespace cardwright::internal {

/// The positions, increasing, of the five of at least five different cards whose score is the
/// highest; among equal scores, of the five whose increasing list of left-out positions is
/// lexicographically smallest. Fewer than five cards is a fault; with a card held twice the
/// answer is five different positions of no promised merit.
[[nodiscard]] std::array<std::size_t, 5> bestFiveByGroups(std::span<const Card> cards);

/// The same search with grouping keys wide enough for any number of positions: bestFiveByGroups
/// takes it from 2^32 cards on, and the tests take it for sets of any size.
[[nodiscard]] std::array<std::size_t, 5> bestFiveByWideGroups(std::span<const Card> cards);

}  // namespace cardwright::internal
