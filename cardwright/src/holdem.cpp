// Implementation notes. The board's cards are read once for all players: their places in the
// seven cards the search reads, their marks and rank positions (CardMasks), and their counts
// words (cardtables.hpp). Each player's two cards complete the seven and their masks, the search
// keeps five of them, and the kept cards' counts words, added up, score through the fast path's
// perfect hash (evaluationOfCounts), so no card is read twice.
#include "holdem.hpp"

#include <bit>

#include "fault.hpp"
#include "fivecard.hpp"

namespace cardwright::internal {

HoldemBoard::HoldemBoard(std::span<const Card> board) noexcept : size_(2 + board.size()) {
  if (board.size() < 3 || board.size() > 5) [[unlikely]] {
    fault("a Hold'em hand needs 3 to 5 board cards");
  }
  // Card by card: a loop of at most five becomes a string move, whose start-up costs more.
  cards_ = {Card{}, Card{}, board[0], board[1], board[2]};
  if (board.size() > 3) cards_[5] = board[3];
  if (board.size() > 4) cards_[6] = board[4];
  masks_.clear();
  words_ = {};
  for (std::size_t i = 2; i < size_; ++i) {
    const unsigned slot = readCardSlot(cards_[i], outside_);
    masks_.add(slot, i);
    words_[i] = kCardTables.counts[slot];
  }
  boardMarks_ = masks_.marks;
}

HoldemKept HoldemBoard::keep(const Cards& hole) noexcept {
  if (hole.size() != 2) [[unlikely]] {
    fault("a Hold'em hand needs 2 hole cards");
  }
  cards_[0] = hole[0];
  cards_[1] = hole[1];
  std::uint64_t outside = outside_;
  const unsigned first = readCardSlot(cards_[0], outside);
  const unsigned second = readCardSlot(cards_[1], outside);
  // The hole cards take positions 0 and 1 of their ranks, which no board card holds.
  const unsigned firstRank = kSlotIndices.rank[first];
  const unsigned secondRank = kSlotIndices.rank[second];
  masks_.marks = boardMarks_ | kCardTables.mark[first] | kCardTables.mark[second];
  masks_.ofRank[firstRank] |= 1;
  masks_.ofRank[secondRank] |= 2;
  // Different standard cards set as many marks as there are cards.
  if (outside != 0 || static_cast<std::size_t>(std::popcount(masks_.marks)) != size_) [[unlikely]] {
    fault("a Hold'em hand needs different standard cards");
  }
  words_[0] = kCardTables.counts[first];
  words_[1] = kCardTables.counts[second];
  const std::span<const Card> all{cards_.data(), size_};
  const std::uint64_t kept = bestFiveOfMasks(all, masks_);
  masks_.ofRank[firstRank] &= ~std::uint64_t{3};
  masks_.ofRank[secondRank] &= ~std::uint64_t{3};

  std::uint64_t counts = kCountsStart;
  for (std::uint64_t rest = kept; rest != 0; rest &= rest - 1) {
    counts += words_[static_cast<std::size_t>(std::countr_zero(rest))];
  }
  const Evaluation evaluation = evaluationOfCounts(counts);
  return {evaluation.score, evaluation.type, kept};
}

HoldemHigh HoldemBoard::best(const Cards& hole) noexcept {
  const HoldemKept kept = keep(hole);
  HoldemHigh high{kept.score, kept.type, {}};
  std::size_t n = 0;
  for (std::uint64_t rest = kept.positions; rest != 0; rest &= rest - 1) {
    high.cards[n++] = cards_[static_cast<std::size_t>(std::countr_zero(rest))];
  }
  return high;
}

void bestHoldemHighs(std::span<const Cards> holes, std::span<const Card> board,
                     std::span<HoldemHigh> best) {
  HoldemBoard table{board};
  if (best.size() != holes.size()) [[unlikely]] {
    fault("the best Hold'em hands need one place for each player");
  }
  for (std::size_t player = 0; player < holes.size(); ++player) {
    best[player] = table.best(holes[player]);
  }
}

}  // namespace cardwright::internal
