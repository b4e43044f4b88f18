// Whole Omaha equity calculations, exact and Monte Carlo, on one thread and on all (the
// argument: the thread count, 0 for all hardware threads), and the Omaha hand's score alone.
#include <cardwright/equity.hpp>
#include <cardwright/parse.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "omahascore.hpp"
#include "random.hpp"

namespace cardwright::bench {
namespace {

// "random" is a random hand, anything else the player's cards.
EquityRequest requestOf(Game game, const std::vector<std::string>& players,
                        const std::string& board = "") {
  EquityRequest request;
  request.Game = game;
  for (const std::string& text : players) {
    if (text == "random") {
      request.Players.emplace_back(HandRange::All());
    } else {
      // This text and the board's are dereferenced without a check, so each must be one that
      // ParseCards accepts.
      request.Players.emplace_back(*ParseCards(text));
    }
  }
  request.Board = *ParseCards(board);
  return request;
}

// The three hands hold 12 different cards, which leaves 40 for the board, or 658,008 possible
// boards of five.
void BM_ExactOmahaHiLoThreeHandsPreflop(benchmark::State& state) {
  const EquityRequest request = requestOf(Game::OmahaHiLo, {"AsKs2d3d", "QhJh4c5c", "9s8s7h6h"});
  EquityOptions options;
  options.Threads = static_cast<unsigned>(state.range(0));
  std::uint64_t deals = 0;
  for (auto _ : state) {
    auto result = ExactEquity(request, options);
    // Summed over all iterations, because the rate counter divides the total by the whole run's
    // time.
    deals += result->Deals;
    benchmark::DoNotOptimize(result);
  }
  state.counters["deals/s"] =
      benchmark::Counter(static_cast<double>(deals), benchmark::Counter::kIsRate);
}
// Wall-clock time is used for the figure and the rate, since the calling thread's CPU time would
// leave out work done on other threads.
BENCHMARK(BM_ExactOmahaHiLoThreeHandsPreflop)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MonteCarloOmahaSixRandomHands(benchmark::State& state) {
  const EquityRequest request = requestOf(Game::Omaha, std::vector<std::string>(6, "random"));
  MonteCarloOptions options;
  options.Threads = static_cast<unsigned>(state.range(0));
  options.MaxSamples = 200'000;
  std::uint64_t deals = 0;
  for (auto _ : state) {
    auto result = MonteCarloEquity(request, options);
    deals += result->Deals;
    benchmark::DoNotOptimize(result);
  }
  // Six hands take part in each deal, so 200,000 deals count as 1,200,000 hands.
  state.counters["hands/s"] =
      benchmark::Counter(static_cast<double>(6 * deals), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MonteCarloOmahaSixRandomHands)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One four-card hand's high score and low on a board set once: 60 choices of two and three.
void BM_OmahaHighAndLowScore(benchmark::State& state) {
  internal::SeededGenerator generator{11};
  std::vector<internal::OmahaHole> holes;
  std::vector<std::array<std::uint8_t, 5>> boards;
  for (int i = 0; i < 1024; ++i) {
    std::array<std::uint8_t, 52> deck{};
    for (std::uint8_t c = 0; c < 52; ++c) deck[c] = c;
    internal::fisherYatesShuffle(std::span<std::uint8_t>{deck}, generator);
    std::uint64_t hole = 0;
    // One bit per card number: cards 0, 5, 13 and 51 set those four bits. The board takes the next
    // five places of the same deck, so it shares no card with the hand.
    for (int c = 0; c < 4; ++c) hole |= std::uint64_t{1} << deck[static_cast<std::size_t>(c)];
    holes.emplace_back(hole);
    boards.push_back({deck[4], deck[5], deck[6], deck[7], deck[8]});
  }
  internal::OmahaBoard board;
  std::size_t i = 0;
  for (auto _ : state) {
    // Setting the board is inside the timed loop, so the figure includes it. Both lists have 1,024
    // entries, so one index pairs a hand with the board dealt beside it.
    board.setBoard(boards[i % boards.size()]);
    benchmark::DoNotOptimize(board.high(holes[i % holes.size()]));
    benchmark::DoNotOptimize(board.low(holes[i % holes.size()]));
    ++i;
  }
}
BENCHMARK(BM_OmahaHighAndLowScore);

}  // namespace
}  // namespace cardwright::bench
