#include "rankkeytable.hpp"

#include <algorithm>
#include <bit>
#include <numeric>
#include <vector>

namespace cardwright::internal {
namespace {

// A row's search starts this far below where the last row of as many keys went: the first fit of
// a row lies rarely much below its predecessor's, and the crowded front is the slow part to search
// (this keeps the build to milliseconds, at about 1% more slots than a search from the front).
constexpr std::size_t kResumeSlack = 4096;

// The slots taken, one bit each, read 64 consecutive slots at a time from any slot: so one step
// tests a row's columns at 64 offsets at once.
class TakenSlots {
 public:
  explicit TakenSlots(std::size_t slots) : words_(slots / 64 + 2, 0) {}

  // Bit i: whether slot `from` + i is taken.
  [[nodiscard]] std::uint64_t from(std::size_t from) const noexcept {
    const std::size_t word = from / 64;
    const unsigned shift = from % 64;
    const std::uint64_t low = words_[word] >> shift;
    return shift == 0 ? low : low | (words_[word + 1] << (64 - shift));
  }

  void take(std::size_t slot) noexcept {
    words_[slot / 64] |= std::uint64_t{1} << (slot % 64);
    while ((from(lowestFree_) & 1u) != 0) ++lowestFree_;
  }

  // The lowest slot not taken.
  [[nodiscard]] std::size_t lowestFree() const noexcept { return lowestFree_; }

 private:
  std::vector<std::uint64_t> words_;
  std::size_t lowestFree_ = 0;
};

}  // namespace

std::optional<std::size_t> placeRankKeys(std::span<const std::uint32_t> keys,
                                         detail::ScoreTables& tables) {
  using detail::ScoreTables;
  constexpr std::size_t kRows = ScoreTables::kRows;
  constexpr std::uint32_t kColumnMask = ScoreTables::kColumnMask;
  constexpr std::size_t kSlots = ScoreTables::kRankKeySlots;
  tables.halfOffsets.fill(0);
  const auto rowOf = [](std::uint32_t key) {
    return (key * ScoreTables::kRowMultiplier) >> (32 - ScoreTables::kRowBits);
  };

  // The columns grouped by row: row r's are columns[start[r]] to columns[start[r + 1] - 1].
  std::vector<std::uint32_t> start(kRows + 1, 0);
  for (const std::uint32_t key : keys) ++start[rowOf(key) + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<std::uint32_t> columns(keys.size());
  std::vector<std::uint32_t> filled(start.begin(), start.end() - 1);
  for (const std::uint32_t key : keys) columns[filled[rowOf(key)]++] = key & kColumnMask;
  const auto columnsOf = [&](std::size_t row) {
    return std::span{columns}.subspan(start[row], start[row + 1] - start[row]);
  };
  for (std::size_t row = 0; row < kRows; ++row) {
    const auto rowColumns = columnsOf(row);
    std::sort(rowColumns.begin(), rowColumns.end());
    if (std::adjacent_find(rowColumns.begin(), rowColumns.end()) != rowColumns.end()) {
      return std::nullopt;
    }
  }

  std::vector<std::uint32_t> order(kRows);
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return start[a + 1] - start[a] > start[b + 1] - start[b];
  });

  // First fit, the fullest rows first: each row at the lowest even offset where all of its
  // columns are free.
  TakenSlots taken{kSlots};
  constexpr std::uint64_t kEvenOffsets = 0x5555'5555'5555'5555ULL;
  constexpr std::size_t kSizes = 64;  // rows of more keys share the last entry
  std::size_t resumeOfSize[kSizes] = {};
  std::size_t slotsUsed = 0;
  for (const std::uint32_t row : order) {
    const auto rowColumns = columnsOf(row);
    if (rowColumns.empty()) break;  // the rest are empty too, and keep offset 0
    // No offset puts the row's lowest column below the lowest free slot.
    const std::size_t lowest = taken.lowestFree();
    std::size_t from = lowest > rowColumns[0] ? lowest - rowColumns[0] : 0;
    std::size_t& resume = resumeOfSize[std::min<std::size_t>(rowColumns.size(), kSizes - 1)];
    from = std::max(from, resume > kResumeSlack ? resume - kResumeSlack : 0);
    std::size_t offset = kSlots;
    for (std::size_t base = from & ~std::size_t{63}; base + kColumnMask < kSlots; base += 64) {
      std::uint64_t free = kEvenOffsets;  // bit i: offset base + i still fits
      for (std::size_t i = 0; i < rowColumns.size() && free != 0; ++i) {
        free &= ~taken.from(base + rowColumns[i]);
      }
      if (free != 0) {
        offset = base + static_cast<std::size_t>(std::countr_zero(free));
        break;
      }
    }
    if (offset + kColumnMask >= kSlots) return std::nullopt;
    resume = offset;
    tables.halfOffsets[row] = static_cast<std::uint16_t>(offset / 2);
    for (const std::uint32_t column : rowColumns) {
      taken.take(offset + column);
      slotsUsed = std::max<std::size_t>(slotsUsed, offset + column + 1);
    }
  }
  return slotsUsed;
}

}  // namespace cardwright::internal
