/*
 * Turns a Game into display text, with the stream operator printing what Name returns.
 */
#include <cardwright/game.hpp>

#include <ostream>
#include <string>

namespace cardwright {

std::string Name(Game game) {
  switch (game) {
    case Game::Holdem: return "Hold'em";
    case Game::Omaha: return "Omaha";
    case Game::OmahaHiLo: return "Omaha hi-lo";
  }
  // Reached when no case matches, as with a cast integer: 7 gives "Game(7)".
  return "Game(" + std::to_string(static_cast<int>(game)) + ")";
}

std::ostream& operator<<(std::ostream& out, Game game) { return out << Name(game); }

}  // namespace cardwright
