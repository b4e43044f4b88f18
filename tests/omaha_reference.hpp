// Omaha's hands as the rules state them, for the tests: every choice of two hole cards and three
// board cards tried, the high hand scored through the public PokerHandScore(), the low by a
// plainly written eight-or-better rule. Of equally strong choices, the one whose increasing list
// of left-out hole positions is lexicographically smallest wins, and then the same on the board.
#pragma once

#include <cardwright/pokerhand.hpp>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "card_sets.hpp"

namespace cardwright::testing {

/// One choice: its five cards (hole then board, each in the order given) and the positions it
/// leaves out, hole list first.
struct OmahaChoice {
  Cards five;
  std::pair<std::vector<std::size_t>, std::vector<std::size_t>> leftOut;
};

/// Calls visit(choice) for every choice of two hole cards and three board cards.
inline void forEachOmahaChoice(const Cards& hole, const Cards& board,
                               const std::function<void(const OmahaChoice&)>& visit) {
  const auto others = [](std::size_t n, std::vector<std::size_t> kept) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < n; ++i) {
      if (std::find(kept.begin(), kept.end(), i) == kept.end()) out.push_back(i);
    }
    return out;
  };
  for (std::size_t a = 0; a < hole.size(); ++a)
    for (std::size_t b = a + 1; b < hole.size(); ++b)
      for (std::size_t c = 0; c < board.size(); ++c)
        for (std::size_t d = c + 1; d < board.size(); ++d)
          for (std::size_t e = d + 1; e < board.size(); ++e) {
            visit(OmahaChoice{Cards{hole[a], hole[b], board[c], board[d], board[e]},
                              {others(hole.size(), {a, b}), others(board.size(), {c, d, e})}});
          }
}

/// The best choice by `better(a, b)` (a strictly stronger than b), ties by the left-out rule;
/// the choice's five cards are empty when `qualifies` accepts none.
template <typename Strength>
OmahaChoice bestOmahaChoice(const Cards& hole, const Cards& board,
                            const std::function<bool(const Cards&)>& qualifies,
                            const std::function<Strength(const Cards&)>& strength) {
  OmahaChoice best;
  Strength bestStrength{};
  forEachOmahaChoice(hole, board, [&](const OmahaChoice& choice) {
    if (!qualifies(choice.five)) return;
    const Strength s = strength(choice.five);
    if (best.five.empty() || s > bestStrength ||
        (s == bestStrength && choice.leftOut < best.leftOut)) {
      best = choice;
      bestStrength = s;
    }
  });
  return best;
}

/// The best Omaha high hand, scored through the public PokerHandScore().
inline Cards referenceOmahaHigh(const Cards& hole, const Cards& board) {
  return bestOmahaChoice<std::int64_t>(
             hole, board, [](const Cards&) { return true; },
             [](const Cards& five) { return five.PokerHandScore().value().Value(); })
      .five;
}

/// The ranks of five cards as a low counts them, highest first (the ace 1); empty unless the
/// five are of five different ranks, all eight or lower.
inline std::vector<int> lowRanks(const Cards& five) {
  std::vector<int> ranks;
  for (const Card& card : five) {
    const int rank = card.Rank == ACE ? 1 : static_cast<int>(card.Score());
    if (rank > 8) return {};
    ranks.push_back(rank);
  }
  std::sort(ranks.begin(), ranks.end(), std::greater<>{});
  if (std::adjacent_find(ranks.begin(), ranks.end()) != ranks.end()) return {};
  return ranks;
}

/// The best eight-or-better low: the five cards, empty when there is none. A lower low is
/// better: the highest card first, then the next.
inline Cards referenceOmahaLow(const Cards& hole, const Cards& board) {
  using Descending = std::vector<int>;
  // The strength of a low is its ranks compared in reverse: greater is the better low.
  struct Strength {
    Descending ranks;
    bool operator>(const Strength& other) const { return ranks < other.ranks; }
    bool operator==(const Strength& other) const = default;
  };
  return bestOmahaChoice<Strength>(
             hole, board, [](const Cards& five) { return !lowRanks(five).empty(); },
             [](const Cards& five) { return Strength{lowRanks(five)}; })
      .five;
}

/// The low-rank mask of a low's ranks (bit 0 the ace … bit 7 the eight), 0 for no low.
inline unsigned lowMaskOfRanks(const std::vector<int>& ranks) {
  unsigned mask = 0;
  for (const int rank : ranks) mask |= 1u << (rank - 1);
  return mask;
}

/// A random deal of hole and board cards, from a pool that often gives ties, lows or flushes.
struct OmahaDeal {
  Cards hole;
  Cards board;
};

inline OmahaDeal randomOmahaDeal(CardSets& sets, std::mt19937& random, std::size_t holeCards,
                                 std::size_t boardCards) {
  const std::size_t n = holeCards + boardCards;
  Cards cards;
  switch (std::uniform_int_distribution<int>{0, 3}(random)) {
    case 0: cards = sets.draw(n, "23456789TJQKA", "shdc"); break;
    case 1: cards = sets.draw(n, "A2345678", "shdc"); break;   // lows, often tied
    case 2: cards = sets.draw(n, "A2345689K", "shdc"); break;  // lows and no lows
    default: cards = sets.draw(n, "6789TJQKA", "sh"); break;   // flushes and straights
  }
  const auto split = cards.begin() + static_cast<std::ptrdiff_t>(holeCards);
  return {Cards{cards.begin(), split}, Cards{split, cards.end()}};
}

}  // namespace cardwright::testing
