// Omaha hands scored for the equity engines, without naming cards: the high score of the best
// five made of exactly two hole cards and exactly three board cards, and the best eight-or-better
// low as a low mask (lowhand.hpp), from cards given by index (HoleCards::CardIndex).
//
// The board's ten triples and the hole cards' pairs are added up once each, as counts words
// (cardtables.hpp), so a choice of two and three costs one addition and one lookup of the
// five-card perfect hash (scoreOfCounts), as in the showdown's Omaha hand. The
// low needs no choice at all: the best low of each pair of the hand's low ranks is lowOfPair's
// (lowhand.hpp), and the best low the least of those.
#pragma once

#include <cardwright/range.hpp>
#include <cardwright/scoring.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "cardtables.hpp"
#include "equitydeal.hpp"
#include "fivecard.hpp"
#include "lowhand.hpp"

namespace cardwright::internal {

/// The low-mask bit of the card of each index, 0 for the nine to the king.
inline constexpr std::array<std::uint8_t, 52> kLowBitOfIndex = [] {
  std::array<std::uint8_t, 52> bits{};
  for (std::size_t i = 0; i < 52; ++i) bits[i] = kLowBitOfRankIndex[i / 4];
  return bits;
}();

/// The counts word of the card of each index.
inline constexpr std::array<std::uint64_t, 52> kCountsWordOfIndex = [] {
  std::array<std::uint64_t, 52> words{};
  for (std::size_t i = 0; i < 52; ++i) {
    const Card card = *HoleCards::CardAt(i);
    words[i] = kCardTables.counts[slotOfValues(static_cast<std::uint32_t>(card.Rank.Value()),
                                               static_cast<std::uint32_t>(card.Suit.Value()))];
  }
  return words;
}();

/// A player's Omaha hole cards, added up in pairs.
class OmahaHole {
 public:
  OmahaHole() = default;
  /// The hole cards of these indices (bit i for index i), 2 to 6 of them.
  explicit OmahaHole(std::uint64_t indices) noexcept {
    std::array<std::uint64_t, 6> words{};
    std::size_t n = 0;
    for (std::uint64_t bits = indices; bits != 0 && n < words.size(); bits &= bits - 1) {
      const auto index = static_cast<std::size_t>(std::countr_zero(bits));
      words[n++] = kCountsWordOfIndex[index];
      lowRanks_ = static_cast<LowMask>(lowRanks_ | kLowBitOfIndex[index]);
    }
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) pairs_[pairCount_++] = words[i] + words[j];
    }
  }

  /// The counts words of the pairs of hole cards.
  [[nodiscard]] std::span<const std::uint64_t> pairs() const noexcept {
    return {pairs_.data(), pairCount_};
  }
  /// The low mask of the hole cards' ranks.
  [[nodiscard]] LowMask lowRanks() const noexcept { return lowRanks_; }

 private:
  std::array<std::uint64_t, 15> pairs_{};
  std::size_t pairCount_ = 0;
  LowMask lowRanks_ = 0;
};

/// A board of five cards, added up in triples, that scores hole cards.
class OmahaBoard {
 public:
  /// Sets the five board cards by index.
  void setBoard(std::span<const std::uint8_t, 5> board) noexcept {
    std::size_t n = 0;
    lowRanks_ = 0;
    for (std::size_t i = 0; i < 5; ++i) {
      lowRanks_ = static_cast<LowMask>(lowRanks_ | kLowBitOfIndex[board[i]]);
      for (std::size_t j = i + 1; j < 5; ++j) {
        for (std::size_t k = j + 1; k < 5; ++k) {
          triples_[n++] = kCountsStart + kCountsWordOfIndex[board[i]] +
                          kCountsWordOfIndex[board[j]] + kCountsWordOfIndex[board[k]];
        }
      }
    }
  }

  /// The high score of the best two of the hole cards with three of the board.
  [[nodiscard]] HandScore high(const OmahaHole& hole) const noexcept {
    // The lookups do not depend on each other, so they overlap; only the maximum does.
    std::int64_t best = 0;
    for (const std::uint64_t pair : hole.pairs()) {
      for (const std::uint64_t triple : triples_) {
        best = std::max(best, scoreOfCounts(pair + triple).Value());
      }
    }
    return HandScore{best};
  }

  /// The best low of the hole cards with the board, 0 for none.
  [[nodiscard]] LowMask low(const OmahaHole& hole) const noexcept {
    return bestLowOfMasks(hole.lowRanks(), lowRanks_);
  }

 private:
  std::array<std::uint64_t, 10> triples_{};
  LowMask lowRanks_ = 0;
};

}  // namespace cardwright::internal
