// The numbers, choices and names of the command line, read in full and checked against their
// ranges: a text that is not a number of the option's kind, or one out of its range, is an
// error that names the option and the values it takes, as in
//
//   --samples: a sample count from 1 to 1e15 (as 1000000 or 1e6), not -5
//
// and every text of the user's that a message quotes is escaped, so that no control, invisible
// or direction-changing character reaches the terminal.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace cardwright::cli {

/// A whole number of decimal digits alone, such as a seed or a thread count; nullopt for any
/// other text, a sign among them, and for a value above 2^64 - 1.
[[nodiscard]] std::optional<std::uint64_t> readWholeNumber(std::string_view text);

/// A whole number as people write a count: 1000000, or 1e6 and 2.5e6 (any exponent form whose
/// value is whole); nullopt for any other text or a value above 2^64 - 1.
[[nodiscard]] std::optional<std::uint64_t> readCount(std::string_view text);

/// A finite decimal number such as 0.5 or 1e-3, read the same in every locale; nullopt for any
/// other text, nan and inf among them.
[[nodiscard]] std::optional<double> readDecimal(std::string_view text);

/// What an option's value may be and the phrase that says so: "a seed from 0 to
/// 18446744073709551615".
template <typename T>
struct Accepted {
  T least;
  T most;
  const char* phrase;
};

/// The whole number of decimal digits that `text` holds, within `accepted`, or the message
/// "<flag>: <phrase>, not <text>".
[[nodiscard]] std::expected<std::uint64_t, std::string> wholeNumberOption(
    std::string_view flag, std::string_view text, const Accepted<std::uint64_t>& accepted);

/// The count that `text` holds (readCount()), within `accepted`, or the message.
[[nodiscard]] std::expected<std::uint64_t, std::string> countOption(
    std::string_view flag, std::string_view text, const Accepted<std::uint64_t>& accepted);

/// The decimal number that `text` holds, within `accepted`, or the message. A value may end in
/// `suffix`, which scales it by `suffixScale`: "0.1%" is 0.001 with the suffix "%" and 0.01.
[[nodiscard]] std::expected<double, std::string> decimalOption(std::string_view flag,
                                                               std::string_view text,
                                                               const Accepted<double>& accepted,
                                                               std::string_view suffix = "",
                                                               double suffixScale = 1);

/// The value of the name that `text` spells, in any case, from `choices` (name, value pairs),
/// or the message "<flag>: <text> is not <kind>; choose a, b or c" with the nearest name
/// suggested when one is close.
template <typename T>
[[nodiscard]] std::expected<T, std::string> choiceOption(
    std::string_view flag, std::string_view text, std::string_view kind,
    std::span<const std::pair<const char*, T>> choices);

/// The names of `choices` as a person lists them: "a, b or c".
[[nodiscard]] std::string listOfNames(std::span<const char* const> names);

/// The name of `names` closest to `text` (by edit distance, or of which `text` begins the name)
/// when it is close enough to be what was meant; empty otherwise.
[[nodiscard]] std::string nearestName(std::string_view text, std::span<const char* const> names);

/// `text` as a message quotes it: in double quotes, at most 40 bytes of it, with controls,
/// invisible and bidirectional characters, bytes of no character, quotes and backslashes
/// escaped.
[[nodiscard]] std::string quotedText(std::string_view text);

/// `text` as a message shows a value: bare when it is made of digits, signs, points, exponents
/// and percent signs alone ("-5", "1e99"), quotedText() otherwise.
[[nodiscard]] std::string shownValue(std::string_view text);

/// An option's name as a message shows it: bare when it is made of letters, digits and dashes
/// alone ("--bogus"), quotedText() otherwise.
[[nodiscard]] std::string shownFlag(std::string_view text);

/// `text` with every control, invisible or bidirectional character, and every byte of no
/// character, written as \xNN escapes of its bytes; all else as it is.
[[nodiscard]] std::string escapedForTerminal(std::string_view text);

template <typename T>
std::expected<T, std::string> choiceOption(std::string_view flag, std::string_view text,
                                           std::string_view kind,
                                           std::span<const std::pair<const char*, T>> choices) {
  std::string lower{text};
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const auto& [name, value] : choices) {
    if (lower == name) return value;
  }
  const char* names[8] = {};
  std::size_t count = 0;
  for (const auto& choice : choices) {
    if (count < std::size(names)) names[count++] = choice.first;
  }
  const std::span<const char* const> listed{names, count};
  std::string message = std::string{flag} + ": " + shownValue(text) + " is not " +
                        std::string{kind} + "; choose " + listOfNames(listed);
  const std::string nearest = nearestName(lower, listed);
  if (!nearest.empty()) message += " (did you mean " + nearest + "?)";
  return std::unexpected{message};
}

}  // namespace cardwright::cli
