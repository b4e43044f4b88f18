// The fast path of the best-five search, for standard cards: the best five of up to 52 cards
// from their rank and suit masks, in one pass and without scoring subsets.
#pragma once

#include <cardwright/card.hpp>

#include <array>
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

/// What the search reads from a list of cards: their marks, and the positions of each rank. Kept
/// apart, so that the cards that many lists share (a Hold'em board) are read once for all.
struct CardMasks {
  /// The cards' marks (cardtables.hpp), or-ed.
  std::uint64_t marks;
  /// By rank index, the positions of the cards of that rank as bits (16 places: any index
  /// masked with 15 stays in bounds).
  std::array<std::uint64_t, 16> ofRank;

  /// Makes these the masks of no cards.
  [[gnu::always_inline]] void clear() noexcept {
    // A zero the compiler cannot see: it would clear the table with `rep stos`, whose start-up
    // costs more than a few vector stores.
    std::uint64_t zero = 0;
    keepScalar(zero);
    marks = zero;
    for (std::uint64_t& positions : ofRank) positions = zero;
  }

  /// Adds the card of a slot (cardtables.hpp) at `position`, below 64.
  [[gnu::always_inline]] void add(unsigned slot, std::size_t position) noexcept {
    marks |= kCardTables.mark[slot];
    ofRank[kSlotIndices.rank[slot]] |= std::uint64_t{1} << position;
  }
};

/// The positions of the best five of at least five different standard cards, from `masks`, which
/// are theirs; the tie rule of bestFiveOfStandardCards.
[[nodiscard]] std::uint64_t bestFiveOfMasks(std::span<const Card> cards,
                                            const CardMasks& masks) noexcept;

}  // namespace cardwright::internal
