/*
 * Times the search for the best five-card poker hand within larger random sets of cards.
 */
#include <cardwright/pokerhand.hpp>

#include <benchmark/benchmark.h>

#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

void BM_IdentifyBestFiveCardPokerHand(benchmark::State& state) {
  // The sets are an argument, so they are built before runOver starts.
  runOver(state, randomSets(static_cast<std::size_t>(state.range(0))),
          [](const Cards& cards) { return cards.IdentifyBestFiveCardPokerHand(); });
}
BENCHMARK(BM_IdentifyBestFiveCardPokerHand)->Arg(7)->Arg(11)->Arg(52);

}  // namespace
}  // namespace cardwright::bench
