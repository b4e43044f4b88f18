// A fixed number of score-only evaluations over random sets built beforehand, for counting
// instructions with callgrind (which counts every run alike, where timings move). Built with the
// benchmarks; valgrind knows no AVX-512, so build it without:
//
//   cmake --preset bench -B build/callgrind -DCMAKE_CXX_FLAGS="-O3 -march=native -mno-avx512f"
//   cmake --build build/callgrind --target cardwright_fastscore_instructions
//   valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='*scoreEach*'
//       build/callgrind/bench/cardwright_fastscore_instructions 7 1000000
//
// The "Collected" count over the number of sets is the instructions per evaluation, the loop's
// own (reading the input, keeping the result) included; the first call, which builds the
// tables, is made before the counted loop. Kinds: 5, 6 or 7 (cards in a set), or "board" (an
// accumulator of five board cards plus one of two hole cards).
#include <cardwright/cardset.hpp>
#include <cardwright/deck.hpp>
#include <cardwright/fastscore.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace {

using cardwright::BestFiveScore;
using cardwright::CardSet;
using cardwright::HandAccumulator;

std::vector<CardSet> randomSets(std::size_t cardsEach, std::size_t count) {
  std::mt19937 random{1};
  std::vector<int> bits;  // the bits of the 52 cards
  for (std::uint64_t all = CardSet::All().Bits(); all != 0; all &= all - 1) {
    bits.push_back(std::countr_zero(all));
  }
  std::vector<CardSet> sets;
  for (std::size_t i = 0; i < count; ++i) {
    std::shuffle(bits.begin(), bits.end(), random);
    CardSet set;
    for (std::size_t j = 0; j < cardsEach; ++j) set |= CardSet::OfBit(bits[j]);
    sets.push_back(set);
  }
  return sets;
}

// The counted loops.
[[gnu::noinline]] std::int64_t scoreEachSet(const std::vector<CardSet>& sets) {
  std::int64_t sum = 0;
  for (const CardSet set : sets) sum += BestFiveScore(set).Value();
  return sum;
}

struct BoardAndHole {
  HandAccumulator board;
  HandAccumulator hole;
};

[[gnu::noinline]] std::int64_t scoreEachBoardAndHole(const std::vector<BoardAndHole>& hands) {
  std::int64_t sum = 0;
  for (const BoardAndHole& hand : hands) sum += (hand.board + hand.hole).BestFiveScore().Value();
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view kind = argc > 1 ? argv[1] : "7";
  const std::size_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1'000'000;
  std::int64_t sum = BestFiveScore(CardSet::All()).Value();  // builds the tables
  if (kind == "board") {
    std::vector<BoardAndHole> hands;
    for (const CardSet seven : randomSets(7, count)) {
      // The hole cards: the set's two lowest bits.
      const std::uint64_t first = seven.Bits() & (0 - seven.Bits());
      const std::uint64_t rest = seven.Bits() ^ first;
      const CardSet hole = CardSet::FromBits(first | (rest & (0 - rest)));
      hands.push_back({HandAccumulator{seven - hole}, HandAccumulator{hole}});
    }
    sum += scoreEachBoardAndHole(hands);
  } else {
    const std::size_t cards = kind == "5" ? 5 : kind == "6" ? 6 : 7;
    sum += scoreEachSet(randomSets(cards, count));
  }
  std::printf("%zu evaluations of %.*s, checksum %lld\n", count, static_cast<int>(kind.size()),
              kind.data(), static_cast<long long>(sum));
}
