// A perfect hash of the rank keys of 5 to 7 cards onto 16-bit values (their strengths), by row
// displacement into one array, with no key stored and no comparison on lookup.
//
//   row   = (key × multiplier mod 2^32) >> (32 − kRowBits)     the top 14 bits of a 32-bit product
//   slot  = (key mod 2^kColumnBits) + 2 × halfOffset[row]      the key's low 12 bits, slid along
//   value = values[slot]
//
// The multiplier spreads the keys over 16,384 rows; within a row, each key's column is its low 12
// bits. Each row then slides along the value array to the first even offset at which all of its
// columns land on free slots, the fullest rows first, so that the rows of few keys fill the holes
// that the others leave (row displacement: Tarjan and Yao, "Storing a sparse table", 1979). An
// even offset halved fits 16 bits. The search tests 64 offsets at a time on a bitset of the
// slots taken and starts a little below where the last row of as many keys went, which keeps the
// build to milliseconds; the 73,775 keys of 5 to 7 ranks fill about 96% of the slots they use.
//
// Every key and row reach only slots below kSlots (the builder refuses any offset that would
// not), so a lookup of any 32-bit value reads inside the table; a value that is no placed key
// gives some stored value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace cardwright::internal {

class RankKeyTable {
 public:
  static constexpr unsigned kRowBits = 14;
  static constexpr unsigned kColumnBits = 12;
  static constexpr std::size_t kRows = std::size_t{1} << kRowBits;
  static constexpr std::uint32_t kColumnMask = (1u << kColumnBits) - 1;
  /// The slots of the value array: room for the 73,775 keys at a load of about 0.95.
  static constexpr std::size_t kSlots = 78'848;

  /// The value of a placed key; some stored value for any other.
  [[nodiscard]] std::uint16_t operator()(std::uint32_t key) const noexcept {
    return values_[slotOf(key)];
  }

  /// The slot of a key: below kSlots for every key once placed.
  [[nodiscard]] std::size_t slotOf(std::uint32_t key) const noexcept {
    return (key & kColumnMask) + 2 * std::size_t{halfOffsets_[rowOf(key)]};
  }

  /// Places different keys with the given multiplier; false when two keys of a row share their
  /// column, or the rows do not fit in kSlots. Values start at 0.
  bool place(std::span<const std::uint32_t> keys, std::uint32_t multiplier);

  /// Sets the value of a placed key.
  void set(std::uint32_t key, std::uint16_t value) noexcept { values_[slotOf(key)] = value; }

  /// One past the highest slot that a key took.
  [[nodiscard]] std::size_t slotsUsed() const noexcept { return slotsUsed_; }

 private:
  [[nodiscard]] std::size_t rowOf(std::uint32_t key) const noexcept {
    return (key * multiplier_) >> (32 - kRowBits);
  }

  std::uint32_t multiplier_ = 0;
  std::size_t slotsUsed_ = 0;
  std::array<std::uint16_t, kRows> halfOffsets_{};
  std::array<std::uint16_t, kSlots> values_{};
};

}  // namespace cardwright::internal
