// The scores of an Omaha hand, for loops over many hands: the high score of the best five made of
// exactly two hole cards and exactly three board cards, and the best eight-or-better low. No
// names, no allocation; the same scores the showdown gives the hand.
//
//   const CardSet hole = ...;   // 4 to 6 hole cards
//   const CardSet board = ...;  // 3 to 5 board cards
//   const HandScore high = BestOmahaScore(hole, board);    // greater wins
//   const LowScore low = BestOmahaLowScore(hole, board);   // LowScore{} for no low
//
// The high score reads 164 KiB of constant tables, generated while the library builds: the first
// call builds and allocates nothing. Both are calls into the library, which cost little beside
// the up to 150 choices of two and three that the high score weighs.
//
// A hole of other than 4 to 6 cards, a board of other than 3 to 5, or a hole and board that share
// a card are no Omaha hand: they score HandScore{} (below every hand's) and LowScore{} (below
// every low), never a fault.
#pragma once

#include <cardwright/cardset.hpp>
#include <cardwright/scoring.hpp>
#include <cardwright/showdown.hpp>

namespace cardwright {

/// The score of the best five of exactly two of the hole cards and exactly three of the board.
[[nodiscard]] HandScore BestOmahaScore(CardSet hole, CardSet board) noexcept;

/// The score of the best eight-or-better low of exactly two of the hole cards and exactly three
/// of the board: LowScore{} when none qualifies.
[[nodiscard]] LowScore BestOmahaLowScore(CardSet hole, CardSet board) noexcept;

}  // namespace cardwright
