// The operations of Cards that build a new list: what short lists cost when they are held inside
// the object, and what a list on the heap costs beside them.
#include <cardwright/card.hpp>

#include <benchmark/benchmark.h>

#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

void BM_CopyCards(benchmark::State& state) {
  runOver(state, randomSets(static_cast<std::size_t>(state.range(0))),
          [](const Cards& cards) { return Cards{cards}; });
}
BENCHMARK(BM_CopyCards)->Arg(5)->Arg(7)->Arg(52);

void BM_SortByRank(benchmark::State& state) {
  runOver(state, randomSets(static_cast<std::size_t>(state.range(0))),
          [](const Cards& cards) { return cards.SortByRank(); });
}
BENCHMARK(BM_SortByRank)->Arg(5)->Arg(7)->Arg(52);

// Hole cards and the board, as a hold'em table joins them: 2 + 3 and 2 + 5.
void BM_AppendBoard(benchmark::State& state) {
  const std::vector<Cards> holes = randomSets(2, 2);
  const std::vector<Cards> boards = randomSets(static_cast<std::size_t>(state.range(0)), 3);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t at = i++ & (kInputs - 1);
    auto joined = holes[at].Append(boards[at]);
    benchmark::DoNotOptimize(joined);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendBoard)->Arg(3)->Arg(5);

}  // namespace
}  // namespace cardwright::bench
