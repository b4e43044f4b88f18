// The public equity operations: the error category, the checks of a request in the order the
// errors are reported, and the dispatch to the exact or the Monte Carlo engine.
#include <cardwright/equity.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "equitydeal.hpp"
#include "errorcategory.hpp"
#include "exactequity.hpp"
#include "montecarlo.hpp"

namespace cardwright {
namespace {

// The texts of the category "cardwright.equity", each message's short form.
struct EquityTexts {
  static constexpr const char* kName = "cardwright.equity";
  // The name that the texts of unknown values have always given this category.
  static constexpr const char* kUnknownName = "equity";

  // A value outside the enumeration falls through the switch and gives an empty view. The switch
  // has no default, so a compiler can warn when a new enumerator has no text.
  static std::string_view text(int value) noexcept {
    switch (static_cast<EquityErrc>(value)) {
      case EquityErrc::PlayerCount: return "player count";
      case EquityErrc::BoardSize: return "board size";
      case EquityErrc::NotACard: return "not a standard card";
      case EquityErrc::ConflictingCards: return "conflicting cards";
      case EquityErrc::EmptyRange: return "empty range";
      case EquityErrc::TooManyCards: return "too many cards";
      case EquityErrc::NoDeal: return "no deal";
      case EquityErrc::NoStopRule: return "no stop rule";
      case EquityErrc::HoleCardCount: return "hole card count";
      case EquityErrc::RangeForGame: return "range for game";
      case EquityErrc::TooMuchWork: return "too much work";
      case EquityErrc::UnknownGame: return "unknown game";
    }
    return {};
  }
};

// constinit has the category built at compile time, so code that runs during static initialisation
// can already use it.
constinit const internal::ErrorCategoryOf<EquityTexts> kEquityCategory;

// Seats count from 0 in the code and from 1 in messages: seat 0 is "player 1".
std::string playerName(std::size_t seat) { return "player " + std::to_string(seat + 1); }

// Where a card was found first, for the message on the second.
struct Place {
  // None is the default, so a value-initialised table of places reads as "no card seen yet".
  enum Kind : std::uint8_t { None, Player, Board, Dead } kind = None;
  std::size_t seat = 0;
};

std::string conflictMessage(Card card, Place first, Place second) {
  const std::string head = "card " + card.String() + " is ";
  // Equal kinds mean the same place, except for players, where the seat must match too: two
  // different seats go on to the wording for two holders below.
  if (first.kind == second.kind && (first.kind != Place::Player || first.seat == second.seat)) {
    switch (first.kind) {
      case Place::Player: return head + "held twice by " + playerName(first.seat);
      case Place::Board: return head + "on the board twice";
      default: return head + "dead twice";
    }
  }
  const auto where = [](Place place) -> std::string {
    switch (place.kind) {
      case Place::Player: return "held by " + playerName(place.seat);
      case Place::Board: return "on the board";
      default: return "dead";
    }
  };
  // Says "held by" once: seats 0 and 2 give "held by player 1 and player 3", while a player and
  // the board give "held by player 1 and on the board".
  if (first.kind == Place::Player && second.kind == Place::Player) {
    return head + where(first) + " and " + playerName(second.seat);
  }
  return head + where(first) + " and " + where(second);
}

// The request checked and in masks, or the first error in the order docs/equity.md lists them.
std::expected<internal::PreparedDeal, EquityError> prepare(const EquityRequest& request) {
  const std::size_t players = request.Players.size();
  if (players < 2 || players > kMaxEquityPlayers) {
    return std::unexpected(
        EquityError{EquityErrc::PlayerCount,
                    "an equity needs 2 to 10 players, not " + std::to_string(players)});
  }
  const std::size_t boardSize = request.Board.size();
  // Board cards are known from the flop on, which brings three at once, so 1 and 2 are refused
  // while 0 is a deal before the flop.
  if (boardSize == 1 || boardSize == 2 || boardSize > 5) {
    return std::unexpected(
        EquityError{EquityErrc::BoardSize,
                    "a board holds 0, 3, 4 or 5 cards, not " + std::to_string(boardSize)});
  }

  if (request.Game != Game::Holdem && request.Game != Game::Omaha &&
      request.Game != Game::OmahaHiLo) {
    return std::unexpected(
        EquityError{EquityErrc::UnknownGame,
                    Name(request.Game) + " is not one of Hold'em, Omaha and Omaha hi-lo"});
  }
  const bool omaha = request.Game != Game::Holdem;
  auto holeCount = omaha ? request.HoleCardCount : std::size_t{2};
  // An Omaha count of 0 asks for it to be worked out: the first player with specific cards sets
  // it, and 4 is used when all are random. A random player followed by one with five cards gives 5
  // for both.
  if (omaha && holeCount == 0) {
    holeCount = 4;
    for (const EquityPlayer& player : request.Players) {
      if (player.HasSpecificCards()) {
        holeCount = player.Specific().size();
        break;
      }
    }
  }
  // Hold'em tests the request's own field, because holeCount is already fixed at 2 there; 0 (not
  // given) and 2 pass.
  if (omaha ? holeCount < 4 || holeCount > 6
            : request.HoleCardCount > 2 || request.HoleCardCount == 1) {
    return std::unexpected(EquityError{
        EquityErrc::HoleCardCount,
        omaha ? "an Omaha hand has 4, 5 or 6 cards, not " + std::to_string(holeCount)
              : "a Hold'em hand has 2 cards, not " + std::to_string(request.HoleCardCount)});
  }
  for (std::size_t seat = 0; seat < players; ++seat) {
    const EquityPlayer& player = request.Players[seat];
    // When the count was taken from the first specific hand, that hand passes here and a later one
    // of another size is the one named.
    if (player.HasSpecificCards() && player.Specific().size() != holeCount) {
      return std::unexpected(EquityError{
          EquityErrc::HoleCardCount,
          playerName(seat) + " holds " + std::to_string(player.Specific().size()) + " cards; the " +
              Name(request.Game) + " hands here have " + std::to_string(holeCount)});
    }
    // The full range is how a random player is expressed, so it is the one range that Omaha
    // accepts.
    if (omaha && !player.HasSpecificCards() && player.Range() != HandRange::All()) {
      return std::unexpected(
          EquityError{EquityErrc::RangeForGame, playerName(seat) + " is given a range; an " +
                                                    Name(request.Game) +
                                                    " player is given specific cards or random"});
    }
  }

  // Every card with its place, players first, then the board, then the dead cards.
  struct Placed {
    Card card;
    Place place;
  };
  // The order of this list decides which card an error names and which place counts as first in a
  // conflict.
  std::vector<Placed> placed;
  for (std::size_t seat = 0; seat < players; ++seat) {
    for (const Card& card : request.Players[seat].Specific())
      placed.push_back({card, {Place::Player, seat}});
  }
  for (const Card& card : request.Board) placed.push_back({card, {Place::Board, 0}});
  for (const Card& card : request.Dead) placed.push_back({card, {Place::Dead, 0}});

  // Has to finish before the conflict check, which uses each card's index to address a table of 52
  // entries, and before the masks, which shift by it.
  for (const Placed& p : placed) {
    if (p.card.IsStandard()) continue;
    const std::string where = p.place.kind == Place::Player  ? "held by " + playerName(p.place.seat)
                              : p.place.kind == Place::Board ? "on the board"
                                                             : "dead";
    return std::unexpected(EquityError{
        EquityErrc::NotACard,
        "card " + p.card.String() + " " + where + " is not one of the 52 standard cards"});
  }

  // The board counts as 5 however many of its cards are known, since the rest still come from the
  // deck. Eight players with 6 cards need 48 + 5 = 53 and are refused; seven need 47, which leaves
  // room for 5 dead cards. Duplicates are not yet looked for, so a dead card listed twice counts
  // twice.
  const std::size_t needed = holeCount * players + 5 + request.Dead.size();
  if (needed > 52) {
    return std::unexpected(EquityError{
        EquityErrc::TooManyCards,
        "the deal needs " + std::to_string(needed) + " cards, more than the deck's 52: " +
            std::to_string(holeCount) + " for each of " + std::to_string(players) +
            " players, 5 for the board and " + std::to_string(request.Dead.size()) + " dead"});
  }

  std::array<Place, 52> placeOf{};
  for (const Placed& p : placed) {
    const std::size_t index = HoleCards::CardIndex(p.card);
    // The first sighting of a card claims its entry, and a second one finds it taken, whichever
    // two places are involved.
    if (placeOf[index].kind != Place::None) {
      return std::unexpected(EquityError{EquityErrc::ConflictingCards,
                                         conflictMessage(p.card, placeOf[index], p.place)});
    }
    placeOf[index] = p.place;
  }

  internal::PreparedDeal deal;
  deal.game = request.Game;
  deal.holeCount = holeCount;
  deal.players = players;
  deal.boardSize = boardSize;
  for (std::size_t i = 0; i < boardSize; ++i) {
    const auto index = static_cast<std::uint8_t>(HoleCards::CardIndex(request.Board[i]));
    deal.board[i] = index;
    deal.boardMask |= std::uint64_t{1} << index;
  }
  for (const Card& card : request.Dead)
    deal.deadMask |= std::uint64_t{1} << HoleCards::CardIndex(card);
  std::uint64_t held = 0;
  // The deck gets the cards that have no place at all, in ascending index. Cards that merely occur
  // in a player's range stay in it, as nobody is known to hold them.
  for (std::size_t index = 0; index < 52; ++index) {
    if (placeOf[index].kind == Place::Player) held |= std::uint64_t{1} << index;
    if (placeOf[index].kind == Place::None) deal.deck.push_back(static_cast<std::uint8_t>(index));
  }
  const std::uint64_t known = deal.boardMask | deal.deadMask;

  // Puts the larger index first whatever order the combo has: indices 3 and 40 give a mask with
  // bits 3 and 40, then 40, then 3.
  const auto liveOf = [](const HoleCards& combo) {
    const auto high = static_cast<std::uint8_t>(HoleCards::CardIndex(combo.High));
    const auto low = static_cast<std::uint8_t>(HoleCards::CardIndex(combo.Low));
    return internal::LiveCombo{(std::uint64_t{1} << high) | (std::uint64_t{1} << low),
                               std::max(high, low), std::min(high, low),
                               static_cast<std::uint16_t>(combo.Index())};
  };
  // Omaha leaves here with masks instead of combo lists. A random player's mask gains no bits, and
  // the hand has to come from the deck.
  if (omaha) {
    for (std::size_t seat = 0; seat < players; ++seat) {
      for (const Card& card : request.Players[seat].Specific()) {
        deal.holeMask[seat] |= std::uint64_t{1} << HoleCards::CardIndex(card);
      }
    }
    return deal;
  }
  for (std::size_t seat = 0; seat < players; ++seat) {
    const EquityPlayer& player = request.Players[seat];
    std::vector<internal::LiveCombo>& live = deal.live[seat];
    // Known cards become a list of one combo. They must skip the filter below, because they are
    // part of `held` and would be removed by it.
    if (const auto cards = player.Cards()) {
      live.push_back(liveOf(*cards));
      continue;
    }
    for (const HoleCards combo : player.Range()) {
      const internal::LiveCombo c = liveOf(combo);
      // Drops combos that touch the board, a dead card or a hand given as specific cards. Two
      // ranges may still clash with each other, which is left to mayHaveDeal() and the engines.
      if ((c.mask & (known | held)) == 0) live.push_back(c);
    }
    // The two texts tell a range that was empty from the start from one that lost all its combos
    // to the filter.
    if (live.empty()) {
      return std::unexpected(
          EquityError{EquityErrc::EmptyRange, player.Range().empty()
                                                  ? "the range of " + playerName(seat) + " is empty"
                                                  : "the range of " + playerName(seat) +
                                                        " has no combo free of the board, the dead "
                                                        "cards and the other players' cards"});
    }
  }
  return deal;
}

// Whether some combination of live combos shares no card, found by a search that tries the
// narrowest ranges first and gives up (answering yes) after a million steps; the board can
// always be completed, since the deal needs no more cards than the deck holds.
bool mayHaveDeal(const internal::PreparedDeal& deal) {
  if (deal.game != Game::Holdem) return true;  // random hands come from the cards left
  std::vector<const std::vector<internal::LiveCombo>*> order;
  for (std::size_t p = 0; p < deal.players; ++p) order.push_back(&deal.live[p]);
  std::sort(order.begin(), order.end(),
            [](const auto* a, const auto* b) { return a->size() < b->size(); });
  std::size_t steps = 0;
  // Seats one player per depth, with `held` as the cards taken so far, and backtracks when no
  // combo fits. Three players who all hold a pair of aces fail: two can be seated, but no aces are
  // left for the third. The lambda is passed to itself because it cannot name itself.
  const auto search = [&](const auto& self, std::size_t depth, std::uint64_t held) -> bool {
    if (depth == order.size()) return true;
    for (const internal::LiveCombo& combo : *order[depth]) {
      // The counter is shared by all branches, so it bounds the whole search and not one path. A
      // yes given here proves nothing, which is why the callers still handle a run that finds no
      // deal.
      if (++steps > 1'000'000) return true;
      if ((combo.mask & held) == 0 && self(self, depth + 1, held | combo.mask)) return true;
    }
    return false;
  };
  return search(search, 0, 0);
}

EquityError noDeal() {
  return EquityError{EquityErrc::NoDeal,
                     "no deal gives every player a combo of their range without a shared card"};
}

// A count as digits.
std::string countText(std::uint64_t count, bool exact) {
  // The largest value marks a count that does not fit, so it is worded as a lower bound whether or
  // not `exact` is set.
  if (count == UINT64_MAX) return "more than " + std::to_string(count);
  return (exact ? "" : "about ") + std::to_string(count);
}

// Seconds to three significant digits, as in "0.0123", "45.6" or "1.23e+07".
std::string secondsText(double seconds) {
  std::array<char, 32> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.3g", seconds);
  // snprintf gives a negative length on failure, which becomes an empty text here; "%.3g" output
  // is far shorter than the 32 characters of the buffer.
  return {text.data(), static_cast<std::size_t>(std::max(length, 0))};
}

ExactWorkEstimate estimateOf(const internal::PreparedDeal& deal) {
  const internal::ExactWork work = internal::exactWorkOf(deal);
  return {work.deals, work.dealsExact, work.nanoseconds * 1e-9};
}

// The refusal of an exact run above the limits of `options`, if any.
std::optional<EquityError> workLimitError(const ExactWorkEstimate& work,
                                          const EquityOptions& options) {
  // A limit of 0 or less is switched off, and work that exactly meets a limit is allowed.
  const bool overSeconds = options.MaxExactSeconds > 0 && work.Seconds > options.MaxExactSeconds;
  const bool overDeals = options.MaxExactDeals > 0 && work.Deals > options.MaxExactDeals;
  if (!overSeconds && !overDeals) return std::nullopt;
  // When both limits are exceeded, the message names the one in seconds.
  const std::string limit = overSeconds ? secondsText(options.MaxExactSeconds) + " s"
                                        : std::to_string(options.MaxExactDeals) + " deals";
  // A run of more deals than the counts hold stops at those, which the message says too.
  const std::string beyond =
      work.Deals > kMostExactDeals
          ? " (a run stops at the " + std::to_string(kMostExactDeals) + " that its counts hold)"
          : "";
  return EquityError{EquityErrc::TooMuchWork,
                     "the exact equity counts " + countText(work.Deals, work.DealsExact) +
                         " deals" + beyond + ", about " + secondsText(work.Seconds) +
                         " s on one thread, above the limit of " + limit +
                         "; a Monte Carlo estimate gives the equities in the time it is given"};
}

}  // namespace

const std::error_category& EquityErrorCategory() noexcept { return kEquityCategory; }

std::error_code make_error_code(EquityErrc code) noexcept {
  return {static_cast<int>(code), EquityErrorCategory()};
}

std::ostream& operator<<(std::ostream& out, const EquityError& error) {
  return out << error.message();
}

std::expected<EquityResult, EquityError> ExactEquity(const EquityRequest& request,
                                                     const EquityOptions& options) {
  auto deal = prepare(request);
  if (!deal) return std::unexpected(std::move(deal).error());
  if (!mayHaveDeal(*deal)) return std::unexpected(noDeal());
  // The work is estimated before any deal is counted, so a refusal does not cost the run it
  // prevents; with neither limit set the estimate is skipped.
  if (options.MaxExactSeconds > 0 || options.MaxExactDeals > 0) {
    if (auto refusal = workLimitError(estimateOf(*deal), options)) {
      return std::unexpected(std::move(*refusal));
    }
  }
  EquityResult result = internal::exactEquityOf(*deal, options);
  // Catches a request whose search gave up with a yes. A partial run without deals proves nothing
  // about the rest, so it is returned as a result.
  if (result.Deals == 0 && !result.Partial) return std::unexpected(noDeal());
  return result;
}

std::expected<ExactWorkEstimate, EquityError> EstimateExactWork(const EquityRequest& request) {
  auto deal = prepare(request);
  if (!deal) return std::unexpected(std::move(deal).error());
  if (!mayHaveDeal(*deal)) return std::unexpected(noDeal());
  ExactWorkEstimate work = estimateOf(*deal);
  // Zero means that no deal exists only when the count is exact; an approximate zero is handed to
  // the caller as an estimate.
  if (work.Deals == 0 && work.DealsExact) return std::unexpected(noDeal());
  return work;
}

std::expected<EquityResult, EquityError> MonteCarloEquity(const EquityRequest& request,
                                                          const MonteCarloOptions& options) {
  auto deal = prepare(request);
  if (!deal) return std::unexpected(std::move(deal).error());
  // Written as a negation so that a NaN margin also counts as no margin. The test follows
  // prepare(), so a faulty request is reported before a missing stop rule.
  if (!(options.Margin > 0) && options.MaxSamples == 0 && options.TimeLimit.count() <= 0) {
    return std::unexpected(
        EquityError{EquityErrc::NoStopRule,
                    "a Monte Carlo run needs a margin, a sample count or a time limit to stop at"});
  }
  if (!mayHaveDeal(*deal)) return std::unexpected(noDeal());
  auto result = internal::monteCarloEquityOf(*deal, options);
  // An engine that comes back without a result is reported with the same error as a failed search.
  if (!result) return std::unexpected(noDeal());
  return *result;
}

}  // namespace cardwright
