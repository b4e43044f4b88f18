#include <cardwright/pokerhand.hpp>

#include <benchmark/benchmark.h>

#include "evaluation.hpp"
#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

void BM_PokerHandScore(benchmark::State& state) {
  const auto hands = randomSets(5);
  std::size_t i = 0;
  for (auto _ : state) {
    auto score = hands[i++ & (kInputs - 1)].PokerHandScore();
    benchmark::DoNotOptimize(score);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerHandScore);

void BM_PokerHand(benchmark::State& state) {
  const auto hands = randomSets(5);
  std::size_t i = 0;
  for (auto _ : state) {
    auto hand = hands[i++ & (kInputs - 1)].PokerHand();
    benchmark::DoNotOptimize(hand);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerHand);

// The check-by-check evaluation that the fast path replaces, for comparison.
void BM_ScoreByChecks(benchmark::State& state) {
  const auto hands = randomSets(5);
  std::size_t i = 0;
  for (auto _ : state) {
    auto value = internal::evaluateByChecks(hands[i++ & (kInputs - 1)]);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreByChecks);

void BM_Description(benchmark::State& state) {
  std::vector<PokerHand> hands;
  for (const Cards& cards : randomSets(5)) hands.push_back(*cards.PokerHand());
  std::size_t i = 0;
  for (auto _ : state) {
    auto text = hands[i++ & (kInputs - 1)].Description();
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Description);

}  // namespace
}  // namespace cardwright::bench
