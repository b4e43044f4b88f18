// End-to-end tests of the two programs: run the built executables and read what they print.
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cards_literal.hpp"

namespace cardwright {
namespace {

// What one run left behind. run() fills `output` from standard output, runWithStandardOutput()
// from standard error; an exit status of -1 means the shell did not start or did not end by
// exiting.
struct ProgramRun {
  std::string output;
  int exitStatus = -1;
};

// Starts the program through the shell and reads its standard output to the end. The single quotes
// keep a path with spaces whole, and the two extra words reach the program as arguments, which
// must not change the expected output.
ProgramRun run(const char* program) {
  ProgramRun result;
  FILE* pipe = ::popen((std::string{"'"} + program + "' ignored arguments").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  // Closing waits for the child, so it comes after the read loop has reached the end; closing
  // earlier could leave the program writing to a pipe nobody reads.
  const int status = ::pclose(pipe);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// std::getline drops the newlines and adds no empty line after a final one, so the counts of 21
// and 60 below hold for output that ends in a newline.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in{text};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text after `prefix`, or a test failure.
std::string after(const std::string& line, const std::string& prefix) {
  // This check is not fatal, since ASSERT macros need a function returning void; the caller goes
  // on with an empty string.
  EXPECT_TRUE(line.starts_with(prefix)) << line;
  return line.starts_with(prefix) ? line.substr(prefix.size()) : std::string{};
}

// Cards back from their terminal form, each card checked byte for byte.
Cards parseTerminalCards(const std::string& text) {
  std::vector<Card> cards;
  std::istringstream in{text};
  for (std::string one; std::getline(in, one, ',');) {
    std::string plain;
    for (std::size_t i = 0; i < one.size(); ++i) {
      // Skips from the escape byte to the 'm' that ends a color sequence; the loop's ++i then
      // steps past the 'm'.
      if (one[i] == '\x1b') {
        i = one.find('m', i);
        // Without this break, ++i would wrap npos to 0 and the scan would start again forever.
        if (i == std::string::npos) break;
      } else {
        plain += one[i];
      }
    }
    const Card card = testing::cardOf(plain);
    EXPECT_EQ(card.FormatForTerminal(), one);
    cards.push_back(card);
  }
  return Cards{std::move(cards)};
}

const std::string kUnshuffledLine = "deck before shuffling: " + NewDeck()->FormatForTerminal();

TEST(Ringdeal, PrintsTheGoldenDealByteForByte) {
  const ProgramRun result = run(RINGDEAL_PATH);
  EXPECT_EQ(result.exitStatus, 0);
  std::ifstream golden{GOLDEN_DIR "/ringdeal.out", std::ios::binary};
  ASSERT_TRUE(golden.good());
  const std::string expected{std::istreambuf_iterator<char>{golden}, {}};
  EXPECT_EQ(result.output, expected);
  // A second run must print the same, as a fixed golden file needs a shuffle that does not vary.
  EXPECT_EQ(run(RINGDEAL_PATH).output, result.output);
}

TEST(Ringdeal, DealsSixPlayersAndAFlopOffTheTopAndDescribesEachHand) {
  const auto lines = linesOf(run(RINGDEAL_PATH).output);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], kUnshuffledLine);
  const Cards shuffled = parseTerminalCards(after(lines[1], "deck after shuffling: "));
  ASSERT_EQ(shuffled.size(), 52u);
  EXPECT_NE(shuffled, NewDeck()->Cards());
  const Cards flop = parseTerminalCards(after(lines[8], "flop: "));
  // Six players take the first 12 cards, two each in a row, so the flop is cards 12 to 14.
  EXPECT_EQ(flop, Cards(shuffled.begin() + 12, shuffled.begin() + 15));
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const std::string prefix = "player " + std::to_string(i) + ": ";
    const Cards hole = parseTerminalCards(after(lines[2 + i], prefix));
    EXPECT_EQ(hole, Cards(shuffled.begin() + 2 * static_cast<std::ptrdiff_t>(i),
                          shuffled.begin() + 2 * static_cast<std::ptrdiff_t>(i) + 2));
    EXPECT_EQ(lines[9 + 2 * i], lines[2 + i]);
    EXPECT_EQ(after(lines[10 + 2 * i], prefix), hole.Append(flop).PokerHand()->String());
  }
}

TEST(Handtrawl, PrintsTenPassesOfDeckDealBestHandScoreAndDescription) {
  const ProgramRun result = run(HANDTRAWL_PATH);
  EXPECT_EQ(result.exitStatus, 0);
  const auto lines = linesOf(result.output);
  ASSERT_EQ(lines.size(), 60u);
  for (std::size_t pass = 0; pass < 10; ++pass) {
    SCOPED_TRACE(pass);
    const auto line = [&](std::size_t i) { return lines[6 * pass + i]; };
    EXPECT_EQ(line(0), kUnshuffledLine);
    const Cards shuffled = parseTerminalCards(after(line(1), "deck after shuffling: "));
    ASSERT_EQ(shuffled.size(), 52u);
    const Cards offTheTop = parseTerminalCards(after(line(2), "off the top: "));
    EXPECT_EQ(offTheTop, Cards(shuffled.begin(), shuffled.begin() + 11));
    const Cards best = parseTerminalCards(after(line(3), "best hand: "));
    ASSERT_EQ(best.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_NE(std::find(offTheTop.begin(), offTheTop.end(), best[i]), offTheTop.end());
      if (i > 0) {
        EXPECT_LE(best[i - 1].Score(), best[i].Score());
      }
    }
    // The expected hand is worked out from the printed cards, so the test needs no fixed seed.
    const auto expectedBest = offTheTop.IdentifyBestFiveCardPokerHand();
    ASSERT_TRUE(expectedBest.has_value());
    EXPECT_EQ(best, expectedBest->SortByRank());
    EXPECT_EQ(after(line(4), "best hand score: "), expectedBest->PokerHandScore()->String());
    EXPECT_EQ(after(line(5), "best hand string: "), expectedBest->PokerHand()->Description());
  }
}

TEST(Handtrawl, TwoRunsDealDifferentCards) {
  const auto first = linesOf(run(HANDTRAWL_PATH).output);
  const auto second = linesOf(run(HANDTRAWL_PATH).output);
  ASSERT_EQ(first.size(), 60u);
  ASSERT_EQ(second.size(), 60u);
  EXPECT_EQ(first[0], second[0]);
  EXPECT_NE(first[1], second[1]);
}

// Runs `program` through the shell with standard output redirected as `redirect` says, and
// gives what it wrote on standard error and its exit status.
ProgramRun runWithStandardOutput(const char* program, const std::string& redirect) {
  const std::string errors = ::testing::TempDir() + "program_stderr.txt";
  const std::string command = std::string{"'"} + program + "' " + redirect + " 2>'" + errors + "'";
  const int status = std::system(command.c_str());
  // std::system has waited for the shell, so the file is complete; `2>` truncates it on each call,
  // so no text of an earlier run remains.
  std::ifstream in{errors};
  ProgramRun result{std::string{std::istreambuf_iterator<char>{in}, {}},
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  return result;
}

TEST(Programs, ReportAnOutputThatCannotBeWrittenAndExitWithOne) {
  const struct {
    const char* program;
    const char* name;
  } programs[] = {{RINGDEAL_PATH, "ringdeal"}, {HANDTRAWL_PATH, "handtrawl"}};
  // /dev/full is a Linux device that fails each write as if the disk were full, and `>&-` starts
  // the program with descriptor 1 closed. The reasons are the system's texts for ENOSPC and EBADF.
  const struct {
    const char* redirect;
    const char* reason;
  } outputs[] = {
      {">/dev/full", "No space left on device"},
      {">&-", "Bad file descriptor"},
  };
  for (const auto& program : programs) {
    for (const auto& output : outputs) {
      SCOPED_TRACE(std::string{program.name} + " " + output.redirect);
      const ProgramRun result = runWithStandardOutput(program.program, output.redirect);
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_EQ(result.output, std::string{program.name} +
                                   ": cannot write standard output: " + output.reason + "\n");
    }
  }
}

}  // namespace
}  // namespace cardwright
