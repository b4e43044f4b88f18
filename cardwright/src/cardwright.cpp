// The cryptographic seed source.
#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "cryptosource.hpp"
#include "log.hpp"

namespace cardwright::internal {
namespace {

std::atomic<RandomBytesReader> reader{&::getrandom};

// A source interrupted this often in a row is taken as failing rather than retried for ever.
constexpr int kMaxInterruptions = 100;

[[noreturn]] void failRead(const std::string& why) {
  logFatal("crand cryptosource could not read 8 bytes: " + why);
}

}  // namespace

RandomBytesReader setRandomBytesReaderForTesting(RandomBytesReader replacement) noexcept {
  return reader.exchange(replacement != nullptr ? replacement : &::getrandom);
}

std::uint64_t cryptoUint64() {
  unsigned char bytes[8];
  std::size_t filled = 0;
  int interruptions = 0;
  const RandomBytesReader read = reader.load();
  while (filled < sizeof bytes) {
    const ssize_t got = read(bytes + filled, sizeof bytes - filled, 0);
    if (got < 0) {
      const int error = errno;
      if (error == EINTR && ++interruptions < kMaxInterruptions) continue;
      failRead(std::generic_category().message(error));
    }
    interruptions = 0;
    if (got == 0) failRead("the source gave no bytes");
    filled += static_cast<std::size_t>(got);
  }
  std::uint64_t value = 0;
  for (const unsigned char byte : bytes) value = (value << 8) | byte;
  // The seed fixes the whole order of the deck, so the number itself is never logged.
  logLine(LogLevel::Debug, "crand cryptosource is returning Uint64: <redacted>");
  return value;
}

}  // namespace cardwright::internal
