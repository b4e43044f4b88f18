// The C++ side of python/bench.py's comparisons: the same work as the package's calls, timed in
// this process, so that the difference is what the binding adds. Each case runs once untimed
// (the equity engines' thread pool starts, the tables are paged in), then `repeats` times, and
// prints the seconds of each timed run, one a line.
//
//   cardwright_python_reference exact-aces-kings 5
//   cardwright_python_reference exact-three-way 5            AsKs, QdQc, JhTh
//   cardwright_python_reference exact-ranges-random 3        QQ+, AKs, AcQc; A2s+; random
//   cardwright_python_reference evaluate 5                   Qs Qh Ad 9c 4s, 1,000,000 calls
//   cardwright_python_reference score-words 5 FILE           BestFiveScore of each word of FILE
#include <cardwright/cardwright.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace cardwright;

// Keeps a value from the optimiser.
template <typename T>
void keep(const T& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}

EquityRequest requestOf(const std::vector<std::string>& players) {
  EquityRequest request;
  for (const std::string& player : players) {
    const auto range = ParseRange(player);
    if (range->size() == 1) {
      request.Players.emplace_back(*range->begin());
    } else {
      request.Players.emplace_back(*range);
    }
  }
  return request;
}

int timed(int repeats, const std::function<void()>& run) {
  run();
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.9f\n", took.count());
  }
  return 0;
}

int exact(int repeats, const std::vector<std::string>& players) {
  const EquityRequest request = requestOf(players);
  return timed(repeats, [&] {
    const auto result = ExactEquity(request);
    keep(result->Deals);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: cardwright_python_reference CASE REPEATS [FILE]\n");
    return 2;
  }
  const int repeats = std::stoi(std::string{args[1]});
  if (args[0] == "exact-aces-kings") return exact(repeats, {"AhAs", "KdKc"});
  if (args[0] == "exact-three-way") return exact(repeats, {"AsKs", "QdQc", "JhTh"});
  if (args[0] == "exact-ranges-random") return exact(repeats, {"QQ+, AKs, AcQc", "A2s+", "random"});
  if (args[0] == "evaluate") {
    const Cards five = *ParseCards("Qs Qh Ad 9c 4s");
    return timed(repeats, [&] {
      for (int i = 0; i < 1'000'000; ++i) {
        // A list made for each call, as the package makes one from the objects it is given.
        Cards cards = five;  // NOLINT(performance-unnecessary-copy-initialization)
        keep(cards);
        const auto hand = cards.PokerHand();
        keep(hand->Score);
      }
    });
  }
  if (args[0] == "score-words" && args.size() == 3) {
    std::ifstream file{std::string{args[2]}, std::ios::binary};
    std::vector<std::uint64_t> words;
    for (std::uint64_t word = 0; file.read(reinterpret_cast<char*>(&word), sizeof word);) {
      words.push_back(word);
    }
    std::vector<std::int64_t> scores(words.size());
    return timed(repeats, [&] {
      for (std::size_t i = 0; i < words.size(); ++i) {
        scores[i] = BestFiveScore(CardSet::FromBits(words[i])).Value();
      }
      keep(scores.data());
    });
  }
  std::fprintf(stderr, "unknown case %.*s\n", static_cast<int>(args[0].size()), args[0].data());
  return 2;
}
