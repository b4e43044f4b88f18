// The subcommands: each reads its arguments, computes the whole result through the library's
// public API, and writes it as a table or as one JSON document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
  /// The seed of the shuffle; without one, a seed from the system's cryptographic source, which
  /// the result shows so that the deal can be repeated.
  std::optional<std::uint64_t> seed;
  /// The number of players as given, read against the seats of the game.
  std::string players = "2";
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
/// Carlo sampling (any of --margin, --samples or --time asks for sampling; without any, and
/// without --exact, exact when that is quick).
struct EquityArguments {
  std::vector<std::string> ranges;
  std::string board;
  std::string dead;
  bool exact = false;
  std::optional<double> margin;
  std::optional<std::uint64_t> samples;
  std::optional<double> seconds;
  unsigned threads = 0;
  std::uint64_t seed = 1;
  GameChoice game = GameChoice::Holdem;
  /// Omaha: the cards of each random hand as given, read against the game; none for as many as
  /// the hands given hold, or 4.
  std::optional<std::string> holeCards;
};
[[nodiscard]] int runEquity(const EquityArguments& arguments, const OutputOptions& output);

/// The help of `command` ("" for the tool's own), as --help writes it.
[[nodiscard]] std::string helpText(std::string_view command);

}  // namespace cardwright::cli
