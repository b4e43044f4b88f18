// Inputs for the benchmarks, built before the timed loops: random sets of distinct cards, many
// of them, so that the loops walk memory in no pattern the caches could learn.
#pragma once

#include <cardwright/deck.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace cardwright::bench {

inline constexpr std::size_t kInputs = 1 << 12;  // a power of two, for cheap wrapping

inline std::vector<Cards> randomSets(std::size_t cardsEach, std::uint32_t seed = 1) {
  std::mt19937 random{seed};
  const Cards full = NewDeck()->Cards();
  std::vector<Card> deck(full.begin(), full.end());
  std::vector<Cards> sets;
  sets.reserve(kInputs);
  for (std::size_t i = 0; i < kInputs; ++i) {
    std::shuffle(deck.begin(), deck.end(), random);
    sets.emplace_back(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(cardsEach));
  }
  return sets;
}

/// Runs `work` on one input after another, the result kept from the optimiser, and reports
/// items (calls) per second. The number of inputs is a power of two.
template <typename Input, typename Work>
void runOver(benchmark::State& state, const std::vector<Input>& inputs, Work work) {
  const std::size_t wrap = inputs.size() - 1;
  std::size_t i = 0;
  for (auto _ : state) {
    auto result = work(inputs[i++ & wrap]);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace cardwright::bench
