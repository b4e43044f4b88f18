// How a score is laid out: each category's base, 10^11 apart, and above it the deciding ranks as
// two-digit decimal fields, most significant first. The fast path and the check path both build
// their scores from these fields, so the two cannot drift apart.
#pragma once

#include <cardwright/rank.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace cardwright::internal {

/// The ranks' scores as two-digit fields, the first rank most significant:
/// rankFields({QUEEN, ACE}) is 1214.
[[nodiscard]] constexpr std::int64_t rankFields(std::initializer_list<Rank> ranks) noexcept {
  std::int64_t fields = 0;
  for (const Rank rank : ranks) fields = fields * 100 + rank.Score();
  return fields;
}

/// The score of rank index i (0 the deuce, 12 the ace), as the rank masks number ranks.
[[nodiscard]] constexpr std::int64_t scoreOfRankIndex(int rankIndex) noexcept {
  return rankIndex + DEUCE.Score();
}

/// rankFields of the ranks of a mask of at most five rank indices, highest first; 32 KiB, built
/// at compile time.
inline constexpr std::array<std::uint32_t, 8192> kRankFieldsOfMask = [] {
  std::array<std::uint32_t, 8192> table{};
  for (unsigned mask = 0; mask < table.size(); ++mask) {
    if (std::popcount(mask) > 5) continue;
    std::uint32_t fields = 0;
    for (int rank = 12; rank >= 0; --rank) {
      if ((mask >> rank) & 1u) {
        fields = fields * 100 + static_cast<std::uint32_t>(scoreOfRankIndex(rank));
      }
    }
    table[mask] = fields;
  }
  return table;
}();

/// rankFields of the ranks of a mask of at most five rank indices.
[[nodiscard]] constexpr std::int64_t rankFieldsOfMask(unsigned ranks) noexcept {
  return kRankFieldsOfMask[ranks];
}

/// The category of a score: each category's scores lie at or above its base and below the next.
[[nodiscard]] constexpr PokerHandType typeOf(HandScore score) noexcept {
  return static_cast<PokerHandType>(score.Value() / ScorePair.Value());
}

}  // namespace cardwright::internal
