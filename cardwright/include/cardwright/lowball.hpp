// The lowball games, where the lowest hand wins: ace-to-five lowball, deuce-to-seven lowball,
// razz and badugi. Each hand has a score in which, as everywhere in the library, the greater
// score wins, and an English description.
//
//   using namespace cardwright;
//   auto low = DeuceToSevenLow(Cards{{SEVEN, SPADE}, {FIVE, HEART}, {FOUR, DIAMOND},
//                                    {THREE, CLUB}, {DEUCE, SPADE}});
//   low->Description();  // "a seven-five low: seven-five-four-three-two"
//   low->String();       // "a 7-5 low: 7-5-4-3-2"
//
// The rules as this library applies them:
//
// - Ace-to-five lowball: five cards; the ace is the lowest rank; straights and flushes do not
//   count, so 5-4-3-2-A (the wheel) is the best hand. A hand without a pair beats every hand
//   with one; then a pair beats two pair, which beat three of a kind, a full house and four of a
//   kind, in that order. Hands of one category compare by their deciding ranks, highest first:
//   the five ranks of an unpaired hand, the pair before its kickers, and so on.
// - Razz: the best ace-to-five low of five of the (five to) seven cards dealt; no qualifier.
// - Deuce-to-seven lowball: five cards; the hand of high poker with the ace high only (so
//   A-2-3-4-5 is no straight but an ace-high hand), and the weaker high hand wins: straights and
//   flushes count against the hand, and 7-5-4-3-2 of more than one suit is the best.
// - Badugi: four cards; the hand is the most cards of four different ranks and four different
//   suits among them, the ace low. Four such cards (a four-card badugi) beat any three, three
//   beat any two, two beat one; hands of as many cards compare by their ranks, highest first.
//
// A hand of a larger set (razz, badugi) is chosen as Cards::IdentifyBestFiveCardPokerHand()
// chooses: of cards that make equal hands, the ones whose increasing list of left-out positions
// is lexicographically smallest win; the cards kept are listed in the order given.
//
// Only the 52 standard cards take part: a card outside them is an error, as is a card held
// twice, and a hand of the wrong number of cards.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/cardset.hpp>
#include <cardwright/scoring.hpp>

#include <compare>
#include <cstdint>
#include <expected>
#include <iosfwd>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace cardwright {

/// How a lowball hand of five cards is ranked.
enum class LowballRule {
  AceToFive,     ///< the ace low, straights and flushes not counted: lowball and razz
  DeuceToSeven,  ///< the ace high, straights and flushes counted against the hand
};

/// "ace-to-five" or "deuce-to-seven"; "LowballRule(7)" for any other value.
[[nodiscard]] std::string Name(LowballRule rule);

/// Writes Name(rule).
std::ostream& operator<<(std::ostream& out, LowballRule rule);

/// The strength of a lowball hand of five cards under one rule: the better (lower) hand
/// compares greater. Every hand scores at least 1; 0 is below every hand. Scores of one rule
/// compare; across the rules they mean nothing.
class LowballScore {
 public:
  /// The score 0, below every hand.
  constexpr LowballScore() noexcept = default;
  /// The score of the given value.
  constexpr explicit LowballScore(std::int32_t value) noexcept : value_(value) {}

  /// The score as a number; greater is better.
  [[nodiscard]] constexpr std::int32_t Value() const noexcept { return value_; }

  /// "<LowballScore %d>" with the score in decimal.
  [[nodiscard]] std::string String() const;

  /// A better hand compares greater.
  friend constexpr auto operator<=>(LowballScore, LowballScore) noexcept = default;

 private:
  std::int32_t value_ = 0;
};

/// Writes LowballScore::String().
std::ostream& operator<<(std::ostream& out, LowballScore score);

/// A lowball hand of five cards: its rule, cards, category and score.
struct LowballHand {
  /// The rule the hand was ranked by (razz hands are AceToFive).
  LowballRule Rule = LowballRule::AceToFive;
  /// The five cards, in the order given.
  Cards Hand;
  /// The category of the high hand the cards make under the rule: never a straight or a flush
  /// in ace-to-five, where an unpaired hand is HighCard.
  PokerHandType Type = PokerHandType::HighCard;
  /// The strength.
  LowballScore Score;

  /// The word form, from Rule and Score: "a seven-five low: seven-five-four-three-two" for an
  /// unpaired hand ("a wheel: five-four-three-two-ace" for the best ace-to-five hand), and the
  /// texts of PokerHand::Description() for the others, the ace low in ace-to-five: "a pair of
  /// fours with a king, a three, and an ace". A flush names the suit of the first card. A score
  /// of no hand of the rule reads "no hand".
  [[nodiscard]] std::string Description() const;

  /// The symbol form: "a 7-5 low: 7-5-4-3-2", "a pair of Fours with a K, a 3, and an A".
  [[nodiscard]] std::string String() const;

  /// Records are equal when all fields are.
  friend bool operator==(const LowballHand&, const LowballHand&) = default;
};

/// Writes the fields, as in "{ace-to-five [7♠,5♥,4♦,3♣,2♠] HighCard <LowballScore 670318592>}".
std::ostream& operator<<(std::ostream& out, const LowballHand& hand);

/// The strength of a badugi hand: the more cards the better, then the lower ranks, highest
/// first. Value() is 8192 × the cards plus 8191 minus the rank mask (bit 0 the ace, bit 1 the
/// deuce, … bit 12 the king); 0 is below every hand.
class BadugiScore {
 public:
  /// The score 0, below every hand.
  constexpr BadugiScore() noexcept = default;
  /// The score of `cards` (1 to 4) cards of the ranks of `rankMask`, ace as bit 0.
  constexpr BadugiScore(int cards, std::uint16_t rankMask) noexcept
      : value_(cards * 8192 + 8191 - (rankMask & 8191)) {}

  /// The score as a number; greater is better.
  [[nodiscard]] constexpr std::int32_t Value() const noexcept { return value_; }
  /// The number of cards of the hand, 0 to 4.
  [[nodiscard]] constexpr int Cards() const noexcept { return value_ / 8192; }
  /// The ranks of the hand, bit 0 the ace up to bit 12 the king.
  [[nodiscard]] constexpr std::uint16_t RankMask() const noexcept {
    return value_ == 0 ? 0 : static_cast<std::uint16_t>(8191 - value_ % 8192);
  }

  /// "<BadugiScore K-5-2>": the ranks, highest first; "<BadugiScore none>" for 0.
  [[nodiscard]] std::string String() const;

  /// A better hand compares greater.
  friend constexpr auto operator<=>(BadugiScore, BadugiScore) noexcept = default;

 private:
  std::int32_t value_ = 0;
};

/// Writes BadugiScore::String().
std::ostream& operator<<(std::ostream& out, BadugiScore score);

/// A badugi hand: the cards of different ranks and suits that play, and their score.
struct BadugiHand {
  /// The one to four cards that play, in the order given.
  Cards Hand;
  /// The strength.
  BadugiScore Score;

  /// The word form, from Score: "a four-card badugi: seven-four-three-ace", "a three-card
  /// badugi: king-five-two"; "no badugi" for the score 0.
  [[nodiscard]] std::string Description() const;

  /// The symbol form: "a four-card badugi: 7-4-3-A".
  [[nodiscard]] std::string String() const;

  /// Records are equal when both fields are.
  friend bool operator==(const BadugiHand&, const BadugiHand&) = default;
};

/// Writes the fields, as in "{[7♠,4♥,3♦,A♣] <BadugiScore 7-4-3-A>}".
std::ostream& operator<<(std::ostream& out, const BadugiHand& hand);

/// The errors of the lowball operations, in the order they check for them; the values of the
/// error category "cardwright.lowball".
enum class LowballErrc {
  WrongCardCount = 1,  ///< a hand of a number of cards the game does not play
  NotAStandardCard,    ///< a card outside the 52 standard ones
  DuplicateCard,       ///< a card held twice
};

/// The error category of the lowball operations, named "cardwright.lowball".
[[nodiscard]] const std::error_category& LowballErrorCategory() noexcept;

/// The error_code of `errc` in the lowball category.
[[nodiscard]] std::error_code make_error_code(LowballErrc errc) noexcept;

/// A lowball operation's error: its kind and a text that names the count or the card at fault.
class LowballError {
 public:
  /// An error of `errc` with the text `message`.
  LowballError(LowballErrc errc, std::string message) : errc_(errc), message_(std::move(message)) {}

  /// What is wrong.
  [[nodiscard]] LowballErrc errc() const noexcept { return errc_; }
  /// errc() as a std::error_code of the category "cardwright.lowball".
  [[nodiscard]] std::error_code code() const noexcept { return make_error_code(errc_); }
  /// The full text, for a person.
  [[nodiscard]] std::string message() const { return message_; }

  /// Errors are equal when kind and text are.
  friend bool operator==(const LowballError&, const LowballError&) = default;

 private:
  LowballErrc errc_;
  std::string message_;
};

/// Writes LowballError::message().
std::ostream& operator<<(std::ostream& out, const LowballError& error);

// Each operation checks the number of cards first, then the cards one by one in their order,
// the first card outside the 52 or held before giving the error:
//
// | error | text, for example |
// |---|---|
// | WrongCardCount | "ace-to-five lowball takes 5 cards, not 4", "deuce-to-seven lowball takes 5 cards, not 6", "razz takes 5 to 7 cards, not 8", "badugi takes 4 cards, not 3" |
// | NotAStandardCard | "card 1♠ in the hand is not one of the 52 standard cards" |
// | DuplicateCard | "card K♥ is twice in the hand" |

/// The ace-to-five hand of five cards.
[[nodiscard]] std::expected<LowballHand, LowballError> AceToFiveLow(const Cards& hand);
/// Its score alone, with the same errors.
[[nodiscard]] std::expected<LowballScore, LowballError> AceToFiveLowScore(const Cards& hand);

/// The deuce-to-seven hand of five cards.
[[nodiscard]] std::expected<LowballHand, LowballError> DeuceToSevenLow(const Cards& hand);
/// Its score alone, with the same errors.
[[nodiscard]] std::expected<LowballScore, LowballError> DeuceToSevenLowScore(const Cards& hand);

/// The razz hand of five to seven cards: the best ace-to-five hand of five of them.
[[nodiscard]] std::expected<LowballHand, LowballError> RazzLow(const Cards& cards);
/// Its score alone, with the same errors.
[[nodiscard]] std::expected<LowballScore, LowballError> RazzLowScore(const Cards& cards);

/// The score of the best ace-to-five hand of five of the cards of a set of five or more, as
/// RazzLowScore() gives it (of five cards, AceToFiveLowScore()), for loops over many sets; a
/// set of fewer cards gets some score, never a fault.
[[nodiscard]] LowballScore BestAceToFiveScore(CardSet cards) noexcept;

/// The badugi hand of four cards.
[[nodiscard]] std::expected<BadugiHand, LowballError> BadugiLow(const Cards& hand);
/// Its score alone, with the same errors.
[[nodiscard]] std::expected<BadugiScore, LowballError> BadugiLowScore(const Cards& hand);

}  // namespace cardwright

/// Lets a LowballErrc compare with a std::error_code and convert to one.
template <>
struct std::is_error_code_enum<cardwright::LowballErrc> : std::true_type {};
