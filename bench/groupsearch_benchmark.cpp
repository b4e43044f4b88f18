#include <cardwright/card.hpp>

#include <cardwright/pokerhand.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "groupsearch.hpp"
#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

// Rank and suit values outside the standard ones.
constexpr Rank kOtherRanks[] = {Rank{0}, Rank{1}, Rank{'x'}, Rank{1000}, Rank{-5}};
constexpr Suit kOtherSuits[] = {Suit{0}, Suit{99}, Suit{0x2600}};

// Random sets of `cardsEach` distinct cards, `others` of them with a rank or a suit (or both)
// outside the standard ones and the rest standard.
std::vector<Cards> setsWithOthers(std::size_t cardsEach, std::size_t others) {
  std::mt19937 random{3};
  const Cards shuffled = randomSets(52).front();
  const std::vector<Card> standard(shuffled.begin(), shuffled.end());
  std::vector<Card> odd;
  for (const Card& card : standard) {
    for (const Rank rank : kOtherRanks) odd.push_back(Card{rank, card.Suit});
    for (const Suit suit : kOtherSuits) odd.push_back(Card{card.Rank, suit});
  }
  for (const Rank rank : kOtherRanks) {
    for (const Suit suit : kOtherSuits) odd.push_back(Card{rank, suit});
  }
  std::sort(odd.begin(), odd.end(), [](const Card& a, const Card& b) {
    return std::pair{a.Rank.Value(), a.Suit.Value()} < std::pair{b.Rank.Value(), b.Suit.Value()};
  });
  odd.erase(std::unique(odd.begin(), odd.end()), odd.end());
  std::vector<Card> deck = standard;
  std::vector<Cards> sets;
  sets.reserve(kInputs);
  for (std::size_t i = 0; i < kInputs; ++i) {
    std::shuffle(deck.begin(), deck.end(), random);
    std::shuffle(odd.begin(), odd.end(), random);
    std::vector<Card> cards(deck.begin(),
                            deck.begin() + static_cast<std::ptrdiff_t>(cardsEach - others));
    cards.insert(cards.end(), odd.begin(), odd.begin() + static_cast<std::ptrdiff_t>(others));
    std::shuffle(cards.begin(), cards.end(), random);
    sets.emplace_back(std::move(cards));
  }
  return sets;
}

// Random sets of `cardsEach` distinct cards from a square of rank values (the 13 standard ones
// and others) and suit values (the 4 standard ones and others) holding 1.6 times as many cards:
// 40 by 40 for 1,000 cards.
std::vector<Cards> largeMixedSets(std::size_t cardsEach, std::size_t count) {
  std::mt19937 random{4};
  const auto side = static_cast<int>(std::ceil(std::sqrt(1.6 * static_cast<double>(cardsEach))));
  std::vector<Card> pool;
  constexpr char kRanks[] = "23456789TJQKA";
  constexpr Suit kSuits[] = {Suit{0x2660}, Suit{0x2665}, Suit{0x2666}, Suit{0x2663}};
  for (int r = 0; r < side; ++r) {
    const Rank rank = r < 13 ? Rank{kRanks[r]} : Rank{1000 + r};
    for (int s = 0; s < side; ++s) pool.push_back(Card{rank, s < 4 ? kSuits[s] : Suit{100 + s}});
  }
  std::vector<Cards> sets;
  for (std::size_t i = 0; i < count; ++i) {
    std::shuffle(pool.begin(), pool.end(), random);
    sets.emplace_back(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(cardsEach));
  }
  return sets;
}

std::array<std::size_t, 5> byGroups(const Cards& cards) {
  return internal::bestFiveByGroups(std::span{cards.data(), cards.size()});
}

// Arguments: the cards of each set, and how many of them lie outside the standard ones.
void BM_BestFiveByGroups(benchmark::State& state) {
  runOver(state,
          setsWithOthers(static_cast<std::size_t>(state.range(0)),
                         static_cast<std::size_t>(state.range(1))),
          byGroups);
}
BENCHMARK(BM_BestFiveByGroups)->Args({7, 1})->Args({7, 3})->Args({52, 2})->Args({52, 10});

// Large sets of mixed cards: 64 different sets, taken in turn.
void BM_BestFiveByGroupsLarge(benchmark::State& state) {
  constexpr std::size_t kSets = 64;
  const std::vector<Cards> sets = largeMixedSets(static_cast<std::size_t>(state.range(0)), kSets);
  std::size_t i = 0;
  for (auto _ : state) {
    auto kept = byGroups(sets[i++ % kSets]);
    benchmark::DoNotOptimize(kept);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestFiveByGroupsLarge)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The public search on 1,000 mixed cards: the duplicate check, the grouping and the result.
void BM_IdentifyBestFiveOfThousandOtherCards(benchmark::State& state) {
  constexpr std::size_t kSets = 64;
  const std::vector<Cards> sets = largeMixedSets(1000, kSets);
  std::size_t i = 0;
  for (auto _ : state) {
    auto best = sets[i++ % kSets].IdentifyBestFiveCardPokerHand();
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdentifyBestFiveOfThousandOtherCards)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cardwright::bench
