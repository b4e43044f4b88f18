// The builder of the perfect hash of rank keys (detail::ScoreTables::slotOfRankKey): it maps the
// keys of 5 to 7 cards onto slots of their own, by row displacement into one array, so that a
// lookup stores no key and compares nothing.
//
//   row  = (key × kRowMultiplier mod 2^32) >> (32 − kRowBits)  the top 14 bits of a 32-bit product
//   slot = (key mod 2^kColumnBits) + 2 × halfOffset[row]       the key's low 12 bits, slid along
//
// The multiplier spreads the keys over 16,384 rows; within a row, each key's column is its low 12
// bits. Each row then slides along the value array to the first even offset at which all of its
// columns land on free slots, the fullest rows first, so that the rows of few keys fill the holes
// that the others leave (row displacement: Tarjan and Yao, "Storing a sparse table", 1979). An
// even offset halved fits 16 bits. The search tests 64 offsets at a time on a bitset of the
// slots taken and starts a little below where the last row of as many keys went, which keeps the
// build to milliseconds; the 73,775 keys of 5 to 7 ranks fill about 96% of the slots they use.
//
// Every row's offset leaves room for its whole width below kRankKeySlots (the builder refuses
// any other), so a lookup of any 32-bit value reads inside the table.
#pragma once

#include <cardwright/fastscore.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace cardwright::internal {

/// Sets `tables`' row offsets so that the different `keys` have slots of their own: the slots
/// used (one past the highest that a key took), or nullopt when two keys of a row share their
/// column or the rows do not fit in kRankKeySlots.
std::optional<std::size_t> placeRankKeys(std::span<const std::uint32_t> keys,
                                         detail::ScoreTables& tables);

}  // namespace cardwright::internal
