// Equity in Hold'em, Omaha and Omaha hi-lo: each player's share of the pot over every deal that
// completes the board and, for players given as ranges, their hole cards; exactly, or estimated
// by Monte Carlo sampling.
//
//   using namespace cardwright;
//   auto result = ExactEquity({.Players = {*ParseHoleCards("AhAs"), *ParseHoleCards("KdKc")}});
//   result->Players[0].Equity;  // 0.8126…, from result->Players[0].Wins and .Ties
//
// A player is given as two specific cards (HoleCards) or as a range (HandRange; HandRange::All()
// for a random hand). Every deal is weighted once: each combination of players' combos that
// share no card with each other, the board or the dead cards, times each completion of the
// board from the cards left. A pot split k ways gives each of the k players 1/k of it; the
// equities come from the integer counts, exactly. The work runs on all cores by default (a small
// exact enumeration on fewer), in fixed chunks, so the counts never depend on the number of
// threads. The first calculation on more than one thread starts a pool of one thread less than
// the hardware has, which waits between calculations for the rest of the process; a calculation
// that finds it in use by another starts threads of its own.
//
// In Omaha and Omaha hi-lo (EquityRequest::Game) each player holds 4, 5 or 6 cards, given as
// specific cards or as random (HandRange::All()), and a hand is made as the showdown makes it
// (showdown.hpp). A hi-lo pot is halved when some low qualifies, and each half is split among
// those who tie for it; the low results have fields of their own.
//
// Work, stopping and progress. EstimateExactWork() tells an exact request's deals and its time
// on one thread before it runs, from the same figures the exact planner chooses its walk by;
// EquityOptions::MaxExactSeconds and MaxExactDeals refuse a run above them (TooMuchWork) with
// the estimate in the message, so that a caller can turn to MonteCarloEquity() instead. Every
// walk, exact or Monte Carlo, in every game, looks at the stop token and the clock every few
// tens of microseconds of work (at a cost below 1% of it), so that a stop request returns within
// a millisecond or so on one thread, and the first progress call comes one ProgressInterval
// after the start. A progress call that throws stops the calculation, and its exception reaches
// the caller once every thread has returned.
//
// Partial results. A cancelled (or progress) result is marked Partial; FractionDone is the share
// of the work done, in progress calls too. An exact partial result counts the deals of the chunks
// of work finished, each deal once; the chunks (a board prefix or a class of combinations, and a
// slice of a player's combos) are taken in a fixed shuffled order, so that those finished are a
// sample spread over the whole deal, not its first boards: its equities are an estimate of the
// whole (without a standard error), and its Deals a part of those that EstimateExactWork() gives.
// A Monte Carlo partial result holds the batches merged, an unbiased sample as ever. Equities,
// shares and standard errors of no deal (a calculation stopped before any) are NaN, not 0.
//
// Counts. An exact result counts at most kMostExactDeals deals (about 3.7e15), so that no count
// wraps: a walk of more (four random hands preflop, some 2e18 deals, which reach it after days on
// one thread; Omaha's random hands) stops once the chunks finished would pass it, and returns
// them, Partial, with End == EquityEnd::CountLimit.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/game.hpp>
#include <cardwright/range.hpp>
#include <cardwright/showdown.hpp>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace cardwright {

/// The most players at one table.
inline constexpr std::size_t kMaxEquityPlayers = 10;

/// The units of PlayerEquity::PotShares in a pot: 5040, twice the least common multiple of 1 to
/// 10, so that a pot or a half pot split any number of ways is a whole number of units.
inline constexpr std::uint64_t kPotShareUnits = 5040;

/// The most deals an exact result counts: a player's PotShares, up to kPotShareUnits a deal,
/// hold this many (about 3.7e15) in 64 bits. An exact run of more stops there, with the results
/// so far (EquityEnd::CountLimit).
inline constexpr std::uint64_t kMostExactDeals = UINT64_MAX / kPotShareUnits;

/// Why an equity could not be computed; the values of the category "cardwright.equity".
enum class EquityErrc : std::uint8_t {
  PlayerCount = 1,   ///< "player count": fewer than 2 or more than 10 players
  BoardSize,         ///< "board size": a board of 1, 2 or more than 5 cards
  NotACard,          ///< "not a standard card": a card outside the 52
  ConflictingCards,  ///< "conflicting cards": a card held or dealt twice
  EmptyRange,        ///< "empty range": no combo left once the board and dead cards are out
  TooManyCards,      ///< "too many cards": more cards needed than the deck holds
  NoDeal,            ///< "no deal": the ranges leave no combination of combos without a shared card
  NoStopRule,     ///< "no stop rule": a Monte Carlo run with no margin, sample count or time limit
  HoleCardCount,  ///< "hole card count": a player given other than the game's number of cards
  RangeForGame,   ///< "range for game": an Omaha player given a range other than random
  TooMuchWork,    ///< "too much work": an exact run estimated above the limit of its options
  UnknownGame,    ///< "unknown game": a Game value other than those named
};

/// The error category of the equity errors, named "cardwright.equity".
[[nodiscard]] const std::error_category& EquityErrorCategory() noexcept;

/// The error_code of `code` in the category "cardwright.equity".
[[nodiscard]] std::error_code make_error_code(EquityErrc code) noexcept;

/// An equity error: its code and a message naming what is wrong, as in
/// "card A♠ is held by player 1 and on the board" (players count from 1).
class EquityError {
 public:
  /// An error of `errc` with the message `message`.
  EquityError(EquityErrc errc, std::string message) : errc_(errc), message_(std::move(message)) {}

  /// What is wrong.
  [[nodiscard]] EquityErrc errc() const noexcept { return errc_; }
  /// errc() as a std::error_code of the category "cardwright.equity".
  [[nodiscard]] std::error_code code() const noexcept { return make_error_code(errc_); }
  /// What is wrong, for a person.
  [[nodiscard]] std::string message() const { return message_; }

  /// Errors are equal when code and message are.
  friend bool operator==(const EquityError&, const EquityError&) = default;

 private:
  EquityErrc errc_;
  std::string message_;
};

/// Writes EquityError::message().
std::ostream& operator<<(std::ostream& out, const EquityError& error);

/// A player's hand: specific cards, or a range of combos.
class EquityPlayer {
 public:
  /// A Hold'em player holding these two cards.
  EquityPlayer(HoleCards cards)  // NOLINT(google-explicit-constructor)
      : specific_{cards.High, cards.Low} {}
  /// A player holding these cards: two in Hold'em, four to six in Omaha.
  EquityPlayer(cardwright::Cards cards)  // NOLINT(google-explicit-constructor)
      : specific_(std::move(cards)) {}
  /// A player holding any combo of `range`; in Omaha only HandRange::All(), a random hand.
  EquityPlayer(const HandRange& range) noexcept  // NOLINT(google-explicit-constructor)
      : range_(range) {}

  /// The two cards, for a player given two cards; nullopt for a range or other counts.
  [[nodiscard]] std::optional<HoleCards> Cards() const noexcept {
    if (specific_.size() != 2) return std::nullopt;
    return HoleCards{specific_[0], specific_[1]};
  }
  /// The cards, for a player given specific cards (empty for a range).
  [[nodiscard]] const cardwright::Cards& Specific() const noexcept { return specific_; }
  /// True for a player given specific cards.
  [[nodiscard]] bool HasSpecificCards() const noexcept { return !specific_.empty(); }
  /// The range, for a player given one (empty for a player given cards).
  [[nodiscard]] const HandRange& Range() const noexcept { return range_; }

 private:
  cardwright::Cards specific_;
  HandRange range_;
};

/// What to compute: the players, the known board (0, 3, 4 or 5 cards) and the dead cards.
struct EquityRequest {
  /// The players, 2 to 10, in seat order; results come in the same order.
  std::vector<EquityPlayer> Players;
  /// The board cards already dealt.
  Cards Board;
  /// Cards out of the deck that no player holds and the board never gets.
  Cards Dead;
  /// The game, which decides how hands are made and the pot shared.
  cardwright::Game Game = cardwright::Game::Holdem;
  /// Omaha: the cards each player holds, 4 to 6; 0 for as many as the players given specific
  /// cards hold (4 when every player is random). Hold'em: 0 or 2.
  std::size_t HoleCardCount = 0;
};

/// One player's results.
struct PlayerEquity {
  /// The deals (samples, for Monte Carlo) this player won alone.
  std::uint64_t Wins = 0;
  /// Ties[k]: the deals this player split k ways, k = 2 .. 10 (Ties[0], Ties[1] stay 0).
  std::array<std::uint64_t, kMaxEquityPlayers + 1> Ties{};
  /// The share of the pot: (Wins + Σ Ties[k] / k) / deals; NaN (as are the shares and the
  /// standard error below) for a partial result of no deal.
  double Equity = 0;
  /// The share of deals won alone.
  double Win = 0;
  /// The share of deals tied.
  double Tie = 0;
  /// Monte Carlo: the standard error of Equity; 0 for an exact result.
  double StandardError = 0;
  /// The pots won over the deals, in units of 1/kPotShareUnits of a pot: an exact result's
  /// Equity is PotShares / (kPotShareUnits × deals).
  std::uint64_t PotShares = 0;

  // Omaha hi-lo: Wins and Ties count the high half (the whole pot when no low qualifies).
  /// The deals in which this player won the low half alone.
  std::uint64_t LowWins = 0;
  /// LowTies[k]: the deals in which this player split the low half k ways.
  std::array<std::uint64_t, kMaxEquityPlayers + 1> LowTies{};
  /// The deals in which this player won the whole pot alone (in a game without a low, Wins).
  std::uint64_t Scoops = 0;
  /// The share of deals with the low won alone.
  double LowWin = 0;
  /// The share of deals with the low tied.
  double LowTie = 0;
  /// The share of deals scooped.
  double Scoop = 0;
};

/// Why a calculation ended.
enum class EquityEnd : std::uint8_t {
  Complete,    ///< every deal evaluated (exact)
  Margin,      ///< every player's standard error fell below the margin (Monte Carlo)
  Samples,     ///< the sample count was reached (Monte Carlo)
  TimeLimit,   ///< the time limit passed (Monte Carlo)
  Cancelled,   ///< the stop token asked to stop: the results so far, marked Partial
  CountLimit,  ///< the counts reached the most deals they hold exactly (kMostExactDeals): the
               ///< results so far, marked Partial (exact)
};

/// The results of a calculation, or of its part so far.
struct EquityResult {
  /// Each player's results, in seat order.
  std::vector<PlayerEquity> Players;
  /// The deals evaluated (for Monte Carlo, the samples drawn).
  std::uint64_t Deals = 0;
  /// Omaha hi-lo: the deals in which some low qualified, and the pot was halved.
  std::uint64_t LowDeals = 0;
  /// True for an exact enumeration, false for Monte Carlo.
  bool Exact = true;
  /// True when the calculation was cancelled (or is still running, in a progress report).
  bool Partial = false;
  /// The share of the work done, 0 to 1 (for Monte Carlo, as far as the stop rules tell); in an
  /// exact partial result it counts the chunks begun too, whose deals are not yet counted.
  double FractionDone = 0;
  /// Why the calculation ended.
  EquityEnd End = EquityEnd::Complete;
};

/// How a calculation runs.
struct EquityOptions {
  /// The most threads; 0 for std::thread::hardware_concurrency(), which also bounds any other
  /// count. An exact enumeration starts no more than its work is worth, about one per 2 ms of it.
  unsigned Threads = 0;
  /// Called with the results so far about every ProgressInterval, the first one interval after
  /// the start (from one of the calculation's threads, one call at a time); none when empty.
  /// What it throws stops the calculation and is thrown to the caller.
  std::function<void(const EquityResult&)> Progress;
  /// The time between progress calls; milliseconds::max() for none.
  std::chrono::milliseconds ProgressInterval{250};
  /// A request to stop: the calculation returns the results so far, marked Partial.
  std::stop_token Stop;
  /// Exact only: refuse (with EquityErrc::TooMuchWork) a run that EstimateExactWork() puts
  /// above this many seconds on one thread; 0 for no limit.
  double MaxExactSeconds = 0;
  /// Exact only: refuse (with EquityErrc::TooMuchWork) a run of more deals than this, as
  /// EstimateExactWork() counts them; 0 for no limit.
  std::uint64_t MaxExactDeals = 0;
};

/// How a Monte Carlo estimate runs and when it stops: at the first of the stop rules set.
struct MonteCarloOptions : EquityOptions {
  /// The seed; the same seed and thread count give the same samples and results.
  std::uint64_t Seed = 1;
  /// Stop once every player's standard error is below this margin; 0 for no margin.
  double Margin = 0;
  /// Stop after exactly this many samples; 0 for no count.
  std::uint64_t MaxSamples = 0;
  /// Stop after this long; zero for no time limit.
  std::chrono::milliseconds TimeLimit{0};
};

/// What an exact calculation of a request will take, told before it runs.
struct ExactWorkEstimate {
  /// The deals the exact result will count (its EquityResult::Deals), UINT64_MAX when more;
  /// above kMostExactDeals, the deals of the whole enumeration, which a run stops short of.
  std::uint64_t Deals = 0;
  /// True when Deals is the exact count; false when it is estimated from a sample of the
  /// combinations of combos, where counting them would take too long (wide ranges): within a
  /// few per cent for random hands, less close where ranges block each other unevenly.
  bool DealsExact = true;
  /// The time on one thread of a current core, roughly (a factor of 2 or 3 either way, more on
  /// a loaded machine): the planner's own figure for the walk it will take.
  double Seconds = 0;
};

/// The work of ExactEquity(request), told without running it, in microseconds for specific
/// hands and a few milliseconds at most (the planner's own cost); the errors are ExactEquity's.
[[nodiscard]] std::expected<ExactWorkEstimate, EquityError> EstimateExactWork(
    const EquityRequest& request);

/// The exact equities over every deal; the errors name the players and cards at fault.
[[nodiscard]] std::expected<EquityResult, EquityError> ExactEquity(
    const EquityRequest& request, const EquityOptions& options = {});

/// The equities estimated from uniformly weighted random deals, with their standard errors.
[[nodiscard]] std::expected<EquityResult, EquityError> MonteCarloEquity(
    const EquityRequest& request, const MonteCarloOptions& options);

}  // namespace cardwright

/// Lets an EquityErrc compare with a std::error_code and convert to one.
template <>
struct std::is_error_code_enum<cardwright::EquityErrc> : std::true_type {};
