/*
 * Checks that Name and the stream operator give a game the same text, including values that have
 * no name.
 */
#include <cardwright/game.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace cardwright {
namespace {

TEST(Game, GamesAreNamedAsPlayersNameThem) {
  EXPECT_EQ(Name(Game::Holdem), "Hold'em");
  EXPECT_EQ(Name(Game::Omaha), "Omaha");
  EXPECT_EQ(Name(Game::OmahaHiLo), "Omaha hi-lo");
  // The fallback keeps the number's sign, so a negative value stays recognisable.
  EXPECT_EQ(Name(static_cast<Game>(-4)), "Game(-4)");
}

TEST(Game, WritesItsName) {
  std::ostringstream out;
  out << Game::Holdem << '|' << Game::Omaha << '|' << Game::OmahaHiLo << '|'
      << static_cast<Game>(3);
  EXPECT_EQ(out.str(), "Hold'em|Omaha|Omaha hi-lo|Game(3)");
}

}  // namespace
}  // namespace cardwright
