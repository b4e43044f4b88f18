// cardwright: the library from the command line, for people and for scripts.
//
//   cardwright eval As Kd Qh Js Ts 9c 2d
//   cardwright deal --seed 7 --players 6 --json
//
// Exit status: 0 success; 1 a runtime failure (an unwritable output among them); 2 a usage
// error or bad input, with one line on standard error that names the argument.
#include <cardwright/version.hpp>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "commands.hpp"

namespace {

using namespace cardwright::cli;

const std::map<std::string, GameChoice> kGames = {
    {"holdem", GameChoice::Holdem},
    {"omaha", GameChoice::Omaha},
    {"omaha-hilo", GameChoice::OmahaHiLo},
};

const std::map<std::string, ColorChoice> kColors = {
    {"auto", ColorChoice::Auto},
    {"always", ColorChoice::Always},
    {"never", ColorChoice::Never},
};

// --game, read in any case.
void addGameOption(CLI::App& command, GameChoice& game, const char* help) {
  command.add_option("--game", game, help)
      ->transform(CLI::CheckedTransformer(kGames, CLI::ignore_case))
      ->option_text("GAME");
}

int run(int argc, char** argv) {
  CLI::App app{"Playing cards and poker hands: evaluate, deal, settle a showdown.", "cardwright"};
  app.set_version_flag("--version", "cardwright " CARDWRIGHT_VERSION_STRING);
  app.require_subcommand(1);
  // Options of the tool may follow the subcommand too.
  app.fallthrough();

  OutputOptions output;
  app.add_flag("--json", output.json, "Write one JSON document instead of a table");
  app.add_option("--color", output.color, "Colour the cards: auto, always or never")
      ->transform(CLI::CheckedTransformer(kColors, CLI::ignore_case))
      ->option_text("WHEN");

  EvalArguments eval;
  CLI::App* evalCommand = app.add_subcommand(
      "eval", "The category, score and descriptions of five cards, or of the best five of more");
  evalCommand->add_option("cards", eval.cards, "The cards, as in As Kd 10h or AsKdTh")
      ->required()
      ->option_text("CARDS...");

  DealArguments deal;
  CLI::App* dealCommand =
      app.add_subcommand("deal", "A shuffled deck dealt to the players and a board");
  dealCommand->add_option("--seed", deal.seed,
                          "Shuffle with this seed (the same deal every time); "
                          "without it, from the system's cryptographic source");
  dealCommand->add_option("--players", deal.players, "How many players")->capture_default_str();
  addGameOption(*dealCommand, deal.game, "holdem, omaha or omaha-hilo");

  ShowdownArguments showdown;
  CLI::App* showdownCommand =
      app.add_subcommand("showdown", "Each player's best hand, and who wins the pot");
  showdownCommand->add_option("hands", showdown.hands, "Each player's hole cards, as in AsKd")
      ->required()
      ->option_text("HAND HAND...");
  showdownCommand->add_option("--board", showdown.board, "The board cards")->required();
  addGameOption(*showdownCommand, showdown.game, "holdem, omaha or omaha-hilo");

  EquityArguments equity;
  CLI::App* equityCommand = app.add_subcommand(
      "equity", "Each player's share of the pot, exactly or by Monte Carlo sampling");
  equityCommand
      ->add_option("ranges", equity.ranges,
                   "Two to ten players' hands or ranges (Omaha: cards or random)")
      ->required()
      ->expected(2, 10)
      ->option_text("RANGE RANGE...");
  equityCommand->add_option("--board", equity.board, "The board dealt so far: 0, 3, 4 or 5 cards");
  equityCommand->add_option("--dead", equity.dead, "Cards out of the deck");
  bool exactAsked = false;
  CLI::Option* exact =
      equityCommand->add_flag("--exact", exactAsked, "Every deal, exactly (the default)");
  CLI::Option* margin = equityCommand->add_option(
      "--margin", equity.margin, "Sample until every standard error is below this");
  CLI::Option* samples =
      equityCommand->add_option("--samples", equity.samples, "Sample this many deals");
  CLI::Option* seconds =
      equityCommand->add_option("--time", equity.seconds, "Sample for this many seconds");
  exact->excludes(margin)->excludes(samples)->excludes(seconds);
  equityCommand->add_option("--threads", equity.threads, "Threads; 0 for all cores")
      ->capture_default_str();
  equityCommand->add_option("--seed", equity.seed, "The seed of the sampling")
      ->capture_default_str();
  addGameOption(*equityCommand, equity.game, "holdem, omaha or omaha-hilo");
  equityCommand
      ->add_option("--hole-cards", equity.holeCards,
                   "Omaha: the cards of each random hand, 4 to 6 (default: as the hands given)")
      ->check(CLI::Range(4, 6));

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& success) {
    return app.exit(success);  // --help and --version, on standard output
  } catch (const CLI::ParseError& error) {
    return badInput(error.what());
  }
  if (evalCommand->parsed()) return runEval(eval, output);
  if (dealCommand->parsed()) return runDeal(deal, output);
  if (showdownCommand->parsed()) return runShowdown(showdown, output);
  if (equityCommand->parsed()) return runEquity(equity, output);
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& failure) {
    // Nothing the tool reads throws; this is a runtime failure such as memory running out.
    std::fprintf(stderr, "cardwright: %s\n", failure.what());
    return kRuntimeFailure;
  }
}
