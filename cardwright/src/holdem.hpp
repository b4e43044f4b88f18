// The best Hold'em hands: for each player, the best five of the two hole cards and the board
// together, by the best-five search's fast path, so that each is the hand and the tie rule of
// Cards::IdentifyBestFiveCardPokerHand() on hole.Append(board). The board is read once for all
// players:
//
//   HoldemBoard table{board};
//   for (const Cards& hole : holes) use(table.best(hole));
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "bestfive.hpp"

namespace cardwright::internal {

/// A best five's score, category and cards, in their order in the hole cards followed by the
/// board.
struct HoldemHigh {
  HandScore score;
  PokerHandType type = PokerHandType::HighCard;
  std::array<Card, 5> cards;
};

/// A board of 3 to 5 different standard cards, read once for the hands of all players.
class HoldemBoard {
 public:
  /// The board's cards (other counts are a fault).
  explicit HoldemBoard(std::span<const Card> board) noexcept;

  /// The best hand of two hole cards on this board, all different standard cards (other counts,
  /// or cards that are not, are a fault). Not const: the hole cards join the board's for the
  /// search, and leave after it.
  [[nodiscard]] HoldemHigh best(const Cards& hole) noexcept;

 private:
  std::array<Card, 7> cards_;  // the hole cards of the search, then the board
  std::size_t size_;           // of cards_ in use
  CardMasks masks_;            // of cards_; the board's alone between searches
  std::uint64_t boardMarks_;
  std::array<std::uint64_t, 7> words_;  // the counts words of cards_
  std::uint64_t outside_ = 0;           // the board's bits outside the standard cards
};

/// The best hand of each player: best[i] for holes[i], as HoldemBoard::best() finds it (with its
/// faults), and a fault unless there is one place for each player.
void bestHoldemHighs(std::span<const Cards> holes, std::span<const Card> board,
                     std::span<HoldemHigh> best);

}  // namespace cardwright::internal
