// Whole equity calculations, exact and Monte Carlo, Hold'em and Omaha, on one thread and on all
// (the first argument: the thread count, 0 for all hardware threads). A Monte Carlo run of a
// fixed count takes a second argument, the samples in thousands: on all threads a run of a
// million is over in a few milliseconds, not much more than starting the threads costs, so its
// rate is also taken over sixteen million.
#include <cardwright/equity.hpp>
#include <cardwright/parse.hpp>
#include <cardwright/range.hpp>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "equity_requests.hpp"

namespace cardwright::bench {
namespace {

void exact(benchmark::State& state, const EquityRequest& request) {
  EquityOptions options;
  options.Threads = static_cast<unsigned>(state.range(0));
  std::uint64_t deals = 0;
  for (auto _ : state) {
    auto result = ExactEquity(request, options);
    deals += result->Deals;
    benchmark::DoNotOptimize(result);
  }
  state.counters["deals/s"] =
      benchmark::Counter(static_cast<double>(deals), benchmark::Counter::kIsRate);
}

void sampled(benchmark::State& state, const EquityRequest& request, double margin) {
  MonteCarloOptions options;
  options.Threads = static_cast<unsigned>(state.range(0));
  options.Margin = margin;
  options.MaxSamples = margin > 0 ? 0 : static_cast<std::uint64_t>(state.range(1)) * 1'000;
  std::uint64_t deals = 0;
  for (auto _ : state) {
    auto result = MonteCarloEquity(request, options);
    deals += result->Deals;
    benchmark::DoNotOptimize(result);
  }
  state.counters["hands/s"] =
      benchmark::Counter(static_cast<double>(deals), benchmark::Counter::kIsRate);
}

void BM_ExactAcesAgainstKings(benchmark::State& state) {
  exact(state, requestOf({"AhAs", "KdKc"}));
}
void BM_ExactAceKingSuitedAgainstQueens(benchmark::State& state) {
  exact(state, requestOf({"AsKs", "QdQc"}));
}
void BM_ExactSuitedAceKingRangeAgainstQueens(benchmark::State& state) {
  exact(state, requestOf({"AKs", "QQ"}));
}
void BM_ExactThreeWayPreflop(benchmark::State& state) {
  exact(state, requestOf({"AsKs", "QdQc", "JhTh"}));
}
void BM_ExactRangeAgainstRandomOnAFlop(benchmark::State& state) {
  exact(state, requestOf({"QQ+, AKs", "random"}, "2c 4c 5h"));
}
void BM_ExactTwoRangesAndRandomPreflop(benchmark::State& state) {
  exact(state, requestOf({"QQ+, AKs, AcQc", "A2s+", "random"}));
}
void BM_MonteCarloRandomAgainstRandom(benchmark::State& state) {
  sampled(state, requestOf({"random", "random"}), 0);
}
void BM_MonteCarloSixRandomHands(benchmark::State& state) {
  sampled(state, requestOf({"random", "random", "random", "random", "random", "random"}), 0);
}
void BM_MonteCarloAcesAgainstKingsToAMargin(benchmark::State& state) {
  sampled(state, requestOf({"AhAs", "KdKc"}), 1e-4);
}
// Ranges of six combos each that cannot share a card: the plain counts, as for two hands.
void BM_MonteCarloAceAndKingPairRangesToAMargin(benchmark::State& state) {
  sampled(state, requestOf({"AA", "KK"}), 1e-4);
}
// One range: every deal weighs the same.
void BM_MonteCarloRangeAgainstRandomOnAFlop(benchmark::State& state) {
  sampled(state, requestOf({"QQ+, AKs", "random"}, "2c 4c 5h"), 0);
}
// Two ranges that can share a card, and random: a table of their combinations of combos.
void BM_MonteCarloTwoRangesAndRandom(benchmark::State& state) {
  sampled(state, requestOf({"AA, KQs", "AK", "random"}, "Qh 7c 2d"), 0);
}

void BM_ExactOmahaHiLoThreeHandsPreflop(benchmark::State& state) {
  exact(state, omahaRequestOf(Game::OmahaHiLo, {"AsKs2d3d", "QhJh4c5c", "9s8s7h6h"}));
}
void BM_MonteCarloOmahaSixRandomHands(benchmark::State& state) {
  sampled(state, omahaRequestOf(Game::Omaha, std::vector<std::string>(6, "random")), 0);
}

BENCHMARK(BM_ExactAcesAgainstKings)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExactAceKingSuitedAgainstQueens)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ExactSuitedAceKingRangeAgainstQueens)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ExactThreeWayPreflop)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExactRangeAgainstRandomOnAFlop)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// 1.35e12 deals, seconds on one thread: one iteration each.
BENCHMARK(BM_ExactTwoRangesAndRandomPreflop)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MonteCarloRandomAgainstRandom)
    ->Args({1, 1'000})
    ->Args({0, 1'000})
    ->Args({0, 16'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MonteCarloSixRandomHands)
    ->Args({1, 1'000})
    ->Args({0, 1'000})
    ->Args({0, 16'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MonteCarloAcesAgainstKingsToAMargin)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MonteCarloAceAndKingPairRangesToAMargin)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MonteCarloRangeAgainstRandomOnAFlop)
    ->Args({1, 1'000})
    ->Args({0, 1'000})
    ->Args({0, 16'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MonteCarloTwoRangesAndRandom)
    ->Args({1, 1'000})
    ->Args({0, 1'000})
    ->Args({0, 16'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_ExactOmahaHiLoThreeHandsPreflop)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MonteCarloOmahaSixRandomHands)
    ->Args({1, 200})
    ->Args({0, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The estimate of an exact request's work, which a caller may ask before every calculation:
// counted for narrow ranges, sampled for four random hands.
void BM_EstimateExactWork(benchmark::State& state) {
  const EquityRequest requests[] = {
      requestOf({"QQ+, AKs", "JJ-88, AQs", "random"}),
      requestOf({"random", "random", "random", "random"}),
  };
  const EquityRequest& request = requests[state.range(0)];
  for (auto _ : state) {
    auto estimate = EstimateExactWork(request);
    benchmark::DoNotOptimize(estimate);
  }
}
BENCHMARK(BM_EstimateExactWork)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cardwright::bench
