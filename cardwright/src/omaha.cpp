// Implementation notes. Five different standard cards score by the perfect hash of the sum of
// kCountsStart and their counts words (cardtables.hpp, fivecard.hpp), and a sum can be built in
// parts: the words of each pair of hole cards (up to 15) and of each triple of board cards (up to
// 10, kCountsStart folded in) are added once, and each of the up to 150 choices is one addition
// of a pair's word and a triple's word and one lookup. The lookups do not depend on each other,
// so they overlap; only the running best does, through one maximum of this word:
//
//   | bits   | field                                                                |
//   |--------|----------------------------------------------------------------------|
//   | 8..63  | the choice's score (below 10^12 < 2^56)                              |
//   | 0..7   | 255 − (pair index × 16 + triple index): the place in the tie order,  |
//   |        | inverted, so that of equal scores the first choice is the greatest   |
//
// The pairs and triples are listed in the tie rule's order (omahachoices.hpp), pair-major.
#include "omaha.hpp"

#include <algorithm>
#include <cstdint>

#include "cardtables.hpp"
#include "fault.hpp"
#include "fivecard.hpp"
#include "omahachoices.hpp"

namespace cardwright::internal {
namespace {

// A choice's place in the tie order, in a byte: up to 15 pairs and 10 triples.
constexpr unsigned kPlaceBits = 8;
constexpr std::uint64_t kLastPlace = (1u << kPlaceBits) - 1;
static_assert(binomial(kMaxHoleCards, 2) <= 16 && binomial(kMaxBoardCards, 3) <= 16);
// Every score fits above the place: the greatest is the royal flush's.
static_assert(ScoreRoyalFlush.Value() < (std::int64_t{1} << (64 - kPlaceBits)));

// The best hand of HoleCards and BoardCards cards: counts known at compile time, so that the
// loops unroll without a bound to test.
template <std::size_t HoleCards, std::size_t BoardCards>
OmahaHigh bestOf(std::span<const Card> hole, std::span<const Card> board) {
  constexpr auto& pairs = kHolePairs[HoleCards];
  constexpr auto& triples = kBoardTriples[BoardCards];
  std::uint64_t outside = 0;  // the cards are standard: a precondition
  std::array<std::uint64_t, HoleCards> holeWords{};
  for (std::size_t i = 0; i < HoleCards; ++i) {
    holeWords[i] = kCardTables.counts[readCardSlot(hole[i], outside)];
  }
  std::array<std::uint64_t, BoardCards> boardWords{};
  for (std::size_t i = 0; i < BoardCards; ++i) {
    boardWords[i] = kCardTables.counts[readCardSlot(board[i], outside)];
  }
  std::array<std::uint64_t, pairs.size> pairWords{};
  for (std::size_t p = 0; p < pairs.size; ++p) {
    pairWords[p] = holeWords[pairs.kept[p][0]] + holeWords[pairs.kept[p][1]];
  }
  std::array<std::uint64_t, triples.size> tripleWords{};
  for (std::size_t t = 0; t < triples.size; ++t) {
    const auto& kept = triples.kept[t];
    tripleWords[t] = kCountsStart + boardWords[kept[0]] + boardWords[kept[1]] + boardWords[kept[2]];
  }

  // The running best as one word, the score above the choice's place in the tie order
  // (the pair in the high four bits, the triple in the low four), which counts down, so that
  // the greatest word is the best score's first choice, without a branch.
  std::uint64_t best = 0;
  for (std::size_t p = 0; p < pairs.size; ++p) {
    const std::uint64_t pairPlace = kLastPlace - (p << 4);  // minus t: the choice's place, inverted
    for (std::size_t t = 0; t < triples.size; ++t) {
      const auto score =
          static_cast<std::uint64_t>(scoreOfCounts(pairWords[p] + tripleWords[t]).Value());
      best = std::max(best, (score << kPlaceBits) + (pairPlace - t));
    }
  }
  const std::uint64_t place = kLastPlace - (best & kLastPlace);
  const auto& pair = pairs.kept[place >> 4];
  const auto& triple = triples.kept[place & 15];
  return {HandScore{static_cast<std::int64_t>(best >> kPlaceBits)},
          {hole[pair[0]], hole[pair[1]], board[triple[0]], board[triple[1]], board[triple[2]]}};
}

using BestOf = OmahaHigh (*)(std::span<const Card>, std::span<const Card>);

template <std::size_t HoleCards>
constexpr std::array<BestOf, kMaxBoardCards + 1> kBestOfBoards = {
    nullptr, nullptr, nullptr, bestOf<HoleCards, 3>, bestOf<HoleCards, 4>, bestOf<HoleCards, 5>};

// bestOf by the number of hole cards, then of board cards.
constexpr std::array<std::array<BestOf, kMaxBoardCards + 1>, kMaxHoleCards + 1> kBestOf = {
    {{},
     {},
     kBestOfBoards<2>,
     kBestOfBoards<3>,
     kBestOfBoards<4>,
     kBestOfBoards<5>,
     kBestOfBoards<6>}};

}  // namespace

OmahaHigh bestOmahaHigh(std::span<const Card> hole, std::span<const Card> board) {
  if (hole.size() < 2 || hole.size() > kMaxHoleCards || board.size() < kMinBoardCards ||
      board.size() > kMaxBoardCards) [[unlikely]] {
    fault("an Omaha hand needs 2 to 6 hole cards and 3 to 5 board cards");
  }
  return kBestOf[hole.size()][board.size()](hole, board);
}

}  // namespace cardwright::internal
