// ringdeal: one seeded deal of a six-player game with a three-card flop. Every player's hole
// cards and the hand they make with the flop, in the symbol form. The seed is fixed, so every
// run prints the same 21 lines.
#include <cardwright/cardwright.hpp>

#include <cstdio>
#include <vector>

int main() {
  using namespace cardwright;
  constexpr std::int64_t kSeed = 1338;
  constexpr int kPlayers = 6;

  auto d = NewDeck();
  std::printf("deck before shuffling: %s\n", d->FormatForTerminal().c_str());
  d->ShuffleDeterministically(kSeed);
  std::printf("deck after shuffling: %s\n", d->FormatForTerminal().c_str());

  // Each player takes two consecutive cards off the top.
  std::vector<Cards> players;
  players.reserve(kPlayers);
  for (int i = 0; i < kPlayers; ++i) players.push_back(d->Deal(2));
  for (int i = 0; i < kPlayers; ++i) {
    std::printf("player %d: %s\n", i,
                players[static_cast<std::size_t>(i)].FormatForTerminal().c_str());
  }

  const Cards community = d->Deal(3);
  std::printf("flop: %s\n", community.FormatForTerminal().c_str());

  for (int i = 0; i < kPlayers; ++i) {
    const Cards& hole = players[static_cast<std::size_t>(i)];
    std::printf("player %d: %s\n", i, hole.FormatForTerminal().c_str());
    const auto thisPlayersHand = hole.Append(community).PokerHand();
    if (!thisPlayersHand) {
      std::printf("error evaluating hand: %s\n", thisPlayersHand.error().message().c_str());
      continue;
    }
    std::printf("player %d: %s\n", i, thisPlayersHand->String().c_str());
  }
  return 0;
}
