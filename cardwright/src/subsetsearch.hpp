// The best-five search's general path, which serves any cards, standard or not.
#pragma once

#include <cardwright/card.hpp>

namespace cardwright::internal {

/// The best five of at least five different cards, by scoring every five-card subset once in
/// increasing lexicographic order of the positions it leaves out and keeping the first of the
/// highest score.
[[nodiscard]] Cards bestFiveBySubsets(const Cards& cards);

}  // namespace cardwright::internal
