// How the example programs end: their results go to standard output, and a write that failed
// there (a full disk, a closed descriptor) must not pass for a success.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace examples {

/// Flushes and closes standard output and gives the exit status: 0 when everything written
/// reached it, else 1 after one line on standard error that names the failure.
inline int finishStandardOutput(const char* program) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int flushError = errno;
  const bool clean = flushed && std::ferror(stdout) == 0;
  errno = 0;
  const bool closed = std::fclose(stdout) == 0;
  const int closeError = errno;
  if (clean && closed) return 0;
  const int error = flushError != 0 ? flushError : closeError;
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
               error != 0 ? std::strerror(error) : "a write failed");
  return 1;
}

}  // namespace examples
