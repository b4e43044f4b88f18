// cardwright: the library from the command line, for people and for scripts.
//
//   cardwright eval As Kd Qh Js Ts 9c 2d
//   cardwright deal --seed 7 --players 6 --json
//
// Exit status: 0 success; 1 a runtime failure (an unwritable output among them); 2 a usage
// error or bad input, with one line on standard error that names the argument; 130 an equity
// calculation stopped by Ctrl-C.
//
// CLI11 splits the words into options and values and nothing more: every value is taken as text
// and read here, so that each error is the tool's own sentence, naming the argument and what it
// takes, and so that no number is wrapped, clamped or half read.
#include <cardwright/version.hpp>

#include <CLI/CLI.hpp>

#include <array>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arguments.hpp"
#include "commands.hpp"

namespace {

using namespace cardwright::cli;

constexpr std::array<std::pair<const char*, GameChoice>, 3> kGames = {{
    {"holdem", GameChoice::Holdem},
    {"omaha", GameChoice::Omaha},
    {"omaha-hilo", GameChoice::OmahaHiLo},
}};

constexpr std::array<std::pair<const char*, ColorChoice>, 3> kColors = {{
    {"auto", ColorChoice::Auto},
    {"always", ColorChoice::Always},
    {"never", ColorChoice::Never},
}};

constexpr std::array<const char*, 4> kCommands = {"eval", "deal", "showdown", "equity"};

// The ranges of the numbers. A count or a time beyond these would run for days; a thread count
// beyond them would only start threads that wait.
constexpr Accepted<std::uint64_t> kSeeds{0, std::numeric_limits<std::uint64_t>::max(),
                                         "a seed from 0 to 18446744073709551615"};
constexpr Accepted<std::uint64_t> kSamples{1, 1'000'000'000'000'000,
                                           "a sample count from 1 to 1e15 (as 1000000 or 1e6)"};
constexpr Accepted<std::uint64_t> kThreads{0, 1024, "a thread count from 0 (every core) to 1024"};
constexpr Accepted<double> kSeconds{0.001, 1e6, "seconds from 0.001 to 1000000, as 0.5 or 20s"};
constexpr Accepted<double> kMargins{
    1e-6, 0.5, "a standard error from 0.000001 to 0.5, as a share (0.001) or a percentage (0.1%)"};

// An option whose value the tool reads itself.
struct TextOption {
  CLI::Option* option = nullptr;
  std::string text;

  [[nodiscard]] bool given() const { return option->count() > 0; }
};

TextOption& addText(CLI::App& command, TextOption& slot, const std::string& names) {
  slot.option = command.add_option(names, slot.text)
                    ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
                    ->expected(1);
  return slot;
}

// The sentence of a parse error that CLI11 still raises: an option with no value after it.
std::string parseErrorMessage(const CLI::ParseError& error, const std::string& command) {
  const std::string what = error.what();
  const std::string see =
      command.empty() ? "cardwright --help" : "cardwright " + command + " --help";
  const std::size_t colon = what.find(':');
  if (what.starts_with('-') && colon != std::string::npos) {
    return escapedForTerminal(what.substr(0, colon)) + ": needs a value; see " + see;
  }
  return escapedForTerminal(what) + "; see " + see;
}

// The first word CLI11 left over, as one sentence: an unknown option, with the nearest known
// one, or an argument the command takes no place for.
std::string leftOverMessage(const CLI::App& command, const std::string& word) {
  const std::string& name = command.get_name();
  const std::string see = "see cardwright " + name + " --help";
  if (!word.starts_with('-') || word == "-") {
    return name + ": unexpected argument " + quotedText(word) + "; " + see;
  }
  const std::string flag = word.substr(0, word.find('='));
  std::vector<std::string> known;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& longName : option->get_lnames()) known.push_back("--" + longName);
  }
  for (const char* global : {"--json", "--color", "--help", "--version"})
    known.emplace_back(global);
  std::vector<const char*> names;
  names.reserve(known.size());
  for (const std::string& k : known) names.push_back(k.c_str());
  const std::string nearest = nearestName(flag, names);
  std::string message = name + ": unknown option " + shownFlag(flag);
  if (!nearest.empty()) message += " (did you mean " + nearest + "?)";
  return message + "; " + see;
}

std::string unknownCommandMessage(const std::string& word) {
  const std::string nearest = nearestName(word, kCommands);
  std::string message = "unknown command " + quotedText(word);
  if (!nearest.empty()) message += " (did you mean " + nearest + "?)";
  return message + "; choose " + listOfNames(kCommands) + "; see cardwright --help";
}

int run(int argc, char** argv) {
  CLI::App app{"", "cardwright"};
  app.set_help_flag();  // the tool writes its own help
  app.allow_extras();   // and its own sentence for what it does not know
  app.fallthrough();    // options of the tool may follow the command too

  bool helpAsked = false;
  bool versionAsked = false;
  OutputOptions output;
  TextOption color;
  app.add_flag("-h,--help", helpAsked);
  app.add_flag("--version", versionAsked);
  app.add_flag("--json", output.json);
  addText(app, color, "--color");

  const auto addCommand = [&](const char* name) {
    CLI::App* command = app.add_subcommand(name);
    command->add_flag("-h,--help", helpAsked);
    return command;
  };

  std::vector<std::string> cards;
  CLI::App* evalCommand = addCommand("eval");
  evalCommand->add_option("cards", cards);

  TextOption dealSeed;
  TextOption dealPlayers;
  TextOption dealGame;
  CLI::App* dealCommand = addCommand("deal");
  addText(*dealCommand, dealSeed, "-s,--seed");
  addText(*dealCommand, dealPlayers, "--players");
  addText(*dealCommand, dealGame, "-g,--game");

  std::vector<std::string> hands;
  TextOption showdownBoard;
  TextOption showdownGame;
  CLI::App* showdownCommand = addCommand("showdown");
  showdownCommand->add_option("hands", hands);
  addText(*showdownCommand, showdownBoard, "-b,--board");
  addText(*showdownCommand, showdownGame, "-g,--game");

  std::vector<std::string> ranges;
  bool exactAsked = false;
  TextOption board;
  TextOption dead;
  TextOption margin;
  TextOption samples;
  TextOption seconds;
  TextOption threads;
  TextOption seed;
  TextOption game;
  TextOption holeCards;
  CLI::App* equityCommand = addCommand("equity");
  equityCommand->add_option("ranges", ranges);
  addText(*equityCommand, board, "-b,--board");
  addText(*equityCommand, dead, "-d,--dead");
  CLI::Option* exact = equityCommand->add_flag("--exact", exactAsked);
  addText(*equityCommand, margin, "--margin");
  addText(*equityCommand, samples, "-n,--samples");
  addText(*equityCommand, seconds, "--time");
  addText(*equityCommand, threads, "-t,--threads");
  addText(*equityCommand, seed, "-s,--seed");
  addText(*equityCommand, game, "-g,--game");
  addText(*equityCommand, holeCards, "--hole-cards");

  const std::array<CLI::App*, 4> commands = {evalCommand, dealCommand, showdownCommand,
                                             equityCommand};
  const auto chosen = [&]() -> CLI::App* {
    for (CLI::App* command : commands) {
      if (command->parsed()) return command;
    }
    return nullptr;
  };

  // A flag takes no value: CLI11 would read "--exact=false" as a switch turned off and refuse
  // "--json=maybe" in words of its own.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") break;
    for (const std::string_view flag : {"--json", "--exact", "--help", "-h", "--version"}) {
      if (word.starts_with(flag) && word.size() > flag.size() && word[flag.size()] == '=') {
        return badInput(std::string{flag} + ": takes no value; see cardwright --help");
      }
    }
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (helpAsked) return writeStandardOutput(helpText(chosen() ? chosen()->get_name() : ""));
    return badInput(parseErrorMessage(error, chosen() ? chosen()->get_name() : ""));
  }
  CLI::App* command = chosen();
  if (helpAsked) return writeStandardOutput(helpText(command ? command->get_name() : ""));
  if (versionAsked) return writeStandardOutput("cardwright " CARDWRIGHT_VERSION_STRING "\n");

  // Words no option took: an unknown command or option, or an argument with no place.
  std::vector<std::string> leftOver = app.remaining();
  std::erase(leftOver, "--");  // the end of the options, which CLI11 leaves over
  if (command == nullptr) {
    for (const std::string& word : leftOver) {
      if (!word.starts_with('-')) return badInput(unknownCommandMessage(word));
    }
    if (!leftOver.empty()) {
      return badInput("unknown option " + shownFlag(leftOver.front()) + "; see cardwright --help");
    }
    return badInput("a command is needed: " + listOfNames(kCommands) + "; see cardwright --help");
  }
  std::vector<std::string> extra = command->remaining();
  std::erase(extra, "--");
  extra.insert(extra.end(), leftOver.begin(), leftOver.end());
  if (!extra.empty()) return badInput(leftOverMessage(*command, extra.front()));

  // Each value given once.
  for (const TextOption* option :
       {&color, &dealSeed, &dealPlayers, &dealGame, &showdownBoard, &showdownGame, &board, &dead,
        &margin, &samples, &seconds, &threads, &seed, &game, &holeCards}) {
    if (option->option->count() > 1) {
      return badInput(option->option->get_name() + ": given " +
                      std::to_string(option->option->count()) + " times; give it once");
    }
  }
  if (color.given()) {
    const auto choice =
        choiceOption<ColorChoice>("--color", color.text, "a colour setting", kColors);
    if (!choice) return badInput(choice.error());
    output.color = *choice;
  }
  const auto readGame = [](const TextOption& option) -> std::expected<GameChoice, std::string> {
    if (!option.given()) return GameChoice::Holdem;
    return choiceOption<GameChoice>("--game", option.text, "a game", kGames);
  };

  if (command == evalCommand) {
    if (cards.empty()) {
      return badInput(
          "CARDS: none given; name five cards or more, as in "
          "cardwright eval As Kd Qh Js Ts");
    }
    return runEval({cards}, output);
  }

  if (command == dealCommand) {
    DealArguments deal;
    const auto chosenGame = readGame(dealGame);
    if (!chosenGame) return badInput(chosenGame.error());
    deal.game = *chosenGame;
    if (dealSeed.given()) {
      const auto value = wholeNumberOption("--seed", dealSeed.text, kSeeds);
      if (!value) return badInput(value.error());
      deal.seed = *value;
    }
    if (dealPlayers.given()) deal.players = dealPlayers.text;
    return runDeal(deal, output);
  }

  if (command == showdownCommand) {
    ShowdownArguments showdown;
    const auto chosenGame = readGame(showdownGame);
    if (!chosenGame) return badInput(chosenGame.error());
    showdown.game = *chosenGame;
    if (!showdownBoard.given()) {
      return badInput(
          "--board: the board is needed, as in cardwright showdown --board "
          "\"Ks 7h 2d 9c 4s\" AcKd QhQs");
    }
    if (hands.empty()) {
      return badInput(
          "HAND: none given; name each player's cards, as in cardwright showdown "
          "--board \"Ks 7h 2d 9c 4s\" AcKd QhQs");
    }
    showdown.board = showdownBoard.text;
    showdown.hands = hands;
    return runShowdown(showdown, output);
  }

  EquityArguments equity;
  const auto chosenGame = readGame(game);
  if (!chosenGame) return badInput(chosenGame.error());
  equity.game = *chosenGame;
  if (ranges.size() < 2 || ranges.size() > 10) {
    return badInput("RANGE: equity takes 2 to 10 players' hands or ranges, not " +
                    std::to_string(ranges.size()));
  }
  equity.ranges = ranges;
  equity.board = board.text;
  equity.dead = dead.text;
  for (const TextOption* sampling : {&margin, &samples, &seconds}) {
    if (exact->count() > 0 && sampling->given()) {
      return badInput("--exact and " + sampling->option->get_name() +
                      " cannot be given together: --exact counts every deal, " +
                      sampling->option->get_name() + " samples");
    }
  }
  equity.exact = exact->count() > 0;
  if (margin.given()) {
    const auto value = decimalOption("--margin", margin.text, kMargins, "%", 0.01);
    if (!value) return badInput(value.error());
    equity.margin = *value;
  }
  if (samples.given()) {
    const auto value = countOption("--samples", samples.text, kSamples);
    if (!value) return badInput(value.error());
    equity.samples = *value;
  }
  if (seconds.given()) {
    const auto value = decimalOption("--time", seconds.text, kSeconds, "s");
    if (!value) return badInput(value.error());
    equity.seconds = *value;
  }
  if (threads.given()) {
    const auto value = wholeNumberOption("--threads", threads.text, kThreads);
    if (!value) return badInput(value.error());
    equity.threads = static_cast<unsigned>(*value);
  }
  if (seed.given()) {
    const auto value = wholeNumberOption("--seed", seed.text, kSeeds);
    if (!value) return badInput(value.error());
    equity.seed = *value;
  }
  if (holeCards.given()) equity.holeCards = holeCards.text;
  return runEquity(equity, output);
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
