// The showdown: the deal checked, each player's hands evaluated, and the pot divided.
#include <cardwright/showdown.hpp>

#include <algorithm>
#include <bit>
#include <iterator>
#include <numeric>
#include <ostream>
#include <string_view>

#include "dealrules.hpp"
#include "errorcategory.hpp"
#include "holdem.hpp"
#include "keptcards.hpp"
#include "lowhand.hpp"
#include "omaha.hpp"
#include "scorefields.hpp"

namespace cardwright {
namespace {

// The texts of the category "cardwright.showdown": what is wrong, without the details.
struct ShowdownTexts {
  static constexpr const char* kName = "cardwright.showdown";

  static std::string_view text(int value) noexcept {
    switch (static_cast<ShowdownErrc>(value)) {
      case ShowdownErrc::InvalidGame:
        return "the game is not one of Hold'em, Omaha and Omaha hi-lo";
      case ShowdownErrc::TooFewPlayers: return "a showdown needs at least 2 players";
      case ShowdownErrc::WrongHoleCardCount:
        return "a player holds a number of hole cards that the game does not deal";
      case ShowdownErrc::TooManyPlayers: return "more players than one deck can seat";
      case ShowdownErrc::BoardTooLarge: return "the board holds more than 5 cards";
      case ShowdownErrc::IncompleteHand:
        return "the board holds too few cards for a five-card hand";
      case ShowdownErrc::NotAStandardCard: return "a card is not one of the 52 standard cards";
      case ShowdownErrc::DuplicateCard: return "a card is dealt twice";
    }
    return {};
  }
};

constinit const internal::ErrorCategoryOf<ShowdownTexts> kShowdownCategory;

// Card by card, so that the list's length is known where it is built: a copy of fixed size.
Cards cardsOf(const std::array<Card, 5>& five) {
  return Cards{five[0], five[1], five[2], five[3], five[4]};
}

// A Hold'em player's record with nothing won yet, made where it is stored: the vector's element
// is initialised by the conversion itself, its list of cards built in place, card by card.
struct HoldemPlayerOf {
  const Card* cards;
  internal::HoldemKept kept;

  operator ShowdownPlayer() const {
    return ShowdownPlayer{
        PokerHand{Cards{std::counted_iterator{internal::KeptCards{cards, kept.positions}, 5},
                        std::default_sentinel},
                  kept.type, kept.score},
        false, false, PotShare{}};
  }
};

// The Hold'em showdown of a deal whose counts are checked. Its cards are checked while they are
// read for the scores, and a deal that fails is read again for its error.
std::expected<ShowdownResult, ShowdownError> holdemShowdown(const Cards& board,
                                                            std::span<const Cards> holeCards) {
  const std::size_t players = holeCards.size();
  std::expected<ShowdownResult, ShowdownError> outcome{std::in_place};
  ShowdownResult& result = *outcome;
  result.Game = Game::Holdem;
  // Before the board is read: the first showdown of a process builds the score tables, whose
  // temporary blocks, freed, would leave a gap for the records' block to split, and join again,
  // at every later showdown.
  result.Players.reserve(players);
  internal::HoldemBoard table{std::span<const Card>{board.data(), board.size()}};
  // Every player's strength first, then each player's five cards and record: the strengths'
  // lookups for all players at once, none waiting on another player's. Plain arrays, which
  // start as no work; only the first `players` are written and read.
  std::array<internal::HoldemScored, internal::kMostPlayers> scored;
  internal::HoldemDealRead read = table.boardRead();
  for (std::size_t i = 0; i < players; ++i) scored[i] = table.scoreRead(holeCards[i], read);
  if (!read.differentStandardCards(board.size() + 2 * players)) [[unlikely]] {
    outcome = std::unexpected{internal::errorOfDeal(Game::Holdem, board, holeCards)};
    return outcome;
  }
  std::array<std::int64_t, internal::kMostPlayers> scores;
  std::int64_t bestScore = 0;  // below every hand's
  for (std::size_t i = 0; i < players; ++i) {
    const internal::HoldemKept kept = table.keep(scored[i]);
    scores[i] = kept.score.Value();
    bestScore = std::max(bestScore, scores[i]);
    table.hold(holeCards[i]);
    result.Players.emplace_back(HoldemPlayerOf{table.cards().data(), kept});
  }
  // The winners as bits of a mask, by comparisons rather than branches on who scores more; only
  // their records are written again.
  std::uint32_t winners = 0;
  for (std::size_t i = 0; i < players; ++i) {
    winners |= static_cast<std::uint32_t>(scores[i] == bestScore) << i;
  }
  const auto k = static_cast<std::uint32_t>(std::popcount(winners));
  result.HighWinners.reserve(k);
  for (std::uint32_t rest = winners; rest != 0; rest &= rest - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(rest));
    result.Players[i].WinsHigh = true;
    result.Players[i].Share = PotShare{1, k};
    result.HighWinners.push_back(i);
  }
  return outcome;
}

// A player's record with the high hand of these five cards and nothing won yet.
ShowdownPlayer playerOf(HandScore score, const std::array<Card, 5>& five) {
  ShowdownPlayer player;
  player.High = PokerHand{cardsOf(five), internal::typeOf(score), score};
  return player;
}

// An Omaha player's best low, if they have one.
std::optional<LowHand> omahaLowOf(std::span<const Card> board, const Cards& hole) {
  const internal::OmahaLow low = internal::bestOmahaLow({hole.data(), hole.size()}, board);
  if (low.ranks == 0) return std::nullopt;
  return LowHand{cardsOf(low.cards), LowScore{low.ranks}};
}

// The indices of the keys that tie for the greatest, of those that are not negative.
std::vector<std::size_t> bestOf(std::span<const std::int64_t> keys) {
  std::int64_t bestKey = -1;
  for (const std::int64_t key : keys) bestKey = std::max(bestKey, key);
  if (bestKey < 0) return {};
  // Every index written and the count advanced for the best only: no branch on which they are.
  std::array<std::size_t, internal::kMostPlayers> best;
  std::size_t count = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    best[count] = i;
    count += keys[i] == bestKey ? 1 : 0;
  }
  return {best.begin(), best.begin() + static_cast<std::ptrdiff_t>(count)};
}

PotShare lowestTerms(std::uint32_t numerator, std::uint32_t denominator) {
  const std::uint32_t divisor = std::gcd(numerator, denominator);
  return divisor == 0 ? PotShare{} : PotShare{numerator / divisor, denominator / divisor};
}

}  // namespace

std::string LowScore::String() const {
  return "<LowScore " + internal::lowRankSymbols(RankMask()) + ">";
}

std::ostream& operator<<(std::ostream& out, LowScore score) { return out << score.String(); }

std::string LowHand::Description() const {
  return internal::describeLow(Score.RankMask(), internal::LowForm::Words);
}

std::string LowHand::String() const {
  return internal::describeLow(Score.RankMask(), internal::LowForm::Symbols);
}

std::ostream& operator<<(std::ostream& out, const LowHand& hand) {
  return out << '{' << hand.Hand << ' ' << hand.Score << '}';
}

std::ostream& operator<<(std::ostream& out, PotShare share) {
  return out << share.Numerator << '/' << share.Denominator;
}

bool ShowdownResult::IsSplit() const noexcept {
  std::size_t sharing = 0;
  for (const ShowdownPlayer& player : Players) sharing += player.Share.Numerator != 0 ? 1 : 0;
  return sharing > 1;
}

const std::error_category& ShowdownErrorCategory() noexcept { return kShowdownCategory; }

std::error_code make_error_code(ShowdownErrc errc) noexcept {
  return {static_cast<int>(errc), ShowdownErrorCategory()};
}

std::ostream& operator<<(std::ostream& out, const ShowdownError& error) {
  return out << error.message();
}

std::expected<ShowdownResult, ShowdownError> Showdown(Game game, const Cards& board,
                                                      std::span<const Cards> holeCards) {
  if (game == Game::Holdem) {
    if (!internal::holdemCountsFit(board, holeCards)) [[unlikely]] {
      return std::unexpected{internal::errorOfDeal(game, board, holeCards)};
    }
    return holdemShowdown(board, holeCards);
  }
  if (auto checked = internal::checkDeal(game, board, holeCards); !checked) {
    return std::unexpected{std::move(checked.error())};
  }
  const std::size_t players = holeCards.size();
  const std::span<const Card> boardCards{board.data(), board.size()};
  ShowdownResult result;
  result.Game = game;
  result.Players.reserve(players);
  const bool hiLo = game == Game::OmahaHiLo;
  if (hiLo) result.Lows.reserve(players);
  // Each player's strengths as keys, greater the better, and -1 for no low; only the first
  // `players` are written and read.
  std::array<std::int64_t, internal::kMostPlayers> highKeys;
  std::array<std::int64_t, internal::kMostPlayers> lowKeys;
  for (std::size_t i = 0; i < players; ++i) {
    const Cards& hole = holeCards[i];
    const internal::OmahaHigh high =
        internal::bestOmahaHigh({hole.data(), hole.size()}, boardCards);
    result.Players.push_back(playerOf(high.score, high.cards));
    highKeys[i] = high.score.Value();
    if (hiLo) {
      const std::optional<LowHand>& low = result.Lows.emplace_back(omahaLowOf(boardCards, hole));
      lowKeys[i] = low ? low->Score.Value() : -1;
    }
  }
  result.HighWinners = bestOf(std::span{highKeys.data(), players});
  if (hiLo) result.LowWinners = bestOf(std::span{lowKeys.data(), players});
  for (const std::size_t i : result.HighWinners) result.Players[i].WinsHigh = true;
  for (const std::size_t i : result.LowWinners) result.Players[i].WinsLow = true;

  // Each half is divided among those who tie for it: of k high and m low winners, a player has
  // (high / k + low / m) / 2 = (high × m + low × k) / 2km, or high / k with no low.
  const auto k = static_cast<std::uint32_t>(result.HighWinners.size());
  const auto m = static_cast<std::uint32_t>(result.LowWinners.size());
  if (m == 0) {
    for (const std::size_t i : result.HighWinners) result.Players[i].Share = PotShare{1, k};
  } else {
    for (ShowdownPlayer& player : result.Players) {
      const std::uint32_t high = player.WinsHigh ? 1 : 0;
      const std::uint32_t low = player.WinsLow ? 1 : 0;
      player.Share = lowestTerms(high * m + low * k, 2 * k * m);
    }
  }
  return result;
}

std::expected<ShowdownResult, ShowdownError> Showdown(Game game, const Cards& board,
                                                      std::initializer_list<Cards> holeCards) {
  return Showdown(game, board, std::span<const Cards>{holeCards.begin(), holeCards.size()});
}

}  // namespace cardwright
