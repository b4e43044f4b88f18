#include "fivecard.hpp"

namespace cardwright::internal {

// 4 KiB of displacements, 64 KiB of scores and 8 KiB of their categories, built while this
// file compiles.
constexpr HandKeyScores kHandKeyScores = HandKeyScores::build();
static_assert(kHandKeyScores.placed(), "the perfect hash could not place every hand key");
static_assert(kHandKeyScores.scoresEveryKey(), "a hand key looks up to a score not its own");

}  // namespace cardwright::internal
