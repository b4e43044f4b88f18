// The check path of scoring: the category of five different cards from the checks, applied from
// the royal flush down, and their score from that category's extractors. It serves every card,
// standard or not; the fast path gives the same scores for standard cards.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

namespace cardwright::internal {

/// The score of five different cards; any other list is a fault.
[[nodiscard]] HandScore scoreByChecks(const Cards& hand);

}  // namespace cardwright::internal
