#include <cardwright/pokerhand.hpp>

#include <benchmark/benchmark.h>

#include "checkscore.hpp"
#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

// The floor under the figures below: reading the five cards of each list, and nothing else.
void BM_ReadFiveCards(benchmark::State& state) {
  runOver(state, randomSets(5), [](const Cards& hand) {
    std::uint64_t sum = 0;
    for (const Card& card : hand) {
      sum += static_cast<std::uint32_t>(card.Rank.Value()) ^
             static_cast<std::uint32_t>(card.Suit.Value());
    }
    return sum;
  });
}
BENCHMARK(BM_ReadFiveCards);

void BM_PokerHandScore(benchmark::State& state) {
  runOver(state, randomSets(5), [](const Cards& hand) { return hand.PokerHandScore(); });
}
BENCHMARK(BM_PokerHandScore);

void BM_PokerHand(benchmark::State& state) {
  runOver(state, randomSets(5), [](const Cards& hand) { return hand.PokerHand(); });
}
BENCHMARK(BM_PokerHand);

// The check-by-check evaluation that the fast path replaces, for comparison.
void BM_ScoreByChecks(benchmark::State& state) {
  runOver(state, randomSets(5), [](const Cards& hand) { return internal::scoreByChecks(hand); });
}
BENCHMARK(BM_ScoreByChecks);

void BM_Description(benchmark::State& state) {
  std::vector<PokerHand> hands;
  for (const Cards& cards : randomSets(5)) hands.push_back(*cards.PokerHand());
  runOver(state, hands, [](const PokerHand& hand) { return hand.Description(); });
}
BENCHMARK(BM_Description);

}  // namespace
}  // namespace cardwright::bench
