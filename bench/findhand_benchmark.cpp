#include <cardwright/pokerhand.hpp>

#include <benchmark/benchmark.h>

#include "random_hands.hpp"
#include "subsetsearch.hpp"

namespace cardwright::bench {
namespace {

void BM_IdentifyBestFiveCardPokerHand(benchmark::State& state) {
  runOver(state, randomSets(static_cast<std::size_t>(state.range(0))),
          [](const Cards& cards) { return cards.IdentifyBestFiveCardPokerHand(); });
}
BENCHMARK(BM_IdentifyBestFiveCardPokerHand)->Arg(7)->Arg(11)->Arg(52);

// Scoring every subset, as the search does for cards outside the standard ones.
void BM_BestFiveBySubsets(benchmark::State& state) {
  runOver(state, randomSets(static_cast<std::size_t>(state.range(0))),
          [](const Cards& cards) { return internal::bestFiveBySubsets(cards); });
}
BENCHMARK(BM_BestFiveBySubsets)->Arg(7)->Arg(11);

}  // namespace
}  // namespace cardwright::bench
