// The low of Omaha hi-lo, eight or better: exactly two hole cards and exactly three board cards
// of five different ranks, all eight or lower, the ace low; suits and runs play no part.
//
// Low mask (8 bits): bit 0 the ace, bit 1 the deuce, … bit 7 the eight; nine to king have none.
// A low is five bits, and of two lows the better is the one whose highest card is lower, then the
// next highest and so on: that is exactly the lower of the two masks as integers, since the
// highest bit where two masks of five bits differ is the highest rank that only the worse low
// holds. So the best low is the least mask, and its score (LowScore) is 255 minus the mask.
#pragma once

#include <cardwright/card.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "lowcore.hpp"

namespace cardwright::internal {

/// The low-mask bit of each rank index (0 the deuce … 12 the ace, as the card tables number
/// them): the ace is bit 0, the deuce to the eight bits 1 to 7, the others none.
inline constexpr std::array<std::uint8_t, 16> kLowBitOfRankIndex = {
    1u << 1, 1u << 2, 1u << 3, 1u << 4, 1u << 5, 1u << 6, 1u << 7, 0, 0, 0, 0, 0, 1u << 0};

/// The best low that two hole cards of the low ranks `pair` make with a board of the low ranks
/// `board` (low masks): the pair's two ranks and the three lowest of the board's others, since
/// a lower low is the lesser mask; 0 unless the pair is two different low ranks and the board
/// holds three others.
[[nodiscard]] constexpr std::uint8_t lowOfPair(unsigned pair, unsigned board) noexcept {
  unsigned open = board & ~pair;
  if (std::popcount(pair) != 2 || std::popcount(open) < 3) return 0;
  unsigned low = pair;
  for (int i = 0; i < 3; ++i) {
    low |= open & (0U - open);
    open &= open - 1;
  }
  return static_cast<std::uint8_t>(low);
}

/// The best low that two hole ranks of `hole` and three board ranks of `board` make, both low
/// masks; 0 when none does.
[[nodiscard]] constexpr std::uint8_t bestLowOfMasks(unsigned hole, unsigned board) noexcept {
  std::uint8_t best = 0;
  if (std::popcount(board) < 3) return best;  // a board that gives no one a low
  for (unsigned first = hole; first != 0; first &= first - 1) {
    for (unsigned second = first & (first - 1); second != 0; second &= second - 1) {
      const std::uint8_t low = lowOfPair((first & (0U - first)) | (second & (0U - second)), board);
      if (low != 0 && (best == 0 || low < best)) best = low;
    }
  }
  return best;
}

/// The best qualifying low: its low mask (0 when there is none) and its five cards, the two hole
/// cards, then the three board cards, each in the order given.
struct OmahaLow {
  std::uint8_t ranks;
  std::array<Card, 5> cards;  // when ranks is not 0
};

/// The best low of 2 to 6 hole cards and 3 to 5 board cards, all different standard cards (other
/// counts are a fault). Ties, which differ only in suits, go by the rule of omahachoices.hpp.
[[nodiscard]] OmahaLow bestOmahaLow(std::span<const Card> hole, std::span<const Card> board);

/// How a low is written: with rank words ("eight", "two") or symbols ("8", "2"), as the low
/// games write theirs.
using LowForm = LowRankForm;

/// "an eight-six low: eight-six-four-three-two", or "a wheel: five-four-three-two-ace" for the
/// five-high low, and the same with symbols; "no low" for a mask of other than five ranks. The
/// text is the ace-to-five low's of the same ranks (lowcore.hpp).
[[nodiscard]] std::string describeLow(std::uint8_t ranks, LowForm form);

/// The ranks of a low mask, highest first, joined by "-": "8-6-4-3-A".
[[nodiscard]] std::string lowRankSymbols(std::uint8_t ranks);

}  // namespace cardwright::internal
