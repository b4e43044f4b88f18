// The fast path of hand evaluation, for the 52 standard cards: a table entry per card gives
// its rank and suit counts, a perfect hash of those counts gives the score of five cards, and
// rank and suit masks give the best five of more.
//
// Its answers are exactly those of the check-by-check evaluation (evaluateByChecks); cards with
// a rank or suit outside the standard ones are reported as such and never scored here.
#pragma once

#include <cardwright/card.hpp>

#include <cstddef>
#include <cstdint>

#include "evaluation.hpp"

namespace cardwright::internal {

/// What the fast path found in a list of cards.
enum class Encoding { Standard, Duplicate, NotStandard };

/// The score of five cards, if they are five different standard cards.
struct FiveCardScore {
  Encoding encoding;
  HandScore score;  // for Encoding::Standard only
};

/// Validates and scores five cards in one pass; the encoding says whether they are five
/// different standard cards, hold a standard card twice, or hold a card outside the standard
/// ones (which takes precedence).
[[nodiscard]] FiveCardScore scoreFiveCards(const Card* cards) noexcept;

/// Validates `n` cards (at most 52) as scoreFiveCards does and, for at least five different
/// standard cards, finds the best five: `kept` gets their positions as bits of a mask. Among
/// equal scores, the subset whose increasing list of left-out positions is lexicographically
/// smallest wins.
[[nodiscard]] Encoding bestFiveOfCards(const Card* cards, std::size_t n,
                                       std::uint64_t& kept) noexcept;

}  // namespace cardwright::internal
