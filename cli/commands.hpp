// The subcommands: each reads its arguments, computes the whole result through the library's
// public API, and writes it as a table or as one JSON document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output.hpp"

namespace cardwright::cli {

/// `cardwright eval CARDS...`: the category, score and descriptions of five cards, or of the
/// best five of more.
struct EvalArguments {
  std::vector<std::string> cards;
};
[[nodiscard]] int runEval(const EvalArguments& arguments, const OutputOptions& output);

/// The games the tool deals and settles.
enum class GameChoice { Holdem, Omaha, OmahaHiLo };

/// The game's name as --game takes it: "holdem", "omaha" or "omaha-hilo".
[[nodiscard]] constexpr const char* gameName(GameChoice game) noexcept {
  switch (game) {
    case GameChoice::Omaha: return "omaha";
    case GameChoice::OmahaHiLo: return "omaha-hilo";
    default: return "holdem";
  }
}

/// `cardwright deal`: a shuffled deck dealt to the players and a board.
struct DealArguments {
  std::optional<std::int64_t> seed;
  int players = 2;
  GameChoice game = GameChoice::Holdem;
};
[[nodiscard]] int runDeal(const DealArguments& arguments, const OutputOptions& output);

/// `cardwright showdown --board CARDS HAND HAND...`: each player's best hand and who wins.
struct ShowdownArguments {
  std::vector<std::string> hands;
  std::string board;
  GameChoice game = GameChoice::Holdem;
};
[[nodiscard]] int runShowdown(const ShowdownArguments& arguments, const OutputOptions& output);

/// `cardwright equity RANGE RANGE...`: each player's share of the pot, exactly or by Monte
/// Carlo sampling (any of --margin, --samples or --time asks for sampling).
struct EquityArguments {
  std::vector<std::string> ranges;
  std::string board;
  std::string dead;
  std::optional<double> margin;
  std::optional<std::uint64_t> samples;
  std::optional<double> seconds;
  unsigned threads = 0;
  std::uint64_t seed = 1;
  GameChoice game = GameChoice::Holdem;
  /// Omaha: the cards of each random hand; 0 for as many as the hands given hold, or 4.
  std::size_t holeCards = 0;
};
[[nodiscard]] int runEquity(const EquityArguments& arguments, const OutputOptions& output);

}  // namespace cardwright::cli
