// End-to-end tests of the command-line tool: run the built `cardwright` and read what it writes
// on standard output and standard error, and its exit status.
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace cardwright {
namespace {

struct ToolRun {
  std::string out;
  std::string err;
  int status = -1;
};

std::string contentsOf(const std::string& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

// A scratch file's path of this process's own.
std::string scratchPath(const std::string& name) {
  return ::testing::TempDir() + "cli_" + std::to_string(::getpid()) + "_" + name;
}

// Runs the tool with `arguments` (each passed as one word) and standard output sent to
// `stdoutTo`, or to a file that is read back.
ToolRun runTool(const std::vector<std::string>& arguments, const std::string& stdoutTo = "",
                const std::string& environment = "") {
  // Files of this test's own: ctest runs the tests of this program side by side, and other
  // checkouts may run them at the same time.
  const std::string stem =
      scratchPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
  const std::string out = stem + ".out";
  const std::string err = stem + ".err";
  std::string command = environment + " '" CARDWRIGHT_CLI_PATH "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " >" + (stdoutTo.empty() ? "'" + out + "'" : stdoutTo) + " 2>'" + err + "'";
  const int status = std::system(command.c_str());
  return {stdoutTo.empty() ? contentsOf(out) : "", contentsOf(err),
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(Tool, EvalDescribesFiveCardsAndTheBestFiveOfMore) {
  const ToolRun five = runTool({"eval", "Qs", "Qh", "Ad", "9c", "4s"});
  EXPECT_EQ(five.status, 0) << five.err;
  EXPECT_EQ(five.out,
            "cards:       Q♠,Q♥,A♦,9♣,4♠\n"
            "category:    Pair\n"
            "score:       100012140904\n"
            "description: a pair of queens with an ace, a nine, and a four\n"
            "symbols:     a pair of Queens with an A, a 9, and a 4\n");
  const ToolRun seven = runTool({"eval", "9c As Ks Qs", "Js,Ts 2d"});
  EXPECT_EQ(seven.status, 0) << seven.err;
  EXPECT_EQ(seven.out,
            "cards:       9♣,A♠,K♠,Q♠,J♠,T♠,2♦\n"
            "best five:   A♠,K♠,Q♠,J♠,T♠\n"
            "category:    RoyalFlush\n"
            "score:       900000000000\n"
            "description: a royal flush in ♠\n"
            "symbols:     a royal flush in ♠\n");
  EXPECT_EQ(seven.err, "");
}

TEST(Tool, EvalWritesOneJsonDocumentForScripts) {
  const ToolRun run = runTool({"eval", "--json", "2c 7d 9h Js Kd 4c 8s"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["cards"], (nlohmann::json{"2c", "7d", "9h", "Js", "Kd", "4c", "8s"}));
  EXPECT_EQ(document["best"], (nlohmann::json{"7d", "9h", "Js", "Kd", "8s"}));
  EXPECT_EQ(document["category"], "HighCard");
  EXPECT_EQ(document["score"].get<std::int64_t>(), 1311090807);
  EXPECT_EQ(document["description"], "king high with a jack, a nine, an eight, and a seven");
  EXPECT_EQ(document["symbols"], "K high with a J, a 9, an 8, and a 7");
  // The cards read back as the library's own.
  std::string best;
  for (const auto& card : document["best"]) best += card.get<std::string>() + ' ';
  EXPECT_EQ(ParseCards(best)->PokerHandScore(), HandScore{1311090807});
}

TEST(Tool, DealIsTheSeededDeckDealtInTurn) {
  const ToolRun table = runTool({"deal", "--seed", "7", "--players", "3"});
  ASSERT_EQ(table.status, 0) << table.err;
  auto deck = NewDeck();
  deck->ShuffleDeterministically(7);
  const Cards one = deck->Deal(2);
  const Cards two = deck->Deal(2);
  const Cards three = deck->Deal(2);
  const Cards board = deck->Deal(5);
  EXPECT_EQ(table.out, "game:     holdem\nseed:     7\nplayer 1: " + one.String() +
                           "\nplayer 2: " + two.String() + "\nplayer 3: " + three.String() +
                           "\nboard:    " + board.String() + "\n");

  const ToolRun json = runTool({"--json", "deal", "--seed", "7", "--players", "3"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["game"], "holdem");
  EXPECT_EQ(document["seed"], 7);
  ASSERT_EQ(document["players"].size(), 3u);
  std::string second;
  for (const auto& card : document["players"][1]) second += card.get<std::string>();
  EXPECT_EQ(ParseCards(second), two);
  EXPECT_EQ(document["board"].size(), 5u);

  const ToolRun omaha = runTool({"--json", "deal", "--game", "omaha", "--players", "11"});
  ASSERT_EQ(omaha.status, 0) << omaha.err;
  const auto dealt = nlohmann::json::parse(omaha.out);
  EXPECT_TRUE(dealt["seed"].is_number_unsigned());  // from the cryptographic source, and shown
  EXPECT_EQ(dealt["players"][10].size(), 4u);
}

TEST(Tool, BadInputIsStatusTwoWithOneLineAndNoPartialResult) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"eval", "As Kx Qh Js Ts"},
       "cardwright: CARDS: unknown suit 'x' at offset 4 in \"As Kx Qh Js Ts\"\n"},
      {{"eval", "As Kd Qh Js As"},
       "cardwright: CARDS: repeated card A♠ at offset 12 (first at offset 0)\n"},
      {{"eval", "As Kd"},
       "cardwright: CARDS: cannot find a five-card poker hand in fewer than 5 cards\n"},
      {{"deal", "--players", "24"},
       "cardwright: --players: holdem seats 2 to 23 players, not 24\n"},
      {{"deal", "--game", "omaha", "--players", "12"},
       "cardwright: --players: omaha seats 2 to 11 players, not 12\n"},
      {{"deal", "--game", "stud"}, nullptr},
      {{"eval", "As", "--bogus"}, nullptr},
      {{"eval"}, nullptr},
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const std::string& word : c.arguments) words += word + ' ';
    SCOPED_TRACE(words);
    const ToolRun run = runTool(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    if (c.message != nullptr) {
      EXPECT_EQ(run.err, c.message);
    } else {
      EXPECT_TRUE(run.err.starts_with("cardwright: ")) << run.err;
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
  }
}

TEST(Tool, AnOutputThatCannotBeWrittenIsStatusOne) {
  const ToolRun run = runTool({"eval", "As Kd Qh Js Ts"}, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "cardwright: cannot write standard output: No space left on device\n");
}

TEST(Tool, ColourOnlyWhenAskedOrOnATerminal) {
  const Cards five = *ParseCards("As Kd Qh Js Ts");
  const std::string plain = "cards:       " + five.String() + "\n";
  const std::string coloured = "cards:       " + five.FormatForTerminal() + "\n";
  EXPECT_TRUE(runTool({"eval", "As Kd Qh Js Ts"}).out.starts_with(plain));
  EXPECT_TRUE(runTool({"eval", "--color=always", "As Kd Qh Js Ts"}).out.starts_with(coloured));
  EXPECT_TRUE(runTool({"--color", "never", "eval", "As Kd Qh Js Ts"}).out.starts_with(plain));
  EXPECT_TRUE(runTool({"eval", "As Kd Qh Js Ts"}, "", "NO_COLOR=1").out.starts_with(plain));
}

TEST(Tool, VersionAndHelp) {
  const ToolRun version = runTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "cardwright " CARDWRIGHT_VERSION_STRING "\n");
  for (const char* command : {"eval", "deal", "showdown", "equity"}) {
    SCOPED_TRACE(command);
    const ToolRun help = runTool({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(std::string{"Usage: cardwright "} + command), std::string::npos);
  }
}

TEST(Tool, ShowdownNamesEachHandAndTheWinners) {
  const ToolRun table = runTool({"showdown", "--board", "Ks 7h 2d 9c 4s", "AcKd", "QhQs", "7c7d"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out,
            "game:  Hold'em\n"
            "board: K♠,7♥,2♦,9♣,4♠\n"
            "player 1:    A♣,K♦\n"
            "  best five: A♣,K♦,K♠,7♥,9♣\n"
            "  hand:      a pair of kings with an ace, a nine, and a seven\n"
            "  share:     0/1\n"
            "player 2:    Q♥,Q♠\n"
            "  best five: Q♥,Q♠,K♠,7♥,9♣\n"
            "  hand:      a pair of queens with a king, a nine, and a seven\n"
            "  share:     0/1\n"
            "player 3:    7♣,7♦\n"
            "  best five: 7♣,7♦,K♠,7♥,9♣\n"
            "  hand:      three sevens with a king and a nine\n"
            "  share:     1/1\n"
            "winners: 3\n");

  const ToolRun hiLo = runTool({"--json", "showdown", "--game", "omaha-hilo", "--board",
                                "Ah 2c 5d Kh 9s", "3d4cKcQd", "3s8dJcJh"});
  ASSERT_EQ(hiLo.status, 0) << hiLo.err;
  const auto document = nlohmann::json::parse(hiLo.out);
  EXPECT_EQ(document["game"], "Omaha hi-lo");
  EXPECT_EQ(document["winners"], (nlohmann::json{1}));
  EXPECT_EQ(document["low_winners"], (nlohmann::json{1}));
  EXPECT_EQ(document["split"], false);
  const auto& first = document["players"][0];
  EXPECT_EQ(first["best"], (nlohmann::json{"3d", "4c", "Ah", "2c", "5d"}));
  EXPECT_EQ(first["category"], "Straight");
  EXPECT_EQ(first["low"]["description"], "a wheel: five-four-three-two-ace");
  EXPECT_EQ(first["share"], "1/1");
  EXPECT_EQ(document["players"][1]["low"]["description"],
            "an eight-five low: eight-five-three-two-ace");

  const ToolRun conflict = runTool({"showdown", "--board", "Ks 7h 2d 9c 4s", "AcKd", "KdQs"});
  EXPECT_EQ(conflict.status, 2);
  EXPECT_EQ(conflict.out, "");
  EXPECT_EQ(conflict.err, "cardwright: card K♦ is in player 1's hand and in player 2's hand\n");
  const ToolRun unknown = runTool({"showdown", "--board", "Ks 7h 2d", "AcKd", "Qx"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "cardwright: HAND 2: unknown suit 'x' at offset 1 in \"Qx\"\n");
}

// Every line but the one of the time, which moves from run to run.
std::string withoutTime(const std::string& table) {
  std::string kept;
  std::size_t start = 0;
  while (start < table.size()) {
    const std::size_t end = table.find('\n', start);
    const std::string line = table.substr(start, end - start + 1);
    if (!line.starts_with("time:")) kept += line;
    start = end == std::string::npos ? table.size() : end + 1;
  }
  return kept;
}

TEST(Tool, EquityIsExactByDefaultAndSampledOnRequest) {
  const ToolRun exact =
      runTool({"equity", "AhAs", "KdKc", "--board", "2c 7d 9h", "--threads", "2"});
  ASSERT_EQ(exact.status, 0) << exact.err;
  EXPECT_EQ(withoutTime(exact.out),
            "method: exact\n"
            "deals:  990\n"
            "player 1: AhAs\n"
            "  equity: 91.6162%\n"
            "  win:    91.6162%\n"
            "  tie:    0.0000%\n"
            "player 2: KdKc\n"
            "  equity: 8.3838%\n"
            "  win:    8.3838%\n"
            "  tie:    0.0000%\n");
  EXPECT_EQ(exact.err, "");  // no progress bar when standard error is no terminal

  const ToolRun json = runTool({"--json", "equity", "AhAs", "KdKc", "--board", "2c7d9h"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["method"], "exact");
  EXPECT_EQ(document["deals"], 990);
  EXPECT_EQ(document["partial"], false);
  EXPECT_GE(document["seconds"].get<double>(), 0.0);
  ASSERT_EQ(document["players"].size(), 2u);
  EXPECT_EQ(document["players"][0]["range"], "AhAs");
  EXPECT_EQ(document["players"][0]["wins"], 907);
  EXPECT_EQ(document["players"][1]["wins"], 83);
  EXPECT_DOUBLE_EQ(document["players"][0]["equity"].get<double>(), 907.0 / 990.0);
  EXPECT_EQ(document["players"][0]["standard_error"], 0.0);

  const ToolRun sampled = runTool({"--json", "equity", "QQ+,AKs", "random", "--board", "2c4c5h",
                                   "--samples", "100000", "--seed", "3", "--threads", "2"});
  ASSERT_EQ(sampled.status, 0) << sampled.err;
  const auto estimate = nlohmann::json::parse(sampled.out);
  EXPECT_EQ(estimate["method"], "monte-carlo");
  EXPECT_GE(estimate["deals"].get<std::uint64_t>(), 100000u);
  const double error = estimate["players"][0]["standard_error"].get<double>();
  EXPECT_GT(error, 0.0);
  EXPECT_NEAR(estimate["players"][0]["equity"].get<double>() +
                  estimate["players"][1]["equity"].get<double>(),
              1.0, 1e-9);
}

TEST(Tool, EquityOfOmahaHandsAndHiLoHalves) {
  const ToolRun table = runTool({"equity", "--game", "omaha-hilo", "AsKs2d3d", "QhJh4c5c",
                                 "--board", "4h 8c Kd", "--threads", "2"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(withoutTime(table.out),
            "game:             omaha-hilo\n"
            "method:           exact\n"
            "deals:            820\n"
            "deals with a low: 610\n"
            "player 1:   AsKs2d3d\n"
            "  equity:   72.9268%\n"
            "  high win: 59.7561%\n"
            "  high tie: 0.0000%\n"
            "  low win:  74.3902%\n"
            "  low tie:  0.0000%\n"
            "  scoop:    59.7561%\n"
            "player 2:   QhJh4c5c\n"
            "  equity:   27.0732%\n"
            "  high win: 40.2439%\n"
            "  high tie: 0.0000%\n"
            "  low win:  0.0000%\n"
            "  low tie:  0.0000%\n"
            "  scoop:    13.9024%\n");

  const ToolRun json = runTool({"--json", "equity", "--game", "omaha-hilo", "AsKs2d3d", "random",
                                "--board", "4h 8c Kd 9s 2c"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["game"], "omaha-hilo");
  EXPECT_EQ(document["deals"], 123410);  // every four cards of the 43 left
  EXPECT_EQ(document["low_deals"], 123410);
  const auto& first = document["players"][0];
  EXPECT_EQ(first["range"], "AsKs2d3d");
  EXPECT_EQ(first["wins"], 102244);
  EXPECT_EQ(first["ties"]["2"], 1740);
  EXPECT_EQ(first["low_wins"], 116735);
  EXPECT_EQ(first["low_ties"]["2"], 6675);
  EXPECT_EQ(first["scoops"], 95866);
  EXPECT_EQ(document["players"][1]["low_wins"], 0);

  const ToolRun five = runTool({"--json", "equity", "--game", "omaha", "random", "random",
                                "--hole-cards", "5", "--samples", "8192", "--seed", "4"});
  ASSERT_EQ(five.status, 0) << five.err;
  EXPECT_EQ(nlohmann::json::parse(five.out)["deals"], 8192);
}

TEST(Tool, EquityErrorsNameTheArgument) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"equity", "AhAs", "XYZ"},
       "cardwright: RANGE 2: unknown token 'XYZ' at offset 0 in \"XYZ\"\n"},
      {{"equity", "AhAs", "AhKd"}, "cardwright: card A♥ is held by player 1 and player 2\n"},
      {{"equity", "AhAs", "KdKc", "--board", "Ah2c3c"},
       "cardwright: card A♥ is held by player 1 and on the board\n"},
      {{"equity", "AhAs", "KdKc", "--board", "Kh2c"},
       "cardwright: a board holds 0, 3, 4 or 5 cards, not 2\n"},
      {{"equity", "AhAs", "KdKc", "--dead", "Zz"},
       "cardwright: --dead: unknown rank 'Z' at offset 0 in \"Zz\"\n"},
      {{"equity", "AhAs"}, nullptr},
      {{"equity", "AhAs", "KdKc", "--exact", "--margin", "0.01"}, nullptr},
      {{"equity", "--game", "omaha", "AsKs2d3d", "QQ+"},
       "cardwright: HAND 2: unknown suit 'Q' at offset 1 in \"QQ+\"\n"},
      {{"equity", "--game", "omaha", "AsKs2d3d", "QhJh4c"},
       "cardwright: player 2 holds 3 cards; the Omaha hands here have 4\n"},
      {{"equity", "--game", "omaha", "random", "random", "--hole-cards", "7"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ToolRun run = runTool(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    if (c.message != nullptr) {
      EXPECT_EQ(run.err, c.message);
    } else {
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
  }
}

// On a terminal (a pseudo-terminal that `script` opens), a progress line on standard error.
TEST(Tool, EquityShowsProgressOnATerminalOnly) {
  const std::string transcript = scratchPath("progress.txt");
  const std::string command = "script -qfec \"'" CARDWRIGHT_CLI_PATH
                              "' equity random random --time 0.8 --threads 2\" /dev/null >'" +
                              transcript + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string seen = contentsOf(transcript);
  EXPECT_NE(seen.find("\r["), std::string::npos) << seen;
  EXPECT_NE(seen.find("samples/s"), std::string::npos) << seen;
  EXPECT_NE(seen.find("method: monte-carlo"), std::string::npos) << seen;

  const ToolRun toAFile =
      runTool({"equity", "random", "random", "--time", "0.5", "--threads", "2"});
  EXPECT_EQ(toAFile.status, 0);
  EXPECT_EQ(toAFile.err, "");
}

// Ctrl-C stops a long calculation: the results so far, marked partial, and status 130.
TEST(Tool, AnInterruptGivesThePartialResultsAndStatus130) {
  const std::string out = scratchPath("interrupted.json");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(99);
    ::execl(CARDWRIGHT_CLI_PATH, "cardwright", "--json", "equity", "random", "random", "--time",
            "60", "--threads", "2", static_cast<char*>(nullptr));
    std::_Exit(98);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds{700});
  ::kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const auto document = nlohmann::json::parse(contentsOf(out));
  EXPECT_EQ(document["partial"], true);
  EXPECT_GT(document["deals"].get<std::uint64_t>(), 0u);
  EXPECT_LT(document["seconds"].get<double>(), 30.0);
}

}  // namespace
}  // namespace cardwright
