// The evaluation of a five-card hand into its category and score.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/scoring.hpp>

namespace cardwright::internal {

struct HandValue {
  PokerHandType type;
  HandScore score;
  friend constexpr bool operator==(const HandValue&, const HandValue&) = default;
};

/// The category and score of five different cards, found by applying the checks from the royal
/// flush down and reading the first category's ranks through its extractors.
[[nodiscard]] HandValue evaluateByChecks(const Cards& hand);

/// The category of a score: each category's scores lie at or above its base and below the next.
[[nodiscard]] constexpr PokerHandType typeOf(HandScore score) noexcept {
  return static_cast<PokerHandType>(score.Value() / ScorePair.Value());
}

/// The score of five different cards: through the fast path for standard cards, through the
/// checks for any other.
[[nodiscard]] HandScore evaluate(const Cards& hand);

/// No error: the value 0, which no Error constant has.
inline constexpr Error kNoError{};

/// Validates `hand` as the public operations do, the length first, and scores it into `score`;
/// gives the error, or kNoError. (A plain value: an empty error_code would cost a call into the
/// standard library on every hand, and an optional one a slow trip through memory.)
[[nodiscard]] Error validateAndScore(const Cards& hand, HandScore& score);

/// The ranks' scores as two-digit decimal fields, the first rank most significant:
/// packRanks({QUEEN, ACE}) is 1214.
[[nodiscard]] constexpr std::int64_t packRanks(std::initializer_list<Rank> ranks) noexcept {
  std::int64_t packed = 0;
  for (const Rank rank : ranks) packed = packed * 100 + rank.Score();
  return packed;
}

}  // namespace cardwright::internal
