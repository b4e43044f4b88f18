// What the Omaha and Omaha hi-lo engines share: the seats of a deal, its specific hands added up
// and its random ones, which the exact walker (exactequity.cpp) and the Monte Carlo sampler
// (montecarlo.cpp) score and count as the drivers of Hold'em's walks and samplers run them.
//
// An Omaha player holds specific cards or a random hand of the deal's hole-card count; random
// hands come from the cards left after the board, so each deal (a board completion and the
// random players' hands, each a set of cards disjoint from the others) is equally likely and
// weighed once, and Monte Carlo needs no weights.
#pragma once

#include <cardwright/equity.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <cstddef>
#include <span>

#include "equitydeal.hpp"
#include "omahascore.hpp"

namespace cardwright::internal {

/// What the Omaha engines know of the players: the specific hands added up, and which seats are
/// random.
class OmahaSeats {
 public:
  explicit OmahaSeats(const PreparedDeal& deal) : deal_(deal) {
    for (std::size_t p = 0; p < deal.players; ++p) {
      if (deal.holeMask[p] != 0) {
        holes_[p] = OmahaHole{deal.holeMask[p]};
      } else {
        randomSeats_[randomCount_++] = p;
      }
    }
  }

  [[nodiscard]] const PreparedDeal& deal() const noexcept { return deal_; }
  [[nodiscard]] bool hiLo() const noexcept { return deal_.game == Game::OmahaHiLo; }
  [[nodiscard]] std::size_t randomCount() const noexcept { return randomCount_; }
  [[nodiscard]] std::size_t randomSeat(std::size_t i) const noexcept { return randomSeats_[i]; }
  [[nodiscard]] const OmahaHole& hole(std::size_t seat) const noexcept { return holes_[seat]; }

  /// Scores the specific players on `board` into highs and lows.
  void scoreSpecific(const OmahaBoard& board, std::span<HandScore> highs,
                     std::span<LowMask> lows) const noexcept {
    for (std::size_t p = 0; p < deal_.players; ++p) {
      if (deal_.holeMask[p] == 0) continue;
      highs[p] = board.high(holes_[p]);
      if (hiLo()) lows[p] = board.low(holes_[p]);
    }
  }

  /// Counts one showdown in `tally`.
  void count(std::span<const HandScore> highs, std::span<const LowMask> lows,
             EquityTally& tally) const noexcept {
    if (hiLo()) {
      tally.addHiLo(highs, lows);
    } else {
      tally.add(highs);
    }
  }

 private:
  const PreparedDeal& deal_;
  std::array<OmahaHole, kMaxEquityPlayers> holes_{};
  std::array<std::size_t, kMaxEquityPlayers> randomSeats_{};
  std::size_t randomCount_ = 0;
};

}  // namespace cardwright::internal
