/*
 * Fills the lookup tables of the Omaha high score, scoring every flush and every multiset of five
 * ranks through one five-card formula. The sorted scores come first, because a strength is a
 * position among them. The flush table and the index tables follow, then the pair-and-triple
 * table, whose index is the sum of an entry of each index table. Any disagreement with the score
 * tables passed in ends the build with a message, leaving the tables partly filled.
 */
#include "omahabuilder.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "rankcounts.hpp"
#include "rankmasks.hpp"

namespace cardwright::internal {
namespace {

HandScore scoreOfFive(const std::array<unsigned, 5>& ranks, bool flush) {
  return scoreOfCounts(
      countRanks(1u << ranks[0], 1u << ranks[1], 1u << ranks[2], 1u << ranks[3], 1u << ranks[4]),
      flush);
}

}  // namespace

std::expected<void, std::string_view> buildOmahaTables(const detail::ScoreTables& scores,
                                                       OmahaTables& tables) {
  std::copy_n(scores.scores.begin(), kOmahaStrengths, tables.scores.begin());
  // The binary search needs the scores in ascending order and already copied. A score missing from
  // them would get the position of the next higher one.
  const auto strengthOf = [&](HandScore score) {
    return static_cast<std::uint16_t>(
        std::lower_bound(tables.scores.begin(), tables.scores.end(), score.Value()) -
        tables.scores.begin());
  };

  tables.flush.fill(0);
  for (unsigned mask = 0; mask < tables.flush.size(); ++mask) {
    // Other masks keep 0, which no flush can have: strength 0 is the weakest high card.
    if (std::popcount(mask) != 5) continue;
    std::array<unsigned, 5> ranks{};
    std::size_t k = 0;
    for (unsigned rest = mask; rest != 0; rest &= rest - 1) {
      ranks[k++] = static_cast<unsigned>(std::countr_zero(rest));
    }
    tables.flush[mask] = strengthOf(scoreOfFive(ranks, true));
    if (tables.flush[mask] != scores.flushStrength(mask)) {
      return std::unexpected("an Omaha flush has another strength than the same five ranks' flush");
    }
  }

  tables.pairRows.fill(0);
  tables.tripleIndices.fill(0);
  for (unsigned x = 0; x < kRanks; ++x) {
    for (unsigned y = 0; y < kRanks; ++y) {
      // Both orders of two ranks lead to one row: entries 12 × 16 + 0 and 0 × 16 + 12 both hold
      // that of pair (0, 12). The row is stored already multiplied, so a lookup only adds the
      // triple's index.
      tables.pairRows[x * 16 + y] =
          pairIndexOf(std::min(x, y), std::max(x, y)) * static_cast<unsigned>(kTripleMultisets);
      for (unsigned z = 0; z < kRanks; ++z) {
        const unsigned low = std::min({x, y, z});
        const unsigned high = std::max({x, y, z});
        // Taking the ends from the sum leaves the middle rank, repeats included: 12, 3, 3 gives 18
        // - 3 - 12 = 3.
        tables.tripleIndices[(x * 16 + y) * 16 + z] =
            static_cast<std::uint16_t>(tripleIndexOf(low, x + y + z - low - high, high));
      }
    }
  }

  // Every multiset of five ranks, scored once and split each way into a pair and a triple; its
  // strength must be the one the rank key table of 5 to 7 cards gives it.
  tables.ofChoice.fill(0);
  for (unsigned a = 0; a < kRanks; ++a)
    for (unsigned b = a; b < kRanks; ++b)
      for (unsigned c = b; c < kRanks; ++c)
        for (unsigned d = c; d < kRanks; ++d)
          for (unsigned e = d; e < kRanks; ++e) {
            if (a == e) continue;  // five of one rank
            const std::array<unsigned, 5> r = {a, b, c, d, e};
            const std::uint16_t strength = strengthOf(scoreOfFive(r, false));
            std::uint32_t key = 0;
            for (const unsigned rank : r) key += detail::kRankWeights[rank];
            if (tables.scores[strength] != scores.scoreOfRankKey(key).Value()) {
              return std::unexpected(
                  "five ranks have another Omaha strength than their rank key's");
            }
            // Repeated ranks reach an entry more than once, always with the same strength: 0, 0,
            // 1, 2, 3 yields pair (0, 1) beside (0, 2, 3) twice.
            for (unsigned i = 0; i < 5; ++i) {
              for (unsigned j = i + 1; j < 5; ++j) {
                std::array<unsigned, 3> t{};
                unsigned n = 0;
                for (unsigned k = 0; k < 5; ++k) {
                  if (k != i && k != j) t[n++] = r[k];
                }
                tables.ofChoice[pairIndexOf(r[i], r[j]) * kTripleMultisets +
                                tripleIndexOf(t[0], t[1], t[2])] = strength;
              }
            }
          }
  // Each pair of ranks beside each triple, five of one rank aside, reads back its own score.
  for (unsigned a = 0; a < kRanks; ++a)
    for (unsigned b = a; b < kRanks; ++b)
      for (unsigned c = 0; c < kRanks; ++c)
        for (unsigned d = c; d < kRanks; ++d)
          for (unsigned e = d; e < kRanks; ++e) {
            std::array<unsigned, 5> r = {a, b, c, d, e};
            std::sort(r.begin(), r.end());
            if (r[0] == r[4]) continue;
            // Had two choices shared an index, the later write would show here as a wrong score.
            const std::uint16_t strength =
                tables.ofChoice[pairIndexOf(a, b) * kTripleMultisets + tripleIndexOf(c, d, e)];
            if (tables.scores[strength] != scoreOfFive(r, false).Value()) {
              return std::unexpected("a pair of ranks beside a triple reads another score");
            }
          }
  return {};
}

}  // namespace cardwright::internal
