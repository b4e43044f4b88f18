/*
 * Searches for a collision-free layout of the five-card keys by trial. The keys and their scores
 * are enumerated once, then placed under one multiplier after another until every bucket finds a
 * displacement. The final check enumerates the keys afresh and reads them back through the table's
 * own lookup, so it does not rely on the placing code's bookkeeping.
 */
#include "handkeybuilder.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "random.hpp"
#include "rankcounts.hpp"

namespace cardwright::internal {
namespace {

// How many multipliers of the sequence the builder tries before it gives up.
constexpr int kAttempts = 8;

std::size_t bucketOfKey(const HandKeyScores& table, std::uint64_t key) noexcept {
  return HandKeyScores::bucketOf(key * table.multiplier);
}

// Takes the displacement as an argument, so that place() can try candidates before it stores one.
std::size_t slotOfKey(const HandKeyScores& table, std::uint64_t key,
                      std::size_t displacement) noexcept {
  return HandKeyScores::slotOf(key * table.multiplier, displacement);
}

// Places the patterns bucket by bucket, the largest buckets first, each at the smallest
// displacement that lands all of its keys on free slots; false if some bucket fits nowhere.
bool place(const HandKeyPatterns& patterns, HandKeyScores& table) {
  constexpr std::size_t kBuckets = HandKeyScores::kBuckets;
  constexpr std::size_t kKeys = HandKeyScores::kKeys;
  constexpr std::size_t kScoreSlots = HandKeyScores::kScoreSlots;
  // The patterns grouped by bucket: bucket b's are members[start[b]] to members[start[b + 1]].
  std::array<std::uint16_t, kBuckets + 1> start{};
  // Each count goes one place up, so that the running sums below turn counts into starts: buckets
  // of 2, 0 and 3 keys give 0, 2, 0, 3 and then 0, 2, 2, 5.
  for (const std::uint64_t key : patterns.key) ++start[bucketOfKey(table, key) + 1];
  std::size_t largest = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    largest = std::max<std::size_t>(largest, start[b + 1]);
  }
  for (std::size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
  std::array<std::uint16_t, kKeys> members{};
  std::array<std::uint16_t, kBuckets> filled{};
  for (std::size_t i = 0; i < kKeys; ++i) {
    const std::size_t b = bucketOfKey(table, patterns.key[i]);
    members[start[b] + filled[b]++] = static_cast<std::uint16_t>(i);
  }
  std::array<bool, kScoreSlots> taken{};
  // Large buckets need several free slots at once, so they go first, while the table is emptiest.
  // Empty buckets are skipped and keep the fresh table's displacement.
  for (std::size_t size = largest; size > 0; --size) {
    for (std::size_t b = 0; b < kBuckets; ++b) {
      if (static_cast<std::size_t>(start[b + 1] - start[b]) != size) continue;
      const auto keyOf = [&](std::size_t k) { return patterns.key[members[start[b] + k]]; };
      std::size_t d = 0;
      for (; d < kScoreSlots; ++d) {
        bool fits = true;
        for (std::size_t k = 0; k < size && fits; ++k) {
          const std::size_t slot = slotOfKey(table, keyOf(k), d);
          fits = !taken[slot];
          // Keys of this bucket are not marked as taken until a displacement is chosen, so they
          // are also compared with one another.
          for (std::size_t j = 0; j < k && fits; ++j) fits = slotOfKey(table, keyOf(j), d) != slot;
        }
        if (fits) break;
      }
      if (d == kScoreSlots) return false;
      table.displacements[b] = static_cast<std::uint16_t>(d);
      for (std::size_t k = 0; k < size; ++k) {
        const std::size_t slot = slotOfKey(table, keyOf(k), d);
        taken[slot] = true;
        table.scores[slot] = patterns.score[members[start[b] + k]];
        table.types[slot] = static_cast<std::uint8_t>(typeOf(HandScore{table.scores[slot]}));
      }
    }
  }
  return true;
}

}  // namespace

HandKeyPatterns handKeyPatterns() {
  HandKeyPatterns patterns;
  std::size_t found = 0;
  unsigned count[kRanks] = {};
  // Chooses how many cards each rank holds, rank by rank, and records a hand once all five cards
  // are used up. The lambda receives itself as an argument in order to recurse.
  const auto visit = [&](auto&& self, int rank, unsigned left) -> void {
    if (rank == kRanks) {
      if (left != 0) return;
      unsigned bits[5] = {};
      std::size_t n = 0;
      std::uint64_t key = 0;
      for (int r = 0; r < kRanks; ++r) {
        for (unsigned k = 0; k < count[r]; ++k) bits[n++] = 1u << r;
        // Three bits per rank are enough for a count of up to 4: three cards of rank 0 and two of
        // rank 12 give 3 + (2 << 36).
        key += std::uint64_t{count[r]} << (3 * r);
      }
      const RankCounts counts = countRanks(bits[0], bits[1], bits[2], bits[3], bits[4]);
      patterns.key[found] = key;
      patterns.score[found++] = scoreOfCounts(counts, false).Value();
      // Cards of one suit all differ in rank, so only a hand of five different ranks gets a second
      // entry as a flush.
      if (std::popcount(counts.ones) == 5) {
        patterns.key[found] = key | kFlushKeyBit;
        patterns.score[found++] = scoreOfCounts(counts, true).Value();
      }
      return;
    }
    for (count[rank] = 0; count[rank] <= std::min(4u, left); ++count[rank]) {
      self(self, rank + 1, left - count[rank]);
    }
    count[rank] = 0;
  };
  visit(visit, 0, 5);
  return patterns;
}

std::unique_ptr<HandKeyScores> buildHandKeyScores() {
  const HandKeyPatterns patterns = handKeyPatterns();
  SeededGenerator multipliers{0x5eed};
  auto table = std::make_unique<HandKeyScores>();
  // A failed attempt leaves the table partly filled, so each one starts from a fresh table.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    *table = HandKeyScores{};
    // The shift pushes the key's top kDroppedKeyBits bits out of the 64-bit product, so they
    // cannot affect the slot. The odd factor keeps keys that differ in the remaining bits from
    // sharing a product.
    table->multiplier = (multipliers.next() | 1) << HandKeyScores::kDroppedKeyBits;
    if (place(patterns, *table)) return table;
  }
  return nullptr;
}

bool scoresEveryKey(const HandKeyScores& table) {
  const HandKeyPatterns patterns = handKeyPatterns();
  for (std::size_t i = 0; i < HandKeyScores::kKeys; ++i) {
    // Each key is looked up twice, with bits 40 to 63 all clear and all set.
    for (const std::uint64_t high : {std::uint64_t{0}, ~std::uint64_t{0} << 40}) {
      const std::size_t slot = table.slotOfKey(patterns.key[i] | high);
      if (table.scoreAt(slot) != patterns.score[i] ||
          table.typeAt(slot) != typeOf(HandScore{patterns.score[i]})) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace cardwright::internal
