/*
 * Checks Showdown, which takes a game, a board and the players' hole cards and returns each
 * player's hands, the winners and the shares of the pot, or an error. Tables of chosen deals fix
 * the rules and the wording of errors, while thousands of repeatable deals are compared with the
 * public five-card search or with the plain Omaha reference. For those deals,
 * expectPotDividedByStrengths works out winners and shares again from the strengths alone. The
 * remaining tests cover error codes, LowScore, printing and the documented examples.
 */
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "card_sets.hpp"
#include "cards_literal.hpp"
#include "omaha_reference.hpp"
#include "reference_poker.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;

std::vector<Cards> handsOf(const std::vector<const char*>& texts) {
  std::vector<Cards> hands;
  hands.reserve(texts.size());
  for (const char* text : texts) hands.push_back(cardsOf(text));
  return hands;
}

// Shares are compared as printed, so a table can say "3/4" and the test also sees whether the
// fraction is in lowest terms.
std::string shareText(PotShare share) {
  std::ostringstream out;
  out << share;
  return out.str();
}

// What one player shows down with, and takes: the hole cards; the high hand's five cards and
// words; the low's five cards and words ("" for none); the share of the pot.
struct Seat {
  // The five cards are listed as Showdown returns them: the hole cards that play come first, then
  // the board cards, each group in the order it was dealt. Cards compare in order, so a table row
  // with the right cards in another order fails.
  const char* hole;
  const char* highFive;
  const char* high;
  const char* lowFive;
  const char* low;
  const char* share;
};

// The low is passed separately because the result keeps lows in a list of its own, beside the
// players and not inside them.
void expectSeat(const ShowdownPlayer& player, const std::optional<LowHand>& low, const Seat& seat,
                bool winsHigh, bool winsLow) {
  EXPECT_EQ(player.High.Hand, cardsOf(seat.highFive));
  EXPECT_EQ(player.High.Description(), seat.high);
  // Score and type must be those that the named five cards give when scored by themselves, so the
  // hand cannot name one set of cards and carry the strength of another.
  EXPECT_EQ(player.High.Score, player.High.Hand.PokerHandScore());
  EXPECT_EQ(player.High.Type, player.High.Hand.PokerHand()->Type);
  EXPECT_EQ(player.WinsHigh, winsHigh);
  EXPECT_EQ(player.WinsLow, winsLow);
  EXPECT_EQ(shareText(player.Share), seat.share);
  // Scooping means taking the whole pot, whether by winning both halves or by winning alone where
  // no low half exists.
  EXPECT_EQ(player.Scoops(), std::string{seat.share} == "1/1");
  // A low must be there exactly when the row describes one. An empty text stands for a player
  // without a qualifying low.
  ASSERT_EQ(low.has_value(), *seat.low != '\0');
  if (low) {
    EXPECT_EQ(low->Hand, cardsOf(seat.lowFive));
    EXPECT_EQ(low->Description(), seat.low);
  }
}

// Omaha rows turn on the rule that exactly two hole cards and three board cards play. A K Q J of
// hearts with one heart on the board is therefore no flush, and its best hand is A K T 9 5.
TEST(Showdown, DecidesThePotByEachGamesRules) {
  const struct {
    const char* rule;
    Game game;
    const char* board;
    std::vector<Seat> seats;
    // Winners are seat indices counted from 0 and in increasing order. An empty lowWinners means
    // that the pot has no low half.
    std::vector<std::size_t> highWinners, lowWinners;
    // True when more than one player takes a share. A player who wins both the high and the low
    // half leaves the pot unsplit, although it has two halves.
    bool split;
  } cases[] = {
      {"a board that plays for everyone splits among all",
       Game::Holdem,
       "A♠ K♠ Q♦ J♣ T♥",
       {{"2♣ 3♦", "A♠ K♠ Q♦ J♣ T♥", "an ace high straight", "", "", "1/3"},
        {"4♥ 5♠", "A♠ K♠ Q♦ J♣ T♥", "an ace high straight", "", "", "1/3"},
        {"6♦ 7♣", "A♠ K♠ Q♦ J♣ T♥", "an ace high straight", "", "", "1/3"}},
       {0, 1, 2},
       {},
       true},
      {"the kickers decide, down to the last",
       Game::Holdem,
       "K♠ K♥ 7♦ 4♣ 2♠",
       {{"A♣ 3♦", "A♣ K♠ K♥ 7♦ 4♣", "a pair of kings with an ace, a seven, and a four", "", "",
         "0/1"},
        {"Q♣ J♦", "Q♣ J♦ K♠ K♥ 7♦", "a pair of kings with a queen, a jack, and a seven", "", "",
         "0/1"},
        {"A♦ 5♥", "A♦ 5♥ K♠ K♥ 7♦", "a pair of kings with an ace, a seven, and a five", "", "",
         "1/1"}},
       {2},
       {},
       false},
      {"a kicker below the board's cards does not play",
       Game::Holdem,
       "K♠ K♥ Q♦ J♣ 9♠",
       {{"A♣ 2♦", "A♣ K♠ K♥ Q♦ J♣", "a pair of kings with an ace, a queen, and a jack", "", "",
         "1/2"},
        {"A♦ 3♥", "A♦ K♠ K♥ Q♦ J♣", "a pair of kings with an ace, a queen, and a jack", "", "",
         "1/2"}},
       {0, 1},
       {},
       true},
      {"the board's two pair counterfeit a pocket pair",
       Game::Holdem,
       "K♠ K♥ 8♦ 8♣ J♠",
       {{"4♣ 4♦", "K♠ K♥ 8♦ 8♣ J♠", "two pair, kings and eights with a jack", "", "", "0/1"},
        {"A♦ 2♣", "A♦ K♠ K♥ 8♦ 8♣", "two pair, kings and eights with an ace", "", "", "1/1"}},
       {1},
       {},
       false},
      {"four hearts in the hand and one on the board are no flush",
       Game::Omaha,
       "T♥ 9♣ 5♦ 3♠ 2♣",
       {{"A♥ K♥ Q♥ J♥", "A♥ K♥ T♥ 9♣ 5♦", "ace high with a king, a ten, a nine, and a five", "", "",
         "0/1"},
        {"6♣ 4♣ 8♦ 8♠", "6♣ 4♣ 5♦ 3♠ 2♣", "a six high straight", "", "", "1/1"}},
       {1},
       {},
       false},
      {"a straight on the board plays only with two hole cards that make it",
       Game::Omaha,
       "9♠ T♦ J♣ Q♥ K♠",
       {{"2♣ 3♦ 4♥ 5♠", "4♥ 5♠ J♣ Q♥ K♠", "king high with a queen, a jack, a five, and a four", "",
         "", "0/1"},
        {"A♣ 7♦ 7♥ 2♦", "7♦ 7♥ J♣ Q♥ K♠", "a pair of sevens with a king, a queen, and a jack", "",
         "", "0/1"},
        {"A♦ T♥ 3♣ 4♦", "A♦ T♥ J♣ Q♥ K♠", "an ace high straight", "", "", "1/1"}},
       {2},
       {},
       false},
      {"the wheel is a low and a straight at once",
       Game::OmahaHiLo,
       "A♠ 2♦ 3♠ 7♠ Q♦",
       {{"4♣ 5♦ 9♠ 9♥", "4♣ 5♦ A♠ 2♦ 3♠", "a five high straight", "4♣ 5♦ A♠ 2♦ 3♠",
         "a wheel: five-four-three-two-ace", "1/2"},
        {"K♠ Q♠ J♠ T♠", "K♠ Q♠ A♠ 3♠ 7♠", "an ace high flush in ♠", "", "", "1/2"}},
       {1},
       {0},
       true},
      {"with no qualifying low the high hand takes the whole pot",
       Game::OmahaHiLo,
       "K♠ Q♦ 9♣ 8♥ 2♠",
       {{"A♠ 3♦ 4♣ 5♥", "A♠ 5♥ K♠ Q♦ 9♣", "ace high with a king, a queen, a nine, and a five", "",
         "", "0/1"},
        {"T♣ J♦ 6♠ 6♥", "T♣ J♦ K♠ Q♦ 9♣", "a king high straight", "", "", "1/1"}},
       {1},
       {},
       false},
      {"one player scoops both halves",
       Game::OmahaHiLo,
       "A♦ 2♣ 3♠ 9♥ K♣",
       {{"4♣ 5♦ K♦ 8♠", "4♣ 5♦ A♦ 2♣ 3♠", "a five high straight", "4♣ 5♦ A♦ 2♣ 3♠",
         "a wheel: five-four-three-two-ace", "1/1"},
        {"6♠ 7♥ Q♠ Q♥", "Q♠ Q♥ A♦ 9♥ K♣", "a pair of queens with an ace, a king, and a nine",
         "6♠ 7♥ A♦ 2♣ 3♠", "a seven-six low: seven-six-three-two-ace", "0/1"}},
       {0},
       {0},
       false},
      {"two lows tie: the low half is quartered",
       Game::OmahaHiLo,
       "A♠ 2♦ 7♣ K♥ Q♠",
       {{"3♣ 4♦ K♠ K♦", "K♠ K♦ A♠ K♥ Q♠", "three kings with an ace and a queen", "3♣ 4♦ A♠ 2♦ 7♣",
         "a seven-four low: seven-four-three-two-ace", "3/4"},
        {"3♥ 4♠ 9♣ T♦", "9♣ T♦ A♠ K♥ Q♠", "ace high with a king, a queen, a ten, and a nine",
         "3♥ 4♠ A♠ 2♦ 7♣", "a seven-four low: seven-four-three-two-ace", "1/4"}},
       {0},
       {0, 1},
       true},
      {"the board counterfeits an ace-deuce low",
       Game::OmahaHiLo,
       "A♦ 2♣ 6♠ J♥ K♣",
       {{"A♠ 2♥ 9♣ 9♦", "A♠ 2♥ A♦ 2♣ K♣", "two pair, aces and deuces with a king", "", "", "1/2"},
        {"3♣ 4♦ T♠ T♥", "T♠ T♥ A♦ J♥ K♣", "a pair of tens with an ace, a king, and a jack",
         "3♣ 4♦ A♦ 2♣ 6♠", "a six-four low: six-four-three-two-ace", "1/2"}},
       {0},
       {1},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    std::vector<Cards> holes;
    holes.reserve(c.seats.size());
    for (const Seat& seat : c.seats) holes.push_back(cardsOf(seat.hole));
    const auto result = Showdown(c.game, cardsOf(c.board), holes);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(result->Game, c.game);
    EXPECT_EQ(result->HighWinners, c.highWinners);
    EXPECT_EQ(result->LowWinners, c.lowWinners);
    // A low half exists only if someone makes a low: in the hi-lo row with K Q 9 8 2 on the board
    // nobody does, and the high hand gets 1/1.
    EXPECT_EQ(result->HasLowHalf(), !c.lowWinners.empty());
    EXPECT_EQ(result->IsSplit(), c.split);
    ASSERT_EQ(result->Players.size(), c.seats.size());
    const bool hiLo = c.game == Game::OmahaHiLo;
    // Hold'em and plain Omaha leave Lows empty, and hi-lo gives one entry per player, itself empty
    // for a player without a low. Index it only after checking the game.
    ASSERT_EQ(result->Lows.size(), hiLo ? c.seats.size() : 0);
    for (std::size_t i = 0; i < c.seats.size(); ++i) {
      SCOPED_TRACE(i);
      const auto wins = [i](const std::vector<std::size_t>& winners) {
        return std::find(winners.begin(), winners.end(), i) != winners.end();
      };
      expectSeat(result->Players[i], hiLo ? result->Lows[i] : std::nullopt, c.seats[i],
                 wins(c.highWinners), wins(c.lowWinners));
    }
  }
}

// The winners and shares of a result as the rules state them, from each player's high score and
// low ranks as the reference lists them (highest first, empty for no low; the lesser list is the
// better low).
void expectPotDividedByStrengths(const ShowdownResult& result, const std::vector<HandScore>& highs,
                                 const std::vector<std::vector<int>>& lows) {
  // highs must not be empty, since the maximum is dereferenced. Where any low is present, lows
  // needs one entry per player, because both lists are read with the same index.
  const HandScore bestHigh = *std::max_element(highs.begin(), highs.end());
  std::vector<int> bestLow;
  for (const std::vector<int>& low : lows) {
    // The lists run from the highest rank down, so lexicographic order ranks the lows: a list that
    // starts 6 4 is less than one that starts 7 4, and wins. Empty lists must be passed over,
    // because an empty list compares less than any other.
    if (!low.empty() && (bestLow.empty() || low < bestLow)) bestLow = low;
  }
  std::vector<std::size_t> highWinners;
  std::vector<std::size_t> lowWinners;
  for (std::size_t i = 0; i < highs.size(); ++i) {
    if (highs[i] == bestHigh) highWinners.push_back(i);
    // Without the check for an empty bestLow, each player without a low would match it, and all of
    // them would count as low winners of a half that does not exist.
    if (!bestLow.empty() && lows[i] == bestLow) lowWinners.push_back(i);
  }
  ASSERT_EQ(result.HighWinners, highWinners);
  ASSERT_EQ(result.LowWinners, lowWinners);
  std::size_t sharing = 0;
  for (std::size_t i = 0; i < highs.size(); ++i) {
    const PotShare share = result.Players[i].Share;
    const bool high = highs[i] == bestHigh;
    const bool low = !bestLow.empty() && lows[i] == bestLow;
    // With no low, the high winners divide the whole pot; otherwise each half is divided among its
    // own winners. One high winner who also ties for the low with one other player gets 0.5 + 0.5
    // / 2 = 0.75, and the other gets 0.25.
    const double expected = bestLow.empty()
                                ? (high ? 1.0 / static_cast<double>(highWinners.size()) : 0)
                                : (high ? 0.5 / static_cast<double>(highWinners.size()) : 0) +
                                      (low ? 0.5 / static_cast<double>(lowWinners.size()) : 0);
    ASSERT_DOUBLE_EQ(share.Numerator / static_cast<double>(share.Denominator), expected) << i;
    // The fraction must be in lowest terms. For a player who takes nothing, gcd(0, d) is d, so the
    // denominator has to be 1 and the share is 0/1.
    ASSERT_EQ(std::gcd(share.Numerator, share.Denominator), 1u) << i;
    sharing += expected > 0 ? 1 : 0;
  }
  // The pot is split when at least two players have a share above zero, so the count is of players
  // and not of halves won.
  ASSERT_EQ(result.IsSplit(), sharing > 1);
}

// The public search picks the best five of hole cards and board for one player at a time. Showdown
// must name the same cards in the same order with the same score, for each player of the deal.
TEST(Showdown, HoldemWinnersAreThePlayersWhoseBestFiveThroughThePublicSearchScoreHighest) {
  std::mt19937 random{5};
  for (int deal = 0; deal < 4000; ++deal) {
    auto deck = NewDeck();
    // The deal number is the seed, so a failing deal can be dealt again.
    deck->ShuffleDeterministically(deal);
    // 23 is the most that one deck can seat: 23 * 2 hole cards and 5 on the board make 51 of the
    // 52 cards.
    const std::size_t players = std::uniform_int_distribution<std::size_t>{2, 23}(random);
    std::vector<Cards> holes;
    for (std::size_t i = 0; i < players; ++i) holes.push_back(deck->Deal(2));
    // The board cycles through 3, 4 and 5 cards, since a showdown may be decided before the board
    // is complete.
    const Cards board = deck->Deal(3 + deal % 3);
    const auto result = Showdown(Game::Holdem, board, holes);
    ASSERT_TRUE(result.has_value()) << result.error();
    ASSERT_TRUE(result->Lows.empty());
    std::vector<HandScore> scores;
    for (std::size_t i = 0; i < players; ++i) {
      // The hole cards go before the board because the order of the five found is part of the
      // comparison.
      const Cards best = holes[i].Append(board).IdentifyBestFiveCardPokerHand().value();
      const PokerHand hand = best.PokerHand().value();
      ASSERT_EQ(result->Players[i].High, hand) << holes[i] << " on " << board;
      scores.push_back(hand.Score);
    }
    // One empty list per player says that nobody has a low, so the high hands are expected to
    // divide the whole pot.
    expectPotDividedByStrengths(result.value(), scores, std::vector<std::vector<int>>(players));
  }
}

// Deals from pools rich in ties (pairs and trips on the board, four of a suit, runs that make
// several equal straights, the wheel), where the choice among equal cards decides the five named.
TEST(Showdown, HoldemHandsOfDealsRichInTiesAreThoseOfThePublicSearch) {
  testing::CardSets sets{23};
  for (int deal = 0; deal < 6000; ++deal) {
    const std::size_t boardCards = 3 + static_cast<std::size_t>(deal % 3);
    constexpr std::size_t kSeats = 9;
    const Cards cards = sets.any(2 * kSeats + boardCards);
    // The number of players follows from the cards received, not from kSeats. With 14 cards and a
    // board of 3, five players get cards 0 to 9.
    const std::size_t players = (cards.size() - boardCards) / 2;
    // Showdown refuses fewer than two players, so such a set is no use here.
    if (players < 2) continue;
    std::vector<Cards> holes;
    for (std::size_t i = 0; i < players; ++i)
      holes.push_back(Cards{cards[2 * i], cards[2 * i + 1]});
    // The board is taken from the end, clear of the hole cards. If the cards before it are odd in
    // number, the last of them is dealt to no one, as card 10 is in a set of 14 with a board of 3.
    const Cards board{cards.end() - static_cast<std::ptrdiff_t>(boardCards), cards.end()};
    const auto result = Showdown(Game::Holdem, board, holes);
    ASSERT_TRUE(result.has_value()) << result.error();
    for (std::size_t i = 0; i < players; ++i) {
      const Cards best = holes[i].Append(board).IdentifyBestFiveCardPokerHand().value();
      ASSERT_EQ(result->Players[i].High, best.PokerHand().value()) << holes[i] << " on " << board;
    }
  }
}

TEST(Showdown, OmahaHandsAndWinnersAgreeWithEveryChoiceTriedPlainly) {
  std::mt19937 random{17};
  for (int deal = 0; deal < 3000; ++deal) {
    SCOPED_TRACE(deal);
    // Games alternate while the hole cards cycle through 4, 5 and 6, so six deals in a row cover
    // each game with each number of hole cards.
    const Game game = deal % 2 == 0 ? Game::Omaha : Game::OmahaHiLo;
    const std::size_t holeEach = 4 + static_cast<std::size_t>(deal % 3);
    // Five cards are set aside for a full board, which leaves 47 for the players: at most 11 with
    // 4 hole cards, 9 with 5 and 7 with 6.
    const std::size_t players =
        std::uniform_int_distribution<std::size_t>{2, (52 - 5) / holeEach}(random);
    auto deck = NewDeck();
    deck->ShuffleDeterministically(deal);
    std::vector<Cards> holes;
    for (std::size_t i = 0; i < players; ++i) {
      holes.push_back(deck->Deal(static_cast<std::int64_t>(holeEach)));
    }
    // Every seventh deal has a short board. Its size follows the parity of the deal, as the game
    // does: deal 0 is Omaha on 3 cards, deal 7 is hi-lo on 4.
    const Cards board = deck->Deal(deal % 7 == 0 ? 3 + deal % 2 : 5);
    const auto result = Showdown(game, board, holes);
    ASSERT_TRUE(result.has_value()) << result.error();
    ASSERT_EQ(result->Lows.size(), game == Game::OmahaHiLo ? players : 0);
    std::vector<HandScore> highs;
    std::vector<std::vector<int>> lows;
    for (std::size_t i = 0; i < players; ++i) {
      const ShowdownPlayer& player = result->Players[i];
      const Cards high = testing::referenceOmahaHigh(holes[i], board);
      ASSERT_EQ(player.High, high.PokerHand().value()) << holes[i] << " on " << board;
      highs.push_back(player.High.Score);
      const Cards low = testing::referenceOmahaLow(holes[i], board);
      // Plain Omaha has no low half even when the cards would make a low. The empty entry keeps
      // lows in step with highs, which expectPotDividedByStrengths indexes together.
      if (game == Game::Omaha) {
        lows.emplace_back();
        continue;
      }
      const std::optional<LowHand>& found = result->Lows[i];
      // The reference returns no cards when no choice of two and three makes a qualifying low, and
      // the result must then hold no low either.
      if (low.empty()) {
        ASSERT_FALSE(found.has_value()) << holes[i] << " on " << board;
        lows.emplace_back();
        continue;
      }
      // FAIL returns from the test, so the optional is not dereferenced when it is empty.
      if (!found) FAIL() << "no low for " << holes[i] << " on " << board;
      const LowHand& lowHand = *found;
      EXPECT_EQ(lowHand.Hand, low);
      const std::vector<int> ranks = testing::lowRanks(low);
      // The score is checked by its rank mask, apart from the cards, so a right choice of five
      // with a wrong score is still noticed.
      EXPECT_EQ(lowHand.Score.RankMask(), testing::lowMaskOfRanks(ranks));
      lows.push_back(ranks);
    }
    expectPotDividedByStrengths(result.value(), highs, lows);
  }
}

// Several rows hold more than one fault and so fix the order of the checks. Twenty-four copies of
// A♠ K♠ report TooManyPlayers and not DuplicateCard, because the counts are judged before the
// cards. Messages number players from 1, while the indices in a result start at 0.
TEST(Showdown, EveryFaultOfADealIsAnErrorNamingWhatIsWrong) {
  // These three cards are each outside the standard deck in a different way: an unknown rank, an
  // unknown suit and a rank that was never set.
  const Card one{Rank{'1'}, SPADE};
  const Card aceOfX{ACE, Suit{'x'}};
  const Card noRank{Rank{}, HEART};  // its symbol is U+FFFD: no control code enters a text
  const struct {
    Game game;
    Cards board;
    std::vector<Cards> hands;
    ShowdownErrc code;
    const char* message;
  } cases[] = {
      {static_cast<Game>(7), cardsOf("2♥ 3♥ 4♥"), handsOf({"A♠ K♠", "Q♠ J♠"}),
       ShowdownErrc::InvalidGame, "Game(7) is not one of Hold'em, Omaha and Omaha hi-lo"},
      {Game::Holdem, cardsOf("2♥ 3♥ 4♥"), handsOf({"A♠ K♠"}), ShowdownErrc::TooFewPlayers,
       "a showdown needs at least 2 players, not 1"},
      {Game::OmahaHiLo,
       cardsOf("2♥ 3♥ 4♥"),
       {},
       ShowdownErrc::TooFewPlayers,
       "a showdown needs at least 2 players, not 0"},
      {Game::Holdem, cardsOf("2♥ 3♥ 4♥"), handsOf({"A♠ K♠", "Q♠ J♠ T♠"}),
       ShowdownErrc::WrongHoleCardCount, "player 2 holds 3 hole cards: Hold'em deals 2"},
      {Game::Holdem, cardsOf("2♥ 3♥ 4♥"), handsOf({"A♠", "Q♠ J♠"}),
       ShowdownErrc::WrongHoleCardCount, "player 1 holds 1 hole card: Hold'em deals 2"},
      {Game::Omaha, cardsOf("2♥ 3♥ 4♥"), handsOf({"A♠ K♠ Q♠ J♠", "T♠ 9♠ 8♠"}),
       ShowdownErrc::WrongHoleCardCount, "player 2 holds 3 hole cards: Omaha deals 4, 5 or 6"},
      {Game::OmahaHiLo, cardsOf("2♥ 3♥ 4♥"),
       handsOf({"A♠ K♠ Q♠ J♠", "T♠ 9♠ 8♠ 7♠", "6♠ 5♠ 4♠ 3♠ 2♠ A♦ K♦"}),
       ShowdownErrc::WrongHoleCardCount,
       "player 3 holds 7 hole cards: Omaha hi-lo deals 4, 5 or 6"},
      {Game::Omaha, cardsOf("2♥ 3♥ 4♥"), handsOf({"A♠ K♠ Q♠ J♠", "T♠ 9♠ 8♠ 7♠ 6♠"}),
       ShowdownErrc::WrongHoleCardCount,
       "player 2 holds 5 hole cards and player 1 holds 4: Omaha deals every player the same "
       "number"},
      {Game::Holdem, cardsOf("2♥ 3♥ 4♥"), std::vector<Cards>(24, cardsOf("A♠ K♠")),
       ShowdownErrc::TooManyPlayers, "Hold'em seats at most 23 players, not 24"},
      {Game::Omaha, cardsOf("2♥ 3♥ 4♥"), std::vector<Cards>(12, cardsOf("A♠ K♠ Q♠ J♠")),
       ShowdownErrc::TooManyPlayers, "Omaha with 4 hole cards seats at most 11 players, not 12"},
      {Game::OmahaHiLo, cardsOf("2♥ 3♥ 4♥"), std::vector<Cards>(10, cardsOf("A♠ K♠ Q♠ J♠ T♠")),
       ShowdownErrc::TooManyPlayers,
       "Omaha hi-lo with 5 hole cards seats at most 9 players, not 10"},
      {Game::Omaha, cardsOf("2♥ 3♥ 4♥"), std::vector<Cards>(8, cardsOf("A♠ K♠ Q♠ J♠ T♠ 9♠")),
       ShowdownErrc::TooManyPlayers, "Omaha with 6 hole cards seats at most 7 players, not 8"},
      {Game::Holdem, cardsOf("2♥ 3♥ 4♥ 5♥ 6♥ 7♥"), handsOf({"A♠ K♠", "Q♠ J♠"}),
       ShowdownErrc::BoardTooLarge, "the board holds 6 cards: Hold'em deals at most 5"},
      {Game::Holdem, cardsOf("2♥ 3♥"), handsOf({"A♠ K♠", "Q♠ J♠"}), ShowdownErrc::IncompleteHand,
       "the board holds 2 cards: Hold'em needs at least 3 for a five-card hand"},
      {Game::Omaha, cardsOf("2♥"), handsOf({"A♠ K♠ Q♠ J♠", "T♠ 9♠ 8♠ 7♠"}),
       ShowdownErrc::IncompleteHand,
       "the board holds 1 card: Omaha needs at least 3 for a five-card hand"},
      {Game::OmahaHiLo, cardsOf(""), handsOf({"A♠ K♠ Q♠ J♠", "T♠ 9♠ 8♠ 7♠"}),
       ShowdownErrc::IncompleteHand,
       "the board holds 0 cards: Omaha hi-lo needs at least 3 for a five-card hand"},
      {Game::Holdem,
       cardsOf("2♥ 3♥ 4♥"),
       {cardsOf("A♠ K♠"), Cards{cardOf("Q♠"), one}},
       ShowdownErrc::NotAStandardCard,
       "card 1♠ in player 2's hand is not one of the 52 standard cards"},
      {Game::Holdem, Cards{cardOf("2♥"), cardOf("3♥"), aceOfX}, handsOf({"A♠ K♠", "Q♠ J♠"}),
       ShowdownErrc::NotAStandardCard, "card Ax on the board is not one of the 52 standard cards"},
      {Game::Omaha,
       cardsOf("2♥ 3♥ 4♥"),
       {Cards{cardOf("A♠"), noRank, cardOf("Q♠"), cardOf("J♠")}, cardsOf("T♠ 9♠ 8♠ 7♠")},
       ShowdownErrc::NotAStandardCard,
       "card \uFFFD♥ in player 1's hand is not one of the 52 standard cards"},
      {Game::Holdem, cardsOf("2♥ 3♥ K♥"), handsOf({"A♠ K♠", "Q♠ J♠", "T♠ K♥"}),
       ShowdownErrc::DuplicateCard, "card K♥ is in player 3's hand and on the board"},
      {Game::Holdem, cardsOf("2♥ 3♥ 4♥"), handsOf({"K♥ K♠", "Q♠ J♠", "T♠ K♥"}),
       ShowdownErrc::DuplicateCard, "card K♥ is in player 1's hand and in player 3's hand"},
      {Game::Omaha, cardsOf("2♥ 3♥ 4♥"), handsOf({"A♠ K♠ Q♠ J♠", "K♥ 9♠ K♥ 7♠"}),
       ShowdownErrc::DuplicateCard, "card K♥ is twice in player 2's hand"},
      {Game::Holdem, cardsOf("K♥ 3♥ 4♥ K♥"), handsOf({"A♠ K♠", "Q♠ J♠"}),
       ShowdownErrc::DuplicateCard, "card K♥ is twice on the board"},
      {Game::Holdem,
       cardsOf("2♥ 3♥ 4♥"),
       {},
       ShowdownErrc::TooFewPlayers,
       "a showdown needs at least 2 players, not 0"},
      {Game::Holdem, cardsOf("2♥ 3♥ 4♥"), handsOf({"A♠ K♠", "K♥ K♥"}), ShowdownErrc::DuplicateCard,
       "card K♥ is twice in player 2's hand"},
      {Game::Holdem,
       cardsOf("2♥ 3♥ 4♥ 5♥"),
       {cardsOf("A♠ K♠"), cardsOf("Q♠ J♠"), Cards{cardOf("T♠"), noRank}},
       ShowdownErrc::NotAStandardCard,
       "card \uFFFD♥ in player 3's hand is not one of the 52 standard cards"},
      // Its slot's card, the ace of spades, is dealt to no one.
      {Game::Holdem, Cards{cardOf("2♥"), cardOf("3♥"), cardOf("4♥"), cardOf("5♥"), aceOfX},
       handsOf({"K♠ Q♠", "J♠ T♠"}), ShowdownErrc::NotAStandardCard,
       "card Ax on the board is not one of the 52 standard cards"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto result = Showdown(c.game, c.board, c.hands);
    ASSERT_FALSE(result.has_value());
    // The same code must come back from errc() and from code(), while message() carries the
    // details of this deal.
    EXPECT_EQ(result.error().errc(), c.code);
    EXPECT_EQ(result.error().message(), c.message);
    EXPECT_EQ(result.error().code(), c.code);
  }
}

TEST(Showdown, TheHeadersExampleHoldsAsWritten) {
  const Cards board{{KING, SPADE}, {KING, HEART}, {SEVEN, DIAMOND}, {FOUR, CLUB}, {DEUCE, SPADE}};
  auto result =
      Showdown(Game::Holdem, board,
               {Cards{{ACE, CLUB}, {THREE, DIAMOND}}, Cards{{ACE, DIAMOND}, {FIVE, HEART}}});
  ASSERT_TRUE(result.has_value()) << result.error();
  // The braces make a list with the single element 1, the second player. On K K 7 4 2 both play an
  // ace and a seven, and the last kicker decides: the five from the hand beats the four on the
  // board.
  EXPECT_EQ(result->HighWinners, std::vector<std::size_t>{1});
  EXPECT_EQ(result->Players[1].High.Description(),
            "a pair of kings with an ace, a seven, and a five");
}

TEST(Showdown, ErrorsAreErrorCodesOfTheirOwnCategory) {
  // This trait is what lets an enumerator convert to std::error_code by itself, as the next line
  // does.
  static_assert(std::is_error_code_enum_v<ShowdownErrc>);
  const std::error_code code = ShowdownErrc::DuplicateCard;
  EXPECT_EQ(code.category(), ShowdownErrorCategory());
  EXPECT_STREQ(ShowdownErrorCategory().name(), "cardwright.showdown");
  // Both enumerations have a DuplicateCard. Error codes are equal only if value and category both
  // agree, so the separate category keeps the two apart even if their numbers should coincide.
  EXPECT_NE(code, make_error_code(Error::DuplicateCard));  // not the evaluation's error
  const struct {
    ShowdownErrc errc;
    const char* text;
  } cases[] = {
      {ShowdownErrc::InvalidGame, "the game is not one of Hold'em, Omaha and Omaha hi-lo"},
      {ShowdownErrc::TooFewPlayers, "a showdown needs at least 2 players"},
      {ShowdownErrc::WrongHoleCardCount,
       "a player holds a number of hole cards that the game does not deal"},
      {ShowdownErrc::TooManyPlayers, "more players than one deck can seat"},
      {ShowdownErrc::BoardTooLarge, "the board holds more than 5 cards"},
      {ShowdownErrc::IncompleteHand, "the board holds too few cards for a five-card hand"},
      {ShowdownErrc::NotAStandardCard, "a card is not one of the 52 standard cards"},
      {ShowdownErrc::DuplicateCard, "a card is dealt twice"},
      {static_cast<ShowdownErrc>(0), "unknown cardwright.showdown error 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A code alone yields a general text without player or card, and a value that is no enumerator
    // yields a text with its number.
    EXPECT_EQ(make_error_code(c.errc).message(), c.text);
  }
  std::ostringstream out;
  out << ShowdownError{ShowdownErrc::DuplicateCard, "card K♥ is twice on the board"};
  // Printing a ShowdownError gives its own detailed message, not the general text of its code.
  EXPECT_EQ(out.str(), "card K♥ is twice on the board");
}

TEST(Showdown, ValuesPrintThemselvesForTheTests) {
  std::ostringstream out;
  // In a LowScore mask the lowest bit is the ace and the eighth bit the eight, so 0b1000'1111
  // prints as 8-4-3-2-A. A Game without a name prints its number.
  out << Game::Holdem << '|' << Game::OmahaHiLo << '|' << static_cast<Game>(9) << '|'
      << LowScore{0b0001'1111} << '|' << PotShare{3, 4} << '|'
      << LowHand{cardsOf("A♠ 2♥ 3♦ 4♣ 8♠"), LowScore{0b1000'1111}};
  EXPECT_EQ(out.str(),
            "Hold'em|Omaha hi-lo|Game(9)|<LowScore 5-4-3-2-A>|3/4|"
            "{[A♠,2♥,3♦,4♣,8♠] <LowScore 8-4-3-2-A>}");
  EXPECT_EQ(Name(Game::Omaha), "Omaha");
}

// As a number, the mask of a better low is smaller, because the highest differing rank decides.
// Value turns this round so that greater is better: the wheel's mask is 31 and its value 255 - 31
// = 224, while 8-7-6-5-4 has mask 248 and value 7.
TEST(LowScore, ABetterLowComparesGreater) {
  const LowScore wheel{0b0001'1111};
  const LowScore sixFour{0b0010'1111};
  const LowScore eightSeven{0b1111'1000};
  EXPECT_GT(wheel, sixFour);
  EXPECT_GT(sixFour, eightSeven);
  // A default LowScore stands for no low and must lose even to 8-7-6-5-4, the weakest low that
  // qualifies.
  EXPECT_GT(eightSeven, LowScore{});
  EXPECT_EQ(wheel.Value(), 224);
  EXPECT_EQ(eightSeven.Value(), 7);
  EXPECT_EQ(sixFour.RankMask(), 0b0010'1111);
  // The outer parentheses keep the preprocessor from taking the comma inside the braces as the end
  // of a macro argument.
  EXPECT_EQ((LowHand{cardsOf("A♠ 2♥ 3♦ 4♣ 6♠"), sixFour}.String()), "a 6-4 low: 6-4-3-2-A");
  EXPECT_EQ(LowHand{}.Description(), "no low");
}

// The README's Showdown example, writing to `out` where the README writes to std::cout.
void readmeExample(std::ostream& out) {
  auto deck = NewDeck();
  deck->ShuffleDeterministically(211);
  std::vector<Cards> hole(9);
  for (Cards& cards : hole) cards = deck->Deal(2);
  const Cards board = deck->Deal(5);

  const auto result = Showdown(Game::Holdem, board, hole);
  // A failed showdown prints its error and stops, since the result may be read only when there is
  // one.
  if (!result) {
    out << result.error() << '\n';
    return;
  }
  out << "board " << board.String() << '\n';
  for (std::size_t i = 0; i < hole.size(); ++i) {
    const ShowdownPlayer& player = result->Players[i];
    // Seats are stored from 0 and printed from 1, here and in the list of winners.
    out << "player " << i + 1 << ": " << hole[i].String() << "  " << player.High.Hand.String()
        << "  " << player.High.Description() << (player.WinsHigh ? "  wins" : "") << '\n';
  }
  out << "winners:";
  for (const std::size_t i : result->HighWinners) out << ' ' << i + 1;
  out << (result->IsSplit() ? ", a split pot" : "") << '\n';
}

TEST(Showdown, TheReadmeExamplePrintsWhatTheReadmeShows) {
  std::ostringstream out;
  readmeExample(out);
  // Players 2 and 3 each complete the ace high straight with a ten, so they tie and the last line
  // reports a split pot. The comparison is exact, including double spaces and the final line
  // break.
  EXPECT_EQ(out.str(),
            "board J♠,A♦,K♠,8♦,Q♥\n"
            "player 1: Q♣,A♥  Q♣,A♥,A♦,K♠,Q♥  two pair, aces and queens with a king\n"
            "player 2: T♠,4♦  T♠,J♠,A♦,K♠,Q♥  an ace high straight  wins\n"
            "player 3: 2♠,T♦  T♦,J♠,A♦,K♠,Q♥  an ace high straight  wins\n"
            "player 4: 9♣,3♠  9♣,J♠,A♦,K♠,Q♥  ace high with a king, a queen, a jack, and a nine\n"
            "player 5: A♠,Q♦  A♠,Q♦,A♦,K♠,Q♥  two pair, aces and queens with a king\n"
            "player 6: A♣,K♣  A♣,K♣,A♦,K♠,Q♥  two pair, aces and kings with a queen\n"
            "player 7: 9♦,8♥  8♥,A♦,K♠,8♦,Q♥  a pair of eights with an ace, a king, and a queen\n"
            "player 8: 4♠,K♦  K♦,J♠,A♦,K♠,Q♥  a pair of kings with an ace, a queen, and a jack\n"
            "player 9: 9♠,4♥  9♠,J♠,A♦,K♠,Q♥  ace high with a king, a queen, a jack, and a nine\n"
            "winners: 2 3, a split pot\n");
}

}  // namespace
}  // namespace cardwright
