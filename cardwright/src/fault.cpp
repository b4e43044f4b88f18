#include "fault.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace cardwright::internal {

void fault(std::string_view message) {
  std::cout.flush();
  std::fflush(stdout);
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  // _Exit, not exit: a fault may come from any thread, and must not run destructors of state
  // that other threads still use.
  std::_Exit(kFaultExitStatus);
}

}  // namespace cardwright::internal
