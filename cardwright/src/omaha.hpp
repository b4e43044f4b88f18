// The best Omaha high hand: exactly two of the hole cards and exactly three of the board, scored
// through the tables of every pair of ranks beside every triple (omaha.cpp), which
// BestOmahaScore (omahascore.hpp) reads too.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <span>

namespace cardwright::internal {

/// The best choice's score and its five cards: the two hole cards, then the three board cards,
/// each in the order given.
struct OmahaHigh {
  HandScore score;
  std::array<Card, 5> cards;
};

/// The best high hand of 2 to 6 hole cards and 3 to 5 board cards, all different standard cards
/// (other counts are a fault; other cards give some hand). Ties go by the rule of
/// omahachoices.hpp.
[[nodiscard]] OmahaHigh bestOmahaHigh(std::span<const Card> hole, std::span<const Card> board);

}  // namespace cardwright::internal
