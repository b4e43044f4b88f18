// The exact enumeration: every completion of the board and every combination of live combos
// that share no card, each counted once, over fixed chunks of work spread across threads.
#pragma once

#include <cardwright/equity.hpp>

#include <cstdint>

#include "equitydeal.hpp"

namespace cardwright::internal {

/// The exact tally of `deal`, or the part of it done when options.Stop asked to stop or the
/// counts reached kMostExactDeals.
[[nodiscard]] EquityResult exactEquityOf(const PreparedDeal& deal, const EquityOptions& options);

/// What the exact enumeration of a deal takes, as its planner sees it.
struct ExactWork {
  /// The deals counted, UINT64_MAX when more; exact when `dealsExact`, else estimated.
  std::uint64_t deals = 0;
  bool dealsExact = true;
  /// The time on one thread, in nanoseconds, from the walks' figures per step.
  double nanoseconds = 0;
};

/// The work of exactEquityOf(deal), without doing it.
[[nodiscard]] ExactWork exactWorkOf(const PreparedDeal& deal);

/// How the enumeration walks the deals; every walk gives the same counts.
enum class ExactWalk : std::uint8_t {
  Fastest,         ///< the walk expected to take the least time
  PerCombination,  ///< each combination of combos, then the board's completions by rank
  PerBoard,        ///< each completion of the board, then the combinations on it
};

/// The exact tally of `deal` by `walk`, evaluating one deal per class of suit symmetry when
/// `foldSuits` (else every deal), and stopping (EquityEnd::CountLimit) before the chunks
/// finished count more than `mostDeals` deals.
[[nodiscard]] EquityResult exactEquityOf(const PreparedDeal& deal, const EquityOptions& options,
                                         ExactWalk walk, bool foldSuits,
                                         std::uint64_t mostDeals = kMostExactDeals);

}  // namespace cardwright::internal
