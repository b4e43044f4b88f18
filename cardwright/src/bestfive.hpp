// The fast path of the best-five search, for standard cards: the best five of up to 52 cards
// from their rank and suit masks, in one pass and without scoring subsets.
#pragma once

#include <cardwright/card.hpp>

#include <cstddef>
#include <cstdint>
#include <span>

#include "cardtables.hpp"

namespace cardwright::internal {

/// The verdict on a list of cards and, for AllStandard lists of at least five, the positions of
/// the best five as bits of a mask.
struct MaskedBestFive {
  CardsVerdict verdict;
  std::uint64_t kept;
};

/// At most 52 cards, checked as scoreFiveCards checks five. Among subsets of equal score, the
/// one whose increasing list of left-out positions is lexicographically smallest wins.
[[nodiscard]] MaskedBestFive bestFiveOfStandardCards(std::span<const Card> cards) noexcept;

}  // namespace cardwright::internal
