// The best Hold'em hands: for each player, the best five of the two hole cards and the board
// together, by the best-five search's fast path, so that each is the hand and the tie rule of
// Cards::IdentifyBestFiveCardPokerHand() on hole.Append(board).
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <span>

namespace cardwright::internal {

/// A best five's score and cards, in their order in the hole cards followed by the board.
struct HoldemHigh {
  HandScore score;
  std::array<Card, 5> cards;
};

/// The best hand of each player: best[i] for holes[i], each two cards, on a board of 3 to 5, all
/// different standard cards (other counts, or cards that are not, are a fault).
void bestHoldemHighs(std::span<const Cards> holes, std::span<const Card> board,
                     std::span<HoldemHigh> best);

}  // namespace cardwright::internal
