// How the tool writes: a whole result built first (so that a bad input never leaves half a
// result on standard output), cards as text for people or as two-character ASCII for scripts,
// colour only where a person sees it.
#pragma once

#include <cardwright/card.hpp>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cardwright::cli {

/// --color: always, never, or when standard output is a terminal, TERM is not "dumb" and NO_COLOR
/// is unset or empty.
enum class ColorChoice { Auto, Always, Never };

/// The settings every subcommand shares.
struct OutputOptions {
  bool json = false;
  ColorChoice color = ColorChoice::Auto;
};

/// Whether cards are written in their coloured terminal form.
[[nodiscard]] bool useColor(ColorChoice choice);

/// A card as a script reads it: the rank symbol and the suit letter, "As", "Td".
[[nodiscard]] std::string asciiCard(Card card);

/// The cards as JSON strings of asciiCard().
[[nodiscard]] nlohmann::json asciiCards(const Cards& cards);

/// Lines of "label: value", the labels padded to one width.
class Table {
 public:
  void add(std::string label, std::string value) {
    rows_.emplace_back(std::move(label), std::move(value));
  }
  [[nodiscard]] std::string text() const;

 private:
  std::vector<std::pair<std::string, std::string>> rows_;
};

/// The cards for a person: Cards::String(), or the terminal form in colour.
[[nodiscard]] std::string cardsText(const Cards& cards, bool color);

/// Writes `text` to standard output and flushes it: 0, or 1 after one line on standard error
/// when the output could not be written.
[[nodiscard]] int writeStandardOutput(std::string_view text);

/// Writes "cardwright: <message>" on standard error, with the characters a terminal would not
/// show as themselves escaped, and gives the usage status, 2.
[[nodiscard]] int badInput(std::string_view message);

/// The exit statuses: success, a runtime failure, a usage error or bad input.
inline constexpr int kSuccess = 0;
inline constexpr int kRuntimeFailure = 1;
inline constexpr int kBadInput = 2;
/// The status of a calculation stopped by Ctrl-C, as a shell reports a process ended by SIGINT.
inline constexpr int kInterrupted = 130;

}  // namespace cardwright::cli
