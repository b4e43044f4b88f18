#include "scoretables.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "rankcounts.hpp"
#include "rankkeytable.hpp"
#include "rankmasks.hpp"

namespace cardwright::internal {
namespace {

// A multiset of ranks: how often it holds each rank index.
struct RankMultiset {
  std::uint8_t count[kRanks];

  [[nodiscard]] std::uint32_t key() const noexcept {
    std::uint32_t key = 0;
    for (int rank = 0; rank < kRanks; ++rank) key += count[rank] * detail::kRankWeights[rank];
    return key;
  }

  [[nodiscard]] unsigned size() const noexcept {
    unsigned size = 0;
    for (const std::uint8_t k : count) size += k;
    return size;
  }

  // The bit-sliced counts of a multiset of five, as the five-card formula takes them.
  [[nodiscard]] RankCounts countsOfFive() const noexcept {
    unsigned bits[5] = {};
    std::size_t n = 0;
    for (int rank = 0; rank < kRanks; ++rank) {
      for (unsigned k = 0; k < count[rank]; ++k) bits[n++] = 1u << rank;
    }
    return countRanks(bits[0], bits[1], bits[2], bits[3], bits[4]);
  }
};

// Every multiset of `size` ranks, none held more than four times.
std::vector<RankMultiset> multisetsOf(unsigned size) {
  std::vector<RankMultiset> found;
  RankMultiset current{};
  const auto visit = [&](auto&& self, int rank, unsigned left) -> void {
    if (rank == kRanks) {
      if (left == 0) found.push_back(current);
      return;
    }
    for (unsigned k = 0; k <= std::min(4u, left); ++k) {
      current.count[rank] = static_cast<std::uint8_t>(k);
      self(self, rank + 1, left - k);
    }
    current.count[rank] = 0;
  };
  visit(visit, 0, size);
  return found;
}

// The five ranks of a mask of five as the formula's counts.
RankCounts countsOfFiveRanks(unsigned mask) noexcept {
  unsigned bits[5] = {};
  std::size_t n = 0;
  for (; mask != 0; mask &= mask - 1) bits[n++] = mask & (0 - mask);
  return countRanks(bits[0], bits[1], bits[2], bits[3], bits[4]);
}

// The different scores of five standard cards, weakest first.
std::vector<std::int64_t> fiveCardScores() {
  std::vector<std::int64_t> scores;
  for (const RankMultiset& five : multisetsOf(5)) {
    const RankCounts counts = five.countsOfFive();
    scores.push_back(scoreOfCounts(counts, false).Value());
    if (std::popcount(counts.ones) == 5) scores.push_back(scoreOfCounts(counts, true).Value());
  }
  std::sort(scores.begin(), scores.end());
  scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
  return scores;
}

}  // namespace

std::expected<void, std::string_view> buildScoreTables(detail::ScoreTables& tables) {
  using detail::ScoreTables;
  const std::vector<std::int64_t> scores = fiveCardScores();
  if (scores.size() != ScoreTables::kStrengths) {
    return std::unexpected("the five-card formula gives other than 7,462 scores");
  }
  tables.scores.fill(0);
  std::copy(scores.begin(), scores.end(), tables.scores.begin());
  const auto strengthOf = [&](HandScore score) {
    return static_cast<std::uint16_t>(
        std::lower_bound(scores.begin(), scores.end(), score.Value()) - scores.begin());
  };

  // The best flush of each rank mask of five ranks or more, the masks in increasing order so
  // that each mask's subsets of one rank fewer come first.
  std::array<std::uint16_t, 8192> flush{};
  for (unsigned mask = 0; mask < flush.size(); ++mask) {
    const int ranks = std::popcount(mask);
    if (ranks == 5) flush[mask] = strengthOf(scoreOfCounts(countsOfFiveRanks(mask), true));
    for (unsigned rest = mask; ranks > 5 && rest != 0; rest &= rest - 1) {
      flush[mask] = std::max(flush[mask], flush[mask & ~(rest & (0 - rest))]);
    }
    tables.suitWords[mask] =
        kSuitRankKeys[mask] | (std::uint64_t{flush[mask]} << ScoreTables::kFlushStrengthShift);
  }

  // The multisets of 5, 6 and 7 ranks, smallest first, so that each one's subsets of one rank
  // fewer have their strengths before it.
  std::vector<RankMultiset> multisets;
  for (unsigned size = 5; size <= 7; ++size) {
    const std::vector<RankMultiset> ofSize = multisetsOf(size);
    multisets.insert(multisets.end(), ofSize.begin(), ofSize.end());
  }
  std::vector<std::uint32_t> keys;
  keys.reserve(multisets.size());
  for (const RankMultiset& multiset : multisets) keys.push_back(multiset.key());
  // Two multisets of one key would share a row and a column, which the placement refuses.
  if (!placeRankKeys(keys, tables)) {
    return std::unexpected(
        "the rank key hash cannot place every key: two share a key, or a row and a column");
  }

  tables.rankKeyStrengths.fill(0);
  const auto strengthOfKey = [&](std::uint32_t key) -> std::uint16_t& {
    return tables.rankKeyStrengths[tables.slotOfRankKey(key)];
  };
  std::vector<std::uint16_t> strengths(multisets.size());
  for (std::size_t i = 0; i < multisets.size(); ++i) {
    const RankMultiset& multiset = multisets[i];
    std::uint16_t best = 0;
    if (multiset.size() == 5) {
      best = strengthOf(scoreOfCounts(multiset.countsOfFive(), false));
    } else {
      for (int rank = 0; rank < kRanks; ++rank) {
        if (multiset.count[rank] == 0) continue;
        best = std::max(best, strengthOfKey(keys[i] - detail::kRankWeights[rank]));
      }
    }
    strengths[i] = best;
    strengthOfKey(keys[i]) = best;
  }
  for (std::size_t i = 0; i < multisets.size(); ++i) {
    if (strengthOfKey(keys[i]) != strengths[i])
      return std::unexpected("two rank keys share a slot");
  }
  return {};
}

}  // namespace cardwright::internal
