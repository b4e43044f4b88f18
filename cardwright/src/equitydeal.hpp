// What the equity engines share: a validated request in card indices and masks, the score of a
// player's seven cards, and the integer tally of showdowns with the exact shares it gives.
//
// Cards are HoleCards::CardIndex() values, 0 (2♣) to 51 (A♠); a set of cards is a 64-bit mask
// with bit i for the card of index i. A "live" combo of a player is one of their range (or
// their two cards) that holds no board or dead card.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/cardset.hpp>
#include <cardwright/equity.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/range.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cardwright::internal {

/// A combo as the engines use it: its two card indices and its mask.
struct LiveCombo {
  std::uint64_t mask;
  std::uint8_t high;
  std::uint8_t low;
  std::uint16_t index;  // HoleCards::Index()
};

/// A request checked and turned into masks: every player has at least one live combo.
struct PreparedDeal {
  std::size_t players = 0;
  std::array<std::vector<LiveCombo>, kMaxEquityPlayers> live;
  std::array<std::uint8_t, 5> board{};
  std::size_t boardSize = 0;
  std::uint64_t boardMask = 0;
  std::uint64_t deadMask = 0;
  // The cards the board may still get: neither on the board, nor dead, nor held by a player
  // given specific cards.
  std::vector<std::uint8_t> deck;
};

/// What the evaluation reads of some cards, in two words that add up card by card (for cards
/// that do not repeat): HandAccumulator's sums and the cards' CardSet bits.
struct CardSums {
  std::uint64_t words = detail::kSuitCountsStart;
  std::uint64_t bits = 0;

  /// The cards of both, which share none.
  [[nodiscard]] friend constexpr CardSums operator+(CardSums a, CardSums b) noexcept {
    return {a.words + b.words - detail::kSuitCountsStart, a.bits | b.bits};
  }
};

/// The score of seven standard cards: five board cards and a player's two.
///
/// The board is set once and each player's cards are added to it, so that a faster evaluator
/// can do the board's share of the work once per board.
class SevenCardScorer {
 public:
  /// Sets the five board cards by index.
  void setBoard(std::span<const std::uint8_t, 5> board) noexcept {
    board_ = HandAccumulator{};
    for (const std::uint8_t card : board) board_.Add(kSets[card]);
  }

  /// The score of the board with the two cards of these indices, which it must not hold.
  [[nodiscard]] HandScore score(std::uint8_t high, std::uint8_t low) const noexcept {
    HandAccumulator hand = board_;
    hand.Add(kSets[high] | kSets[low]);
    return hand.BestFiveScore();
  }

  /// The one-card set of a card index, for callers that gather their own accumulators.
  [[nodiscard]] static constexpr CardSet setOf(std::uint8_t card) noexcept { return kSets[card]; }

  /// The sums of the card of an index.
  [[nodiscard]] static constexpr CardSums sumsOf(std::uint8_t card) noexcept { return kSums[card]; }

  /// The score of the best five of the 5 to 7 cards of `sums`, as
  /// HandAccumulator::BestFiveScore() gives it.
  [[nodiscard]] static HandScore scoreOf(CardSums sums) noexcept {
    return scoreOf(detail::scoreTables(), sums);
  }
  /// scoreOf(sums) with the tables that detail::scoreTables() gave, for loops that read them once.
  [[nodiscard]] static HandScore scoreOf(const detail::ScoreTables& tables,
                                         CardSums sums) noexcept {
    const std::uint64_t flush = sums.words & detail::kFlushCounts;
    if (flush != 0) [[unlikely]] {
      // The flush suit's index from its count's top bit, 35 + 4 × the index.
      const auto suit = static_cast<unsigned>(std::countr_zero(flush) - 35) / 4;
      return tables.scoreOfFlush(
          tables.suitWords[(sums.bits >> (CardSet::kBitsPerSuit * suit)) & CardSet::kSuitRanks]);
    }
    return tables.scoreOfRankKey(static_cast<std::uint32_t>(sums.words));
  }

 private:
  // Each card of the combo order (HoleCards::CardIndex) as a one-card set.
  static constexpr std::array<CardSet, 52> kSets = [] {
    std::array<CardSet, 52> sets{};
    for (std::size_t i = 0; i < 52; ++i) {
      const auto card = HoleCards::CardAt(i);
      const auto bit = card ? CardSet::BitOf(*card) : std::nullopt;
      sets[i] = bit ? CardSet::OfBit(*bit) : CardSet{};
    }
    return sets;
  }();
  static constexpr std::array<CardSums, 52> kSums = [] {
    std::array<CardSums, 52> sums{};
    for (std::size_t i = 0; i < 52; ++i) {
      const std::uint64_t bits = kSets[i].Bits();
      sums[i].bits = bits;
      sums[i].words += detail::kCardWords[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    return sums;
  }();
  HandAccumulator board_;
};

/// One player's showdowns: won alone, and split k ways.
struct PlayerTally {
  std::uint64_t wins = 0;
  std::array<std::uint64_t, kMaxEquityPlayers + 1> ties{};
};

/// The showdowns of some deals, in integers, so that any order of adding them gives one sum.
struct EquityTally {
  std::uint64_t deals = 0;
  std::array<PlayerTally, kMaxEquityPlayers> players{};

  /// Counts one showdown of these scores, one per player.
  void add(std::span<const HandScore> scores) noexcept {
    HandScore best = scores[0];
    for (const HandScore s : scores) best = s > best ? s : best;
    std::size_t winners = 0;
    for (const HandScore s : scores) winners += s == best ? 1 : 0;
    for (std::size_t i = 0; i < scores.size(); ++i) {
      if (scores[i] != best) continue;
      if (winners == 1) {
        ++players[i].wins;
      } else {
        ++players[i].ties[winners];
      }
    }
    ++deals;
  }

  /// Adds another tally's counts to this one.
  void merge(const EquityTally& other) noexcept {
    deals += other.deals;
    for (std::size_t i = 0; i < kMaxEquityPlayers; ++i) {
      players[i].wins += other.players[i].wins;
      for (std::size_t k = 0; k <= kMaxEquityPlayers; ++k) {
        players[i].ties[k] += other.players[i].ties[k];
      }
    }
  }
};

/// The exact shares of a tally: each player's pot share in units of 1/2520 (the least common
/// multiple of 1 .. 10, so every k-way split is a whole number of units), divided once.
[[nodiscard]] inline EquityResult resultOfTally(const EquityTally& tally, std::size_t players) {
  __extension__ using Wide = unsigned __int128;
  constexpr std::uint64_t kUnits = 2520;
  EquityResult result;
  result.Deals = tally.deals;
  result.Players.resize(players);
  for (std::size_t i = 0; i < players; ++i) {
    const PlayerTally& t = tally.players[i];
    PlayerEquity& p = result.Players[i];
    p.Wins = t.wins;
    p.Ties = t.ties;
    Wide units = Wide{t.wins} * kUnits;
    std::uint64_t tied = 0;
    for (std::size_t k = 2; k <= kMaxEquityPlayers; ++k) {
      units += Wide{t.ties[k]} * (kUnits / k);
      tied += t.ties[k];
    }
    if (tally.deals == 0) continue;
    const auto deals = static_cast<long double>(tally.deals);
    p.Equity = static_cast<double>(static_cast<long double>(units) /
                                   (static_cast<long double>(kUnits) * deals));
    p.Win = static_cast<double>(static_cast<long double>(t.wins) / deals);
    p.Tie = static_cast<double>(static_cast<long double>(tied) / deals);
  }
  return result;
}

}  // namespace cardwright::internal
