#include "fivecard.hpp"

namespace cardwright::internal {

// 8 KiB of displacements and 128 KiB of scores, built while this file compiles.
constexpr HandKeyScores kHandKeyScores = HandKeyScores::build();
static_assert(kHandKeyScores.placed(), "the perfect hash could not place every hand key");
static_assert(kHandKeyScores.scoresEveryKey(), "a hand key looks up to a score not its own");

}  // namespace cardwright::internal
