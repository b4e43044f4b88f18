// The fast path's score of five cards: one pass over the cards through the per-card tables
// (cardtables.hpp) and one lookup in the perfect hash of their key (handkeyhash.hpp).
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <span>

#include "cardtables.hpp"

namespace cardwright::internal {

/// The verdict on five cards and, for AllStandard, their score.
struct FiveCardScore {
  CardsVerdict verdict;
  HandScore score;  // for CardsVerdict::AllStandard only
};

/// Checks and scores five cards in one pass.
[[nodiscard]] FiveCardScore scoreFiveCards(std::span<const Card, 5> cards) noexcept;

/// The score of five different standard cards from kCountsStart plus their counts words, for
/// callers that add up the words of many five-card choices themselves.
[[nodiscard]] HandScore scoreOfCounts(std::uint64_t countsWord) noexcept;

}  // namespace cardwright::internal
