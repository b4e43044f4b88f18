/*
 * Tells what a terminal can show, from the descriptor and TERM, read afresh on each call.
 */
#include "terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace cardwright::cli {

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

bool isDumbTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "dumb") == 0;
}

bool showsProgress() { return isTerminal(STDERR_FILENO) && !isDumbTerminal(); }

std::size_t terminalColumns(int fd) {
  winsize size{};
  // A successful call can still report zero columns; that too gives 80.
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace cardwright::cli
