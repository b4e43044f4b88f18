/*
 * Checks how placeRankKeys spreads rank keys over the slots of ScoreTables, and that slotOfRankKey
 * then finds those slots. A key splits into a row, from a multiplicative hash, and a column, its
 * low bits; two keys that agree in both cannot be parted. Both tests write to one shared scratch
 * object.
 */
#include "rankkeytable.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace cardwright::internal {
namespace {

using detail::ScoreTables;

std::uint32_t rowOf(std::uint32_t key) {
  // The product wraps modulo 2^32 and its top kRowBits bits are the row.
  return (key * ScoreTables::kRowMultiplier) >> (32 - ScoreTables::kRowBits);
}

// Random keys below 2^25, no two of them of one row and one column.
std::vector<std::uint32_t> partableKeys(std::size_t count, std::uint32_t seed) {
  std::mt19937 random{seed};
  std::unordered_set<std::uint64_t> rowsAndColumns;
  std::vector<std::uint32_t> keys;
  while (keys.size() < count) {
    const auto key = static_cast<std::uint32_t>(random() >> 7);
    // Row and column fill separate halves of the 64-bit value, so the insert fails just when both
    // match an earlier key.
    if (rowsAndColumns.insert(std::uint64_t{rowOf(key)} << 32 | (key & ScoreTables::kColumnMask))
            .second) {
      keys.push_back(key);
    }
  }
  return keys;
}

ScoreTables& scratchTables() {
  static ScoreTables tables;
  return tables;
}

TEST(RankKeyHash, EveryPlacedKeyHasASlotOfItsOwn) {
  ScoreTables& tables = scratchTables();
  const std::vector<std::uint32_t> keys = partableKeys(70'000, 3);
  // A refusal becomes 0, which the next assertion reports.
  const std::size_t slotsUsed = placeRankKeys(keys, tables).value_or(0);
  ASSERT_GT(slotsUsed, 0u);
  std::unordered_set<std::size_t> slots;
  for (const std::uint32_t key : keys) {
    ASSERT_LT(tables.slotOfRankKey(key), slotsUsed);
    slots.insert(tables.slotOfRankKey(key));
  }
  EXPECT_EQ(slots.size(), keys.size());
  EXPECT_LE(slotsUsed, ScoreTables::kRankKeySlots);
  // Whatever the key, the lookup reads inside the table.
  std::mt19937 random{9};
  for (int i = 0; i < 1'000'000; ++i) {
    ASSERT_LT(tables.slotOfRankKey(static_cast<std::uint32_t>(random())),
              ScoreTables::kRankKeySlots);
  }
}

// A key of column 0 in the row of key 0.
std::uint32_t keyBesideZero() {
  // Steps of one whole column range leave the low bits 0, so the search changes the row alone.
  std::uint32_t key = ScoreTables::kColumnMask + 1;
  while (rowOf(key) != rowOf(0)) key += ScoreTables::kColumnMask + 1;
  return key;
}

TEST(RankKeyHash, RefusesKeysThatItCannotPart) {
  ScoreTables& tables = scratchTables();
  const struct {
    const char* why;
    std::vector<std::uint32_t> keys;
  } cases[] = {
      {"one row, one column", {0, keyBesideZero()}},
      {"a key twice", {77, 77}},
      {"more keys than slots", partableKeys(ScoreTables::kRankKeySlots + 1, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(placeRankKeys(c.keys, tables).has_value());
  }
  // One more moves the key to column 1, so it can be parted from key 0 whichever row it falls in.
  EXPECT_TRUE(placeRankKeys(std::vector<std::uint32_t>{0, keyBesideZero() + 1}, tables));
}

}  // namespace
}  // namespace cardwright::internal
