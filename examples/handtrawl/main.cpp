// handtrawl: ten passes of a fresh deck shuffled from the operating system's cryptographic
// source, eleven cards dealt, and the best five-card hand among them with its score and
// description. Every run prints different cards.
#include <cardwright/cardwright.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../standard_output.hpp"

namespace {

// An error here means the library broke its own contract: stop as a library fault does.
[[noreturn]] void fail(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(2);
}

}  // namespace

int main() {
  using namespace cardwright;
  constexpr int kPasses = 10;
  constexpr std::int64_t kDealt = 11;

  for (int pass = 0; pass < kPasses; ++pass) {
    auto deck = NewDeck();
    std::printf("deck before shuffling: %s\n", deck->FormatForTerminal().c_str());
    deck->ShuffleRandomly();
    std::printf("deck after shuffling: %s\n", deck->FormatForTerminal().c_str());

    const Cards offTheTop = deck->Deal(kDealt);
    std::printf("off the top: %s\n", offTheTop.FormatForTerminal().c_str());

    const auto best = offTheTop.IdentifyBestFiveCardPokerHand();
    if (!best) fail(best.error().message());
    std::printf("best hand: %s\n",
                best->FormatForTerminalSorted(SortOrder::AceHighAscending).c_str());

    const auto score = best->PokerHandScore();
    if (!score) fail(score.error().message());
    std::printf("best hand score: %s\n", score->String().c_str());

    const auto hand = best->PokerHand();
    if (!hand) fail(hand.error().message());
    std::printf("best hand string: %s\n", hand->Description().c_str());
  }
  return examples::finishStandardOutput("handtrawl");
}
