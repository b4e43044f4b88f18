/*
 * Turns the text of command-line options into checked numbers and builds the error messages for
 * text that fails. The readers give nullopt for malformed text; the option functions call them,
 * apply the range and word the failure through outOfRange(). From there the user's text passes
 * through shownValue() and, unless it looks numeric, quotedText() and appendEscaped(), which
 * decodes it one character at a time. Nothing here keeps state between calls, so the functions can
 * be called in any order.
 */
#include "arguments.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace cardwright::cli {
namespace {

constexpr std::uint64_t kMaxWhole = std::numeric_limits<std::uint64_t>::max();

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// One character of UTF-8 at the start of `bytes`: its code point and length, or length 0 for a
// byte that starts no well-formed character (overlong forms, surrogates and values above
// U+10FFFF among them).
struct Decoded {
  char32_t codePoint = 0;
  std::size_t size = 0;
};

// `bytes` must not be empty, since its first byte is read unchecked; appendEscaped() calls this
// only while text remains. The lead byte gives the length and the top bits, and each later byte
// adds six more: C3 A9 starts with 3, then (3 << 6) | 0x29 is U+00E9, of size 2.
Decoded decodeOne(std::string_view bytes) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t size = 0;
  char32_t value = 0;
  // The smallest code point that needs this length. A lower value is an overlong form: C0 80
  // decodes to 0, below 0x80, and is refused.
  char32_t least = 0;
  if ((lead & 0xE0U) == 0xC0) {
    size = 2, value = lead & 0x1FU, least = 0x80;
  } else if ((lead & 0xF0U) == 0xE0) {
    size = 3, value = lead & 0x0FU, least = 0x800;
  } else if ((lead & 0xF8U) == 0xF0) {
    size = 4, value = lead & 0x07U, least = 0x10000;
  } else {
    return {};
  }
  // A character cut off by the end of the text. This has to come before the loop, which would
  // otherwise read past the view.
  if (bytes.size() < size) return {};
  for (std::size_t i = 1; i < size; ++i) {
    if ((byte(i) & 0xC0U) != 0x80) return {};
    value = (value << 6U) | (byte(i) & 0x3FU);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, size};
}

// Characters a terminal does not show as themselves: controls (C0, DEL, C1), and the invisible
// and direction-changing format characters, which can hide text or reorder what a line seems to
// say.
bool isHidden(char32_t c) noexcept {
  struct Span {
    char32_t first;
    char32_t last;
  };
  // Both ends of each span are included.
  static constexpr Span kHidden[] = {
      {0x0000, 0x001F}, {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
      {0x061C, 0x061C}, {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
      {0x200B, 0x200F}, {0x2028, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
      {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},
      {0xFFFE, 0xFFFF}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  return std::any_of(std::begin(kHidden), std::end(kHidden),
                     [c](const Span& span) { return c >= span.first && c <= span.last; });
}

void appendHex(std::string& out, std::string_view bytes) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  for (const char c : bytes) {
    // Without the cast, a byte from 0x80 up could be negative where char is signed, and the shift
    // would give an index outside kHex.
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[b >> 4U];
    out += kHex[b & 0xFU];
  }
}

// Appends `text`, escaping what isHidden() names and bytes of no character; with `quotes`, the
// quotes and backslashes too.
void appendEscaped(std::string& out, std::string_view text, bool quotes) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded decoded = decodeOne(text.substr(i));
    if (decoded.size == 0) {
      // Only one byte is given up, so decoding resumes at the very next one: in C3 followed by
      // "A", C3 is escaped and the "A" still shows.
      appendHex(out, text.substr(i, 1));
      ++i;
      continue;
    }
    const std::string_view character = text.substr(i, decoded.size);
    if (isHidden(decoded.codePoint)) {
      appendHex(out, character);
    } else {
      if (quotes && (character == "\"" || character == "\\")) out += '\\';
      out += character;
    }
    i += decoded.size;
  }
}

// Levenshtein distance over bytes, case-sensitive, keeping a single row of the table. Before pass
// i, row[j] is the distance from the first i - 1 bytes of `a` to the first j of `b`. Two swapped
// neighbours count as two edits.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is the next column's diagonal, so it is saved before being overwritten.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// `flag` and `phrase` go in as they are; only `text` is escaped.
std::string outOfRange(std::string_view flag, std::string_view text, const char* phrase) {
  return std::string{flag} + ": " + phrase + ", not " + shownValue(text);
}

}  // namespace

std::optional<std::uint64_t> readWholeNumber(std::string_view text) {
  // The empty check is needed because all_of() is true of an empty range.
  if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still overflow: 18446744073709551616 ends here. Leading zeros are fine, so
  // "007" is 7.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Works on digits and never through a double, which could not hold every count above 2^53. For
// "2.5e6" the digits become "25" with 5 of the exponent left, and 25 times 10^5 is 2500000.
std::optional<std::uint64_t> readCount(std::string_view text) {
  // digits [ "." digits ] [ ("e" | "E") [ "+" ] digits ], read exactly: the digits make a whole
  // number that the exponent, less the digits after the point, scales.
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  std::string_view exponentText = e == std::string_view::npos ? "" : text.substr(e + 1);
  if (e != std::string_view::npos) {
    if (exponentText.starts_with('+')) exponentText.remove_prefix(1);
    // A bare "1e" is refused here, so an empty exponentText further down means that there was no
    // exponent.
    if (exponentText.empty()) return std::nullopt;
  }
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? "" : mantissa.substr(point + 1);
  // Digits are required on both sides of a point, so ".5e1" and "5." fail, as does a second point
  // or "e", which lands in a part that must be all digits.
  if (whole.empty() || !std::all_of(whole.begin(), whole.end(), isDigit) ||
      !std::all_of(fraction.begin(), fraction.end(), isDigit) ||
      (point != std::string_view::npos && fraction.empty()) ||
      !std::all_of(exponentText.begin(), exponentText.end(), isDigit)) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> exponent =
      exponentText.empty() ? std::optional<std::uint64_t>{0} : readWholeNumber(exponentText);
  if (!exponent) return std::nullopt;
  // The digits after the point that the exponent does not reach must be zeros.
  std::string digits{whole};
  std::string_view rest = fraction;
  std::uint64_t shift = *exponent;
  while (!rest.empty() && shift > 0) {
    digits += rest.front();
    rest.remove_prefix(1);
    --shift;
  }
  // "1.50e1" leaves "0" and reads as 15; "1.55e1" leaves "5", is not whole, and is refused.
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c == '0'; })) return std::nullopt;
  std::optional<std::uint64_t> value = readWholeNumber(digits);
  if (!value) return std::nullopt;
  // Stopping at zero matters for text such as "0e18446744073709551615", which would otherwise loop
  // for the whole exponent. A value other than zero soon meets the overflow check instead.
  for (; shift > 0 && *value != 0; --shift) {
    // Tested before multiplying, because unsigned overflow would wrap silently. "2e19" stops at 2
    // times 10^18, which is above the limit of about 1.84 times 10^18.
    if (*value > kMaxWhole / 10) return std::nullopt;
    *value *= 10;
  }
  return value;
}

std::optional<double> readDecimal(std::string_view text) {
  // from_chars takes no sign of "+", no blanks and no hexadecimal prefix; it reads nan and inf,
  // which mean no value here.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text, as in "0.5x"; a number too large for a double, such as
  // 1e999, comes back as an error.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Both bounds are included, and malformed text gets the same message as a number out of range.
// Nothing compares `phrase` with `least` and `most`, so change them together.
std::expected<std::uint64_t, std::string> wholeNumberOption(
    std::string_view flag, std::string_view text, const Accepted<std::uint64_t>& accepted) {
  const std::optional<std::uint64_t> value = readWholeNumber(text);
  if (!value || *value < accepted.least || *value > accepted.most) {
    return std::unexpected{outOfRange(flag, text, accepted.phrase)};
  }
  return *value;
}

std::expected<std::uint64_t, std::string> countOption(std::string_view flag, std::string_view text,
                                                      const Accepted<std::uint64_t>& accepted) {
  // The range applies to the scaled value, 1000000 for "1e6", while the message shows the text as
  // typed.
  const std::optional<std::uint64_t> value = readCount(text);
  if (!value || *value < accepted.least || *value > accepted.most) {
    return std::unexpected{outOfRange(flag, text, accepted.phrase)};
  }
  return *value;
}

// The range is checked after scaling, so `accepted` is in scaled units: with "%" and 0.01, "5%" is
// compared as 0.05. A suffix alone leaves no number and is an error.
std::expected<double, std::string> decimalOption(std::string_view flag, std::string_view text,
                                                 const Accepted<double>& accepted,
                                                 std::string_view suffix, double suffixScale) {
  std::string_view number = text;
  // Every text ends with an empty suffix, so without the first test the scale would apply even
  // when no suffix is given.
  const bool suffixed = !suffix.empty() && number.ends_with(suffix);
  if (suffixed) number.remove_suffix(suffix.size());
  std::optional<double> value = readDecimal(number);
  if (value && suffixed) *value *= suffixScale;
  // Written as "not within" so that a NaN, which fails both comparisons, would be refused too.
  if (!value || !(*value >= accepted.least && *value <= accepted.most)) {
    return std::unexpected{outOfRange(flag, text, accepted.phrase)};
  }
  return *value;
}

std::string listOfNames(std::span<const char* const> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

// Comparison is case-sensitive; choiceOption() passes lowercased text. On equal distances the
// earlier name wins.
std::string nearestName(std::string_view text, std::span<const char* const> names) {
  if (text.empty()) return "";
  std::string best;
  std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
  std::size_t prefixes = 0;
  std::string prefixOf;
  for (const char* name : names) {
    const std::string_view candidate = name;
    if (text.size() >= 2 && candidate.starts_with(text)) {
      ++prefixes;
      prefixOf = candidate;
    }
    const std::size_t distance = editDistance(text, candidate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  // One edit in a short name, two in a longer one; or the start of just one name.
  const std::size_t allowed = text.size() <= 3 ? 1 : 2;
  // The second test matters for text of one byte, where a single edit could replace all of it and
  // would match an unrelated one-letter name.
  if (bestDistance <= allowed && bestDistance < text.size()) return best;
  // Among "holdem", "omaha" and "omaha-hilo", "hol" is three edits from "holdem" but begins only
  // that name, so it is suggested; "oma" begins two and suggests nothing.
  if (prefixes == 1) return prefixOf;
  return "";
}

// The limit counts bytes before escaping, so the result can be longer than 40.
std::string quotedText(std::string_view text) {
  constexpr std::size_t kMaxQuoted = 40;
  std::string_view kept = text;
  if (kept.size() > kMaxQuoted) {
    // kept[end] is the first byte to be dropped. If it continues a character begun at byte 39,
    // `end` moves back to 39 and the whole character goes.
    std::size_t end = kMaxQuoted;
    // Cut before a character's continuation bytes, never inside it.
    while (end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0U) == 0x80) --end;
    kept = kept.substr(0, end);
  }
  std::string out = "\"";
  appendEscaped(out, kept, true);
  out += '"';
  // The dots stand outside the closing quote, which tells them from dots in the text itself.
  if (kept.size() < text.size()) out += "...";
  return out;
}

// Checks the characters, not the form, so "e.e" is shown bare as well. Empty text is quoted, so
// that the message visibly shows a value.
std::string shownValue(std::string_view text) {
  const bool numeric =
      !text.empty() && text.size() <= 40 && std::all_of(text.begin(), text.end(), [](char c) {
        return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E' || c == '%';
      });
  return numeric ? std::string{text} : quotedText(text);
}

// An "=" is not among the plain characters, so "--a=b" is shown in quotes.
std::string shownFlag(std::string_view text) {
  const bool plain =
      !text.empty() && text.size() <= 40 && std::all_of(text.begin(), text.end(), [](char c) {
        return isDigit(c) || c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      });
  return plain ? std::string{text} : quotedText(text);
}

// Unlike quotedText(), this neither shortens the text nor escapes quotes and backslashes.
std::string escapedForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, false);
  return out;
}

}  // namespace cardwright::cli
