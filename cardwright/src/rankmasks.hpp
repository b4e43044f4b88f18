// Rank masks: bit i stands for rank index i, 0 (the deuce) to 12 (the ace). The straight rules
// on masks, shared by the five-card formula and the best-five search.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "scorefields.hpp"

namespace cardwright::internal {

/// The number of standard ranks, and the mask of all of them.
inline constexpr int kRanks = 13;
inline constexpr unsigned kAllRanks = (1u << kRanks) - 1;

/// The highest rank index of a non-empty mask.
[[nodiscard]] constexpr int highestRank(unsigned ranks) noexcept {
  return static_cast<int>(std::bit_width(ranks)) - 1;
}

/// The high rank index of the highest straight in a mask, or -1, from the ranks' bits. Bit 0 of
/// `wide` stands for the ace playing low and bit i + 1 for rank i, so a run of five set bits from
/// bit b is a straight whose high card is rank b + 3; a run never wraps around the ace.
[[nodiscard]] constexpr int highestStraightOfBits(unsigned ranks) noexcept {
  const unsigned wide = (ranks << 1) | ((ranks >> 12) & 1u);
  const unsigned runs = wide & (wide >> 1) & (wide >> 2) & (wide >> 3) & (wide >> 4);
  return runs == 0 ? -1 : highestRank(runs) + 3;
}

/// highestStraightOfBits of every mask of the thirteen ranks; 8 KiB, built at compile time.
inline constexpr std::array<std::int8_t, 8192> kHighestStraight = [] {
  std::array<std::int8_t, 8192> table{};
  for (unsigned ranks = 0; ranks < table.size(); ++ranks) {
    table[ranks] = static_cast<std::int8_t>(highestStraightOfBits(ranks));
  }
  return table;
}();

/// The high rank index of the highest straight in a mask of the thirteen ranks, or -1: one load.
[[nodiscard]] constexpr int highestStraight(unsigned ranks) noexcept {
  return kHighestStraight[ranks & kAllRanks];
}

/// The five ranks of the straight whose high card is rank index `high` (3, the five, to 12).
[[nodiscard]] constexpr unsigned straightRanks(int high) noexcept {
  constexpr unsigned kWheel = 0x100Fu;  // ace, deuce, three, four, five
  return high == 3 ? kWheel : 0x1Fu << (high - 4);
}

/// The `count` highest ranks of a mask.
[[nodiscard]] constexpr unsigned topRanks(unsigned ranks, int count) noexcept {
  unsigned top = 0;
  for (; count > 0 && ranks != 0; --count) {
    const unsigned bit = 1u << highestRank(ranks);
    top |= bit;
    ranks &= ~bit;
  }
  return top;
}

/// The score of the high card of a straight by its five-rank mask, 0 for any other mask.
inline constexpr std::array<std::uint8_t, 8192> kStraightHighScore = [] {
  std::array<std::uint8_t, 8192> table{};
  for (int high = 3; high < kRanks; ++high) {
    table[straightRanks(high)] = static_cast<std::uint8_t>(scoreOfRankIndex(high));
  }
  return table;
}();

}  // namespace cardwright::internal
