// The score of the best five of 5 to 7 standard cards, for the inner loops of equity
// calculations: no names, no allocation, no checks beyond what the types guarantee. The score is
// the one that Cards::IdentifyBestFiveCardPokerHand() followed by PokerHandScore() gives.
//
//   const HandAccumulator board{flop | turn | river};                 // added up once
//   const HandScore mine = (board + HandAccumulator{hole}).BestFiveScore();
//   const HandScore theirs = BestFiveScore(flop | turn | river | theirHole);  // from a set
//
// The tables behind both are built at the first call, once per process and safe from any thread
// (a few milliseconds); each evaluation then is a few additions and four table lookups.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/cardset.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace cardwright {

class HandAccumulator;

/// The score of the best five of 5 to 7 cards; fewer or more cards give some score, never a fault.
[[nodiscard]] HandScore BestFiveScore(CardSet cards) noexcept;

/// The score of the best five of the 5 to 7 cards gathered in `hand`, as for a CardSet.
[[nodiscard]] HandScore BestFiveScore(HandAccumulator hand) noexcept;

namespace detail {

/// What each card adds to an accumulator's word: its rank's weight in the low 32 bits (sums of
/// at most 7 weights with no weight taken more than 4 times are all different), and 1 in its
/// suit's 4-bit count at bit 32 + 4 × suit index. Not part of the API: it may change.
inline constexpr std::uint32_t kRankWeights[13] = {
    1, 5, 24, 112, 521, 2247, 9244, 30823, 103066, 250154, 667453, 1526359, 3453520};
inline constexpr unsigned kSuitCountShift = 32;
/// Each suit's count starts at 3, so that five cards of a suit set the count's top bit.
inline constexpr std::uint64_t kSuitCountsStart = std::uint64_t{0x3333} << kSuitCountShift;
/// The word of each bit of a CardSet; 0 for bits that name no card.
inline constexpr std::array<std::uint64_t, 64> kCardWords = [] {
  std::array<std::uint64_t, 64> words{};
  for (int bit = 0; bit < 64; ++bit) {
    const int rank = bit % CardSet::kBitsPerSuit;
    const int suit = bit / CardSet::kBitsPerSuit;
    if (rank >= 13) continue;
    words[static_cast<std::size_t>(bit)] =
        kRankWeights[rank] +
        (std::uint64_t{1} << (kSuitCountShift + 4 * static_cast<unsigned>(suit)));
  }
  return words;
}();

}  // namespace detail

/// Cards gathered for BestFiveScore: their set and the sums that the evaluation reads, kept up
/// to date as cards are added, so that cards shared by many hands (a board) are added once.
class HandAccumulator {
 public:
  /// No cards.
  constexpr HandAccumulator() noexcept = default;
  /// The cards of a set.
  constexpr explicit HandAccumulator(CardSet cards) noexcept { Add(cards); }

  /// Adds the cards of `cards` that are not held yet.
  constexpr HandAccumulator& Add(CardSet cards) noexcept {
    const CardSet fresh = cards - held_;
    held_ |= fresh;
    for (std::uint64_t bits = fresh.Bits(); bits != 0; bits &= bits - 1) {
      sums_ += detail::kCardWords[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    return *this;
  }
  /// Adds a card; true if it was added, false if it was held already or is outside the 52.
  constexpr bool Add(Card card) noexcept {
    const std::optional<int> bit = CardSet::BitOf(card);
    if (!bit || held_.contains(card)) return false;
    Add(CardSet::OfBit(*bit));
    return true;
  }

  /// The cards of either accumulator, each counted once.
  constexpr HandAccumulator& operator+=(HandAccumulator other) noexcept {
    const CardSet both = held_ & other.held_;
    sums_ += other.sums_ - detail::kSuitCountsStart;
    held_ |= other.held_;
    // Cards held by both were added twice; a board and the hole cards dealt beside it share none.
    for (std::uint64_t bits = both.Bits(); bits != 0; bits &= bits - 1) {
      sums_ -= detail::kCardWords[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    return *this;
  }
  /// The cards of both, each counted once.
  [[nodiscard]] friend constexpr HandAccumulator operator+(HandAccumulator a,
                                                           HandAccumulator b) noexcept {
    return a += b;
  }

  /// The cards held.
  [[nodiscard]] constexpr CardSet Held() const noexcept { return held_; }

  /// The score of the best five of the cards held, as BestFiveScore of Held() gives it.
  [[nodiscard]] HandScore BestFiveScore() const noexcept {
    return cardwright::BestFiveScore(*this);
  }

  /// Accumulators are equal when they hold the same cards.
  friend constexpr bool operator==(HandAccumulator, HandAccumulator) noexcept = default;

 private:
  friend HandScore BestFiveScore(HandAccumulator hand) noexcept;

  // The sums of detail::kCardWords over the cards held, on top of kSuitCountsStart.
  std::uint64_t sums_ = detail::kSuitCountsStart;
  CardSet held_;
};

}  // namespace cardwright
