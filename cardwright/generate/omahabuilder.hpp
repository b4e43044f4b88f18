// The builder of the tables of the Omaha high score (omahatables.hpp in the library's sources),
// derived from the five-card score formula of rankcounts.hpp. Each multiset of five ranks is
// scored once and split in each of its ways into a pair (the hole cards' ranks) and a triple (the
// board's); the strengths are those of detail::ScoreTables, which the builder checks entry by
// entry against the rank key table of 5 to 7 cards, so that the two scores cannot drift apart.
#pragma once

#include <cardwright/fastscore.hpp>

#include <expected>
#include <string_view>

#include "omahatables.hpp"

namespace cardwright::internal {

/// Fills every table from the score tables of 5 to 7 cards, built already, or says which check
/// failed.
[[nodiscard]] std::expected<void, std::string_view> buildOmahaTables(
    const detail::ScoreTables& scores, OmahaTables& tables);

}  // namespace cardwright::internal
