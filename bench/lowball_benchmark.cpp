// The lowball and badugi evaluations, on random hands built before the timed loops, beside the
// high hand's figures that they are measured against: Cards::PokerHandScore() for five cards,
// BestFiveScore() of a CardSet for seven (the same figures as scoring_benchmark.cpp and
// cardset_benchmark.cpp, repeated here so that one filtered run compares them).
#include <cardwright/cardset.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/lowball.hpp>
#include <cardwright/pokerhand.hpp>

#include <benchmark/benchmark.h>

#include <vector>

#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

std::vector<CardSet> randomCardSets(std::size_t cardsEach) {
  std::vector<CardSet> sets;
  for (const Cards& cards : randomSets(cardsEach))
    sets.push_back(CardSet::FromCards(cards).value());
  return sets;
}

void BM_LowballBaselinePokerHandScore(benchmark::State& state) {
  runOver(state, randomSets(5), [](const Cards& hand) { return hand.PokerHandScore(); });
}
BENCHMARK(BM_LowballBaselinePokerHandScore);

void BM_AceToFiveLowScore(benchmark::State& state) {
  runOver(state, randomSets(5), [](const Cards& hand) { return AceToFiveLowScore(hand); });
}
BENCHMARK(BM_AceToFiveLowScore);

void BM_DeuceToSevenLowScore(benchmark::State& state) {
  runOver(state, randomSets(5), [](const Cards& hand) { return DeuceToSevenLowScore(hand); });
}
BENCHMARK(BM_DeuceToSevenLowScore);

void BM_RazzLowScore(benchmark::State& state) {
  runOver(state, randomSets(7), [](const Cards& cards) { return RazzLowScore(cards); });
}
BENCHMARK(BM_RazzLowScore);

void BM_BadugiLowScore(benchmark::State& state) {
  runOver(state, randomSets(4), [](const Cards& hand) { return BadugiLowScore(hand); });
}
BENCHMARK(BM_BadugiLowScore);

void BM_LowballBaselineBestFiveScoreOf7(benchmark::State& state) {
  runOver(state, randomCardSets(7), [](CardSet cards) { return BestFiveScore(cards); });
}
BENCHMARK(BM_LowballBaselineBestFiveScoreOf7);

void BM_BestAceToFiveScoreOf7(benchmark::State& state) {
  runOver(state, randomCardSets(7), [](CardSet cards) { return BestAceToFiveScore(cards); });
}
BENCHMARK(BM_BestAceToFiveScoreOf7);

// The records, with their cards chosen, and the texts.
void BM_RazzLow(benchmark::State& state) {
  runOver(state, randomSets(7), [](const Cards& cards) { return RazzLow(cards); });
}
BENCHMARK(BM_RazzLow);

void BM_DeuceToSevenDescription(benchmark::State& state) {
  std::vector<LowballHand> hands;
  for (const Cards& cards : randomSets(5)) hands.push_back(*DeuceToSevenLow(cards));
  runOver(state, hands, [](const LowballHand& hand) { return hand.Description(); });
}
BENCHMARK(BM_DeuceToSevenDescription);

}  // namespace
}  // namespace cardwright::bench
