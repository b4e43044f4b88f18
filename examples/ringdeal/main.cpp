// ringdeal: one seeded deal of a six-player game with a three-card flop. Every player's hole
// cards and the hand they make with the flop, in the symbol form. The seed is fixed, so every
// run prints the same 21 lines.
#include <cardwright/cardwright.hpp>

#include <cstdio>
#include <vector>

#include "../standard_output.hpp"

int main() {
  using namespace cardwright;
  constexpr std::int64_t kSeed = 1338;
  constexpr int kPlayers = 6;

  auto deck = NewDeck();
  std::printf("deck before shuffling: %s\n", deck->FormatForTerminal().c_str());
  deck->ShuffleDeterministically(kSeed);
  std::printf("deck after shuffling: %s\n", deck->FormatForTerminal().c_str());

  // Each player takes two consecutive cards off the top.
  std::vector<Cards> players;
  players.reserve(kPlayers);
  for (int i = 0; i < kPlayers; ++i) players.push_back(deck->Deal(2));
  for (int i = 0; i < kPlayers; ++i) {
    std::printf("player %d: %s\n", i,
                players[static_cast<std::size_t>(i)].FormatForTerminal().c_str());
  }

  const Cards flop = deck->Deal(3);
  std::printf("flop: %s\n", flop.FormatForTerminal().c_str());

  for (int i = 0; i < kPlayers; ++i) {
    const Cards& hole = players[static_cast<std::size_t>(i)];
    std::printf("player %d: %s\n", i, hole.FormatForTerminal().c_str());
    const auto hand = hole.Append(flop).PokerHand();
    if (!hand) {
      std::printf("error evaluating hand: %s\n", hand.error().message().c_str());
      continue;
    }
    std::printf("player %d: %s\n", i, hand->String().c_str());
  }
  return examples::finishStandardOutput("ringdeal");
}
