// Implementation notes. Each card's low bit comes from its rank index in the card tables. The
// masks of each pair of hole cards (up to 15) and of each triple of board cards (up to 10) are
// built once; a pair that repeats a rank or holds a card above the eight, and a triple that does
// so, get kNoLow, whose high bits keep every choice with it above kNone. A pair and a triple
// make a low exactly when their masks share no bit, and the best low is the least union: one
// and, one or, one select and one minimum per choice, of this word:
//
//   | bits   | field                                                                  |
//   |--------|------------------------------------------------------------------------|
//   | 8..23  | the union of the pair's and the triple's masks, or kNoLow if they meet |
//   | 0..7   | pair index × 16 + triple index: the place in the tie order             |
//
// The pairs and triples are listed in the tie rule's order (omahachoices.hpp), pair-major, so
// that of equal lows the first choice is the least.
#include "lowhand.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "cardtables.hpp"
#include "fault.hpp"
#include "omahachoices.hpp"

namespace cardwright::internal {
namespace {

// A pair or triple that cannot be part of a low; any union with it lies above kNone.
constexpr unsigned kNoLow = 0xFF00;
// Above every low: the best so far before any low is found.
constexpr unsigned kNone = 0x100;
// A choice's place in the tie order, in a byte: up to 15 pairs and 10 triples.
constexpr unsigned kPlaceBits = 8;
static_assert(binomial(kMaxHoleCards, 2) <= 16 && binomial(kMaxBoardCards, 3) <= 16);

// The low ranks, bit 0 (the ace) to bit 7 (the eight), as words and symbols.
constexpr const char* kLowWords[8] = {"ace",  "two", "three", "four",
                                      "five", "six", "seven", "eight"};
constexpr const char* kLowSymbols[8] = {"A", "2", "3", "4", "5", "6", "7", "8"};
constexpr std::uint8_t kWheel = 0x1F;  // five, four, three, two, ace

unsigned lowBitOf(const Card& card) {
  std::uint64_t outside = 0;  // the cards are standard: a precondition
  return kLowBitOfRankIndex[kSlotIndices.rank[readCardSlot(card, outside)]];
}

// The mask of cards of different low ranks, or kNoLow.
unsigned lowMaskOf(unsigned bits, int cards) {
  return std::popcount(bits) == cards ? bits : kNoLow;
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
  // Most boards hold fewer than three different low ranks, and then no player has a low.
  if (std::popcount(boardRanks) < 3) return {0, {}};
  std::array<unsigned, kMaxHoleCards> holeBits{};
  for (std::size_t i = 0; i < hole.size(); ++i) holeBits[i] = lowBitOf(hole[i]);

  const auto& pairs = kHolePairs[hole.size()];
  const auto& triples = kBoardTriples[board.size()];
  std::array<unsigned, binomial(kMaxHoleCards, 2)> pairMasks{};
  for (std::size_t p = 0; p < pairs.size; ++p) {
    pairMasks[p] = lowMaskOf(holeBits[pairs.kept[p][0]] | holeBits[pairs.kept[p][1]], 2);
  }
  std::array<unsigned, binomial(kMaxBoardCards, 3)> tripleMasks{};
  for (std::size_t t = 0; t < triples.size; ++t) {
    const auto& kept = triples.kept[t];
    tripleMasks[t] = lowMaskOf(boardBits[kept[0]] | boardBits[kept[1]] | boardBits[kept[2]], 3);
  }

  // The running best as one word, the low above the choice's place in the tie order (the pair
  // in the high four bits, the triple in the low four), so that the least word is the best low's
  // first choice, without a branch.
  unsigned best = kNone << kPlaceBits;
  for (std::size_t p = 0; p < pairs.size; ++p) {
    for (std::size_t t = 0; t < triples.size; ++t) {
      const unsigned low =
          (pairMasks[p] & tripleMasks[t]) == 0 ? pairMasks[p] | tripleMasks[t] : kNoLow;
      best = std::min(best, (low << kPlaceBits) | static_cast<unsigned>((p << 4) | t));
    }
  }
  if ((best >> kPlaceBits) >= kNone) return {0, {}};
  const unsigned place = best & ((1u << kPlaceBits) - 1);
  const auto& pair = pairs.kept[place >> 4];
  const auto& triple = triples.kept[place & 15];
  return {static_cast<std::uint8_t>(best >> kPlaceBits),
          {hole[pair[0]], hole[pair[1]], board[triple[0]], board[triple[1]], board[triple[2]]}};
}

std::string lowRankSymbols(std::uint8_t ranks) {
  std::string text;
  for (int bit = 7; bit >= 0; --bit) {
    if ((ranks >> bit) & 1u) {
      if (!text.empty()) text += '-';
      text += kLowSymbols[bit];
    }
  }
  return text;
}

std::string describeLow(std::uint8_t ranks, LowForm form) {
  if (std::popcount(ranks) != 5) return "no low";
  const auto& names = form == LowForm::Words ? kLowWords : kLowSymbols;
  std::string all;
  int top[2] = {};
  int found = 0;
  for (int bit = 7; bit >= 0; --bit) {
    if (((ranks >> bit) & 1u) == 0) continue;
    if (found < 2) top[found] = bit;
    ++found;
    if (!all.empty()) all += '-';
    all += names[bit];
  }
  if (ranks == kWheel) return "a wheel: " + all;
  // The highest card of a low other than the wheel is a six, a seven or an eight.
  const char* article = top[0] == 7 ? "an " : "a ";
  return article + std::string{names[top[0]]} + '-' + names[top[1]] + " low: " + all;
}

}  // namespace cardwright::internal
