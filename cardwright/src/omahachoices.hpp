// The choices of an Omaha hand, two of the hole cards and three of the board, listed in the order
// of the tie rule, so that a scan that keeps the first of the best choices keeps the tie rule's.
//
// Tie rule: among equally strong choices, the one whose increasing list of left-out hole
// positions is lexicographically smallest wins; among those, the same on the board. Two lists of
// one length compare so exactly when the lowest position in one and not the other is left out
// by the smaller. Each list below is sorted by its left-out positions, and a scan that takes the
// pairs in the outer loop and the triples in the inner one meets the choices in the order of the
// rule: the first strictly best choice it meets is the rule's.
//
//   four hole cards:  kept {2,3} {1,3} {1,2} {0,3} {0,2} {0,1}  (left out {0,1} {0,2} … {2,3})
//   five board cards: kept {2,3,4} {1,3,4} {1,2,4} {1,2,3} {0,3,4} … {0,1,2}
#pragma once

#include <cardwright/cardset.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "binomial.hpp"

namespace cardwright::internal {

/// The hole cards an Omaha hand may be dealt from, and the board cards it may use.
inline constexpr std::size_t kMaxHoleCards = 6;
inline constexpr std::size_t kMinBoardCards = 3;
inline constexpr std::size_t kMaxBoardCards = 5;

/// True for the sets that the score-only Omaha calls score: 4 to kMaxHoleCards hole cards and
/// kMinBoardCards to kMaxBoardCards board cards that share none.
[[nodiscard]] constexpr bool isOmahaHand(CardSet hole, CardSet board) noexcept {
  // Each range as one unsigned comparison: a size below its least wraps around to a huge one.
  return hole.size() - 4 <= kMaxHoleCards - 4 &&
         board.size() - kMinBoardCards <= kMaxBoardCards - kMinBoardCards && (hole & board).empty();
}

/// The ways to keep `Kept` of up to `MaxCards` positions, in the order of the tie rule.
template <std::size_t Kept, std::size_t MaxCards>
struct Choices {
  std::size_t size = 0;
  std::array<std::array<std::uint8_t, Kept>, binomial(MaxCards, Kept)> kept{};
};

/// The ways to keep `Kept` of `cards` positions, sorted by their left-out positions.
template <std::size_t Kept, std::size_t MaxCards>
[[nodiscard]] constexpr Choices<Kept, MaxCards> choicesInTieOrder(std::size_t cards) {
  std::array<unsigned, binomial(MaxCards, Kept)> masks{};
  std::size_t n = 0;
  for (unsigned mask = 0; mask < (1u << cards); ++mask) {
    if (static_cast<std::size_t>(std::popcount(mask)) == Kept) masks[n++] = mask;
  }
  // Of two kept masks, the one that leaves out the lowest position where they differ first.
  const auto leavesOutEarlier = [](unsigned a, unsigned b) {
    const unsigned differ = a ^ b;
    return (a & differ & (0u - differ)) == 0;
  };
  for (std::size_t i = 1; i < n; ++i) {  // insertion sort: a few dozen masks at compile time
    for (std::size_t j = i; j > 0 && leavesOutEarlier(masks[j], masks[j - 1]); --j) {
      const unsigned swapped = masks[j];
      masks[j] = masks[j - 1];
      masks[j - 1] = swapped;
    }
  }
  Choices<Kept, MaxCards> choices;
  choices.size = n;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t k = 0;
    for (unsigned position = 0; position < cards; ++position) {
      if ((masks[i] >> position) & 1u) choices.kept[i][k++] = static_cast<std::uint8_t>(position);
    }
  }
  return choices;
}

/// The pairs of hole positions by the number of hole cards (index 2 to kMaxHoleCards).
inline constexpr auto kHolePairs = [] {
  std::array<Choices<2, kMaxHoleCards>, kMaxHoleCards + 1> table{};
  for (std::size_t cards = 2; cards <= kMaxHoleCards; ++cards) {
    table[cards] = choicesInTieOrder<2, kMaxHoleCards>(cards);
  }
  return table;
}();

/// The triples of board positions by the number of board cards (index 3 to kMaxBoardCards).
inline constexpr auto kBoardTriples = [] {
  std::array<Choices<3, kMaxBoardCards>, kMaxBoardCards + 1> table{};
  for (std::size_t cards = kMinBoardCards; cards <= kMaxBoardCards; ++cards) {
    table[cards] = choicesInTieOrder<3, kMaxBoardCards>(cards);
  }
  return table;
}();

static_assert(kHolePairs[4].size == 6 && kHolePairs[6].size == 15);
static_assert(kBoardTriples[5].size == 10 && kBoardTriples[3].size == 1);
static_assert(kHolePairs[4].kept[0] == std::array<std::uint8_t, 2>{2, 3} &&
              kHolePairs[4].kept[5] == std::array<std::uint8_t, 2>{0, 1});
static_assert(kBoardTriples[5].kept[3] == std::array<std::uint8_t, 3>{1, 2, 3} &&
              kBoardTriples[5].kept[4] == std::array<std::uint8_t, 3>{0, 3, 4});

}  // namespace cardwright::internal
