// handtrawl: ten passes of a fresh deck shuffled from the operating system's cryptographic
// source, eleven cards dealt, and the best five-card hand among them with its score and
// description. Every run prints different cards.
#include <cardwright/cardwright.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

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
    auto d = NewDeck();
    std::printf("deck before shuffling: %s\n", d->FormatForTerminal().c_str());
    d->ShuffleRandomly();
    std::printf("deck after shuffling: %s\n", d->FormatForTerminal().c_str());

    const Cards offTheTop = d->Deal(kDealt);
    std::printf("off the top: %s\n", offTheTop.FormatForTerminal().c_str());

    const auto wh = offTheTop.IdentifyBestFiveCardPokerHand();
    if (!wh) fail(wh.error().message());
    std::printf("best hand: %s\n",
                wh->FormatForTerminalSorted(SortOrder::AceHighAscending).c_str());

    const auto score = wh->PokerHandScore();
    if (!score) fail(score.error().message());
    std::printf("best hand score: %s\n", score->String().c_str());

    const auto ph = wh->PokerHand();
    if (!ph) fail(ph.error().message());
    std::printf("best hand string: %s\n", ph->Description().c_str());
  }
  return 0;
}
