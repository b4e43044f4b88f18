// Faults: how the library stops the process when a caller broke an internal precondition.
#pragma once

#include <string_view>

namespace cardwright::internal {

/// The exit status of a process stopped by a fault.
inline constexpr int kFaultExitStatus = 2;

/// Flushes standard output (so printed lines stay printed), writes `message` and a newline to
/// standard error, and ends the process with exit status 2. Nothing catches a fault.
[[noreturn]] void fault(std::string_view message);

}  // namespace cardwright::internal
