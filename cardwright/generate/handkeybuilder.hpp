// The builder of the five-card perfect hash (HandKeyScores in handkeyhash.hpp, whose opening
// block describes the hash): it finds a multiplier and the buckets' displacements that place
// every key of five different standard cards on a slot of its own, fills each slot with its
// key's score from the rank-count formula of rankcounts.hpp, and checks the result. The table
// generator runs it while the library builds; a test runs it again and compares.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "handkeyhash.hpp"

namespace cardwright::internal {

/// Every key of five different standard cards and its score, from the rank-count formula.
struct HandKeyPatterns {
  std::array<std::uint64_t, HandKeyScores::kKeys> key{};
  std::array<std::int64_t, HandKeyScores::kKeys> score{};
};

/// The keys of the 6,175 multisets of five ranks held at most four times each, with their
/// scores without a flush, and those of the 1,287 sets of five different ranks as a flush.
[[nodiscard]] HandKeyPatterns handKeyPatterns();

/// The table for the first multiplier of a fixed sequence that places every key, or null when
/// none of the first few does.
[[nodiscard]] std::unique_ptr<HandKeyScores> buildHandKeyScores();

/// Whether every key looks up to the score that the rank-count formula gives it, and to that
/// score's category, whatever its bits 40 to 63 hold.
[[nodiscard]] bool scoresEveryKey(const HandKeyScores& table);

}  // namespace cardwright::internal
