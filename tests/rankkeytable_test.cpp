#include "rankkeytable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace cardwright::internal {
namespace {

std::vector<std::uint32_t> differentKeys(std::size_t count, std::uint32_t seed) {
  std::mt19937 random{seed};
  std::unordered_set<std::uint32_t> keys;
  while (keys.size() < count) keys.insert(static_cast<std::uint32_t>(random() >> 7));
  return {keys.begin(), keys.end()};
}

TEST(RankKeyTable, EveryPlacedKeyHasASlotOfItsOwnAndKeepsItsValue) {
  static RankKeyTable table;
  const std::vector<std::uint32_t> keys = differentKeys(60'000, 3);
  ASSERT_TRUE(table.place(keys, 0x9E37'79B1u));
  std::unordered_set<std::size_t> slots;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_LT(table.slotOf(keys[i]), RankKeyTable::kSlots);
    slots.insert(table.slotOf(keys[i]));
    table.set(keys[i], static_cast<std::uint16_t>(i));
  }
  EXPECT_EQ(slots.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(table(keys[i]), i % 65536);
  EXPECT_LE(table.slotsUsed(), RankKeyTable::kSlots);
  EXPECT_GE(table.slotsUsed(), keys.size());
}

TEST(RankKeyTable, RefusesKeysThatItCannotPart) {
  static RankKeyTable table;
  const struct {
    const char* why;
    std::vector<std::uint32_t> keys;
  } cases[] = {
      // With the multiplier 1 the row is the key's top 14 bits, and both keys have column 5.
      {"one row, one column", {5, 5 + 4096}},
      {"a key twice", {77, 77}},
      {"more keys than slots", differentKeys(RankKeyTable::kSlots + 1, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(table.place(c.keys, 1));
  }
  EXPECT_TRUE(table.place(std::vector<std::uint32_t>{5, 6 + 4096}, 1));
}

}  // namespace
}  // namespace cardwright::internal
