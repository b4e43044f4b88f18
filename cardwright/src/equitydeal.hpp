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
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace cardwright::internal {

/// The chunks an exact enumeration aims at: enough for an even spread over the cores of a large
/// machine.
inline constexpr std::size_t kTargetChunks = 256;

/// The deck positions of the cards of board prefix number `prefix`, of `length` cards (0 to 2)
/// from a deck of `size`, in the order (0), (1) … or (0,1), (0,2) … (1,2) …: how an exact
/// enumeration cuts the board's completions into chunks. Positions past `length` are 0.
[[nodiscard]] constexpr std::array<std::size_t, 2> boardPrefixPositions(std::size_t prefix,
                                                                        std::size_t length,
                                                                        std::size_t size) noexcept {
  if (length == 1) return {prefix, 0};
  if (length != 2) return {0, 0};
  std::size_t first = 0;
  while (prefix >= size - 1 - first) prefix -= size - 1 - first++;
  return {first, first + 1 + prefix};
}

/// A combo as the engines use it: its two card indices and its mask.
struct LiveCombo {
  std::uint64_t mask;
  std::uint8_t high;
  std::uint8_t low;
  std::uint16_t index;  // HoleCards::Index()
};

/// A request checked and turned into masks: every player has at least one live combo.
struct PreparedDeal {
  Game game = Game::Holdem;
  std::size_t holeCount = 2;
  std::size_t players = 0;
  // Omaha: each player's specific cards, 0 for a random player (Omaha has no other ranges).
  std::array<std::uint64_t, kMaxEquityPlayers> holeMask{};
  // Hold'em: each player's live combos.
  std::array<std::vector<LiveCombo>, kMaxEquityPlayers> live;
  std::array<std::uint8_t, 5> board{};
  std::size_t boardSize = 0;
  std::uint64_t boardMask = 0;
  std::uint64_t deadMask = 0;
  // The cards the board may still get: neither on the board, nor dead, nor held by a player
  // given specific cards.
  std::vector<std::uint8_t> deck;
};

/// A card as the engines add cards up: the word it adds to an accumulator word (detail::kCardWords,
/// fastscore.hpp) and its CardSet bit.
struct IndexCard {
  std::uint64_t word = 0;
  std::uint64_t bit = 0;
};

/// Each card of the combo order (HoleCards::CardIndex), as the engines add it up.
inline constexpr std::array<IndexCard, 52> kIndexCards = [] {
  std::array<IndexCard, 52> cards{};
  for (std::size_t i = 0; i < kStandardCardCount; ++i) {
    const int bit = SetBitOfCardIndex(i);
    cards[i] = {detail::kCardWords[static_cast<std::size_t>(bit)], std::uint64_t{1} << bit};
  }
  return cards;
}();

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
    for (const std::uint8_t card : board) board_.Add(CardSet::FromBits(kIndexCards[card].bit));
  }

  /// The score of the board with the two cards of these indices, which it must not hold.
  [[nodiscard]] HandScore score(std::uint8_t high, std::uint8_t low) const noexcept {
    HandAccumulator hand = board_;
    hand.Add(CardSet::FromBits(kIndexCards[high].bit | kIndexCards[low].bit));
    return hand.BestFiveScore();
  }

  /// The sums of the card of an index.
  [[nodiscard]] static constexpr CardSums sumsOf(std::uint8_t card) noexcept {
    return {detail::kSuitCountsStart + kIndexCards[card].word, kIndexCards[card].bit};
  }

  /// The score of the best five of the 5 to 7 cards of `sums`, as
  /// HandAccumulator::BestFiveScore() gives it.
  [[nodiscard]] static HandScore scoreOf(CardSums sums) noexcept {
    return scoreOf(detail::scoreTables(), sums);
  }
  /// scoreOf(sums) with the tables that detail::scoreTables() gave, for loops that read them once.
  [[nodiscard]] static HandScore scoreOf(const detail::ScoreTables& tables,
                                         CardSums sums) noexcept {
    return HandScore{
        tables.scores[detail::strengthOfWord(tables, sums.words, [sums] { return sums.bits; })]};
  }

 private:
  HandAccumulator board_;
};

/// One player's showdowns: won alone, and split k ways.
struct PlayerTally {
  std::uint64_t wins = 0;
  std::array<std::uint64_t, kMaxEquityPlayers + 1> ties{};
  // Hi-lo only: the low half, the whole pots won alone, and the pot shares (kPotShareUnits a
  // pot), which in the other games follow from wins and ties.
  std::uint64_t lowWins = 0;
  std::array<std::uint64_t, kMaxEquityPlayers + 1> lowTies{};
  std::uint64_t scoops = 0;
  std::uint64_t shares = 0;
};

/// An Omaha hi-lo player's low as the engines compare it: its low mask (lowhand.hpp), 0 for
/// none; of two lows the smaller nonzero mask is the better.
using LowMask = std::uint8_t;

/// The showdowns of some deals, in integers, so that any order of adding them gives one sum.
struct EquityTally {
  std::uint64_t deals = 0;
  std::uint64_t lowDeals = 0;  // hi-lo: the deals with a qualifying low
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

  /// Counts one hi-lo showdown of these high scores and lows, one each per player: the pot is
  /// halved when some low qualifies, and each half split among those who tie for it. Each
  /// seat's pot shares go to `shares` too, when it is not empty.
  void addHiLo(std::span<const HandScore> highs, std::span<const LowMask> lows,
               std::span<std::uint64_t> shares = {}) noexcept {
    HandScore best = highs[0];
    for (const HandScore s : highs) best = s > best ? s : best;
    std::size_t highWinners = 0;
    for (const HandScore s : highs) highWinners += s == best ? 1 : 0;
    LowMask bestLow = 0;
    for (const LowMask low : lows) {
      if (low != 0 && (bestLow == 0 || low < bestLow)) bestLow = low;
    }
    std::size_t lowWinners = 0;
    for (const LowMask low : lows) lowWinners += bestLow != 0 && low == bestLow ? 1 : 0;
    const std::uint64_t half = bestLow != 0 ? kPotShareUnits / 2 : kPotShareUnits;
    for (std::size_t i = 0; i < highs.size(); ++i) {
      PlayerTally& player = players[i];
      const bool high = highs[i] == best;
      const bool low = lowWinners != 0 && lows[i] == bestLow;
      std::uint64_t share = 0;
      if (high) {
        ++(highWinners == 1 ? player.wins : player.ties[highWinners]);
        share += half / highWinners;
      }
      if (low) {
        ++(lowWinners == 1 ? player.lowWins : player.lowTies[lowWinners]);
        share += kPotShareUnits / 2 / lowWinners;
      }
      player.shares += share;
      if (!shares.empty()) shares[i] = share;
      if (high && highWinners == 1 && (lowWinners == 0 || (low && lowWinners == 1)))
        ++player.scoops;
    }
    lowDeals += lowWinners != 0 ? 1 : 0;
    ++deals;
  }

  /// Adds another tally's counts to this one.
  void merge(const EquityTally& other) noexcept {
    deals += other.deals;
    lowDeals += other.lowDeals;
    for (std::size_t i = 0; i < kMaxEquityPlayers; ++i) {
      PlayerTally& mine = players[i];
      const PlayerTally& theirs = other.players[i];
      mine.wins += theirs.wins;
      mine.lowWins += theirs.lowWins;
      mine.scoops += theirs.scoops;
      mine.shares += theirs.shares;
      for (std::size_t k = 0; k <= kMaxEquityPlayers; ++k) {
        mine.ties[k] += theirs.ties[k];
        mine.lowTies[k] += theirs.lowTies[k];
      }
    }
  }
};

/// The exact shares of a tally: each player's pot shares in units of kPotShareUnits a pot
/// (every split of a pot or a half pot is a whole number of them), divided once. `hiLo` says
/// whether the tally was kept by addHiLo.
[[nodiscard]] inline EquityResult resultOfTally(const EquityTally& tally, std::size_t players,
                                                bool hiLo = false) {
  EquityResult result;
  result.Deals = tally.deals;
  result.LowDeals = tally.lowDeals;
  result.Players.resize(players);
  const auto share = [&](std::uint64_t count) {
    return tally.deals == 0 ? 0.0
                            : static_cast<double>(static_cast<long double>(count) /
                                                  static_cast<long double>(tally.deals));
  };
  for (std::size_t i = 0; i < players; ++i) {
    const PlayerTally& t = tally.players[i];
    PlayerEquity& p = result.Players[i];
    p.Wins = t.wins;
    p.Ties = t.ties;
    p.LowWins = t.lowWins;
    p.LowTies = t.lowTies;
    p.Scoops = hiLo ? t.scoops : t.wins;
    std::uint64_t shares = t.wins * kPotShareUnits;
    std::uint64_t tied = 0;
    std::uint64_t lowTied = 0;
    for (std::size_t k = 2; k <= kMaxEquityPlayers; ++k) {
      shares += t.ties[k] * (kPotShareUnits / k);
      tied += t.ties[k];
      lowTied += t.lowTies[k];
    }
    p.PotShares = hiLo ? t.shares : shares;
    if (tally.deals == 0) {
      // No deal gives no share: not a share of 0.
      constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
      p.Equity = p.Win = p.Tie = p.LowWin = p.LowTie = p.Scoop = p.StandardError = kNone;
      continue;
    }
    p.Equity = static_cast<double>(
        static_cast<long double>(p.PotShares) /
        (static_cast<long double>(kPotShareUnits) * static_cast<long double>(tally.deals)));
    p.Win = share(t.wins);
    p.Tie = share(tied);
    p.LowWin = share(t.lowWins);
    p.LowTie = share(lowTied);
    p.Scoop = share(p.Scoops);
  }
  return result;
}

}  // namespace cardwright::internal
