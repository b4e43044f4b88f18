// Terminal colours: text wrapped in one ECMA-48 SGR sequence for bold and a basic foreground
// colour, then a reset. Colour is always on; the bytes do not depend on where output goes.
#pragma once

#include <string>
#include <string_view>

namespace cardwright::internal {

/// The eight basic foreground colours, numbered as SGR 30–37 number them.
enum class TerminalColour : char {
  Black = '0',
  Red = '1',
  Green = '2',
  Yellow = '3',
  Blue = '4',
  Magenta = '5',
  Cyan = '6',
  White = '7',
};

/// Appends ESC[1;3<digit>m, `text` and ESC[0m to `out`.
inline void appendColoured(std::string& out, std::string_view text, TerminalColour colour) {
  out += "\x1b[1;3";
  out += static_cast<char>(colour);
  out += 'm';
  out += text;
  out += "\x1b[0m";
}

}  // namespace cardwright::internal
