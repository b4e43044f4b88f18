// The Monte Carlo estimate: weighted random deals in seeded batches, merged in batch order and
// stopped at a margin, a sample count, a time limit or a request.
#pragma once

#include <cardwright/equity.hpp>

#include <optional>

#include "equitydeal.hpp"

namespace cardwright::internal {

/// The estimate for `deal`; nullopt when the ranges leave no deal to draw.
[[nodiscard]] std::optional<EquityResult> monteCarloEquityOf(const PreparedDeal& deal,
                                                             const MonteCarloOptions& options);

}  // namespace cardwright::internal
