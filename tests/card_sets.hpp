// Random sets of distinct standard cards for the search tests, many of them rich in ties.
#pragma once

#include <cardwright/card.hpp>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace cardwright::testing {

/// Random sets of distinct standard cards, from pools that make ties likely.
class CardSets {
 public:
  explicit CardSets(std::uint32_t seed) : random_(seed) {}

  // `n` distinct cards drawn from the ranks and suits allowed.
  Cards draw(std::size_t n, std::string_view ranks, std::string_view suits) {
    std::vector<Card> pool;
    for (const char rank : ranks) {
      for (const char suit : suits) pool.push_back(Card{Rank{rank}, suitOf(suit)});
    }
    std::shuffle(pool.begin(), pool.end(), random_);
    pool.resize(std::min(n, pool.size()));
    return Cards{std::move(pool)};
  }

  Cards any(std::size_t n) {
    switch (pick(4)) {
      case 0: return draw(n, "23456789TJQKA", "shdc");
      case 1: return draw(n, window(3 + pick(3)), "shdc");  // repeated ranks
      case 2: return draw(n, window(6), "shdc");            // several equal straights
      default: return draw(n, window(7 + pick(6)), pick(2) == 0 ? "sh" : "hd");  // flushes
    }
  }

 private:
  static Suit suitOf(char suit) {
    switch (suit) {
      case 's': return SPADE;
      case 'h': return HEART;
      case 'd': return DIAMOND;
      default: return CLUB;
    }
  }

  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>{0, n - 1}(random_);
  }

  // `width` consecutive ranks, the ace also low.
  std::string window(std::size_t width) {
    static constexpr std::string_view kLowToHigh = "A23456789TJQKA";
    return std::string{kLowToHigh.substr(pick(kLowToHigh.size() - width + 1), width)};
  }

  std::mt19937 random_;
};

}  // namespace cardwright::testing
