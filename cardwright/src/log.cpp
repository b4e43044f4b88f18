/*
 * Builds each log line whole and writes it to standard error; logLine filters by a shared atomic
 * threshold, while logFatal bypasses it and ends the process.
 */
#include "log.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace cardwright::internal {
namespace {

std::atomic<LogLevel> threshold{LogLevel::Info};

std::string_view levelWord(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Fatal: return "fatal";
  }
  return "unknown";
}

void writeLine(LogLevel level, std::string_view message) {
  std::string line = "cardwright: ";
  line += levelWord(level);
  line += ": ";
  line += message;
  line += '\n';
  // One write per line, so that lines of several threads do not interleave.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void setLogThreshold(LogLevel level) noexcept { threshold.store(level); }

void logLine(LogLevel level, std::string_view message) {
  // Severity is the enumerators' order: at threshold Info (1), Debug (0) is dropped.
  if (level >= threshold.load()) writeLine(level, message);
}

void logFatal(std::string_view message) {
  writeLine(LogLevel::Fatal, message);
  // _Exit runs no destructors or atexit handlers and need not flush streams, so buffered output
  // could be lost without this.
  std::fflush(stdout);
  std::_Exit(kFatalExitStatus);
}

}  // namespace cardwright::internal
