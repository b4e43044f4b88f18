// A small levelled logger on standard error. Its threshold is the information level, so debug
// lines are not written unless a caller lowers it.
#pragma once

#include <string_view>

namespace cardwright::internal {

enum class LogLevel { Debug, Info, Fatal };

/// The exit status of a process ended by a fatal log line.
inline constexpr int kFatalExitStatus = 1;

/// Lines below the threshold are dropped; fatal lines are always written.
void setLogThreshold(LogLevel level) noexcept;

/// Writes "cardwright: <level>: <message>" and a newline to standard error, if the level is at
/// or above the threshold.
void logLine(LogLevel level, std::string_view message);

/// Writes the line at the fatal level and ends the process with exit status 1.
[[noreturn]] void logFatal(std::string_view message);

}  // namespace cardwright::internal
