// Checks that every equity result must pass, whatever the game and the method.
#pragma once

#include <cardwright/equity.hpp>

#include <gtest/gtest.h>

#include <cstdint>

namespace cardwright {

/// The pot shares of all players add up to one whole pot per deal: no pot is lost or counted
/// twice, however many ways it is split.
inline void expectPotSharesAddUp(const EquityResult& result) {
  std::uint64_t shares = 0;
  for (const PlayerEquity& player : result.Players) shares += player.PotShares;
  EXPECT_EQ(shares, kPotShareUnits * result.Deals) << "pot shares of " << result.Deals << " deals";
}

}  // namespace cardwright
