#include <cardwright/pokerhand.hpp>

#include <benchmark/benchmark.h>

#include "findhand.hpp"
#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

void BM_IdentifyBestFiveCardPokerHand(benchmark::State& state) {
  const auto sets = randomSets(static_cast<std::size_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    auto best = sets[i++ & (kInputs - 1)].IdentifyBestFiveCardPokerHand();
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdentifyBestFiveCardPokerHand)->Arg(7)->Arg(11)->Arg(52);

// Scoring every subset, as the search does for cards outside the standard ones.
void BM_BestFiveBySubsets(benchmark::State& state) {
  const auto sets = randomSets(static_cast<std::size_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    auto best = internal::bestFiveBySubsets(sets[i++ & (kInputs - 1)]);
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestFiveBySubsets)->Arg(7)->Arg(11);

}  // namespace
}  // namespace cardwright::bench
