// A plainly written poker reference for the tests: rank counts and the rule-book comparison of
// category and deciding ranks, independent of the library's own checks and scores.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/deck.hpp>

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cardwright::testing {

/// Poker strength by the rule book: category 0 (high card) to 9 (royal flush), then the deciding
/// rank scores, most important first. Greater is stronger; equal is a tie.
struct ReferenceStrength {
  int category = 0;
  std::array<int, 5> ranks{};
  friend auto operator<=>(const ReferenceStrength&, const ReferenceStrength&) = default;

  /// The strength as one number with the same order.
  [[nodiscard]] std::uint64_t key() const {
    std::uint64_t k = static_cast<std::uint64_t>(category);
    for (const int r : ranks) k = k * 16 + static_cast<std::uint64_t>(r);
    return k;
  }
};

inline ReferenceStrength referenceStrength(const Cards& five) {
  std::array<int, 15> count{};
  for (const Card& card : five) ++count[static_cast<std::size_t>(card.Score())];
  const bool flush =
      std::all_of(five.begin(), five.end(), [&](const Card& c) { return c.Suit == five[0].Suit; });
  // (count, rank) groups, the largest group first and higher ranks first within a size.
  std::vector<std::pair<int, int>> groups;
  for (int r = 14; r >= 2; --r) {
    if (count[static_cast<std::size_t>(r)] > 0) {
      groups.emplace_back(count[static_cast<std::size_t>(r)], r);
    }
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  int straightHigh = 0;
  if (groups.size() == 5) {
    if (groups[0].second - groups[4].second == 4) straightHigh = groups[0].second;
    if (groups[0].second == 14 && groups[1].second == 5) straightHigh = 5;
  }
  ReferenceStrength strength;
  if (straightHigh != 0) {
    strength.category = flush ? (straightHigh == 14 ? 9 : 8) : 4;
    strength.ranks[0] = straightHigh;
    return strength;
  }
  for (std::size_t i = 0; i < groups.size(); ++i) strength.ranks[i] = groups[i].second;
  const int largest = groups[0].first;
  if (largest == 4)
    strength.category = 7;
  else if (largest == 3 && groups.size() == 2)
    strength.category = 6;
  else if (flush)
    strength.category = 5;
  else if (largest == 3)
    strength.category = 3;
  else if (largest == 2 && groups.size() == 3)
    strength.category = 2;
  else if (largest == 2)
    strength.category = 1;
  else
    strength.category = 0;
  return strength;
}

/// The 52 standard cards, in the order of a new deck.
inline const Cards& standardCards() {
  static const Cards cards = NewDeck()->Cards();
  return cards;
}

/// Calls visit(hand) for each of the 2,598,960 five-card hands of the standard deck.
inline void forEachFiveCardHand(const std::function<void(const Cards&)>& visit) {
  const Cards& deck = standardCards();
  for (std::size_t a = 0; a < 52; ++a)
    for (std::size_t b = a + 1; b < 52; ++b)
      for (std::size_t c = b + 1; c < 52; ++c)
        for (std::size_t d = c + 1; d < 52; ++d)
          for (std::size_t e = d + 1; e < 52; ++e)
            visit(Cards{deck[a], deck[b], deck[c], deck[d], deck[e]});
}

/// Calls visit(reordered) for each of the 120 orders of five cards.
inline void forEachOrder(const Cards& five, const std::function<void(const Cards&)>& visit) {
  std::array<std::size_t, 5> order{0, 1, 2, 3, 4};
  do {
    visit(Cards{five[order[0]], five[order[1]], five[order[2]], five[order[3]], five[order[4]]});
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace cardwright::testing
