// Cards read from text: one card, a list, or two hole cards, in every form the library writes and
// the short forms people type, with an error that says what is wrong and where.
//
//   auto hand = cardwright::ParseCards("As Kd, 10h");  // A♠ K♦ T♥
//   auto bad = cardwright::ParseCards("AsKx");
//   bad.error().message();  // "unknown suit 'x' at offset 3 in \"AsKx\""
//   cardwright::ParseHoleCards("Kd As");  // {A♠, K♦}: HoleCards, the higher card first
//
// A rank is 2–9, T or 10, J, Q, K or A; a suit is s, h, d or c, or one of ♠ ♥ ♦ ♣ ♤ ♡ ♢ ♧ (an
// emoji or text presentation selector may follow the symbol). Letters are read in either case.
// Cards may follow each other directly ("AsKd") or be separated by blanks, one comma, or both.
// Colour sequences (ESC [ digits and semicolons m) are skipped wherever they stand outside a
// token, so the terminal forms read back too. docs/ranges.md has the grammar.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/holecards.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <iosfwd>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace cardwright {

/// What is wrong with a text that did not parse; the values of the category "cardwright.parse".
enum class ParseErrc : std::uint8_t {
  EmptyInput = 1,      ///< "empty input": nothing but blanks and colour sequences
  UnknownRank,         ///< "unknown rank": a card starts with no rank
  UnknownSuit,         ///< "unknown suit": a rank is followed by no suit
  MissingSuit,         ///< "missing suit": a rank ends the text or stands before a separator
  RepeatedCard,        ///< "repeated card": a card read a second time
  EmptyEntry,          ///< "empty entry": nothing before, between or after commas
  UnexpectedText,      ///< "unexpected text": more after a complete card or range entry
  InvalidUtf8,         ///< "invalid UTF-8": a byte that starts or continues no UTF-8 character
  ControlCharacter,    ///< "control character": one other than blank, tab, line feed, return
  UnsupportedEscape,   ///< "unsupported escape sequence": an escape that is no colour sequence
  UnknownToken,        ///< "unknown token": a range entry that starts with no rank or keyword
  IncompleteEntry,     ///< "incomplete entry": a range entry cut short, as "A" or "AK-"
  SpanTopRanksDiffer,  ///< "span with different top ranks": K9s-Q6s
  SpanKindsDiffer,     ///< "span with ends of different kinds": 22-A5s, K9s-K6o
  MissingCard,         ///< "missing card": one card where two hole cards belong
  ExtraCard,           ///< "extra card": a card after two hole cards
};

/// The error category of the parse errors, named "cardwright.parse".
[[nodiscard]] const std::error_category& ParseErrorCategory() noexcept;

/// The error_code of `errc` in the category "cardwright.parse".
[[nodiscard]] std::error_code make_error_code(ParseErrc errc) noexcept;

/// Why and where a text did not parse; message() is the text for a person.
///
/// The error keeps, by value, up to kMaxQuoted bytes of the input around the fault, so it
/// outlives the text it was read from. message() quotes the input whole when it is at most
/// kMaxQuoted bytes long ("in \"AsKx\"") and otherwise the bytes around the fault ("near ...");
/// control bytes, invalid UTF-8, quotes and backslashes are written as escapes (\x1b, \").
class ParseError {
 public:
  /// The most bytes of the input that an error keeps and quotes.
  static constexpr std::size_t kMaxQuoted = 40;

  /// An error of `errc` at byte `offset` of `input`, the offending text `length` bytes long
  /// (0 where something is missing); `input` is read only to keep the bytes around the fault.
  ParseError(ParseErrc errc, std::string_view input, std::size_t offset,
             std::size_t length = 0) noexcept;

  /// The error for `card` read again at `offset`, first read at `firstOffset`.
  [[nodiscard]] static ParseError Repeated(Card card, std::size_t offset,
                                           std::size_t firstOffset) noexcept;

  /// What is wrong.
  [[nodiscard]] ParseErrc errc() const noexcept { return errc_; }
  /// The byte offset into the input where the fault starts.
  [[nodiscard]] std::size_t Offset() const noexcept { return offset_; }
  /// The offending bytes at Offset(), as far as the kept bytes reach; empty where a thing is
  /// missing and for a repeated card.
  [[nodiscard]] std::string_view Found() const noexcept;
  /// The card read twice, for ParseErrc::RepeatedCard; Card{} otherwise.
  [[nodiscard]] cardwright::Card RepeatedCard() const noexcept { return repeated_; }
  /// The offset of the first reading of RepeatedCard(); 0 for other kinds.
  [[nodiscard]] std::size_t FirstOffset() const noexcept { return firstOffset_; }
  /// The bytes of the input kept around Offset(): the whole input when it is short enough.
  [[nodiscard]] std::string_view Excerpt() const noexcept {
    return {excerpt_.data(), excerptSize_};
  }
  /// True when Excerpt() is the whole input.
  [[nodiscard]] bool ExcerptIsWholeInput() const noexcept { return excerptIsWhole_; }

  /// errc() as a std::error_code of the category "cardwright.parse".
  [[nodiscard]] std::error_code code() const noexcept { return make_error_code(errc_); }

  /// What is wrong and where, for a person: "unknown suit 'x' at offset 3 in \"AsKx\"",
  /// "missing suit at offset 2", "repeated card K♥ at offset 6 (first at offset 0)",
  /// "empty input".
  [[nodiscard]] std::string message() const;

  /// Errors are equal when every field is.
  friend bool operator==(const ParseError&, const ParseError&) = default;

 private:
  ParseError() noexcept = default;

  std::size_t offset_ = 0;
  std::size_t firstOffset_ = 0;
  cardwright::Card repeated_{};
  std::array<char, kMaxQuoted> excerpt_{};
  ParseErrc errc_ = ParseErrc::EmptyInput;
  std::uint8_t excerptSize_ = 0;
  std::uint8_t foundStart_ = 0;  // where Found() starts in excerpt_
  std::uint8_t foundSize_ = 0;
  bool excerptIsWhole_ = true;
};

/// Writes ParseError::message().
std::ostream& operator<<(std::ostream& out, const ParseError& error);

/// The one card of `text`, with blanks and colour sequences around it; EmptyInput for none,
/// UnexpectedText for more.
[[nodiscard]] std::expected<Card, ParseError> ParseCard(std::string_view text);

/// The cards of `text` in their order; the empty list for a text of nothing but blanks and
/// colour sequences (what an empty list writes). A card read twice is RepeatedCard.
[[nodiscard]] std::expected<Cards, ParseError> ParseCards(std::string_view text);

/// The two cards of a text such as "AhAs", read as ParseCards reads a list, in canonical order;
/// EmptyInput for no card, MissingCard (at the end of the card) for one, ExtraCard (quoting the
/// third card) for more.
[[nodiscard]] std::expected<HoleCards, ParseError> ParseHoleCards(std::string_view text);

}  // namespace cardwright

/// Lets a ParseErrc compare with a std::error_code and convert to one.
template <>
struct std::is_error_code_enum<cardwright::ParseErrc> : std::true_type {};
