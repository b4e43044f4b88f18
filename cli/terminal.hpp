// What the tool asks of the terminal: whether a stream is one, whether it takes colour and a
// progress line, and how wide it is. Colour follows standard output (where the cards go), the
// progress line standard error (where it is drawn), so that each stream decides for itself.
#pragma once

#include <cstddef>

namespace cardwright::cli {

/// True when the file descriptor is a terminal.
[[nodiscard]] bool isTerminal(int fd);

/// True when TERM is "dumb": a terminal that draws neither colour nor a line written over
/// itself.
[[nodiscard]] bool isDumbTerminal();

/// True when standard error is a terminal that can redraw a line: a progress line goes there.
[[nodiscard]] bool showsProgress();

/// The columns of the terminal on `fd`; 80 when it says nothing.
[[nodiscard]] std::size_t terminalColumns(int fd);

}  // namespace cardwright::cli
