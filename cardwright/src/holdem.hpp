// The best Hold'em hands: for each player, the best five of the two hole cards and the board
// together, by the best-five search's fast path, so that each is the hand and the tie rule of
// Cards::IdentifyBestFiveCardPokerHand() on hole.Append(board). The board is read once for all
// players:
//
//   HoldemBoard table{board};
//   for (const Cards& hole : holes) use(table.best(hole));  // or keep(hole), and cards()
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

/// A best five's score, category and positions: bits of a mask of places in HoldemBoard::cards().
struct HoldemKept {
  HandScore score;
  PokerHandType type = PokerHandType::HighCard;
  std::uint64_t positions = 0;
};

/// A board of 3 to 5 different standard cards, read once for the hands of all players.
class HoldemBoard {
 public:
  /// The board's cards (other counts are a fault).
  explicit HoldemBoard(std::span<const Card> board) noexcept;

  /// The best five of two hole cards on this board, all different standard cards (other counts,
  /// or cards that are not, are a fault). Not const: the hole cards join the board's for the
  /// search (and stay in cards() until the next), and their masks leave after it.
  [[nodiscard]] HoldemKept keep(const Cards& hole) noexcept;

  /// The same hand with its five cards.
  [[nodiscard]] HoldemHigh best(const Cards& hole) noexcept;

  /// The hole cards of the last search, then the board.
  [[nodiscard]] std::span<const Card> cards() const noexcept { return {cards_.data(), size_}; }

 private:
  std::array<Card, 7> cards_;  // the hole cards of the search, then the board
  std::size_t size_;           // of cards_ in use
  CardMasks masks_;            // of cards_; the board's alone between searches
  std::uint64_t boardMarks_;
  std::array<std::uint64_t, 7> words_;  // the counts words of cards_
  std::uint64_t outside_ = 0;           // the board's bits outside the standard cards
};

/// The cards at the set bits of a mask of positions, in order, as a range that a list is built
/// from card by card: KeptCards{cards, positions} to std::default_sentinel. (A list copied whole
/// from five cards just written, with wider loads than the stores, would wait for the stores.)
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
  friend bool operator==(const KeptCards& kept, std::default_sentinel_t) noexcept {
    return kept.positions_ == 0;
  }
  friend difference_type operator-(std::default_sentinel_t, const KeptCards& kept) noexcept {
    return std::popcount(kept.positions_);
  }
  friend difference_type operator-(const KeptCards& kept, std::default_sentinel_t) noexcept {
    return -std::popcount(kept.positions_);
  }

 private:
  const Card* cards_ = nullptr;
  std::uint64_t positions_ = 0;
};

/// The best hand of each player: best[i] for holes[i], as HoldemBoard::best() finds it (with its
/// faults), and a fault unless there is one place for each player.
void bestHoldemHighs(std::span<const Cards> holes, std::span<const Card> board,
                     std::span<HoldemHigh> best);

}  // namespace cardwright::internal
