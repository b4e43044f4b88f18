// The games that the library deals and settles: Texas Hold'em, Omaha, and Omaha hi-lo eight or
// better, for the showdown (showdown.hpp) and the equities (equity.hpp), which say how each game
// makes its hands and shares its pot.
//
//   cardwright::Name(cardwright::Game::OmahaHiLo);  // "Omaha hi-lo"
#pragma once

#include <iosfwd>
#include <string>

namespace cardwright {

/// The games of the showdown and the equities.
enum class Game {
  Holdem,     ///< Texas Hold'em: two hole cards, any five of seven
  Omaha,      ///< two of four to six hole cards and three of the board
  OmahaHiLo,  ///< Omaha's high hand and an eight-or-better low, each for half the pot
};

/// "Hold'em", "Omaha" or "Omaha hi-lo"; "Game(7)" for any other value.
[[nodiscard]] std::string Name(Game game);

/// Writes Name(game).
std::ostream& operator<<(std::ostream& out, Game game);

}  // namespace cardwright
