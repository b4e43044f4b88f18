// Implementation notes. The showdown's Omaha hand scores through the core of omahacore.hpp (whose
// notes describe the tables and how a choice is one load), which the equity engines' hand runs
// too.
//
// The showdown needs the best choice's cards as well: the first choice of the best strength in
// the tie order, which a second pass over the same (cached) loads finds, stopping there. A flush
// keeps its place beside its strength, in one word whose maximum is the best flush's first
// choice:
//
//   | bits   | field                                                                |
//   |--------|----------------------------------------------------------------------|
//   | 8..23  | the choice's strength                                                |
//   | 0..7   | 255 − (pair index × 16 + triple index): the place in the tie order,  |
//   |        | inverted, so that of equal strengths the first choice is the greatest|
//
// The pairs and triples are listed in the tie rule's order (omahachoices.hpp), pair-major.
#include "omaha.hpp"

#include <cardwright/omahascore.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "cardtables.hpp"
#include "fault.hpp"
#include "omahachoices.hpp"
#include "omahacore.hpp"
#include "omahatables.hpp"

namespace cardwright::internal {
namespace {

// The indices of the cards of a set, in the set's order.
CardIndices indicesOfSet(CardSet cards) noexcept {
  CardIndices indices;
  std::size_t i = 0;
  for (std::uint64_t bits = cards.Bits(); bits != 0 && i < kMaxHoleCards; bits &= bits - 1, ++i) {
    const auto bit = static_cast<unsigned>(std::countr_zero(bits));
    indices.rank[i] = static_cast<std::uint8_t>(bit % CardSet::kBitsPerSuit);
    indices.suit[i] = static_cast<std::uint8_t>(bit / CardSet::kBitsPerSuit);
  }
  return indices;
}

// The indices of a list of standard cards, in the list's order.
CardIndices indicesOfCards(std::span<const Card> cards) noexcept {
  CardIndices indices;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    std::uint64_t outside = 0;  // the cards are standard: a precondition
    const unsigned slot = readCardSlot(cards[i], outside);
    indices.rank[i] = kSlotIndices.rank[slot];
    indices.suit[i] = kSlotIndices.suit[slot];
  }
  return indices;
}

// The best choice of two hole cards and three board cards, as choiceWordOf (omahacore.hpp).
template <std::size_t HoleCards, std::size_t BoardCards, bool WithPlace>
std::uint32_t bestWord(const CardIndices& hole, const CardIndices& board) noexcept {
  const OmahaTables& tables = omahaTables();
  constexpr auto& pairs = kHolePairs[HoleCards];
  constexpr auto& triples = kBoardTriples[BoardCards];
  // Each pair's row of the table as a pointer and each triple's index as a full word, so that a
  // choice is one load from the two, with no addition or widening of its own.
  std::array<const std::uint16_t*, pairs.size> rows{};
  for (std::size_t p = 0; p < pairs.size; ++p) {
    rows[p] = pairRowOf(tables, hole.rank[pairs.kept[p][0]], hole.rank[pairs.kept[p][1]]);
  }
  std::array<std::size_t, triples.size> columns{};
  for (std::size_t t = 0; t < triples.size; ++t) {
    const auto& kept = triples.kept[t];
    columns[t] =
        tripleColumnOf(tables, board.rank[kept[0]], board.rank[kept[1]], board.rank[kept[2]]);
  }
  return bestChoiceWord<HoleCards, BoardCards, WithPlace>(tables, rows.data(), columns.data(), hole,
                                                          board, suitCounts<HoleCards>(hole),
                                                          suitCounts<BoardCards>(board));
}

template <bool WithPlace>
using BestWord = std::uint32_t (*)(const CardIndices&, const CardIndices&) noexcept;

template <std::size_t HoleCards, bool WithPlace>
constexpr std::array<BestWord<WithPlace>, kMaxBoardCards + 1> kBestWordOfBoards = {
    nullptr,
    nullptr,
    nullptr,
    bestWord<HoleCards, 3, WithPlace>,
    bestWord<HoleCards, 4, WithPlace>,
    bestWord<HoleCards, 5, WithPlace>};

// bestWord by the number of hole cards, then of board cards.
template <bool WithPlace>
constexpr std::array<std::array<BestWord<WithPlace>, kMaxBoardCards + 1>, kMaxHoleCards + 1>
    kBestWord = {{{},
                  {},
                  kBestWordOfBoards<2, WithPlace>,
                  kBestWordOfBoards<3, WithPlace>,
                  kBestWordOfBoards<4, WithPlace>,
                  kBestWordOfBoards<5, WithPlace>,
                  kBestWordOfBoards<6, WithPlace>}};

}  // namespace

OmahaHigh bestOmahaHigh(std::span<const Card> hole, std::span<const Card> board) {
  if (hole.size() < 2 || hole.size() > kMaxHoleCards || board.size() < kMinBoardCards ||
      board.size() > kMaxBoardCards) [[unlikely]] {
    fault("an Omaha hand needs 2 to 6 hole cards and 3 to 5 board cards");
  }
  const std::uint32_t best =
      kBestWord<true>[hole.size()][board.size()](indicesOfCards(hole), indicesOfCards(board));
  const std::uint32_t place = kLastChoicePlace - (best & kLastChoicePlace);
  const auto& pair = kHolePairs[hole.size()].kept[place >> 4];
  const auto& triple = kBoardTriples[board.size()].kept[place & 15];
  return {HandScore{omahaTables().scores[best >> kChoicePlaceBits]},
          {hole[pair[0]], hole[pair[1]], board[triple[0]], board[triple[1]], board[triple[2]]}};
}

}  // namespace cardwright::internal

namespace cardwright {

HandScore BestOmahaScore(CardSet hole, CardSet board) noexcept {
  const std::size_t holeCards = hole.size();
  const std::size_t boardCards = board.size();
  if (!internal::isOmahaHand(hole, board)) [[unlikely]]
    return HandScore{};
  const std::uint32_t strength = internal::kBestWord<false>[holeCards][boardCards](
      internal::indicesOfSet(hole), internal::indicesOfSet(board));
  return HandScore{internal::omahaTables().scores[strength]};
}

}  // namespace cardwright
