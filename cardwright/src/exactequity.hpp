// The exact enumeration: every completion of the board and every combination of live combos
// that share no card, each counted once, over fixed chunks of work spread across threads.
#pragma once

#include <cardwright/equity.hpp>

#include <cstdint>

#include "equitydeal.hpp"

namespace cardwright::internal {

/// The exact tally of `deal`, or the part of it done when options.Stop asked to stop.
[[nodiscard]] EquityResult exactEquityOf(const PreparedDeal& deal, const EquityOptions& options);

/// How the enumeration walks the deals; every walk gives the same counts.
enum class ExactWalk : std::uint8_t {
  Fastest,         ///< the walk expected to take the least time
  PerCombination,  ///< each combination of combos, then the board's completions by rank
  PerBoard,        ///< each completion of the board, then the combinations on it
};

/// The exact tally of `deal` by `walk`, evaluating one deal per class of suit symmetry when
/// `foldSuits` (else every deal).
[[nodiscard]] EquityResult exactEquityOf(const PreparedDeal& deal, const EquityOptions& options,
                                         ExactWalk walk, bool foldSuits);

}  // namespace cardwright::internal
