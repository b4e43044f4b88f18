// A fixed number of calls of one figure of the benchmarks, for counting instructions under
// `valgrind --tool=callgrind`, which repeat exactly from run to run where times do not.
// tools/instructions.sh runs each figure twice, with N and 2N calls, and prints the difference
// over N: the instructions of one call, the set-up cancelled out.
//
//   cardwright_instructions FIGURE CALLS
#include <cardwright/cardset.hpp>
#include <cardwright/equity.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/lowball.hpp>
#include <cardwright/omahascore.hpp>
#include <cardwright/parse.hpp>
#include <cardwright/pokerhand.hpp>
#include <cardwright/range.hpp>
#include <cardwright/showdown.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "equity_requests.hpp"
#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

template <typename Work>
std::function<void(long)> over(std::size_t cardsEach, Work work) {
  return [cardsEach, work](long calls) {
    const std::vector<Cards> sets = randomSets(cardsEach);
    for (long i = 0; i < calls; ++i) {
      auto result = work(sets[static_cast<std::size_t>(i) & (kInputs - 1)]);
      benchmark::DoNotOptimize(result);
    }
  };
}

// The same over sets of cards, made before the calls.
template <typename Work>
std::function<void(long)> overSets(std::size_t cardsEach, Work work) {
  return [cardsEach, work](long calls) {
    std::vector<CardSet> sets;
    for (const Cards& cards : randomSets(cardsEach)) sets.push_back(*CardSet::FromCards(cards));
    for (long i = 0; i < calls; ++i) {
      auto result = work(sets[static_cast<std::size_t>(i) & (kInputs - 1)]);
      benchmark::DoNotOptimize(result);
    }
  };
}

// Nine Hold'em players and a board of five, dealt from each set of 23 cards before the calls.
std::function<void(long)> holdemShowdownOfNine() {
  return [](long calls) {
    struct Deal {
      std::vector<Cards> holes;
      Cards board;
    };
    std::vector<Deal> deals;
    for (const Cards& cards : randomSets(23)) {
      Deal& deal = deals.emplace_back();
      for (std::size_t i = 0; i < 9; ++i) {
        deal.holes.push_back(Cards{cards[2 * i], cards[2 * i + 1]});
      }
      deal.board = Cards{cards.begin() + 18, cards.end()};
    }
    for (long i = 0; i < calls; ++i) {
      const Deal& deal = deals[static_cast<std::size_t>(i) & (kInputs - 1)];
      auto result = Showdown(Game::Holdem, deal.board, deal.holes);
      benchmark::DoNotOptimize(result);
    }
  };
}

// Two Omaha or Omaha hi-lo players of four hole cards and a board of five, dealt from each set of
// 13 cards before the calls.
std::function<void(long)> omahaShowdownOfTwo(Game game) {
  return [game](long calls) {
    struct Deal {
      std::vector<Cards> holes;
      Cards board;
    };
    std::vector<Deal> deals;
    for (const Cards& cards : randomSets(13)) {
      Deal& deal = deals.emplace_back();
      for (std::size_t i = 0; i < 2; ++i) {
        deal.holes.emplace_back(cards.begin() + static_cast<std::ptrdiff_t>(4 * i),
                                cards.begin() + static_cast<std::ptrdiff_t>(4 * i + 4));
      }
      deal.board = Cards{cards.begin() + 8, cards.end()};
    }
    for (long i = 0; i < calls; ++i) {
      const Deal& deal = deals[static_cast<std::size_t>(i) & (kInputs - 1)];
      auto result = Showdown(game, deal.board, deal.holes);
      benchmark::DoNotOptimize(result);
    }
  };
}

// The score-only Omaha high hand of `holeEach` hole cards on a board of five, as card sets.
std::function<void(long)> bestOmahaScore(std::size_t holeEach) {
  return [holeEach](long calls) {
    std::vector<std::pair<CardSet, CardSet>> hands;
    for (const Cards& cards : randomSets(holeEach + 5)) {
      const auto split = cards.begin() + static_cast<std::ptrdiff_t>(holeEach);
      hands.emplace_back(*CardSet::FromCards(Cards{cards.begin(), split}),
                         *CardSet::FromCards(Cards{split, cards.end()}));
    }
    for (long i = 0; i < calls; ++i) {
      const auto& [hole, board] = hands[static_cast<std::size_t>(i) & (kInputs - 1)];
      auto result = BestOmahaScore(hole, board);
      benchmark::DoNotOptimize(result);
    }
  };
}

// One Monte Carlo sample on one thread: a call is a sample. Players are "random", two cards, or
// a range.
std::function<void(long)> monteCarloSample(std::vector<std::string> players) {
  return [players = std::move(players)](long calls) {
    const EquityRequest request = requestOf(players);
    MonteCarloOptions options;
    options.Threads = 1;
    options.MaxSamples = static_cast<std::uint64_t>(calls);
    auto result = MonteCarloEquity(request, options);
    benchmark::DoNotOptimize(result);
  };
}

// One exact Omaha equity on one thread: a call is the whole enumeration. Players are "random" or
// their cards.
std::function<void(long)> exactOmaha(Game game, const std::vector<std::string>& players,
                                     const std::string& board, const std::string& dead) {
  return [request = omahaRequestOf(game, players, board, dead)](long calls) {
    EquityOptions options;
    options.Threads = 1;
    for (long i = 0; i < calls; ++i) {
      auto result = ExactEquity(request, options);
      benchmark::DoNotOptimize(result);
    }
  };
}

const std::map<std::string, std::function<void(long)>>& figures() {
  static const std::map<std::string, std::function<void(long)>> all = {
      // The loop, the list's size and the store of a result: what every figure below includes.
      {"Harness", over(5, [](const Cards& hand) { return hand.size(); })},
      {"ReadFiveCards", over(5,
                             [](const Cards& hand) {
                               std::uint64_t sum = 0;
                               for (const Card& card : hand) {
                                 sum += static_cast<std::uint32_t>(card.Rank.Value()) ^
                                        static_cast<std::uint32_t>(card.Suit.Value());
                               }
                               return sum;
                             })},
      {"PokerHandScore", over(5, [](const Cards& hand) { return hand.PokerHandScore(); })},
      {"PokerHand", over(5, [](const Cards& hand) { return hand.PokerHand(); })},
      {"Description", over(5, [](const Cards& hand) { return hand.PokerHand()->Description(); })},
      {"BestFiveOf7", over(7, [](const Cards& c) { return c.IdentifyBestFiveCardPokerHand(); })},
      {"BestFiveOf11", over(11, [](const Cards& c) { return c.IdentifyBestFiveCardPokerHand(); })},
      {"HoldemShowdownOf9", holdemShowdownOfNine()},
      {"BestOmahaScore4", bestOmahaScore(4)},
      {"BestOmahaScore5", bestOmahaScore(5)},
      {"BestOmahaScore6", bestOmahaScore(6)},
      {"OmahaShowdownOf2", omahaShowdownOfTwo(Game::Omaha)},
      {"OmahaHiLoShowdownOf2", omahaShowdownOfTwo(Game::OmahaHiLo)},
      {"BestFiveOf52", over(52, [](const Cards& c) { return c.IdentifyBestFiveCardPokerHand(); })},
      {"AceToFiveLowScore", over(5, [](const Cards& hand) { return AceToFiveLowScore(hand); })},
      {"DeuceToSevenLowScore",
       over(5, [](const Cards& hand) { return DeuceToSevenLowScore(hand); })},
      {"RazzLowScore", over(7, [](const Cards& cards) { return RazzLowScore(cards); })},
      {"RazzLow", over(7, [](const Cards& cards) { return RazzLow(cards); })},
      {"BadugiLowScore", over(4, [](const Cards& hand) { return BadugiLowScore(hand); })},
      {"BestFiveScoreOf7", overSets(7, [](CardSet cards) { return BestFiveScore(cards); })},
      {"BestAceToFiveScoreOf7",
       overSets(7, [](CardSet cards) { return BestAceToFiveScore(cards); })},
      {"MonteCarloTwoRandom", monteCarloSample({"random", "random"})},
      {"MonteCarloSixRandom", monteCarloSample(std::vector<std::string>(6, "random"))},
      {"MonteCarloAcesKings", monteCarloSample({"AhAs", "KdKc"})},
      // The Omaha walks: a board's random hands kept for two random players, and dealt for one.
      {"ExactOmahaKeptHands",
       exactOmaha(Game::Omaha, {"As Ks Qd Jd", "random", "random"}, "7c 8c 2h 3s 4d",
                  "2c 3c 4c 5c 6c 9c Tc Jc Qc Kc Ac 2d 3d 5d 6d 7d 8d 9d Td Kd 5h 6h 7h")},
      {"ExactOmahaDealtHands", exactOmaha(Game::Omaha, {"As Ks Qd Jd", "random"}, "7c 8c 2h 3s",
                                          "2c 3c 4c 5c 6c 9c Tc Jc Qc Kc Ac 2d 3d 5d 6d 7d")},
      {"ExactOmahaHiLoKeptHands",
       exactOmaha(Game::OmahaHiLo, {"As 2s Qd Jd", "random", "random"}, "7c 8c 2h 3s 4d",
                  "2c 3c 4c 5c 6c 9c Tc Jc Qc Kc Ac 2d 3d 5d 6d 7d 8d 9d Td Kd 5h 6h 7h")},
      // One range: the plain counts, with the range's combo drawn first.
      {"MonteCarloRangeAgainstRandom", monteCarloSample({"QQ+, AKs", "random"})},
      // Ranges of six combos each, which cannot share a card.
      {"MonteCarloAcesKingsRanges", monteCarloSample({"AA", "KK"})},
      // Ranges that share cards, and a random hand.
      {"MonteCarloOverlappingRanges", monteCarloSample({"AA, KQs", "AK", "random"})},
  };
  return all;
}

}  // namespace
}  // namespace cardwright::bench

int main(int argc, char** argv) {
  const auto& figures = cardwright::bench::figures();
  const auto figure = argc == 3 ? figures.find(argv[1]) : figures.end();
  if (figure == figures.end()) {
    std::fprintf(stderr, "usage: %s FIGURE CALLS, FIGURE one of:", argv[0]);
    for (const auto& [name, run] : figures) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  figure->second(std::strtol(argv[2], nullptr, 10));
  return 0;
}
