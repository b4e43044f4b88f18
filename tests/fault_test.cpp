// The two ways the library ends the process: a fault (a broken internal precondition) and a
// fatal log line. Both keep what the program printed before them.
#include "fault.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "log.hpp"

namespace cardwright::internal {
namespace {

std::string contentsOf(const std::string& path) {
  std::ifstream in{path};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Standard output sent to a file, a partial line printed into its buffer, then `end` called.
template <typename End>
void printPartlyThen(const std::string& path, End end) {
  if (std::freopen(path.c_str(), "w", stdout) == nullptr) std::_Exit(99);
  std::fputs("a partial line", stdout);
  end();
}

TEST(EndingTheProcessDeathTest, AFaultWritesItsMessageKeepsStandardOutputAndExitsWithTwo) {
  const std::string path = ::testing::TempDir() + "fault_stdout.txt";
  EXPECT_EXIT(printPartlyThen(path, [] { fault("hand must have 5 cards to be scored"); }),
              ::testing::ExitedWithCode(kFaultExitStatus),
              ::testing::StrEq("hand must have 5 cards to be scored\n"));
  EXPECT_EQ(contentsOf(path), "a partial line");
}

TEST(EndingTheProcessDeathTest, AFatalLogLineKeepsStandardOutputAndExitsWithOne) {
  const std::string path = ::testing::TempDir() + "fatal_stdout.txt";
  EXPECT_EXIT(printPartlyThen(path, [] { logFatal("the source failed"); }),
              ::testing::ExitedWithCode(kFatalExitStatus),
              ::testing::StrEq("cardwright: fatal: the source failed\n"));
  EXPECT_EQ(contentsOf(path), "a partial line");
}

}  // namespace
}  // namespace cardwright::internal
