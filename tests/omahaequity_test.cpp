// Omaha and Omaha hi-lo equities against a plain reference: every deal enumerated and settled
// by the public Showdown().
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "equity_checks.hpp"
#include "equity_requests.hpp"

namespace cardwright {
namespace {

// Tallies over whole deals; the expected equity is worked out from them only in expectCounts.
struct ReferenceCounts {
  std::uint64_t deals = 0;
  std::uint64_t lowDeals = 0;
  std::vector<PlayerEquity> players;
};

bool isIn(const Cards& cards, Card card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Adds one finished deal to the tallies. It needs a full board, complete hands and an entry in
// counts.players for each hand; enumerate sees to the cards and reference to the entries.
void settle(Game game, const Cards& board, const std::vector<Cards>& holes,
            ReferenceCounts& counts) {
  const ShowdownResult result = *Showdown(game, board, holes);
  const std::size_t highWinners = result.HighWinners.size();
  const std::size_t lowWinners = result.LowWinners.size();
  for (std::size_t i = 0; i < holes.size(); ++i) {
    const ShowdownPlayer& player = result.Players[i];
    PlayerEquity& p = counts.players[i];
    // Ties is indexed by the number of players who share the high: in a two-way tie each of them
    // adds one to Ties[2]. LowTies works the same way for the low.
    if (player.WinsHigh) ++(highWinners == 1 ? p.Wins : p.Ties[highWinners]);
    if (player.WinsLow) ++(lowWinners == 1 ? p.LowWins : p.LowTies[lowWinners]);
    if (player.Scoops()) ++p.Scoops;
    // Multiplying before dividing keeps split pots: in whole numbers a share of 1/4 worked out on
    // its own would be 0.
    p.PotShares += kPotShareUnits * player.Share.Numerator / player.Share.Denominator;
  }
  // This stands outside the loop so that a low shared by several players still counts as one deal.
  counts.lowDeals += result.HasLowHalf() ? 1 : 0;
  ++counts.deals;
}

// Every board completion and every hand of `holeCount` cards for the random players (empty
// hands in `holes`), from the cards that no one holds.
void enumerate(Game game, Cards& board, std::vector<Cards>& holes, std::size_t holeCount,
               const Cards& left, std::size_t from, ReferenceCounts& counts) {
  // The pool `left` lacks the request's board and dead cards but still has the cards in the
  // players' hands, so each candidate is checked against every hand.
  const auto unused = [&](Card card) {
    if (isIn(board, card)) return false;
    for (const Cards& hole : holes) {
      if (isIn(hole, card)) return false;
    }
    return true;
  };
  // The board is completed before the random hands. Taking cards by rising index gives each set
  // once: from a flop, indices 3 and 8 are tried, but not 8 and then 3.
  if (board.size() < 5) {
    for (std::size_t i = from; i < left.size(); ++i) {
      if (!unused(left[i])) continue;
      board = board.Append(Cards{left[i]});
      // `from` goes back to 0 once the board is full, because the hand dealt next may use cards
      // that come earlier in the pool.
      enumerate(game, board, holes, holeCount, left, board.size() < 5 ? i + 1 : 0, counts);
      // Taking the card back leaves the caller's board as it was, ready for the next candidate.
      board = Cards{board.begin(), board.end() - 1};
    }
    return;
  }
  // Only the first short hand grows at each level; the return leaves later hands to deeper calls.
  // Random players hold separate seats, so swapping their hands makes another deal: with 13 cards
  // left, two of them give 715 × 126 = 90,090 deals.
  for (Cards& hole : holes) {
    if (hole.size() >= holeCount) continue;
    // The first random hand still short of cards takes its next card past `from`.
    for (std::size_t i = from; i < left.size(); ++i) {
      if (!unused(left[i])) continue;
      hole = hole.Append(Cards{left[i]});
      enumerate(game, board, holes, holeCount, left, hole.size() < holeCount ? i + 1 : 0, counts);
      hole = Cards{hole.begin(), hole.end() - 1};
    }
    return;
  }
  // Reached only when the board and every hand are full, so each call settles one distinct deal.
  settle(game, board, holes, counts);
}

struct Case {
  const char* name;
  Game game;
  std::vector<std::string> players;  // "random" or the cards
  std::string board;
  std::string dead;
};

EquityRequest requestOf(const Case& c) {
  return omahaRequestOf(c.game, c.players, c.board, c.dead);
}

ReferenceCounts reference(const Case& c) {
  const EquityRequest request = requestOf(c);
  ReferenceCounts counts;
  counts.players.resize(c.players.size());
  std::vector<Cards> holes;
  // Random hands take the size of the specific ones; 4 stands when no player shows cards.
  std::size_t holeCount = 4;
  for (const EquityPlayer& player : request.Players) {
    // A random player adds an empty hand here, which enumerate then fills.
    holes.push_back(player.Specific());
    if (player.HasSpecificCards()) holeCount = player.Specific().size();
  }
  Cards left;
  for (const Card card : NewDeck()->Cards()) {
    if (!isIn(request.Board, card) && !isIn(request.Dead, card)) left = left.Append(Cards{card});
  }
  // enumerate adds and removes board cards in place, so it works on a copy of the request's board.
  Cards board = request.Board;
  enumerate(c.game, board, holes, holeCount, left, 0, counts);
  return counts;
}

void expectCounts(const EquityResult& result, const ReferenceCounts& expected) {
  // The sizes must agree before the loop below indexes both lists.
  ASSERT_EQ(result.Players.size(), expected.players.size());
  EXPECT_EQ(result.Deals, expected.deals);
  EXPECT_EQ(result.LowDeals, expected.lowDeals);
  expectPotSharesAddUp(result);
  for (std::size_t i = 0; i < expected.players.size(); ++i) {
    SCOPED_TRACE("player " + std::to_string(i + 1));
    const PlayerEquity& got = result.Players[i];
    const PlayerEquity& want = expected.players[i];
    EXPECT_EQ(got.Wins, want.Wins);
    EXPECT_EQ(got.Ties, want.Ties);
    EXPECT_EQ(got.LowWins, want.LowWins);
    EXPECT_EQ(got.LowTies, want.LowTies);
    EXPECT_EQ(got.Scoops, want.Scoops);
    EXPECT_EQ(got.PotShares, want.PotShares);
    // Equity is the player's part of the pot units of all deals together: half of those units
    // gives 0.5.
    EXPECT_DOUBLE_EQ(got.Equity, static_cast<double>(want.PotShares) /
                                     static_cast<double>(kPotShareUnits * expected.deals));
  }
}

// The Monte Carlo test picks rows 0, 4 and 6 by index, so a row inserted before them changes what
// it samples. Two four-card hands on the flop leave 41 cards and C(41, 2) = 820 deals; the random
// hand on the river without a dead card takes C(43, 4) = 123,410.
const Case kCases[] = {
    {"Omaha, two hands on the flop", Game::Omaha, {"AsKsQdJd", "7h7c8h9c"}, "Ts 6h 2c", ""},
    {"Omaha, three hands on the turn",
     Game::Omaha,
     {"AhAdKcQc", "JsTs9h8h", "6d6c5s4s"},
     "Ac 7h 2d 3s",
     ""},
    {"Omaha, five-card hands on the turn",
     Game::Omaha,
     {"AsKsQdJdTc", "7h7c8h9c2s"},
     "Ts 6h 2c 3d",
     ""},
    {"hi-lo, two hands on the flop", Game::OmahaHiLo, {"As2s3dKd", "Ah2h7c8c"}, "4c 5h Qs", ""},
    {"hi-lo, three hands on the turn",
     Game::OmahaHiLo,
     {"Ad2d4h5h", "As3sKhKc", "2c3c8s8d"},
     "6d 7s Jc Td",
     ""},
    {"hi-lo, six-card hands on the turn",
     Game::OmahaHiLo,
     {"Ad2d4h5hJsJd", "As3sKhKc9d9s"},
     "6d 7s Jc Tc",
     ""},
    {"hi-lo, a random hand on the river",
     Game::OmahaHiLo,
     {"Ad2d4h5h", "random"},
     "6d 7s 8c Tc 3h",
     ""},
    // One dead heart: the random hand's suits are no longer alike.
    {"Omaha, a random hand on the river with a dead card",
     Game::Omaha,
     {"AsKsQdJd", "random"},
     "Ts 6h 2c 3d 9s",
     "Ah"},
    // 13 cards left: C(13, 4) × C(9, 4) deals.
    {"Omaha, two random hands on the river",
     Game::Omaha,
     {"Ad2d4h5h", "random", "random"},
     "6d 7s 8c Tc 3h",
     "2c 3c 4c 5c 6c 7c 9c Jc Qc Kc Ac 2s 3s 4s 5s 6s 8s 9s Ts Js Qs Ks As 2h 6h 7h 8h 9h Th Jh"},
    // 15 cards left: 15 rivers, each with C(14, 5) five-card hands.
    {"hi-lo, a random five-card hand on the turn",
     Game::OmahaHiLo,
     {"Ad2d4h5h9d", "random"},
     "6d 7s 8c Tc",
     "2c 3c 4c 5c 6c 7c 9c Jc Qc Kc Ac 2s 3s 4s 5s 6s 8s 9s Ts Js Qs Ks As 2h 6h 7h 8h 9h"},
};

TEST(OmahaEquityTest, ExactCountsMatchEverySettledDeal) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto result = ExactEquity(requestOf(c));
    ASSERT_TRUE(result.has_value()) << result.error();
    expectCounts(*result, reference(c));
  }
}

TEST(OmahaEquityTest, CountsAreTheSameOnEveryThreadCount) {
  const Case c{"hi-lo, preflop", Game::OmahaHiLo, {"AsKs2d3d", "QhJh4c5c", "9s8s7h6h"}, "", ""};
  EquityOptions options;
  options.Threads = 1;
  const auto one = ExactEquity(requestOf(c), options);
  ASSERT_TRUE(one.has_value()) << one.error();
  EXPECT_EQ(one->Deals, 658'008u);  // the boards of the 40 cards left
  // The single-thread run is the yardstick. Pot shares and low ties are sums over deals, so
  // dividing the work differently must not change them by even one.
  for (const unsigned threads : {2U, 0U}) {
    SCOPED_TRACE(threads);
    options.Threads = threads;
    const auto many = ExactEquity(requestOf(c), options);
    ASSERT_TRUE(many.has_value());
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(many->Players[i].PotShares, one->Players[i].PotShares);
      EXPECT_EQ(many->Players[i].LowTies, one->Players[i].LowTies);
    }
  }
}

TEST(OmahaEquityTest, MonteCarloLiesWithinFourStandardErrorsAndRepeatsForASeed) {
  for (const std::size_t i : {0U, 4U, 6U}) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.name);
    const auto exact = ExactEquity(requestOf(c));
    ASSERT_TRUE(exact.has_value());
    MonteCarloOptions options;
    options.MaxSamples = 200'000;
    options.Seed = 7;
    options.Threads = 3;
    const auto sampled = MonteCarloEquity(requestOf(c), options);
    ASSERT_TRUE(sampled.has_value()) << sampled.error();
    EXPECT_FALSE(sampled->Exact);
    EXPECT_EQ(sampled->Deals, 200'000u);
    for (std::size_t p = 0; p < c.players.size(); ++p) {
      const PlayerEquity& s = sampled->Players[p];
      // With a standard error of 0 the strict bound below could not be met, even by an exact
      // match.
      EXPECT_GT(s.StandardError, 0);
      // For scale, a hand that wins half its deals without ties has a standard error near √(0.25 /
      // 200,000) ≈ 0.0011, so its estimate may be off by about 0.0045.
      EXPECT_LT(std::abs(s.Equity - exact->Players[p].Equity), 4 * s.StandardError);
    }
    // The same seed and thread count must repeat the run exactly, hence plain equality even for
    // the floating-point equity.
    const auto again = MonteCarloEquity(requestOf(c), options);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Players[0].PotShares, sampled->Players[0].PotShares);
    EXPECT_EQ(again->Players[0].Equity, sampled->Players[0].Equity);
  }
}

TEST(OmahaEquityTest, EachBadRequestHasItsErrorAndText) {
  EquityRequest mixed = requestOf({"", Game::Omaha, {"AsKsQdJd", "7h7c8h9c2s"}, "", ""});
  EquityRequest threeCards = requestOf({"", Game::Omaha, {"AsKsQd", "random"}, "", ""});
  // No player shows cards here, so HoleCardCount alone gives the size of the hands and carries the
  // bad value.
  EquityRequest sevenCards = requestOf({"", Game::Omaha, {"random", "random"}, "", ""});
  sevenCards.HoleCardCount = 7;
  EquityRequest holdemFour = requestOf({"", Game::Holdem, {"AsKsQdJd", "7h7c"}, "", ""});
  EquityRequest range = requestOf({"", Game::OmahaHiLo, {"AsKsQdJd", "random"}, "", ""});
  range.Players[1] = *ParseRange("QQ+");
  EquityRequest crowded = requestOf({"", Game::Omaha, {}, "", ""});
  // Eight hands of six cards and a board of five need 48 + 5 = 53 cards, one more than the deck
  // has. The full range passes as a random hand, so this request meets the card count error and
  // not the range error.
  crowded.HoleCardCount = 6;
  for (int i = 0; i < 8; ++i) crowded.Players.emplace_back(HandRange::All());
  EquityRequest shared = requestOf({"", Game::Omaha, {"AsKsQdJd", "7h7cAs9c"}, "", ""});

  const struct {
    const char* name;
    EquityRequest request;
    EquityErrc code;
    std::string message;
  } cases[] = {
      {"hands of two sizes", mixed, EquityErrc::HoleCardCount,
       "player 2 holds 5 cards; the Omaha hands here have 4"},
      {"three cards", threeCards, EquityErrc::HoleCardCount,
       "an Omaha hand has 4, 5 or 6 cards, not 3"},
      {"seven cards", sevenCards, EquityErrc::HoleCardCount,
       "an Omaha hand has 4, 5 or 6 cards, not 7"},
      {"four cards in Hold'em", holdemFour, EquityErrc::HoleCardCount,
       "player 1 holds 4 cards; the Hold'em hands here have 2"},
      {"a range", range, EquityErrc::RangeForGame,
       "player 2 is given a range; an Omaha hi-lo player is given specific cards or random"},
      {"too many cards", crowded, EquityErrc::TooManyCards,
       "the deal needs 53 cards, more than the deck's 52: 6 for each of 8 players, 5 for the "
       "board and 0 dead"},
      {"a card in two hands", shared, EquityErrc::ConflictingCards,
       "card A♠ is held by player 1 and player 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto exact = ExactEquity(c.request);
    ASSERT_FALSE(exact.has_value());
    EXPECT_EQ(exact.error().errc(), c.code);
    EXPECT_EQ(exact.error().message(), c.message);
    MonteCarloOptions options;
    options.MaxSamples = 1000;
    // Both calculations must refuse a request with the same error; the exact one's has just been
    // checked against the row.
    EXPECT_EQ(MonteCarloEquity(c.request, options).error(), exact.error());
  }
}

}  // namespace
}  // namespace cardwright
