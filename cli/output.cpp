/*
 * Turns cards and tables into text or JSON and sends finished text to the standard streams. The
 * two writing functions return an exit status, so a command can end by returning their result
 * directly.
 */
#include "output.hpp"

#include "arguments.hpp"
#include "terminal.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cardwright::cli {

bool useColor(ColorChoice choice) {
  // An explicit choice wins before the environment is looked at: Always colours even into a pipe.
  if (choice != ColorChoice::Auto) return choice == ColorChoice::Always;
  const char* noColor = std::getenv("NO_COLOR");
  return isTerminal(STDOUT_FILENO) && !isDumbTerminal() && (noColor == nullptr || *noColor == '\0');
}

std::string asciiCard(Card card) {
  std::string text = card.Rank.Symbol();
  if (card.Suit == SPADE) return text + 's';
  if (card.Suit == HEART) return text + 'h';
  if (card.Suit == DIAMOND) return text + 'd';
  if (card.Suit == CLUB) return text + 'c';
  return text + card.Suit.Symbol();  // never for the cards the tool reads
}

nlohmann::json asciiCards(const Cards& cards) {
  nlohmann::json list = nlohmann::json::array();
  for (const Card& card : cards) list.push_back(asciiCard(card));
  return list;
}

std::string Table::text() const {
  std::size_t width = 0;
  for (const auto& [label, value] : rows_) width = std::max(width, label.size());
  std::string out;
  for (const auto& [label, value] : rows_) {
    out += label;
    out += ':';
    // Labels "game" and "board" give a width of 5, so "game:" gets two spaces and "board:" one,
    // and the values line up.
    out.append(width - label.size() + 1, ' ');
    out += value;
    out += '\n';
  }
  return out;
}

std::string cardsText(const Cards& cards, bool color) {
  return color ? cards.FormatForTerminal() : cards.String();
}

int writeStandardOutput(std::string_view text) {
  // Cleared so that a stale error from an earlier call is not reported as the cause.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // fwrite may only fill the stdio buffer, so a full disk can first show here.
  const bool flushed = std::fflush(stdout) == 0;
  if (written && flushed) return kSuccess;
  // Saved before fprintf, which may change errno.
  const int error = errno;
  std::fprintf(stderr, "cardwright: cannot write standard output: %s\n",
               error != 0 ? std::strerror(error) : "a write failed");
  return kRuntimeFailure;
}

int badInput(std::string_view message) {
  // The library's messages escape controls already; the escape here catches the invisible and
  // bidirectional characters too, wherever a message quotes the input.
  const std::string shown = escapedForTerminal(message);
  std::fprintf(stderr, "cardwright: %s\n", shown.c_str());
  return kBadInput;
}

}  // namespace cardwright::cli
