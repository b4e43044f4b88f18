// The Monte Carlo estimate: weighted random deals in seeded batches, merged in batch order and
// stopped at a margin, a sample count, a time limit or a request.
#pragma once

#include <cardwright/equity.hpp>

#include <cstdint>
#include <optional>

#include "equitydeal.hpp"

namespace cardwright::internal {

class RunControl;

/// How the deals are drawn: by the fastest way that fits the deal (plain counts where every deal
/// weighs the same), or always with the weights that fit any deal.
enum class MonteCarloSampler : std::uint8_t { Fastest, Weighted };

/// The estimate for `deal`; nullopt when the ranges leave no deal to draw.
[[nodiscard]] std::optional<EquityResult> monteCarloEquityOf(const PreparedDeal& deal,
                                                             const MonteCarloOptions& options);

/// The estimate for `deal` drawn by `sampler`, so that the two ways can be checked one against
/// the other.
[[nodiscard]] std::optional<EquityResult> monteCarloEquityOf(const PreparedDeal& deal,
                                                             const MonteCarloOptions& options,
                                                             MonteCarloSampler sampler);

/// Whether some combination of the players' live combos shares no card with another (the board
/// can always be completed), decided exactly by a search that looks at `control` every few
/// thousand steps; nullopt when it stopped first.
[[nodiscard]] std::optional<bool> dealExists(const PreparedDeal& deal, const RunControl& control);

}  // namespace cardwright::internal
