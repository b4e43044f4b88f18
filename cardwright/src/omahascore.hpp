// Omaha hands scored for the equity engines, without naming cards: the high score of the best
// five made of exactly two hole cards and exactly three board cards, and the best eight-or-better
// low as a low mask (lowhand.hpp), from cards given by index (HoleCards::CardIndex).
//
// The high score runs the showdown's core (omahacore.hpp): the board keeps the table index of
// each of its ten triples of ranks and its suit counts, the hole cards the table row of each pair
// of their ranks and theirs, so a choice of two and three costs one load of 2 bytes, the choices
// eight at a time in the lanes of a vector, and a board and hand that could make a flush look up
// its suited choices too. The low needs no choice at all: the best low of each pair of the hand's
// low ranks is lowOfPair's (lowhand.hpp), and the best low the least of those.
#pragma once

#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "binomial.hpp"
#include "equitydeal.hpp"
#include "lowhand.hpp"
#include "omahachoices.hpp"
#include "omahacore.hpp"
#include "omahatables.hpp"

namespace cardwright::internal {

/// The low-mask bit of the card of each index, 0 for the nine to the king.
inline constexpr std::array<std::uint8_t, 52> kLowBitOfIndex = [] {
  std::array<std::uint8_t, 52> bits{};
  for (std::size_t i = 0; i < 52; ++i) bits[i] = kLowBitOfRankIndex[i / 4];
  return bits;
}();

/// The rank index (0 the deuce .. 12 the ace) and suit index of the card of an index, which is
/// 4 × rank index + 3 − suit index.
[[nodiscard]] constexpr std::uint8_t rankIndexOfIndex(std::size_t index) noexcept {
  return static_cast<std::uint8_t>(index / 4);
}
[[nodiscard]] constexpr std::uint8_t suitIndexOfIndex(std::size_t index) noexcept {
  return static_cast<std::uint8_t>(3 - index % 4);
}

/// A player's Omaha hole cards, each pair's row of the Omaha table at hand.
class OmahaHole {
 public:
  OmahaHole() = default;
  /// The hole cards of these indices (bit i for index i), 2 to 6 of them.
  explicit OmahaHole(std::uint64_t indices) noexcept {
    for (std::uint64_t bits = indices; bits != 0 && count_ < kMaxHoleCards; bits &= bits - 1) {
      const auto index = static_cast<std::size_t>(std::countr_zero(bits));
      cards_.rank[count_] = rankIndexOfIndex(index);
      cards_.suit[count_] = suitIndexOfIndex(index);
      suitCounts_ += 1u << (4 * cards_.suit[count_]);
      lowRanks_ = static_cast<LowMask>(lowRanks_ | kLowBitOfIndex[index]);
      ++count_;
    }
    const OmahaTables& tables = omahaTables();
    const auto& pairs = kHolePairs[count_];
    for (std::size_t p = 0; p < pairs.size; ++p) {
      rows_[p] = pairRowOf(tables, cards_.rank[pairs.kept[p][0]], cards_.rank[pairs.kept[p][1]]);
    }
  }

  /// The number of hole cards.
  [[nodiscard]] std::size_t count() const noexcept { return count_; }
  /// Each pair's row of the table (pairRowOf), in the tie order of kHolePairs.
  [[nodiscard]] const std::uint16_t* const* rows() const noexcept { return rows_.data(); }
  /// The cards' rank and suit indices.
  [[nodiscard]] const CardIndices& cards() const noexcept { return cards_; }
  /// Each suit's count of the cards, as suitCounts.
  [[nodiscard]] unsigned suitCounts() const noexcept { return suitCounts_; }
  /// The low mask of the hole cards' ranks.
  [[nodiscard]] LowMask lowRanks() const noexcept { return lowRanks_; }

 private:
  std::array<const std::uint16_t*, binomial(kMaxHoleCards, 2)> rows_{};
  CardIndices cards_{};
  unsigned suitCounts_ = 0;
  std::size_t count_ = 0;
  LowMask lowRanks_ = 0;
};

/// A board of five cards, each triple's index in a row of the Omaha table at hand, that scores
/// hole cards.
class OmahaBoard {
 public:
  /// Sets the five board cards by index.
  void setBoard(std::span<const std::uint8_t, 5> board) noexcept {
    suitCounts_ = 0;
    lowRanks_ = 0;
    for (std::size_t i = 0; i < 5; ++i) {
      cards_.rank[i] = rankIndexOfIndex(board[i]);
      cards_.suit[i] = suitIndexOfIndex(board[i]);
      suitCounts_ += 1u << (4 * cards_.suit[i]);
      lowRanks_ = static_cast<LowMask>(lowRanks_ | kLowBitOfIndex[board[i]]);
    }
    const OmahaTables& tables = omahaTables();
    constexpr auto& triples = kBoardTriples[5];
    for (std::size_t t = 0; t < triples.size; ++t) {
      const auto& kept = triples.kept[t];
      columns_[t] =
          tripleColumnOf(tables, cards_.rank[kept[0]], cards_.rank[kept[1]], cards_.rank[kept[2]]);
    }
  }

  /// The high score of the best two of the hole cards with three of the board.
  [[nodiscard]] HandScore high(const OmahaHole& hole) const noexcept {
    std::uint32_t strength = 0;
    switch (hole.count()) {
      case 2: strength = strengthOf<2>(hole); break;
      case 3: strength = strengthOf<3>(hole); break;
      case 4: strength = strengthOf<4>(hole); break;
      case 5: strength = strengthOf<5>(hole); break;
      case 6: strength = strengthOf<6>(hole); break;
      default: return HandScore{std::int64_t{0}};  // no pair of hole cards: no hand
    }
    return HandScore{omahaTables().scores[strength]};
  }

  /// The best low of the hole cards with the board, 0 for none.
  [[nodiscard]] LowMask low(const OmahaHole& hole) const noexcept {
    return bestLowOfMasks(hole.lowRanks(), lowRanks_);
  }

 private:
  template <std::size_t HoleCards>
  [[nodiscard]] std::uint32_t strengthOf(const OmahaHole& hole) const noexcept {
    return bestChoiceWord<HoleCards, 5, false>(omahaTables(), hole.rows(), columns_.data(),
                                               hole.cards(), cards_, hole.suitCounts(),
                                               suitCounts_);
  }

  std::array<std::size_t, 10> columns_{};
  CardIndices cards_{};
  unsigned suitCounts_ = 0;
  LowMask lowRanks_ = 0;
};

}  // namespace cardwright::internal
