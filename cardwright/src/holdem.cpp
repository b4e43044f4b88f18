// Implementation notes. The board's cards are read once for all players: their places in the
// seven cards the search reads, and their counts words (cardtables.hpp). Each player's two cards
// complete the seven, the search keeps five of them, and the kept cards' counts words, added up,
// score through the fast path's perfect hash (scoreOfCounts), so no card is read twice.
#include "holdem.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "bestfive.hpp"
#include "fault.hpp"
#include "fivecard.hpp"

namespace cardwright::internal {

void bestHoldemHighs(std::span<const Cards> holes, std::span<const Card> board,
                     std::span<HoldemHigh> best) {
  if (board.size() < 3 || board.size() > 5) [[unlikely]] {
    fault("a Hold'em hand needs 3 to 5 board cards");
  }
  if (best.size() != holes.size()) [[unlikely]] {
    fault("the best Hold'em hands need one place for each player");
  }
  // Card by card: a loop of at most five becomes a string move, whose start-up costs more.
  std::array<Card, 7> cards{Card{}, Card{}, board[0], board[1], board[2]};
  if (board.size() > 3) cards[5] = board[3];
  if (board.size() > 4) cards[6] = board[4];
  const std::span<const Card> all{cards.data(), 2 + board.size()};
  std::uint64_t outside = 0;  // the search checks the cards
  std::array<std::uint64_t, 7> words{};
  for (std::size_t i = 2; i < all.size(); ++i) {
    words[i] = kCardTables.counts[readCardSlot(all[i], outside)];
  }
  for (std::size_t player = 0; player < holes.size(); ++player) {
    const Cards& hole = holes[player];
    if (hole.size() != 2) [[unlikely]] {
      fault("a Hold'em hand needs 2 hole cards");
    }
    cards[0] = hole[0];
    cards[1] = hole[1];
    const MaskedBestFive five = bestFiveOfStandardCards(all);
    if (five.verdict != CardsVerdict::AllStandard) [[unlikely]] {
      fault("a Hold'em hand needs different standard cards");
    }
    words[0] = kCardTables.counts[readCardSlot(cards[0], outside)];
    words[1] = kCardTables.counts[readCardSlot(cards[1], outside)];
    std::uint64_t counts = kCountsStart;
    std::size_t n = 0;
    for (std::uint64_t kept = five.kept; kept != 0; kept &= kept - 1) {
      const auto position = static_cast<std::size_t>(std::countr_zero(kept));
      best[player].cards[n++] = all[position];
      counts += words[position];
    }
    best[player].score = scoreOfCounts(counts);
  }
}

}  // namespace cardwright::internal
