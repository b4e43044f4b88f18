/*
 * Checks that cryptoUint64 builds one big-endian number from eight source bytes, reads on through
 * short and interrupted reads, and ends the process with status 1 when the source fails. The tests
 * swap in fake readers with setRandomBytesReaderForTesting. The fakes are plain functions without
 * state of their own, so those that count calls or bytes share the fixture's static members, which
 * SetUp resets before each test.
 */
#include "cryptosource.hpp"

#include <cardwright/deck.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "log.hpp"

namespace cardwright::internal {
namespace {

// Restores the real source and the log threshold after each test, and gives the fake sources
// their starting state before it.
class CryptoSource : public ::testing::Test {
 protected:
  void SetUp() override {
    calls = 0;
    nextByte = 0xA1;
  }
  void TearDown() override {
    setRandomBytesReaderForTesting(nullptr);
    setLogThreshold(LogLevel::Info);
  }

  // Fills the buffer with 1, 2, 3 and so on, so that the place of each byte can be seen in the
  // number built from them.
  static ssize_t countingBytes(void* buffer, std::size_t length, unsigned int) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
    return static_cast<ssize_t>(length);
  }

  // Gives three bytes a call, after one interrupted call: every read must be retried.
  static ssize_t slowAndInterrupted(void* buffer, std::size_t length, unsigned int) {
    // The post-increment makes only the first call fail. errno is set together with the -1, as it
    // is what tells an interruption from a real failure.
    if (calls++ == 0) {
      errno = EINTR;
      return -1;
    }
    // Eight bytes arrive as 3, 3 and 2, and nextByte runs on from 0xA1 to 0xA8 across the calls,
    // so a retry that lost or overwrote bytes would change the number.
    const std::size_t n = std::min<std::size_t>(length, 3);
    for (std::size_t i = 0; i < n; ++i) static_cast<unsigned char*>(buffer)[i] = nextByte++;
    return static_cast<ssize_t>(n);
  }

  // Interrupted 99 times, then gives all eight bytes.
  static ssize_t interruptedOftenButNotForEver(void* buffer, std::size_t length, unsigned int) {
    if (++calls < 100) {
      errno = EINTR;
      return -1;
    }
    return countingBytes(buffer, length, 0);
  }

  // Never gives a byte, so a reader without a limit on its retries would loop here for ever.
  static ssize_t alwaysInterrupted(void*, std::size_t, unsigned int) {
    ++calls;
    errno = EINTR;
    return -1;
  }

  static inline int calls = 0;
  static inline unsigned char nextByte = 0xA1;
};
using CryptoSourceDeathTest = CryptoSource;

ssize_t failingWithEio(void*, std::size_t, unsigned int) {
  errno = EIO;
  return -1;
}

// A result of 0 is neither progress nor an error and leaves errno alone, so the message for this
// case cannot come from errno.
ssize_t givingNothing(void*, std::size_t, unsigned int) { return 0; }

TEST_F(CryptoSource, GivesEightFreshBytesFromTheSystem) {
  EXPECT_NE(cryptoUint64(), cryptoUint64());  // equal with probability 2^-64
}

TEST_F(CryptoSource, ReadsTheBytesBigEndian) {
  setRandomBytesReaderForTesting(&countingBytes);
  // The first byte read, 0x01, lands in the highest eight bits.
  EXPECT_EQ(cryptoUint64(), 0x0102030405060708u);
}

TEST_F(CryptoSource, RetriesInterruptedAndShortReads) {
  setRandomBytesReaderForTesting(&slowAndInterrupted);
  EXPECT_EQ(cryptoUint64(), 0xA1A2A3A4A5A6A7A8u);
}

TEST_F(CryptoSource, RetriesARunOfInterruptionsBelowTheBound) {
  setRandomBytesReaderForTesting(&interruptedOftenButNotForEver);
  EXPECT_EQ(cryptoUint64(), 0x0102030405060708u);
}

TEST_F(CryptoSource, TheDebugLineIsSilentByDefaultAndNeverHoldsTheNumber) {
  setRandomBytesReaderForTesting(&countingBytes);
  ::testing::internal::CaptureStderr();
  (void)cryptoUint64();
  // The comparison is with the whole of stderr, so a single stray character would fail it.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  // At this level the line does appear, and the exact match below proves that it shows the
  // placeholder where the number would be.
  setLogThreshold(LogLevel::Debug);
  ::testing::internal::CaptureStderr();
  (void)cryptoUint64();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cardwright: debug: crand cryptosource is returning Uint64: <redacted>\n");
}

TEST_F(CryptoSourceDeathTest, AFailedReadEndsTheProcessWithTheErrorsText) {
  setRandomBytesReaderForTesting(&failingWithEio);
  // EXPECT_EXIT makes the call in a child process, so the test program outlives the exit. The
  // expected text takes its wording from strerror because that differs between platforms.
  EXPECT_EXIT((void)cryptoUint64(), ::testing::ExitedWithCode(1),
              ::testing::StrEq("cardwright: fatal: crand cryptosource could not read 8 bytes: " +
                               std::string{std::strerror(EIO)} + "\n"));
}

TEST_F(CryptoSourceDeathTest, ASourceThatRunsDryEndsTheProcess) {
  setRandomBytesReaderForTesting(&givingNothing);
  EXPECT_EXIT((void)cryptoUint64(), ::testing::ExitedWithCode(1),
              ::testing::StrEq("cardwright: fatal: crand cryptosource could not read 8 bytes: "
                               "the source gave no bytes\n"));
}

TEST_F(CryptoSourceDeathTest, ASourceInterruptedWithoutEndEndsTheProcess) {
  setRandomBytesReaderForTesting(&alwaysInterrupted);
  // Once the retries run out, the interruption itself is reported as the cause.
  EXPECT_EXIT((void)cryptoUint64(), ::testing::ExitedWithCode(1),
              ::testing::StrEq("cardwright: fatal: crand cryptosource could not read 8 bytes: " +
                               std::string{std::strerror(EINTR)} + "\n"));
}

// ShuffleRandomly draws on the same replaceable reader, so a failing source ends the process there
// too and no shuffled deck is handed back.
TEST_F(CryptoSourceDeathTest, ARandomShuffleWithAFailingSourceEndsTheProcess) {
  setRandomBytesReaderForTesting(&failingWithEio);
  const auto deck = NewDeck();
  EXPECT_EXIT(deck->ShuffleRandomly(), ::testing::ExitedWithCode(1),
              ::testing::HasSubstr("fatal: crand cryptosource could not read 8 bytes"));
}

}  // namespace
}  // namespace cardwright::internal
