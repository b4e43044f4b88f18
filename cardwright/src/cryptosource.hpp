// The seed source of random shuffles: the operating system's cryptographic random source.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace cardwright::internal {

/// Reads like getrandom(2): fills up to `length` bytes, gives the count or -1 with errno set.
using RandomBytesReader = ssize_t (*)(void* buffer, std::size_t length, unsigned int flags);

/// Eight bytes from the cryptographic source, big-endian. Interrupted and short reads are
/// retried; a failed read ends the process with a fatal log line that carries the error's text.
[[nodiscard]] std::uint64_t cryptoUint64();

/// Replaces the reader behind cryptoUint64() and gives the previous one, so that tests can make
/// the source fail. nullptr restores getrandom(2).
RandomBytesReader setRandomBytesReaderForTesting(RandomBytesReader reader) noexcept;

}  // namespace cardwright::internal
