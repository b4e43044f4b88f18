// The showdown of a poker hand: each player's best hand, who wins the pot and who splits it, in
// Texas Hold'em, Omaha and Omaha hi-lo eight or better.
//
//   using namespace cardwright;
//   const Cards board{{KING, SPADE}, {KING, HEART}, {SEVEN, DIAMOND}, {FOUR, CLUB}, {DEUCE, SPADE}};
//   auto result = Showdown(Game::Holdem, board, {Cards{{ACE, CLUB}, {THREE, DIAMOND}},
//                                                Cards{{ACE, DIAMOND}, {FIVE, HEART}}});
//   result->HighWinners;                    // {1}: the kickers decide, down to the five
//   result->Players[1].High.Description();  // "a pair of kings with an ace, a seven, and a five"
//
// Players are numbered by their index in the list given, from 0, in the winners; the error texts
// count them from 1 ("player 1" is the first), as people do. The rules as this library applies
// them:
//
// - Hold'em: two hole cards each and a board of up to five cards; a player's hand is the best
//   five of the hole cards and the board together, as Cards::IdentifyBestFiveCardPokerHand()
//   finds it in hole.Append(board), its tie rule included. The board needs at least three cards.
// - Omaha: four, five or six hole cards, as many for every player, and a board of three to five
//   cards; a hand is exactly two hole cards and exactly three board cards. Among equally strong
//   choices, the one that leaves out the lexicographically smallest increasing list of hole
//   positions wins, and among those the one that does so on the board. A board of three or four
//   cards gives the best hand so far.
// - Omaha hi-lo: Omaha's high hand, and the low, eight or better: two hole and three board cards
//   of five different ranks, all eight or lower, the ace low; straights and flushes do not count
//   against a low. The high and the low choose their cards independently, with the same tie rule.
//   The pot is halved between the best high hand and the best low; with no qualifying low the
//   high hand takes the whole pot. Each half is divided equally among those who tie for it.
//
// Only the 52 standard cards take part: a card outside them is an error, as is a card dealt twice.
//
// The first Hold'em showdown in a process builds 128 KiB of tables of its own from the score
// tables of <cardwright/fastscore.hpp> (once, and safe from any thread).
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/game.hpp>
#include <cardwright/pokerhand.hpp>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace cardwright {

/// The strength of a qualifying low. A better (lower) low compares greater, so that a greater
/// score wins here as everywhere in the library. Value() is 255 minus the rank mask (bit 0 the
/// ace, bit 1 the deuce, … bit 7 the eight): the wheel 5-4-3-2-A is 224, 8-7-6-5-4 is 7; two
/// lows compare as their masks do in reverse, which is the highest card first, then the next.
class LowScore {
 public:
  /// The score 0, below every low.
  constexpr LowScore() noexcept = default;
  /// The score of the low whose ranks are the bits of `rankMask`, ace as bit 0.
  constexpr explicit LowScore(std::uint8_t rankMask) noexcept : value_(255 - rankMask) {}

  /// 255 minus RankMask(); greater is better.
  [[nodiscard]] constexpr std::int32_t Value() const noexcept { return value_; }

  /// The ranks of the low, bit 0 the ace up to bit 7 the eight.
  [[nodiscard]] constexpr std::uint8_t RankMask() const noexcept {
    return static_cast<std::uint8_t>(255 - value_);
  }

  /// "<LowScore 8-6-4-3-A>": the ranks of the mask, highest first.
  [[nodiscard]] std::string String() const;

  /// A better low compares greater.
  friend constexpr auto operator<=>(LowScore, LowScore) noexcept = default;

 private:
  std::int32_t value_ = 0;
};

/// Writes LowScore::String().
std::ostream& operator<<(std::ostream& out, LowScore score);

/// A qualifying low: its five cards and its score.
struct LowHand {
  /// The two hole cards, then the three board cards, each in the order given.
  Cards Hand;
  /// The strength, from the five ranks.
  LowScore Score;

  /// The two highest ranks and then all five, highest first: "an eight-six low:
  /// eight-six-four-three-two"; the five-high low is "a wheel: five-four-three-two-ace". A score
  /// that is not five ranks reads "no low".
  [[nodiscard]] std::string Description() const;

  /// The same with rank symbols: "an 8-6 low: 8-6-4-3-2", "a wheel: 5-4-3-2-A".
  [[nodiscard]] std::string String() const;

  /// Records are equal when both fields are.
  friend bool operator==(const LowHand&, const LowHand&) = default;
};

/// Writes the fields, as in "{[A♠,2♥,3♦,4♣,8♠] <LowScore 8-4-3-2-A>}".
std::ostream& operator<<(std::ostream& out, const LowHand& hand);

/// A player's part of the pot as a fraction in lowest terms: 0/1 for none, 1/4 for a quarter.
struct PotShare {
  std::uint32_t Numerator = 0;
  std::uint32_t Denominator = 1;

  /// Shares are equal when their fractions in lowest terms are.
  friend constexpr bool operator==(PotShare, PotShare) noexcept = default;
};

/// Writes "1/4".
std::ostream& operator<<(std::ostream& out, PotShare share);

/// One player's high hand and what they win. (An Omaha hi-lo low is in ShowdownResult::Lows, so
/// that the records of the other games carry no room for one.)
struct ShowdownPlayer {
  /// The best high hand; High.Hand holds its five cards in the order given (Hold'em: as the
  /// search gives them; Omaha: the two hole cards, then the three board cards).
  cardwright::PokerHand High;
  /// Whether the high hand ties for the best.
  bool WinsHigh = false;
  /// Whether the low ties for the best low.
  bool WinsLow = false;
  /// The player's part of the pot.
  PotShare Share;

  /// Whether the player alone takes the whole pot: both halves in Omaha hi-lo, or the high half
  /// when no low qualifies.
  [[nodiscard]] bool Scoops() const noexcept {
    return Share.Numerator == 1 && Share.Denominator == 1;
  }

  /// Records are equal when all fields are.
  friend bool operator==(const ShowdownPlayer&, const ShowdownPlayer&) = default;
};

/// The outcome of a showdown.
struct ShowdownResult {
  /// The game played.
  cardwright::Game Game = Game::Holdem;
  /// Every player's hands and winnings, in the order given.
  std::vector<ShowdownPlayer> Players;
  /// Omaha hi-lo: each player's best qualifying low, if they have one, in the order given; empty
  /// in the other games.
  std::vector<std::optional<LowHand>> Lows;
  /// The indices of every player whose high hand ties for the best, in player order.
  std::vector<std::size_t> HighWinners;
  /// Omaha hi-lo: the indices of every player whose low ties for the best, in player order;
  /// empty when no player has a qualifying low, and in the other games.
  std::vector<std::size_t> LowWinners;

  /// Whether the pot is halved between a high and a low hand (Omaha hi-lo, a low qualifies).
  [[nodiscard]] bool HasLowHalf() const noexcept { return !LowWinners.empty(); }

  /// Whether more than one player takes a part of the pot.
  [[nodiscard]] bool IsSplit() const noexcept;

  /// Results are equal when all fields are.
  friend bool operator==(const ShowdownResult&, const ShowdownResult&) = default;
};

/// The errors of Showdown(), in the order it checks for them; the values of the error category
/// "cardwright.showdown".
enum class ShowdownErrc {
  InvalidGame = 1,     ///< the Game value is none of the three
  TooFewPlayers,       ///< fewer than two players
  WrongHoleCardCount,  ///< a player holds a number of hole cards the game does not deal
  TooManyPlayers,      ///< more players than one deck can deal to with a full board
  BoardTooLarge,       ///< more than five cards on the board
  IncompleteHand,      ///< fewer than three cards on the board: no five-card hand
  NotAStandardCard,    ///< a card outside the 52 standard ones
  DuplicateCard,       ///< a card dealt twice
};

/// The error category of the showdown, named "cardwright.showdown".
[[nodiscard]] const std::error_category& ShowdownErrorCategory() noexcept;

/// The error_code of `errc` in the showdown's category.
[[nodiscard]] std::error_code make_error_code(ShowdownErrc errc) noexcept;

/// A showdown's error: its kind and a text that names the card, the player or the count at fault,
/// as in "card K♥ is in player 3's hand and on the board".
class ShowdownError {
 public:
  /// An error of `errc` with the text `message`.
  ShowdownError(ShowdownErrc errc, std::string message)
      : errc_(errc), message_(std::move(message)) {}

  /// What is wrong.
  [[nodiscard]] ShowdownErrc errc() const noexcept { return errc_; }
  /// errc() as a std::error_code of the category "cardwright.showdown".
  [[nodiscard]] std::error_code code() const noexcept { return make_error_code(errc_); }
  /// The full text, for a person.
  [[nodiscard]] std::string message() const { return message_; }

  /// Errors are equal when kind and text are.
  friend bool operator==(const ShowdownError&, const ShowdownError&) = default;

 private:
  ShowdownErrc errc_;
  std::string message_;
};

/// Writes ShowdownError::message().
std::ostream& operator<<(std::ostream& out, const ShowdownError& error);

/// The showdown of `game` between the players whose hole cards are given, on `board`. The
/// checks, in order, with the texts of their errors:
///
/// | error | text, for example |
/// |---|---|
/// | InvalidGame | "Game(7) is not one of Hold'em, Omaha and Omaha hi-lo" |
/// | TooFewPlayers | "a showdown needs at least 2 players, not 1" |
/// | WrongHoleCardCount | "player 2 holds 3 hole cards: Hold'em deals 2", "… Omaha deals 4, 5 or 6", "player 2 holds 5 hole cards and player 0 holds 4: Omaha deals every player as many" |
/// | TooManyPlayers | "Hold'em seats at most 23 players, not 24", "Omaha with 5 hole cards seats at most 9 players, not 10" |
/// | BoardTooLarge | "the board holds 6 cards: Hold'em deals at most 5" |
/// | IncompleteHand | "the board holds 2 cards: Hold'em needs at least 3 for a five-card hand" |
/// | NotAStandardCard | "card 1♠ in player 3's hand is not one of the 52 standard cards", "card 1♠ on the board …" |
/// | DuplicateCard | "card K♥ is in player 3's hand and on the board", "… in player 1's hand and in player 3's hand", "card K♥ is twice in player 3's hand", "card K♥ is twice on the board" |
///
/// Players are named from 1 in the texts (player 1 is index 0 of the result). The hole counts are
/// checked player by player; the cards one by one, each player's hole cards
/// in player order and then the board, the first card outside the 52 or dealt before giving the
/// error. A deck seats (52 − 5) / hole cards players: 23 in Hold'em, 11, 9 or 7 in Omaha.
[[nodiscard]] std::expected<ShowdownResult, ShowdownError> Showdown(
    Game game, const Cards& board, std::span<const Cards> holeCards);

/// The same, for a list of hole cards written in place.
[[nodiscard]] std::expected<ShowdownResult, ShowdownError> Showdown(
    Game game, const Cards& board, std::initializer_list<Cards> holeCards);

}  // namespace cardwright

/// Lets a ShowdownErrc compare with a std::error_code and convert to one.
template <>
struct std::is_error_code_enum<cardwright::ShowdownErrc> : std::true_type {};
