// Equity requests from the texts that the tests and the benchmarks write them in: the players,
// the board and the dead cards as the parsers read them, each text known to parse.
//
//   requestOf({"AhAs", "QQ+, AKs", "random"}, "2c 4c 5h");
//   omahaRequestOf(Game::OmahaHiLo, {"As 2s 3d Kd", "random"}, "7c 8c 2h");
#pragma once

#include <cardwright/equity.hpp>
#include <cardwright/game.hpp>
#include <cardwright/parse.hpp>
#include <cardwright/range.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace cardwright {

/// A Hold'em request: a text of four characters that are two cards is the player's own hand,
/// any other a range ("random" for any hand).
inline EquityRequest requestOf(const std::vector<std::string>& players,
                               const std::string& board = "", const std::string& dead = "") {
  EquityRequest request;
  for (const std::string& text : players) {
    if (const auto cards = ParseHoleCards(text); cards && text.size() == 4) {
      request.Players.emplace_back(*cards);
    } else {
      request.Players.emplace_back(*ParseRange(text));
    }
  }
  request.Board = *ParseCards(board);
  request.Dead = *ParseCards(dead);
  return request;
}

/// A request of `game` whose players are "random" or their cards ("As Ks Qd Jd"), in any game (a
/// Hold'em player given four cards is a request to refuse), with `holeCards` cards each (0 for
/// as many as the players given cards hold).
inline EquityRequest omahaRequestOf(Game game, const std::vector<std::string>& players,
                                    const std::string& board = "", const std::string& dead = "",
                                    std::size_t holeCards = 0) {
  EquityRequest request;
  request.Game = game;
  for (const std::string& text : players) {
    if (text == "random") {
      request.Players.emplace_back(HandRange::All());
    } else {
      request.Players.emplace_back(*ParseCards(text));
    }
  }
  request.Board = *ParseCards(board);
  request.Dead = *ParseCards(dead);
  request.HoleCardCount = holeCards;
  return request;
}

}  // namespace cardwright
