#include <cardwright/deck.hpp>

#include <benchmark/benchmark.h>

namespace cardwright::bench {
namespace {

// What ringdeal does with its deck: a new deck, a seeded shuffle, six hands of two and a flop.
void BM_NewDeckShuffleDeal15(benchmark::State& state) {
  std::int64_t seed = 0;
  for (auto _ : state) {
    auto deck = NewDeck();
    deck->ShuffleDeterministically(seed++);
    for (int player = 0; player < 6; ++player) benchmark::DoNotOptimize(deck->Deal(2));
    benchmark::DoNotOptimize(deck->Deal(3));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewDeckShuffleDeal15);

void BM_ShuffleDeterministically(benchmark::State& state) {
  auto deck = NewDeck();
  std::int64_t seed = 0;
  for (auto _ : state) {
    deck->ShuffleDeterministically(seed++);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShuffleDeterministically);

}  // namespace
}  // namespace cardwright::bench
