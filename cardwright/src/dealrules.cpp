#include "dealrules.hpp"

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "cardtables.hpp"
#include "fault.hpp"

namespace cardwright::internal {
namespace {

std::unexpected<ShowdownError> failure(ShowdownErrc code, std::string message) {
  return std::unexpected{ShowdownError{code, std::move(message)}};
}

// "1 hole card", "3 hole cards".
std::string counted(std::size_t n, const char* noun) {
  return std::to_string(n) + ' ' + noun + (n == 1 ? "" : "s");
}

// Where a card lies: in a player's hand, by index, or on the board.
struct Place {
  static constexpr std::size_t kBoard = static_cast<std::size_t>(-1);
  std::size_t player = kBoard;

  [[nodiscard]] std::string text() const {
    return player == kBoard ? "on the board"
                            : "in player " + std::to_string(player + 1) + "'s hand";
  }
  friend bool operator==(Place, Place) = default;
};

// The cards of a place.
const Cards& cardsAt(Place place, const Cards& board, std::span<const Cards> holeCards) {
  return place.player == Place::kBoard ? board : holeCards[place.player];
}

// Every place in the order the check reads them: the players in order, then the board.
template <typename Visit>
bool forEachPlace(std::size_t players, Visit visit) {
  for (std::size_t player = 0; player < players; ++player) {
    if (!visit(Place{player})) return false;
  }
  return visit(Place{});
}

std::string duplicateText(const Card& card, Place first, Place second) {
  if (first == second) return "card " + card.String() + " is twice " + second.text();
  return "card " + card.String() + " is " + first.text() + " and " + second.text();
}

// The error of the first card, in reading order, that is outside the 52 or dealt before; read
// only when the cards are known to hold one.
[[gnu::noinline]] ShowdownError cardFault(const Cards& board, std::span<const Cards> holeCards) {
  std::uint64_t seen = 0;
  std::optional<ShowdownError> found;
  forEachPlace(holeCards.size(), [&](Place place) {
    for (const Card& card : cardsAt(place, board, holeCards)) {
      if (!card.IsStandard()) {
        found = ShowdownError{
            ShowdownErrc::NotAStandardCard,
            "card " + card.String() + " " + place.text() + " is not one of the 52 standard cards"};
        return false;
      }
      const std::uint64_t bit = std::uint64_t{1} << SetBitOf(card);
      if ((seen & bit) != 0) {
        Place first;
        forEachPlace(holeCards.size(), [&](Place earlier) {
          for (const Card& other : cardsAt(earlier, board, holeCards)) {
            if (other == card) {
              first = earlier;
              return false;
            }
          }
          return true;
        });
        found = ShowdownError{ShowdownErrc::DuplicateCard, duplicateText(card, first, place)};
        return false;
      }
      seen |= bit;
    }
    return true;
  });
  if (!found) [[unlikely]] {
    fault("the cards of a deal hold no fault to name");
  }
  return std::move(*found);
}

// The marks of the first `Count` cards of each hand (each holds as many), or-ed, and their bits
// outside the standard cards in `outside`: a count known at compile time, so that the loop over
// a hand unrolls.
template <std::size_t Count>
std::uint64_t marksOfHands(std::span<const Cards> hands, std::uint64_t& outside) {
  std::uint64_t marks = 0;
  for (const Cards& hand : hands) {
    const Card* cards = hand.data();
    for (std::size_t i = 0; i < Count; ++i) {
      marks |= kCardTables.mark[readCardSlot(cards[i], outside)];
    }
  }
  return marks;
}

// All cards at once, as the fast path checks five: different standard cards set as many marks
// as there are cards. Only a deal that fails is read again, card by card, for its error. Every
// player holds `holeEach` cards, 2, 4, 5 or 6.
std::expected<void, ShowdownError> checkCards(const Cards& board, std::span<const Cards> holeCards,
                                              std::size_t holeEach) {
  std::uint64_t outside = 0;
  std::uint64_t marks = 0;
  switch (holeEach) {
    case 2: marks = marksOfHands<2>(holeCards, outside); break;
    case 4: marks = marksOfHands<4>(holeCards, outside); break;
    case 5: marks = marksOfHands<5>(holeCards, outside); break;
    case 6: marks = marksOfHands<6>(holeCards, outside); break;
    default: fault("a deal's hands hold 2, 4, 5 or 6 cards");
  }
  for (const Card& card : board) marks |= kCardTables.mark[readCardSlot(card, outside)];
  // Every card standard and different: each sets its own set bit (cardtables.hpp).
  const std::size_t count = board.size() + holeCards.size() * holeEach;
  if (outside == 0 && static_cast<std::size_t>(std::popcount(marks)) == count) [[likely]] {
    return {};
  }
  return std::unexpected{cardFault(board, holeCards)};
}

}  // namespace

std::expected<void, ShowdownError> checkDeal(Game game, const Cards& board,
                                             std::span<const Cards> holeCards) {
  // The texts are written only for the error found: a deal that passes writes none.
  if (game != Game::Holdem && game != Game::Omaha && game != Game::OmahaHiLo) {
    return failure(ShowdownErrc::InvalidGame,
                   Name(game) + " is not one of Hold'em, Omaha and Omaha hi-lo");
  }
  const std::size_t players = holeCards.size();
  if (players < 2) {
    return failure(ShowdownErrc::TooFewPlayers,
                   "a showdown needs at least 2 players, not " + std::to_string(players));
  }
  const auto holds = [&](std::size_t player) {
    return "player " + std::to_string(player + 1) + " holds " +
           counted(holeCards[player].size(), "hole card");
  };
  // Player by player, the first count the game does not deal.
  if (game == Game::Holdem) {
    for (std::size_t player = 0; player < players; ++player) {
      if (holeCards[player].size() != 2) {
        return failure(ShowdownErrc::WrongHoleCardCount, holds(player) + ": Hold'em deals 2");
      }
    }
  } else {
    for (std::size_t player = 0; player < players; ++player) {
      const std::size_t held = holeCards[player].size();
      if (held < 4 || held > 6) {
        return failure(ShowdownErrc::WrongHoleCardCount,
                       holds(player) + ": " + Name(game) + " deals 4, 5 or 6");
      }
      if (held != holeCards[0].size()) {
        return failure(ShowdownErrc::WrongHoleCardCount, holds(player) + " and player 1 holds " +
                                                             std::to_string(holeCards[0].size()) +
                                                             ": " + Name(game) +
                                                             " deals every player the same number");
      }
    }
  }
  const std::size_t holeEach = holeCards[0].size();
  const std::size_t seats = (kDeckCards - kFullBoard) / holeEach;
  if (players > seats) {
    const std::string seatedGame =
        game == Game::Holdem ? Name(game)
                             : Name(game) + " with " + std::to_string(holeEach) + " hole cards";
    return failure(ShowdownErrc::TooManyPlayers, seatedGame + " seats at most " +
                                                     std::to_string(seats) + " players, not " +
                                                     std::to_string(players));
  }
  const auto boardHolds = [&] { return "the board holds " + counted(board.size(), "card"); };
  if (board.size() > kFullBoard) {
    return failure(ShowdownErrc::BoardTooLarge,
                   boardHolds() + ": " + Name(game) + " deals at most 5");
  }
  if (board.size() < 3) {
    return failure(ShowdownErrc::IncompleteHand,
                   boardHolds() + ": " + Name(game) + " needs at least 3 for a five-card hand");
  }
  return checkCards(board, holeCards, holeEach);
}

bool holdemCountsFit(const Cards& board, std::span<const Cards> holeCards) noexcept {
  const std::size_t players = holeCards.size();
  if (players < 2 || players > kMostPlayers || board.size() < 3 || board.size() > kFullBoard) {
    return false;
  }
  // Or-ed, so that the loop has no branch but its own.
  std::size_t otherCounts = 0;
  for (const Cards& hole : holeCards) otherCounts |= hole.size() ^ 2;
  return otherCounts == 0;
}

ShowdownError errorOfDeal(Game game, const Cards& board, std::span<const Cards> holeCards) {
  auto checked = checkDeal(game, board, holeCards);
  if (checked) [[unlikely]] {
    fault("a deal turned down holds no fault to name");
  }
  return std::move(checked.error());
}

}  // namespace cardwright::internal
