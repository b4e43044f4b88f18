// The exact enumeration: every completion of the board and every combination of live combos
// that share no card, each counted once, over fixed chunks of work spread across threads.
#pragma once

#include <cardwright/equity.hpp>

#include "equitydeal.hpp"

namespace cardwright::internal {

/// The exact tally of `deal`, or the part of it done when options.Stop asked to stop.
[[nodiscard]] EquityResult exactEquityOf(const PreparedDeal& deal, const EquityOptions& options);

}  // namespace cardwright::internal
