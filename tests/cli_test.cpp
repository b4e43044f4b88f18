// End-to-end tests of the command-line tool: run the built `cardwright` and read what it writes
// on standard output and standard error, and its exit status.
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cardwright {
namespace {

// What one run of a command left behind. From runTool, out and err are the two streams read back
// separately, and out stays empty when standard output was sent elsewhere. From onTerminal, out is
// everything the terminal received, both streams mixed, and err is always empty.
struct ToolRun {
  std::string out;
  std::string err;
  // An exit status lies between 0 and 255, so -1 can stand for a run that did not exit normally
  // and equals no status that a test expects.
  int status = -1;
};

// Reads in binary mode so that carriage returns, escapes and UTF-8 bytes reach the comparisons
// unchanged. A file that cannot be opened gives an empty string rather than an error, so a missing
// file shows up as a failed comparison in the test.
std::string contentsOf(const std::string& path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, {}};
}

// A scratch file's path of this process's own.
std::string scratchPath(const std::string& name) {
  // The process id keeps parallel processes apart, and `name` keeps the files of one process
  // apart: in process 4321, "wide.out" becomes cli_4321_wide.out in the temporary directory. Two
  // uses of the same name in one process share the file.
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
  // Both files are named after the running test, so a second runTool in the same test overwrites
  // the first one's. That is harmless because the contents are copied into the ToolRun before it
  // returns. It also means that runTool works only inside a running test, where
  // current_test_info() is not null.
  const std::string out = stem + ".out";
  const std::string err = stem + ".err";
  // `environment` goes in front of the program as shell assignments, as in NO_COLOR=1
  // '/path/to/tool', and so applies to this one command. When it is empty, only a leading space
  // remains, which the shell ignores.
  std::string command = environment + " '" CARDWRIGHT_CLI_PATH "'";
  // Single quotes make the shell hand over spaces, double quotes, backslashes and control
  // characters untouched, and keep an empty argument as a word of its own. An argument must not
  // itself contain a single quote, which would end the quoting early.
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  // `stdoutTo` is put in as the shell's own redirection target, without quotes, so it has to be a
  // plain path such as /dev/full. Standard error is captured in either case, because the tests
  // read the tool's message even when its output cannot be written.
  command += " >" + (stdoutTo.empty() ? "'" + out + "'" : stdoutTo) + " 2>'" + err + "'";
  // std::system gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512.
  // WIFEXITED and WEXITSTATUS below turn it back into 2, and anything but a normal exit becomes
  // -1.
  const int status = std::system(command.c_str());
  return {stdoutTo.empty() ? contentsOf(out) : "", contentsOf(err),
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Pins the table form of eval byte for byte. The score reads in pairs of digits from the right: in
// 100012140904 they are 04, 09, 14 and 12, for the four, the nine, the ace and the paired queens,
// and the leading 1 is the pair's category. The royal flush has category 9 and no ranks after it.
TEST(Tool, EvalDescribesFiveCardsAndTheBestFiveOfMore) {
  const ToolRun five = runTool({"eval", "Qs", "Qh", "Ad", "9c", "4s"});
  EXPECT_EQ(five.status, 0) << five.err;
  EXPECT_EQ(five.out,
            "cards:       Q♠,Q♥,A♦,9♣,4♠\n"
            "category:    Pair\n"
            "score:       100012140904\n"
            "description: a pair of queens with an ace, a nine, and a four\n"
            "symbols:     a pair of Queens with an A, a 9, and a 4\n");
  // The seven cards are spread over two words and separated by both spaces and commas, so this
  // also checks that the words are joined into one hand. The cards line keeps the order given, and
  // the "best five" line appears here but not for exactly five cards.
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
  // ASSERT rather than EXPECT: parsing the empty output of a failed run would throw and hide the
  // tool's own message, which is streamed here instead. The other tests guard their parsing in the
  // same way.
  ASSERT_EQ(run.status, 0) << run.err;
  const auto document = nlohmann::json::parse(run.out);
  // Braces build a JSON array, and the parentheses around them keep the preprocessor from taking
  // the commas as separators of the macro's arguments.
  EXPECT_EQ(document["cards"], (nlohmann::json{"2c", "7d", "9h", "Js", "Kd", "4c", "8s"}));
  // The best five keep the order in which they were given, not the order of rank: 2c and 4c drop
  // out of the seven, and 8s stays last although the king comes before it.
  EXPECT_EQ(document["best"], (nlohmann::json{"7d", "9h", "Js", "Kd", "8s"}));
  EXPECT_EQ(document["category"], "HighCard");
  // 1311090807 is the ranks 13, 11, 09, 08 and 07 side by side, king down to seven. High card adds
  // no leading category digit, so the number is shorter than the pair's score above.
  EXPECT_EQ(document["score"].get<std::int64_t>(), 1311090807);
  EXPECT_EQ(document["description"], "king high with a jack, a nine, an eight, and a seven");
  EXPECT_EQ(document["symbols"], "K high with a J, a 9, an 8, and a 7");
  // The cards read back as the library's own.
  std::string best;
  for (const auto& card : document["best"]) best += card.get<std::string>() + ' ';
  EXPECT_EQ(ParseCards(best)->PokerHandScore(), HandScore{1311090807});
}

// Deals from the library's own deck with the same seed and expects the tool to show those cards,
// so the expected text holds no fixed cards.
TEST(Tool, DealIsTheSeededDeckDealtInTurn) {
  const ToolRun table = runTool({"deal", "--seed", "7", "--players", "3"});
  ASSERT_EQ(table.status, 0) << table.err;
  auto deck = NewDeck();
  deck->ShuffleDeterministically(7);
  // The order of these calls is part of the expectation, since each Deal takes the next cards off
  // the deck: two in a row for each player, then the five of the board directly after the last
  // player, with no card skipped between them. Swapping two calls would change every hand after
  // them.
  const Cards one = deck->Deal(2);
  const Cards two = deck->Deal(2);
  const Cards three = deck->Deal(2);
  const Cards board = deck->Deal(5);
  EXPECT_EQ(table.out, "game:     holdem\nseed:     7\nplayer 1: " + one.String() +
                           "\nplayer 2: " + two.String() + "\nplayer 3: " + three.String() +
                           "\nboard:    " + board.String() + "\n");

  // The option --json stands before the command here and after it in the eval test; both places
  // have to work.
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

  // Eleven is the most that Omaha can seat: 11 × 4 hole cards and 5 for the board are 49 of the 52
  // cards, while a twelfth player would need 53. In the same way hold'em ends at 23 players, with
  // 46 + 5 = 51 cards.
  const ToolRun omaha = runTool({"--json", "deal", "--game", "omaha", "--players", "11"});
  ASSERT_EQ(omaha.status, 0) << omaha.err;
  const auto dealt = nlohmann::json::parse(omaha.out);
  EXPECT_TRUE(dealt["seed"].is_number_unsigned());  // from the cryptographic source, and shown
  EXPECT_EQ(dealt["players"][10].size(), 4u);
}

// Each row is compared with the whole of standard error, so a second line or a changed word fails.
// Offsets count from 0 within the joined cards: in "As Kx Qh Js Ts" the x is at 4, and the second
// As of the next row starts at 12. In the row with --bogus a single card is given too, and the
// unknown option is what gets reported.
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
      {{"deal", "--game", "stud"},
       "cardwright: --game: \"stud\" is not a game; choose holdem, omaha or omaha-hilo\n"},
      {{"eval", "As", "--bogus"},
       "cardwright: eval: unknown option --bogus; see cardwright eval --help\n"},
      {{"eval"},
       "cardwright: CARDS: none given; name five cards or more, as in cardwright eval As Kd Qh "
       "Js Ts\n"},
      {{},
       "cardwright: a command is needed: eval, deal, showdown or equity; see cardwright "
       "--help\n"},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const std::string& word : c.arguments) words += word + ' ';
    // Adds the words of the row to any failure below, which would otherwise name only the line and
    // not the row of the table. The row without arguments leaves an empty trace.
    SCOPED_TRACE(words);
    const ToolRun run = runTool(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

TEST(Tool, AnOutputThatCannotBeWrittenIsStatusOne) {
  // /dev/full is the Linux device that accepts being opened but fails every write with "no space
  // left", so the tool meets the error while writing or flushing. Status 1 keeps this failure of
  // the system apart from status 2 for bad input.
  const ToolRun run = runTool({"eval", "As Kd Qh Js Ts"}, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "cardwright: cannot write standard output: No space left on device\n");
}

// In each of these runs standard output is a file, so the default is plain text, and only
// --color=always brings the escapes. Just the first line is compared, which is enough to tell the
// two forms of the cards apart. The option is tried both before and after the command, with an
// equals sign and as a separate word.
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
  // The version macro has to be a string literal, since it is joined to its neighbours when the
  // compiler merges adjacent literals.
  EXPECT_EQ(version.out, "cardwright " CARDWRIGHT_VERSION_STRING "\n");
  for (const char* command : {"eval", "deal", "showdown", "equity"}) {
    SCOPED_TRACE(command);
    const ToolRun help = runTool({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(std::string{"Usage: cardwright "} + command), std::string::npos);
  }
}

TEST(Tool, ShowdownNamesEachHandAndTheWinners) {
  // The third player's pair of sevens meets 7h on the board, and three sevens beat the pairs of
  // kings and queens, hence the share 1/1 against 0/1 twice. The best five list the player's own
  // cards first and then those of the board in board order.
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

  // Omaha hands use exactly two hole cards. For player 1, 3d and 4c with Ah, 2c and 5d make both
  // the five-high straight and the lowest low, so one player takes both halves and "split" is
  // false. Player 2's 3s and 8d with the same three give the eight-five low, which loses.
  const ToolRun hiLo = runTool({"--json", "showdown", "--game", "omaha-hilo", "--board",
                                "Ah 2c 5d Kh 9s", "3d4cKcQd", "3s8dJcJh"});
  ASSERT_EQ(hiLo.status, 0) << hiLo.err;
  const auto document = nlohmann::json::parse(hiLo.out);
  EXPECT_EQ(document["game"], "Omaha hi-lo");
  // json{1} in braces is an array with one element, not the number 1. Winners are numbered from 1
  // as in the table, while the "players" array is indexed from 0, so winner 1 is players[0].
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
  // A bad card is reported under the position of its hand, counted from 1, and the offset counts
  // within that one argument: in "Qx" the x is at 1.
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
    // The added 1 takes the line feed along with the line, so the kept lines join up again exactly
    // as the tool wrote them.
    const std::string line = table.substr(start, end - start + 1);
    // Only a line with "time:" in its first column is dropped; an indented line or one that holds
    // the word further on is kept.
    if (!line.starts_with("time:")) kept += line;
    // When no line feed is left, the position moves to the end of the text, which ends the loop.
    // Adding 1 to npos instead would wrap round to 0 and start over from the first line.
    start = end == std::string::npos ? table.size() : end + 1;
  }
  return kept;
}

// The numbers can be checked by hand: four hole cards and three of the board leave 45 cards, and
// the last two can be chosen from them in 45 × 44 / 2 = 990 ways. Player 1 wins 907 of these and
// player 2 the other 83, so 907/990 = 91.6162% and there are no ties.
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
  // An exact count has no sampling error, so the field is exactly zero; the sampled run below has
  // to give more than zero.
  EXPECT_EQ(document["players"][0]["standard_error"], 0.0);

  const ToolRun sampled = runTool({"--json", "equity", "QQ+,AKs", "random", "--board", "2c4c5h",
                                   "--samples", "100000", "--seed", "3", "--threads", "2"});
  ASSERT_EQ(sampled.status, 0) << sampled.err;
  const auto estimate = nlohmann::json::parse(sampled.out);
  EXPECT_EQ(estimate["method"], "monte-carlo");
  // The number of samples is held to a minimum here, not to an exact figure.
  EXPECT_GE(estimate["deals"].get<std::uint64_t>(), 100000u);
  const double error = estimate["players"][0]["standard_error"].get<double>();
  EXPECT_GT(error, 0.0);
  // Which hands win depends on the samples, so no equity is fixed here. What must hold for any
  // samples is that the two players share the whole pot, and 1e-9 leaves room for rounding of the
  // divisions only.
  EXPECT_NEAR(estimate["players"][0]["equity"].get<double>() +
                  estimate["players"][1]["equity"].get<double>(),
              1.0, 1e-9);
}

// Eight hole cards and three of the board leave 41 cards and 41 × 40 / 2 = 820 deals. Player 2
// wins the high in 330 of them, 40.2439%: 114 without a low, which scoop, and 216 where player 1
// takes the low half. That makes 114 + 216 / 2 = 222 pots, or 27.0732%. The low win of 74.3902% is
// 610 out of all 820 deals, not out of those with a low.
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

  // The board is complete, so only the random opponent's four cards vary. Player 1 holds an ace
  // and a three beside 2c, 4h and 8c and so has a low in each deal, which makes the low deals
  // equal to all deals. The 116735 lows won and 6675 tied add up to the same 123410, which leaves
  // the opponent no low won outright.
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

  // Without --hole-cards an Omaha hand has four cards; this run takes five, and the number of
  // deals has to be the number of samples asked for.
  const ToolRun five = runTool({"--json", "equity", "--game", "omaha", "random", "random",
                                "--hole-cards", "5", "--samples", "8192", "--seed", "4"});
  ASSERT_EQ(five.status, 0) << five.err;
  EXPECT_EQ(nlohmann::json::parse(five.out)["deals"], 8192);
}

// Hold'em arguments are read as ranges and Omaha ones as hands, so the same QQ+ that hold'em
// accepts is an unknown suit under "HAND 2" in Omaha. Conflicts between arguments name both
// holders of the card, since neither argument is wrong by itself.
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
      {{"equity", "AhAs"},
       "cardwright: RANGE: equity takes 2 to 10 players' hands or ranges, not 1\n"},
      {{"equity", "AhAs", "KdKc", "--exact", "--margin", "0.01"},
       "cardwright: --exact and --margin cannot be given together: --exact counts every deal, "
       "--margin samples\n"},
      {{"equity", "--game", "omaha", "AsKs2d3d", "QQ+"},
       "cardwright: HAND 2: unknown suit 'Q' at offset 1 in \"QQ+\"\n"},
      {{"equity", "--game", "omaha", "AsKs2d3d", "QhJh4c"},
       "cardwright: player 2 holds 3 cards; the Omaha hands here have 4\n"},
      {{"equity", "--game", "omaha", "random", "random", "--hole-cards", "7"},
       "cardwright: --hole-cards: omaha hands hold 4 to 6 cards, not 7\n"},
  };
  for (const auto& c : cases) {
    // back() needs at least one argument, which each row here has. A row with an empty list, as
    // the earlier table of bad input contains, would need another trace.
    SCOPED_TRACE(c.arguments.back());
    const ToolRun run = runTool(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

// On a terminal (a pseudo-terminal that `script` opens), a progress line on standard error.
TEST(Tool, EquityShowsProgressOnATerminalOnly) {
  const std::string transcript = scratchPath("progress.txt");
  // script copies what its terminal receives to its own standard output, which goes to the
  // transcript, while the typescript it would write goes to /dev/null. With -e it passes on the
  // command's exit status, and with -f it flushes after each write. The tool's path stands in
  // single quotes inside the double quotes, so the shell that script starts still sees it quoted.
  const std::string command = "script -qfec \"'" CARDWRIGHT_CLI_PATH
                              "' equity random random --time 0.8 --threads 2\" /dev/null >'" +
                              transcript + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string seen = contentsOf(transcript);
  // A carriage return followed by a bracket is the start of a bar drawn over the current line,
  // which ordinary output does not contain.
  EXPECT_NE(seen.find("\r["), std::string::npos) << seen;
  EXPECT_NE(seen.find("samples/s"), std::string::npos) << seen;
  EXPECT_NE(seen.find("method: monte-carlo"), std::string::npos) << seen;

  // The same kind of run with standard error in a file: the sampling works as before, but not one
  // byte of progress may reach the file.
  const ToolRun toAFile =
      runTool({"equity", "random", "random", "--time", "0.5", "--threads", "2"});
  EXPECT_EQ(toAFile.status, 0);
  EXPECT_EQ(toAFile.err, "");
}

// Ctrl-C stops a long calculation: the results so far, marked partial, and status 130.
// Waits until process `pid` catches `signal` (its handler is installed, as /proc shows), so that
// a test's signal meets the tool's handler rather than the default action however slowly the
// tool starts; false if the process ends or does not get there within a minute.
bool waitUntilCatching(pid_t pid, int signal) {
  // The steady clock does not jump when the system time is set, so the limit stays a minute.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes{1};
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  while (std::chrono::steady_clock::now() < giveUp) {
    // Opened afresh in each round, because the kernel writes out the state of the process when the
    // file is read and a stream already read would show nothing newer. The file cannot be opened
    // once the process is gone, which ends the wait early.
    std::ifstream status{path};
    if (!status) return false;
    for (std::string line; std::getline(status, line);) {
      // SigCgt is a hexadecimal mask of the caught signals, with signal n at bit n - 1. SIGINT is
      // 2, so a mask of 0000000000000002 shifted right by 1 leaves 1 and counts as caught. The 7
      // skips "SigCgt:", and stoull skips the blank space after it.
      if (line.starts_with("SigCgt:") &&
          ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1U) != 0) {
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{2});
  }
  return false;
}

TEST(Tool, AnInterruptGivesThePartialResultsAndStatus130) {
  const std::string out = scratchPath("interrupted.json");
  // Forks itself instead of using runTool, since std::system does not give the process id that the
  // signal has to be sent to.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The file takes the place of standard output before the exec, which keeps open descriptors,
    // so the tool writes into it unawares. If this or the exec fails, _Exit leaves at once without
    // the exit handlers copied from the test program, and 99 or 98 tells the two failures apart
    // from the tool's own statuses.
    if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(99);
    ::execl(CARDWRIGHT_CLI_PATH, "cardwright", "--json", "equity", "random", "random", "--time",
            "60", "--threads", "2", static_cast<char*>(nullptr));
    std::_Exit(98);
  }
  // A signal sent before the handler is in place would end the tool by the default action, with no
  // output and no exit status. The exec resets caught signals to their defaults, so once the tool
  // runs, a set bit comes from its own handler.
  ASSERT_TRUE(waitUntilCatching(child, SIGINT));
  std::this_thread::sleep_for(std::chrono::milliseconds{300});  // some samples to report
  ::kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The tool has to end by itself with 130, which is 128 + 2 for SIGINT, the value a shell would
  // report. A process killed by the signal has no exit status and fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const auto document = nlohmann::json::parse(contentsOf(out));
  EXPECT_EQ(document["partial"], true);
  EXPECT_GT(document["deals"].get<std::uint64_t>(), 0u);
  // The run was allowed 60 seconds. Anything below half of that shows that the signal ended it,
  // with ample room for a slow machine.
  EXPECT_LT(document["seconds"].get<double>(), 30.0);
}

// The arguments as a shell shows them, for a trace.
std::string wordsOf(const std::vector<std::string>& arguments) {
  std::string words;
  for (const std::string& word : arguments) words += (words.empty() ? "" : " ") + word;
  return words;
}

// A JSON result without its time, which moves from run to run.
nlohmann::json withoutSeconds(nlohmann::json document) {
  document.erase("seconds");
  return document;
}

// Each message is a fixed sentence for the option followed by the value as typed. A value that has
// the form of a number stays bare even when it is out of range, as 1e400 or -5, and so do those
// with percent signs, as 0.1%%. Other text is put in quotes, as "many", "nan" or " 5" with its
// space.
TEST(Tool, EveryBadNumberNamesTheOptionAndTheValuesItTakes) {
  const std::string samples =
      "cardwright: --samples: a sample count from 1 to 1e15 (as 1000000 or 1e6), not ";
  const std::string threads =
      "cardwright: --threads: a thread count from 0 (every core) to 1024, not ";
  const std::string seed = "cardwright: --seed: a seed from 0 to 18446744073709551615, not ";
  const std::string time = "cardwright: --time: seconds from 0.001 to 1000000, as 0.5 or 20s, not ";
  const std::string margin =
      "cardwright: --margin: a standard error from 0.000001 to 0.5, as a share (0.001) or a "
      "percentage (0.1%), not ";
  // The rows probe the edges of the number types: 18446744073709551616 is 2^64, one more than an
  // unsigned 64-bit number holds, 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits,
  // and 1e400 is beyond a double. The message is a std::string here because it is put together at
  // run time, and a pointer into that temporary text would dangle.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"equity", "AhAs", "KdKc", "--samples", "-5"}, samples + "-5"},
      {{"equity", "AhAs", "KdKc", "--samples=-5"}, samples + "-5"},
      {{"equity", "AhAs", "KdKc", "--samples", "0"}, samples + "0"},
      {{"equity", "AhAs", "KdKc", "-n", "1.5"}, samples + "1.5"},
      {{"equity", "AhAs", "KdKc", "-n", "2.5e-1"}, samples + "2.5e-1"},
      {{"equity", "AhAs", "KdKc", "--samples", "18446744073709551616"},
       samples + "18446744073709551616"},
      {{"equity", "AhAs", "KdKc", "--samples", "1e16"}, samples + "1e16"},
      {{"equity", "AhAs", "KdKc", "--samples", "1000000000000001"}, samples + "1000000000000001"},
      {{"equity", "AhAs", "KdKc", "--samples", "1e400"}, samples + "1e400"},
      {{"equity", "AhAs", "KdKc", "--samples", "many"}, samples + "\"many\""},
      {{"equity", "AhAs", "KdKc", "--samples", ""}, samples + "\"\""},
      {{"equity", "AhAs", "KdKc", "--samples", "0x10"}, samples + "\"0x10\""},
      {{"equity", "AhAs", "KdKc", "--samples", " 5"}, samples + "\" 5\""},
      {{"equity", "AhAs", "KdKc", "--samples", "nan"}, samples + "\"nan\""},
      {{"equity", "AhAs", "KdKc", "--threads", "-1"}, threads + "-1"},
      {{"equity", "AhAs", "KdKc", "-t", "1025"}, threads + "1025"},
      {{"equity", "AhAs", "KdKc", "--threads", "2.0"}, threads + "2.0"},
      {{"equity", "AhAs", "KdKc", "--threads", "4294967297"}, threads + "4294967297"},
      {{"equity", "AhAs", "KdKc", "--seed", "-1"}, seed + "-1"},
      {{"equity", "AhAs", "KdKc", "-s", "18446744073709551616"}, seed + "18446744073709551616"},
      {{"equity", "AhAs", "KdKc", "--seed", "1e3"}, seed + "1e3"},
      {{"equity", "AhAs", "KdKc", "--seed", "+5"}, seed + "+5"},
      {{"equity", "AhAs", "KdKc", "--time", "0"}, time + "0"},
      {{"equity", "AhAs", "KdKc", "--time", "-1"}, time + "-1"},
      {{"equity", "AhAs", "KdKc", "--time", "nan"}, time + "\"nan\""},
      {{"equity", "AhAs", "KdKc", "--time", "inf"}, time + "\"inf\""},
      {{"equity", "AhAs", "KdKc", "--time", "0.0001"}, time + "0.0001"},
      {{"equity", "AhAs", "KdKc", "--time", "1e7"}, time + "1e7"},
      {{"equity", "AhAs", "KdKc", "--time", "1e999"}, time + "1e999"},
      {{"equity", "AhAs", "KdKc", "--time", "1ms"}, time + "\"1ms\""},
      {{"equity", "AhAs", "KdKc", "--margin", "0"}, margin + "0"},
      {{"equity", "AhAs", "KdKc", "--margin", "-0.01"}, margin + "-0.01"},
      {{"equity", "AhAs", "KdKc", "--margin", "nan"}, margin + "\"nan\""},
      {{"equity", "AhAs", "KdKc", "--margin", "-inf"}, margin + "\"-inf\""},
      {{"equity", "AhAs", "KdKc", "--margin", "0.6"}, margin + "0.6"},
      {{"equity", "AhAs", "KdKc", "--margin", "60%"}, margin + "60%"},
      {{"equity", "AhAs", "KdKc", "--margin", "1e-7"}, margin + "1e-7"},
      {{"equity", "AhAs", "KdKc", "--margin", "%"}, margin + "%"},
      {{"equity", "AhAs", "KdKc", "--margin", "0.1%%"}, margin + "0.1%%"},
      {{"equity", "AhAs", "KdKc", "--margin", "0,001"}, margin + "\"0,001\""},
      {{"equity", "--game", "omaha", "random", "random", "--hole-cards", "3"},
       "cardwright: --hole-cards: omaha hands hold 4 to 6 cards, not 3"},
      {{"equity", "--game", "omaha", "random", "random", "--hole-cards", "4.0"},
       "cardwright: --hole-cards: omaha hands hold 4 to 6 cards, not 4.0"},
      {{"equity", "--game", "omaha", "random", "random", "--hole-cards", "-4"},
       "cardwright: --hole-cards: omaha hands hold 4 to 6 cards, not -4"},
      {{"equity", "AhAs", "KdKc", "--hole-cards", "4"},
       "cardwright: --hole-cards: holdem hands hold 2 cards, not 4"},
      {{"deal", "--players", "1"}, "cardwright: --players: holdem seats 2 to 23 players, not 1"},
      {{"deal", "--players", "-2"}, "cardwright: --players: holdem seats 2 to 23 players, not -2"},
      {{"deal", "--players", "99999999999999999999"},
       "cardwright: --players: holdem seats 2 to 23 players, not 99999999999999999999"},
      {{"deal", "--players", "2.0"},
       "cardwright: --players: holdem seats 2 to 23 players, not 2.0"},
      {{"deal", "--players", "two"},
       "cardwright: --players: holdem seats 2 to 23 players, not \"two\""},
      {{"deal", "-g", "omaha", "--players", "12"},
       "cardwright: --players: omaha seats 2 to 11 players, not 12"},
      {{"deal", "--seed", "-1"}, seed + "-1"},
      {{"deal", "-s", "18446744073709551616"}, seed + "18446744073709551616"},
      {{"deal", "--seed", "1.0"}, seed + "1.0"},
      {{"deal", "--seed", ""}, seed + "\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(wordsOf(c.arguments));
    const ToolRun run = runTool(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message + "\n");
  }
}

TEST(Tool, NumbersAreReadAsPeopleWriteThem) {
  // The fixed seed makes both runs of a pair draw the same samples, so two spellings of one number
  // must give the same result apart from the time. With different seeds the results would differ
  // even if both numbers were read correctly.
  const std::vector<std::string> base = {"--json", "equity", "AKs", "random", "--seed", "5"};
  // Each row sets an unusual spelling beside the plain one: 2.5e4 is 25000, 0.5% is 0.005, and
  // 0012288 is decimal despite its leading zeros, not octal.
  const struct {
    std::vector<std::string> written;
    std::vector<std::string> plain;
  } cases[] = {
      {{"-n", "1e5"}, {"--samples", "100000"}},
      {{"--samples", "2.5e4"}, {"--samples", "25000"}},
      {{"--samples", "1.0E+4"}, {"--samples", "10000"}},
      {{"--samples", "0012288"}, {"--samples", "12288"}},
      {{"--margin", "0.5%"}, {"--margin", "0.005"}},
      {{"--margin", "5e-3"}, {"--margin", "0.005"}},
      {{"--margin", ".005"}, {"--margin", "0.005"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(wordsOf(c.written));
    std::vector<std::string> written = base;
    written.insert(written.end(), c.written.begin(), c.written.end());
    std::vector<std::string> plain = base;
    plain.insert(plain.end(), c.plain.begin(), c.plain.end());
    const ToolRun one = runTool(written);
    const ToolRun other = runTool(plain);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(withoutSeconds(nlohmann::json::parse(one.out)),
              withoutSeconds(nlohmann::json::parse(other.out)));
  }
  // Comparing pairs would also succeed if both spellings were misread alike, so this run checks
  // the count itself: 2.5e4 has to give 25000 deals.
  const ToolRun counted = runTool({"--json", "equity", "AKs", "random", "-n", "2.5e4"});
  ASSERT_EQ(counted.status, 0) << counted.err;
  EXPECT_EQ(nlohmann::json::parse(counted.out)["deals"], 25000);
  // A time in seconds, with or without its unit.
  const ToolRun timed = runTool({"equity", "AKs", "random", "--time", "0.05s", "-t", "2"});
  EXPECT_EQ(timed.status, 0) << timed.err;
}

TEST(Tool, SeedsAreEvery64BitUnsignedNumber) {
  // The deck reads a seed's 64 bits as a signed number: the largest seed is the deck's -1.
  const struct {
    // Kept as text so that the tool gets exactly these digits and its answer can be compared with
    // them. The middle rows sit on both sides of the sign bit: 2^63 - 1 is the largest signed
    // value, and 2^63, with the same bits read as signed, is the smallest.
    const char* seed;
    std::int64_t deckSeed;
  } cases[] = {
      {"0", 0},
      {"7", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"18446744073709551615", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    const ToolRun run = runTool({"--json", "deal", "--seed", c.seed});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto document = nlohmann::json::parse(run.out);
    // dump() writes the integer with all its digits. Reading it as a double instead would round
    // the seeds near 2^63 and 2^64 and let a wrong one pass.
    EXPECT_EQ(document["seed"].dump(), c.seed);
    auto deck = NewDeck();
    deck->ShuffleDeterministically(c.deckSeed);
    std::string first;
    for (const auto& card : document["players"][0]) first += card.get<std::string>();
    // The first hand of the library's deck, shuffled with the signed form of the seed, must be the
    // tool's first hand. A tool that cut large seeds to the signed maximum would still echo the
    // seed but deal other cards.
    EXPECT_EQ(ParseCards(first), deck->Deal(2));

    const ToolRun sampled = runTool({"--json", "equity", "AKs", "QQ", "-n", "4096", "-s", c.seed});
    ASSERT_EQ(sampled.status, 0) << sampled.err;
    EXPECT_EQ(nlohmann::json::parse(sampled.out)["seed"].dump(), c.seed);
  }
}

// Runs once without a seed, takes the seed from the output and runs again with it. The second
// output must equal the first, which holds only if the seed shown is the one that was really used.
TEST(Tool, AShuffleOrSampleWithoutASeedShowsTheSeedThatRepeatsIt) {
  const ToolRun random = runTool({"--json", "deal", "--players", "4"});
  ASSERT_EQ(random.status, 0) << random.err;
  const auto dealt = nlohmann::json::parse(random.out);
  ASSERT_TRUE(dealt["seed"].is_number_unsigned()) << random.out;
  const std::string seed = dealt["seed"].dump();
  const ToolRun again = runTool({"--json", "deal", "--players", "4", "--seed", seed});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(nlohmann::json::parse(again.out), dealt);

  const ToolRun table = runTool({"deal"});
  ASSERT_EQ(table.status, 0) << table.err;
  ASSERT_TRUE(table.out.starts_with("game:     holdem\nseed:     ")) << table.out;
  // 27 is where the digits start: "game:     holdem" with its line feed takes 17 characters and
  // "seed:     " another 10. The ASSERT above makes sure of this layout first, and the length runs
  // up to the next line feed.
  const std::string shown = table.out.substr(27, table.out.find('\n', 27) - 27);
  EXPECT_EQ(runTool({"deal", "--seed", shown}).out, table.out);

  // Monte Carlo samples with the seed 1 unless told otherwise, and says so.
  const ToolRun sampled = runTool({"--json", "equity", "AKs", "QQ", "-n", "8192"});
  ASSERT_EQ(sampled.status, 0) << sampled.err;
  const auto estimate = nlohmann::json::parse(sampled.out);
  EXPECT_EQ(estimate["seed"], 1);
  const ToolRun repeated =
      runTool({"--json", "equity", "AKs", "QQ", "-n", "8192", "--seed", estimate["seed"].dump()});
  EXPECT_EQ(withoutSeconds(nlohmann::json::parse(repeated.out)), withoutSeconds(estimate));
  const ToolRun sampledTable = runTool({"equity", "AKs", "QQ", "-n", "8192"});
  EXPECT_TRUE(sampledTable.out.starts_with("method: monte-carlo\nseed:   1\ndeals:  8192\n"))
      << sampledTable.out;
  // An exact count has no seed.
  const ToolRun exact = runTool({"--json", "equity", "AhAs", "KdKc", "--board", "2c7d9h"});
  EXPECT_EQ(nlohmann::json::parse(exact.out)["seed"], nullptr);
}

TEST(Tool, UsageErrorsAreTheToolsOwnSentences) {
  // The messages leave out the "cardwright: " in front and the line feed at the end, which the
  // comparison below adds. Errors in an option before the command point to the general help, those
  // after it to the help of the command. A short option is reported by its long name: -n without a
  // value is an error of --samples.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"evl", "As"},
       "unknown command \"evl\" (did you mean eval?); choose eval, deal, showdown or equity; see "
       "cardwright --help"},
      {{"shodown"},
       "unknown command \"shodown\" (did you mean showdown?); choose eval, deal, showdown or "
       "equity; see cardwright --help"},
      {{"eq", "AA", "KK"},
       "unknown command \"eq\" (did you mean equity?); choose eval, deal, showdown or equity; see "
       "cardwright --help"},
      {{"--json", "poker"},
       "unknown command \"poker\"; choose eval, deal, showdown or equity; see cardwright --help"},
      {{"--json"}, "a command is needed: eval, deal, showdown or equity; see cardwright --help"},
      {{"--"}, "a command is needed: eval, deal, showdown or equity; see cardwright --help"},
      {{"--json=maybe", "eval", "As"}, "--json: takes no value; see cardwright --help"},
      {{"equity", "AA", "KK", "--exact=false"}, "--exact: takes no value; see cardwright --help"},
      {{"--bogus"}, "unknown option --bogus; see cardwright --help"},
      {{"equity", "AA", "KK", "--sample", "5"},
       "equity: unknown option --sample (did you mean --samples?); see cardwright equity --help"},
      {{"equity", "AA", "KK", "--thread=2"},
       "equity: unknown option --thread (did you mean --threads?); see cardwright equity --help"},
      {{"deal", "--player", "3"},
       "deal: unknown option --player (did you mean --players?); see cardwright deal --help"},
      {{"deal", "-x"}, "deal: unknown option -x; see cardwright deal --help"},
      {{"eval", "As", "--seed", "3"}, "eval: unknown option --seed; see cardwright eval --help"},
      {{"deal", "six"}, "deal: unexpected argument \"six\"; see cardwright deal --help"},
      {{"deal", "--seed"}, "--seed: needs a value; see cardwright deal --help"},
      {{"equity", "AA", "KK", "-n"}, "--samples: needs a value; see cardwright equity --help"},
      {{"deal", "--seed", "1", "--seed", "2"}, "--seed: given 2 times; give it once"},
      {{"deal", "--game", "stud"},
       "--game: \"stud\" is not a game; choose holdem, omaha or omaha-hilo"},
      {{"deal", "--game", "0"}, "--game: 0 is not a game; choose holdem, omaha or omaha-hilo"},
      {{"deal", "--game", "2"}, "--game: 2 is not a game; choose holdem, omaha or omaha-hilo"},
      {{"deal", "-g", "omha"},
       "--game: \"omha\" is not a game; choose holdem, omaha or omaha-hilo (did you mean omaha?)"},
      {{"--color", "1", "eval", "As"},
       "--color: 1 is not a colour setting; choose auto, always or never"},
      {{"eval", "As", "--color=alway"},
       "--color: \"alway\" is not a colour setting; choose auto, always or never (did you mean "
       "always?)"},
      {{"equity", "AA", "KK", "--exact", "-n", "5"},
       "--exact and --samples cannot be given together: --exact counts every deal, --samples "
       "samples"},
      {{"equity", "AA", "KK", "--time", "1", "--exact"},
       "--exact and --time cannot be given together: --exact counts every deal, --time samples"},
      {{"equity"}, "RANGE: equity takes 2 to 10 players' hands or ranges, not 0"},
      {{"equity", "AA", "KK", "QQ", "JJ", "TT", "99", "88", "77", "66", "55", "44"},
       "RANGE: equity takes 2 to 10 players' hands or ranges, not 11"},
      {{"showdown", "AcKd", "QhQs"},
       "--board: the board is needed, as in cardwright showdown --board \"Ks 7h 2d 9c 4s\" AcKd "
       "QhQs"},
      {{"showdown", "--board", "Ks 7h 2d 9c 4s"},
       "HAND: none given; name each player's cards, as in cardwright showdown --board \"Ks 7h 2d "
       "9c 4s\" AcKd QhQs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(wordsOf(c.arguments));
    const ToolRun run = runTool(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string{"cardwright: "} + c.message + "\n");
  }
  // The end of the options.
  EXPECT_EQ(runTool({"eval", "--", "As", "Kd", "Qh", "Js", "Ts"}).status, 0);
  // Names in any case, and never numbers.
  EXPECT_EQ(runTool({"deal", "--game", "OMAHA-HiLo", "--seed", "1"}).status, 0);
  EXPECT_EQ(runTool({"--color", "NEVER", "eval", "As Kd Qh Js Ts"}).status, 0);
}

// The UTF-8 bytes of a code point, and the escape a message writes for them.
std::string utf8(char32_t c) {
  // The ranges follow the number of bits that one, two, three and four bytes can carry. Surrogates
  // and numbers above 0x10FFFF are not checked for, so callers have to pass real code points.
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // The first byte carries the top bits behind its marker and the next byte the low six: 0x85
    // gives 0x85 >> 6 = 2, so C2, and then 80 | 05 = 85.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For 0x200B the shift by 12 leaves 2, so E2; the middle six bits are 0, so 80; the low six
    // are 0B, so 8B.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // For 0xE0041 the four bytes are F3, A0, 81 and 81: 3 from the shift by 18, then the groups of
    // six bits 20, 01 and 01, all in hexadecimal.
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string hexEscaped(const std::string& bytes) {
  std::string out;
  for (const char b : bytes) {
    // An escape is four characters and the closing null, so 8 bytes are enough as long as one byte
    // is printed at a time.
    char text[8];
    // The cast matters where char is signed: the byte E2 would otherwise be passed as a negative
    // int and printed as ffffffe2, which the buffer would then cut short.
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(b));
    out += text;
  }
  return out;
}

TEST(Tool, MessagesEscapeInvisibleAndBidirectionalCharacters) {
  // Zero-width, joiners, marks, embeddings, overrides, isolates, separators, the byte-order mark,
  // the soft hyphen, a variation selector, a tag, and controls from both C0 and C1.
  std::vector<char32_t> hidden = {0x1B,  0x7F,   0x85,   0x9B,   0xAD,
                                  0x61C, 0x180E, 0xFE0F, 0xFEFF, 0xE0041};
  // Three runs of neighbouring code points join the ten above, 5 + 7 + 10 more, so the loop below
  // covers 32. For each one the tool is started twice.
  for (char32_t c = 0x200B; c <= 0x200F; ++c) hidden.push_back(c);
  for (char32_t c = 0x2028; c <= 0x202E; ++c) hidden.push_back(c);
  for (char32_t c = 0x2060; c <= 0x2069; ++c) hidden.push_back(c);
  for (const char32_t c : hidden) {
    // Shown as a decimal number in the trace. C++20 deletes the output of a char32_t to a char
    // stream, and the character itself would be invisible anyway.
    SCOPED_TRACE(static_cast<unsigned>(c));
    const std::string bytes = utf8(c);
    // In the tool's own message, and in the library's that the tool passes on.
    const ToolRun game = runTool({"deal", "--game", "x" + bytes + "y"});
    EXPECT_EQ(game.err, "cardwright: --game: \"x" + hexEscaped(bytes) +
                            "y\" is not a game; choose holdem, omaha or omaha-hilo\n");
    const ToolRun cards = runTool({"eval", "As" + bytes + "Kd"});
    EXPECT_EQ(cards.status, 2);
    // Two checks are needed: the raw bytes must be nowhere in the message, and the escaped form
    // must be inside the quoted input. The rest of this message is left open.
    EXPECT_EQ(cards.err.find(bytes), std::string::npos) << cards.err;
    EXPECT_NE(cards.err.find("\"As" + hexEscaped(bytes) + "Kd\""), std::string::npos) << cards.err;
  }
  // Printable characters stay as they are; quotes and backslashes are escaped; a long text is
  // cut.
  const struct {
    std::string word;
    std::string shown;
  } kept[] = {
      {"é♠", "\"é♠\""},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\xff", R"("\xff")"},
      {std::string(50, 'z'), "\"" + std::string(40, 'z') + "\"..."},
  };
  for (const auto& k : kept) {
    SCOPED_TRACE(k.word);
    EXPECT_EQ(runTool({"deal", "--game", k.word}).err,
              "cardwright: --game: " + k.shown +
                  " is not a game; choose holdem, omaha or "
                  "omaha-hilo\n");
  }
}

TEST(Tool, HelpTeachesEveryCommandAndItsExamplesRun) {
  const ToolRun tool = runTool({"--help"});
  ASSERT_EQ(tool.status, 0);
  for (const char* part :
       {"Usage: cardwright [--json] [--color WHEN] COMMAND", "Examples:", "Exit status: 0 success;",
        "130 an equity calculation stopped", "--version", "NO_COLOR"}) {
    EXPECT_NE(tool.out.find(part), std::string::npos) << part;
  }
  const struct {
    const char* command;
    std::vector<const char*> parts;
  } cases[] = {
      {"eval", {"Cards: a rank"}},
      {"deal", {"-s, --seed N", "0 to 18446744073709551615", "--players N", "-g, --game GAME"}},
      {"showdown", {"-b, --board CARDS", "-g, --game GAME"}},
      {"equity",
       {"-b, --board CARDS", "-d, --dead CARDS", "-g, --game GAME", "-n, --samples N",
        "-t, --threads N", "-s, --seed N", "--margin E", "(0.001) or a percentage (0.1%)",
        "--time S", "--exact", "--hole-cards N", "QQ+", "22-66", "a standard error of 0.1%"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // Four ways to ask for the same help. The last one adds an unknown option and a stray
    // argument: help has to win over those errors and still exit with 0. The first element names
    // its type so that the others can be plain braces.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{c.command, "--help"},
                                                      {c.command, "-h"},
                                                      {"--help", c.command},
                                                      {c.command, "AhAs", "--bogus", "-h"}}) {
      const ToolRun help = runTool(arguments);
      EXPECT_EQ(help.status, 0) << wordsOf(arguments);
      EXPECT_EQ(help.err, "");
      EXPECT_TRUE(help.out.starts_with(std::string{"Usage: cardwright "} + c.command + " "))
          << help.out;
      for (const char* part : c.parts) EXPECT_NE(help.out.find(part), std::string::npos) << part;
      // What applies everywhere.
      for (const char* part :
           {"Examples:", "--json", "--color WHEN", "-h, --help", "Exit status: 0 success;"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
      }
    }
    // Every example runs as shown.
    const std::string help = runTool({c.command, "--help"}).out;
    // The examples are taken from the help text itself, so one that stops working fails here
    // without being listed in the test. The 10 added below is the length of "Examples:" and its
    // line feed.
    std::size_t at = help.find("Examples:\n");
    ASSERT_NE(at, std::string::npos);
    at += 10;
    // 13 is the length of the two spaces, the name and the space after it. The loop ends at the
    // first line that does not start this way, so the examples have to follow each other without a
    // blank line between them.
    while (help.compare(at, 13, "  cardwright ") == 0) {
      const std::size_t end = help.find('\n', at);
      const std::string example = help.substr(at + 13, end - at - 13);
      SCOPED_TRACE(example);
      // The example is passed on without added quotes, so that the shell reads its quoting as it
      // would for someone who typed it. Two threads are added for equity, where the calculation
      // could otherwise take up the cores of tests that run alongside.
      const std::string command = "'" CARDWRIGHT_CLI_PATH "' " + example +
                                  (example.starts_with("equity") ? " -t 2" : "") +
                                  " >/dev/null 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0);
      at = end + 1;
    }
  }
}

TEST(Tool, HelpAndVersionReportAFailedWrite) {
  // Help and version text take a path of their own through a program and could easily exit with 0
  // after a failed write, so they are held to the same status and message as the output of eval.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"equity", "--help"}, {"--version"}}) {
    SCOPED_TRACE(wordsOf(arguments));
    const ToolRun run = runTool(arguments, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cardwright: cannot write standard output: No space left on device\n");
  }
}

// Both spellings run in full and must give the same JSON. Runs that depend on a shuffle or on
// samples get a fixed seed, since without one the comparison could fail for another reason than
// the option.
TEST(Tool, ShortOptionsAreTheLongOnes) {
  const struct {
    std::vector<std::string> shortForm;
    std::vector<std::string> longForm;
  } cases[] = {
      {{"--json", "equity", "AKs", "random", "-b", "2c7d9h", "-d", "As", "-n", "8192", "-t", "2",
        "-s", "9"},
       {"--json", "equity", "AKs", "random", "--board", "2c7d9h", "--dead", "As", "--samples",
        "8192", "--threads", "2", "--seed", "9"}},
      {{"--json", "equity", "-g", "omaha", "AsKs2d3d", "random", "-b", "4h8cKd9s2c"},
       {"--json", "equity", "--game", "omaha", "AsKs2d3d", "random", "--board", "4h8cKd9s2c"}},
      {{"--json", "deal", "-s", "7", "-g", "omaha-hilo"},
       {"--json", "deal", "--seed", "7", "--game", "omaha-hilo"}},
      {{"--json", "showdown", "-b", "Ks 7h 2d 9c 4s", "AcKd", "QhQs"},
       {"--json", "showdown", "--board", "Ks 7h 2d 9c 4s", "AcKd", "QhQs"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(wordsOf(c.shortForm));
    const ToolRun one = runTool(c.shortForm);
    const ToolRun other = runTool(c.longForm);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(withoutSeconds(nlohmann::json::parse(one.out)),
              withoutSeconds(nlohmann::json::parse(other.out)));
  }
}

// What a pseudo-terminal of `columns` columns (opened by `script`) received while `command` ran
// on it, with `environment` set, and the command's exit status. The command's streams stay on
// the terminal unless it sends them elsewhere. The terminal writes each line feed as CR LF.
ToolRun onTerminal(const std::string& command, const std::string& environment = "",
                   int columns = 80) {
  // The ending .tty keeps this file apart from the .out and .err files that runTool uses for the
  // same test.
  const std::string transcript =
      scratchPath(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".tty";
  // `environment` comes after TERM=xterm, and env lets the later assignment win, so a test can
  // pass TERM=dumb. stty sets the width from inside the new terminal before the command starts.
  // `command` stands between double quotes here, so its own quoting has to use single quotes, and
  // the exit status is that of its last part.
  const std::string line = "env TERM=xterm " + environment + " script -qfec \"stty cols " +
                           std::to_string(columns) + " rows 24; " + command + "\" /dev/null >'" +
                           transcript + "' 2>&1";
  const int status = std::system(line.c_str());
  return {contentsOf(transcript), "", WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The progress lines drawn over each other: the texts that a carriage return alone starts and
// ends (a line that a line feed ends is output of its own).
std::vector<std::string> progressDraws(const std::string& transcript) {
  std::vector<std::string> draws;
  // A carriage return directly before a line feed is just the terminal's line end, so it does not
  // count. One at the very end of the transcript does.
  const auto lone = [&](std::size_t at) {
    return at + 1 >= transcript.size() || transcript[at + 1] != '\n';
  };
  // Goes from one carriage return to the next, and each one found ends a text and starts the
  // following one. With CR "[# ] 5" CR, six spaces, CR "method: x" CR LF the result is "[# ] 5"
  // and the six spaces; the last text is left out because its closing CR belongs to a line end.
  for (std::size_t at = transcript.find('\r'); at != std::string::npos;) {
    const std::size_t next = transcript.find('\r', at + 1);
    if (next == std::string::npos) break;
    if (lone(at) && lone(next)) draws.push_back(transcript.substr(at + 1, next - at - 1));
    at = next;
  }
  return draws;
}

// In single quotes, as it is pasted into shell commands where the path could contain spaces, and
// there inside the double quotes that onTerminal adds.
const std::string kTool = "'" CARDWRIGHT_CLI_PATH "'";

TEST(Tool, ProgressFollowsStandardErrorAndColourFollowsStandardOutput) {
  const std::string file = scratchPath("stream.txt");
  const std::string sampling = kTool + " equity random random --time 0.6 --threads 2";
  const std::string cards = kTool + " eval As Kd Qh Js Ts";
  const std::string colour = ParseCards("As")->FormatForTerminal().substr(0, 2);  // ESC [

  // Standard output to a file, standard error on the terminal: progress, no colour in the file.
  const ToolRun toFile = onTerminal(sampling + " >'" + file + "'");
  EXPECT_EQ(toFile.status, 0);
  EXPECT_NE(toFile.out.find("samples/s"), std::string::npos) << toFile.out;
  EXPECT_FALSE(progressDraws(toFile.out).empty()) << toFile.out;
  const std::string written = contentsOf(file);
  EXPECT_TRUE(written.starts_with("method: monte-carlo\n")) << written;
  // Looks for either character anywhere in the file: a carriage return would come from the
  // progress line, an escape from colour.
  EXPECT_EQ(written.find_first_of("\r\x1b"), std::string::npos) << written;

  // Standard error to a log, standard output on the terminal: no carriage return or escape in
  // the log; colour on the terminal.
  const std::string toTheLog = " 2>'" + file + "'";
  // The same file is used for each run and read directly after it, since the next run truncates
  // it.
  for (const std::string& command : {sampling, cards}) {
    SCOPED_TRACE(command);
    const ToolRun toLog = onTerminal(command + toTheLog);
    EXPECT_EQ(toLog.status, 0);
    EXPECT_EQ(contentsOf(file).find_first_of("\r\x1b"), std::string::npos) << contentsOf(file);
  }
  EXPECT_NE(onTerminal(cards + toTheLog).out.find(colour), std::string::npos);

  // NO_COLOR set: not one escape, the progress line's among them; set but empty: colour.
  for (const std::string& command : {sampling, cards}) {
    SCOPED_TRACE(command);
    const ToolRun plain = onTerminal(command, "NO_COLOR=1");
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out.find('\x1b'), std::string::npos) << plain.out;
  }
  // NO_COLOR takes away the colour but not the progress line, which can be drawn with carriage
  // returns alone.
  EXPECT_FALSE(progressDraws(onTerminal(sampling, "NO_COLOR=1").out).empty());
  EXPECT_NE(onTerminal(cards, "NO_COLOR=").out.find(colour), std::string::npos);

  // A dumb terminal: neither colour nor a line drawn over itself.
  for (const std::string& command : {sampling, cards}) {
    SCOPED_TRACE(command);
    const ToolRun dumb = onTerminal(command, "TERM=dumb");
    EXPECT_EQ(dumb.status, 0);
    EXPECT_EQ(dumb.out.find('\x1b'), std::string::npos) << dumb.out;
    EXPECT_TRUE(progressDraws(dumb.out).empty()) << dumb.out;
  }
}

TEST(Tool, TheProgressLineFitsTheTerminalAndClearsItself) {
  // Three widths for three forms of the line: 80 has room for the bar and all the figures, 50 for
  // the speed but not surely for the bar, and 20 for neither.
  for (const int columns : {80, 50, 20}) {
    SCOPED_TRACE(columns);
    const ToolRun run =
        onTerminal(kTool + " equity random random --time 0.8 --threads 2", "", columns);
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> draws = progressDraws(run.out);
    // At least one draw with content and the blank one at the end; the checks on front() and
    // back() below need both to exist and to be different.
    ASSERT_GE(draws.size(), 2u) << run.out;
    for (const std::string& draw : draws) {
      // Strictly shorter than the terminal, because a line that fills the last column can wrap,
      // and a carriage return would then go back to the start of the wrong row. size() counts
      // bytes, so a character of several bytes would make this check stricter, not looser.
      EXPECT_LT(draw.size(), static_cast<std::size_t>(columns)) << draw;
    }
    // The last draw blanks the line, and the results start at its first column.
    EXPECT_EQ(draws.back().find_first_not_of(' '), std::string::npos) << draws.back();
    EXPECT_NE(run.out.find(draws.back() + "\rmethod: monte-carlo"), std::string::npos);
    // The bar goes first where the terminal is narrow, then the end of the line (at 50 columns
    // the bar stays or goes with the length of the figures beside it).
    if (columns != 50) {
      // Comparing two truth values checks both directions in one line: the bar must be there at 80
      // columns and must be gone at 20.
      EXPECT_EQ(draws.front().starts_with("["), columns == 80) << draws.front();
    }
    EXPECT_EQ(draws.front().find("samples/s") != std::string::npos, columns >= 50) << draws.front();
  }
}

TEST(Tool, EquityCountsEveryDealOnlyWhenThatIsQuick) {
  // Quick: exact, and nothing said.
  const ToolRun quick = runTool({"--json", "equity", "AhAs", "KdKc"});
  ASSERT_EQ(quick.status, 0) << quick.err;
  EXPECT_EQ(quick.err, "");
  EXPECT_EQ(nlohmann::json::parse(quick.out)["method"], "exact");
  EXPECT_EQ(nlohmann::json::parse(quick.out)["deals"], 1712304);

  // Days of work: sampled to the default margin, and said in one line.
  const ToolRun wide = runTool({"--json", "equity", "random", "random", "random"});
  ASSERT_EQ(wide.status, 0) << wide.err;
  EXPECT_TRUE(wide.err.starts_with("cardwright: counting every deal would take about "))
      << wide.err;
  EXPECT_TRUE(
      wide.err.ends_with(" (about 2.5e+15 deals), so sampling to a standard error of 0.1% "
                         "instead (--exact counts them all)\n"))
      << wide.err;
  // The first line feed is also the last character, so the message is exactly one line.
  EXPECT_EQ(wide.err.find('\n'), wide.err.size() - 1);
  const auto sampled = nlohmann::json::parse(wide.out);
  EXPECT_EQ(sampled["method"], "monte-carlo");
  for (const auto& player : sampled["players"]) {
    // 0.001 is the 0.1% that the message promises, and it has to be reached for each player, not
    // just on average.
    EXPECT_LT(player["standard_error"].get<double>(), 0.001);
  }

  // --exact insists, and shows its estimate first on a terminal only.
  const ToolRun insisted = runTool({"equity", "--exact", "AhAs", "KdKc", "-b", "2c7d9h"});
  EXPECT_EQ(insisted.err, "");
  const ToolRun shown = onTerminal(kTool + " equity --exact AhAs KdKc -b 2c7d9h");
  EXPECT_TRUE(shown.out.starts_with("cardwright: counting 990 deals, about ")) << shown.out;
  EXPECT_NE(shown.out.find("method: exact"), std::string::npos) << shown.out;
}

// Runs the tool with `arguments` and standard output to `out`, sends it SIGINT `delay` after it
// is ready to catch it, and gives its exit status and the time from the signal to its end.
std::pair<int, std::chrono::duration<double>> interruptedRun(
    const std::vector<std::string>& arguments, const std::string& out,
    std::chrono::milliseconds delay) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(99);
    // execv wants an array of writable strings that ends with a null pointer. The words are copied
    // because `arguments` is const, and the copies are complete before their addresses are taken,
    // since a growing vector could move them. `name` is what the tool sees as its own name.
    std::vector<char*> argv;
    std::string name = "cardwright";
    argv.push_back(name.data());
    std::vector<std::string> words = arguments;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(CARDWRIGHT_CLI_PATH, argv.data());
    std::_Exit(98);
  }
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns one.
  EXPECT_TRUE(waitUntilCatching(child, SIGINT));
  std::this_thread::sleep_for(delay);
  // Read before the signal is sent, so that the measured time covers all of the tool's reaction:
  // stopping its threads, writing the results and exiting.
  const auto sent = std::chrono::steady_clock::now();
  ::kill(child, SIGINT);
  int status = 0;
  ::waitpid(child, &status, 0);
  const auto ended = std::chrono::steady_clock::now();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ended - sent};
}

// A wide exact count stopped by Ctrl-C: status 130 within a second, and results from the deals
// counted so far, which are none yet: every share n/a, never 0% or NaN%.
TEST(Tool, AnInterruptedWideCountEndsAtOnceWithNoSharesFromNoDeals) {
  const std::string out = scratchPath("wide.out");
  for (const char* game : {"holdem", "omaha"}) {
    SCOPED_TRACE(game);
    // Counting about 2.5e15 deals for hold'em, and more for Omaha, cannot be finished in 600
    // milliseconds, so the signal is sure to meet a count still under way.
    const auto [status, took] =
        interruptedRun({"--json", "equity", "--exact", "-g", game, "random", "random", "random"},
                       out, std::chrono::milliseconds{600});
    EXPECT_EQ(status, 130);
    // The duration is kept in seconds as a double, so count() can be compared with 1.0 directly.
    EXPECT_LT(took.count(), 1.0);
    const auto document = nlohmann::json::parse(contentsOf(out));
    EXPECT_EQ(document["partial"], true);
    EXPECT_EQ(document["method"], "exact");
    // How far the count gets before the signal depends on the machine. The shares have to be null
    // only if no deal was counted, where a division would be 0 / 0; with some deals counted they
    // are numbers and are not checked here.
    if (document["deals"] == 0) {
      for (const auto& player : document["players"]) {
        for (const char* share : {"equity", "win", "tie", "standard_error"}) {
          EXPECT_EQ(player[share], nullptr) << share;
        }
      }
    }
  }
  // Once more in the table form, where a share without deals is written as n/a instead of null.
  const auto [status, took] = interruptedRun({"equity", "--exact", "random", "random", "random"},
                                             out, std::chrono::milliseconds{600});
  EXPECT_EQ(status, 130);
  EXPECT_LT(took.count(), 1.0);
  const std::string table = contentsOf(out);
  EXPECT_NE(table.find("partial: yes: stopped before the end\n"), std::string::npos) << table;
  if (table.find("deals:   0\n") != std::string::npos) {
    EXPECT_NE(table.find("  equity: n/a\n  win:    n/a\n  tie:    n/a\n"), std::string::npos)
        << table;
    // No percent sign anywhere in the table rules out 0% as well as NaN% in any line, the ones not
    // named above included.
    EXPECT_EQ(table.find('%'), std::string::npos) << table;
  }
}

}  // namespace
}  // namespace cardwright
