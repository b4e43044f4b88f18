// The score-only evaluation of sets of cards, on random sets built before the timed loops. For
// instruction counts, see fastscore_instructions.cpp.
#include <cardwright/cardset.hpp>
#include <cardwright/fastscore.hpp>

#include <benchmark/benchmark.h>

#include <vector>

#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

std::vector<CardSet> randomCardSets(std::size_t cardsEach, std::uint32_t seed = 1) {
  std::vector<CardSet> sets;
  for (const Cards& cards : randomSets(cardsEach, seed)) {
    sets.push_back(CardSet::FromCards(cards).value());
  }
  return sets;
}

// The floor under the figures below: reading each set, and nothing else.
void BM_ReadCardSet(benchmark::State& state) {
  runOver(state, randomCardSets(7), [](CardSet cards) { return cards.Bits(); });
}
BENCHMARK(BM_ReadCardSet);

void BM_BestFiveScoreOfCardSet(benchmark::State& state) {
  runOver(state, randomCardSets(static_cast<std::size_t>(state.range(0))),
          [](CardSet cards) { return BestFiveScore(cards); });
}
BENCHMARK(BM_BestFiveScoreOfCardSet)->Arg(7)->Arg(6)->Arg(5);

// A board of five shared by every player, added up once, and two hole cards.
struct BoardAndHole {
  HandAccumulator board;
  CardSet hole;
  HandAccumulator holeAdded;  // the hole cards added up, as an equity loop keeps them per player
};

std::vector<BoardAndHole> randomBoardsAndHoles() {
  std::vector<BoardAndHole> inputs;
  for (const Cards& cards : randomSets(7, 2)) {
    const CardSet board = CardSet::FromCards(Cards{cards.begin(), cards.begin() + 5}).value();
    const CardSet hole = CardSet::FromCards(Cards{cards.begin() + 5, cards.end()}).value();
    inputs.push_back({HandAccumulator{board}, hole, HandAccumulator{hole}});
  }
  return inputs;
}

void BM_BestFiveScoreOfBoardPlusHoleAccumulators(benchmark::State& state) {
  runOver(state, randomBoardsAndHoles(), [](const BoardAndHole& input) {
    return (input.board + input.holeAdded).BestFiveScore();
  });
}
BENCHMARK(BM_BestFiveScoreOfBoardPlusHoleAccumulators);

void BM_BestFiveScoreOfBoardPlusHoleCards(benchmark::State& state) {
  runOver(state, randomBoardsAndHoles(), [](const BoardAndHole& input) {
    return HandAccumulator{input.board}.Add(input.hole).BestFiveScore();
  });
}
BENCHMARK(BM_BestFiveScoreOfBoardPlusHoleCards);

}  // namespace
}  // namespace cardwright::bench
