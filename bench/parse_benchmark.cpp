// Reading cards and ranges from text, and the range operations an equity loop leans on.
#include <cardwright/deck.hpp>
#include <cardwright/parse.hpp>
#include <cardwright/range.hpp>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

// The two-character ASCII form of each card, blank-separated: "As Kd 7c".
std::string asciiText(const Cards& cards) {
  std::string text;
  for (const Card& card : cards) {
    if (!text.empty()) text += ' ';
    text += static_cast<char>(card.Rank.Value());
    text += card.Suit == SPADE ? 's' : card.Suit == HEART ? 'h' : card.Suit == DIAMOND ? 'd' : 'c';
  }
  return text;
}

template <typename Write>
std::vector<std::string> shuffledDeckTexts(Write write) {
  std::vector<std::string> texts;
  for (const Cards& deck : randomSets(52)) texts.push_back(write(deck));
  return texts;
}

void parseAll(benchmark::State& state, const std::vector<std::string>& texts) {
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  runOver(state, texts, [](const std::string& text) { return ParseCards(text); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes / texts.size()));
}

// A shuffled deck as Cards::String() writes it: "6♠,4♥,9♥,…", 207 bytes.
void BM_ParseCards52Symbols(benchmark::State& state) {
  parseAll(state, shuffledDeckTexts([](const Cards& deck) { return deck.String(); }));
}
BENCHMARK(BM_ParseCards52Symbols);

// A shuffled deck in the ASCII form: "6s 4h 9h …", 155 bytes.
void BM_ParseCards52Ascii(benchmark::State& state) {
  parseAll(state, shuffledDeckTexts(asciiText));
}
BENCHMARK(BM_ParseCards52Ascii);

// A shuffled deck in the terminal form, as ringdeal prints it: 1,403 bytes.
void BM_ParseCards52Terminal(benchmark::State& state) {
  parseAll(state, shuffledDeckTexts([](const Cards& deck) { return deck.FormatForTerminal(); }));
}
BENCHMARK(BM_ParseCards52Terminal);

// Two cards, a player's hand.
void BM_ParseCards2(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const Cards& hand : randomSets(2)) texts.push_back(hand.String());
  parseAll(state, texts);
}
BENCHMARK(BM_ParseCards2);

// A wide range of every kind of entry: 41 entries, 431 bytes.
constexpr std::string_view kLongRange =
    "22+, A2s+, K2s+, Q4s+, J6s+, T6s+, 96s+, 86s+, 75s+, 65s, 54s, A2o+, K7o+, Q8o+, J8o+, "
    "T8o+, 98o, KQ-K9, 76s-74s, 43s, AcQc, AsKd, 7h2c, 7d2d, 8c3c, 9s4s, Th5h, Jd6d, Qc7c, "
    "Ks8s, 5h2h, 6d2d, 6c3c, 4s2s, 3d2c, 5c3d, 6h4s, 7s5d, 8h6c, 9d7h, any";

void BM_ParseRangeLong(benchmark::State& state) {
  for (auto _ : state) {
    auto range = ParseRange(kLongRange);
    benchmark::DoNotOptimize(range);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kLongRange.size()));
}
BENCHMARK(BM_ParseRangeLong);

// The canonical text of a half-full range, single combos among runs: 657 combos, 290 bytes.
void BM_ParseRangeCanonicalText(benchmark::State& state) {
  HandRange half = *ParseRange("22+, A2s+, K2s+, Q2s+, J2s+, T2s+, A2o+, K2o+, Q2o+");
  half = half.WithoutCards(Cards{{SEVEN, HEART}});
  const std::string text = half.String();
  for (auto _ : state) {
    auto range = ParseRange(text);
    benchmark::DoNotOptimize(range);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseRangeCanonicalText);

// A range's canonical text.
void BM_HandRangeString(benchmark::State& state) {
  const HandRange range = *ParseRange("22+, A2s+, KTs+, QTs+, JTs, ATo+, KJo+, AcQc, 7h2c");
  for (auto _ : state) benchmark::DoNotOptimize(range.String());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandRangeString);

// Taking out the combos that hold any of five board cards.
void BM_HandRangeWithoutFiveCards(benchmark::State& state) {
  const HandRange range = HandRange::All();
  const std::vector<Cards> boards = randomSets(5);
  runOver(state, boards, [&](const Cards& board) { return range.WithoutCards(board); });
}
BENCHMARK(BM_HandRangeWithoutFiveCards);

// The contiguous list of a full range's 1,326 combos.
void BM_HandRangeCombos(benchmark::State& state) {
  const HandRange range = HandRange::All();
  for (auto _ : state) benchmark::DoNotOptimize(range.Combos());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandRangeCombos);

// Membership of random combos.
void BM_HandRangeContains(benchmark::State& state) {
  const HandRange range = *ParseRange("22+, A2s+, KTs+, QTs+, JTs, ATo+, KJo+");
  std::vector<HoleCards> combos;
  for (const Cards& two : randomSets(2)) combos.push_back(*HoleCards::Of(two[0], two[1]));
  runOver(state, combos, [&](const HoleCards& combo) { return range.contains(combo); });
}
BENCHMARK(BM_HandRangeContains);

}  // namespace
}  // namespace cardwright::bench
