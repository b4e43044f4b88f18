// Implementation notes. Each card's low bit comes from its rank index in the card tables. A hole
// pair makes a low when its two cards are of different low ranks h and the board holds three low
// ranks besides; the best low of the pair is then h and the three lowest of those, since a lower
// low is the lesser mask (lowhand.hpp) and h is fixed. So each pair (up to 15) costs a few bit
// operations, and no triple is looked at until the best pair is known. The best pair is the
// least of this word, and of equal lows the first pair in the tie order, as the pairs are listed
// in that order (omahachoices.hpp):
//
//   | bits   | field                                                         |
//   |--------|---------------------------------------------------------------|
//   | 8..23  | the pair's best low, or kNoLow if it makes none               |
//   | 0..7   | the pair's index: its place in the tie order                  |
//
// The board's three cards are then those of the three ranks the low takes from the board: only
// board cards of one rank can tie, and the tie rule keeps the latest of them.
#include "lowhand.hpp"

#include <cardwright/omahascore.hpp>

#include <algorithm>
#include <bit>
#include <cstddef>

#include "cardtables.hpp"
#include "fault.hpp"
#include "lowcore.hpp"
#include "omahachoices.hpp"

namespace cardwright::internal {
namespace {

// A pair that makes no low; above kNone.
constexpr unsigned kNoLow = 0xFF00;
// Above every low: the best so far before any low is found.
constexpr unsigned kNone = 0x100;
// A pair's place in the tie order, in a byte: up to 15 pairs.
constexpr unsigned kPlaceBits = 8;
static_assert(binomial(kMaxHoleCards, 2) < (1u << kPlaceBits));

unsigned lowBitOf(const Card& card) {
  std::uint64_t outside = 0;  // the cards are standard: a precondition
  return kLowBitOfRankIndex[kSlotIndices.rank[readCardSlot(card, outside)]];
}

}  // namespace

OmahaLow bestOmahaLow(std::span<const Card> hole, std::span<const Card> board) {
  if (hole.size() < 2 || hole.size() > kMaxHoleCards || board.size() < kMinBoardCards ||
      board.size() > kMaxBoardCards) [[unlikely]] {
    fault("an Omaha hand needs 2 to 6 hole cards and 3 to 5 board cards");
  }
  std::array<unsigned, kMaxBoardCards> boardBits{};
  unsigned boardRanks = 0;
  for (std::size_t i = 0; i < board.size(); ++i) {
    boardBits[i] = lowBitOf(board[i]);
    boardRanks |= boardBits[i];
  }
  // Four boards of five in ten hold fewer than three different low ranks: then no one has a low.
  if (std::popcount(boardRanks) < 3) return {0, {}};
  std::array<unsigned, kMaxHoleCards> holeBits{};
  for (std::size_t i = 0; i < hole.size(); ++i) holeBits[i] = lowBitOf(hole[i]);

  const auto& pairs = kHolePairs[hole.size()];
  unsigned best = kNone << kPlaceBits;
  for (std::size_t p = 0; p < pairs.size; ++p) {
    const unsigned pairLow =
        lowOfPair(holeBits[pairs.kept[p][0]] | holeBits[pairs.kept[p][1]], boardRanks);
    const unsigned low = pairLow != 0 ? pairLow : kNoLow;
    best = std::min(best, (low << kPlaceBits) | static_cast<unsigned>(p));
  }
  if ((best >> kPlaceBits) >= kNone) return {0, {}};
  const unsigned low = best >> kPlaceBits;
  const auto& pair = pairs.kept[best & ((1u << kPlaceBits) - 1)];
  const unsigned fromBoard = low & ~(holeBits[pair[0]] | holeBits[pair[1]]);
  // Of board cards of one rank, the tie rule keeps the latest: the triple that leaves out the
  // earlier one comes first. So the cards are the latest of each of the ranks, in board order.
  unsigned taken = 0;
  std::uint64_t kept = 0;
  for (std::size_t i = board.size(); i-- > 0;) {
    const unsigned bit = boardBits[i] & fromBoard & ~taken;
    taken |= bit;
    kept |= std::uint64_t{bit != 0} << i;
  }
  if (std::popcount(kept) != 3) [[unlikely]] {
    fault("the board holds no three cards of a low's ranks");
  }
  const auto first = static_cast<std::size_t>(std::countr_zero(kept));
  kept &= kept - 1;
  const auto second = static_cast<std::size_t>(std::countr_zero(kept));
  kept &= kept - 1;
  const auto third = static_cast<std::size_t>(std::countr_zero(kept));
  return {static_cast<std::uint8_t>(low),
          {hole[pair[0]], hole[pair[1]], board[first], board[second], board[third]}};
}

std::string lowRankSymbols(std::uint8_t ranks) {
  return joinedLowRanks(ranks, kAceLowRanks, LowRankForm::Symbols);
}

std::string describeLow(std::uint8_t ranks, LowForm form) {
  // A low mask is the ace-to-five mask of the same ranks.
  if (std::popcount(ranks) != 5) return "no low";
  return describeUnpairedLow(ranks, kAceLowRanks, form);
}

}  // namespace cardwright::internal

namespace cardwright {

LowScore BestOmahaLowScore(CardSet hole, CardSet board) noexcept {
  if (!internal::isOmahaHand(hole, board)) [[unlikely]]
    return LowScore{};
  // The ranks held in any suit, as a low mask: the deuce to the eight (rank bits 0 to 6) move up
  // one bit, the ace (bit 12) comes down to bit 0.
  const auto lowMask = [](CardSet cards) {
    const std::uint64_t bits = cards.Bits();
    const auto ranks = static_cast<unsigned>((bits | (bits >> 16) | (bits >> 32) | (bits >> 48)) &
                                             CardSet::kSuitRanks);
    return ((ranks << 1) & 0xFEu) | ((ranks >> 12) & 1u);
  };
  const std::uint8_t low = internal::bestLowOfMasks(lowMask(hole), lowMask(board));
  return low == 0 ? LowScore{} : LowScore{low};
}

}  // namespace cardwright
