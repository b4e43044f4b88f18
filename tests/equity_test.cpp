#include <sys/resource.h>
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <numeric>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "equity_checks.hpp"
#include "equity_requests.hpp"
#include "equitydeal.hpp"
#include "equitythreads.hpp"
#include "exactequity.hpp"
#include "montecarlo.hpp"
#include "random.hpp"

namespace cardwright {
namespace {

// ---- A plain reference: every deal enumerated, scored through the public best-five search ----

struct ReferenceCounts {
  std::uint64_t deals = 0;
  std::vector<std::uint64_t> wins;
  std::vector<std::array<std::uint64_t, 11>> ties;
};

using Hand = std::pair<Card, Card>;

std::vector<Card> referenceDeck() {
  std::vector<Card> deck;
  for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) {
    for (const char rank : std::string{"23456789TJQKA"}) deck.push_back(Card{Rank{rank}, suit});
  }
  return deck;
}

bool isIn(const std::vector<Card>& cards, Card card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

std::int64_t scoreOf(const std::vector<Card>& board, const Hand& hand) {
  std::vector<Card> seven = board;
  seven.push_back(hand.first);
  seven.push_back(hand.second);
  return Cards{seven}.IdentifyBestFiveCardPokerHand()->PokerHandScore()->Value();
}

void showdown(const std::vector<Card>& board, const std::vector<Hand>& hands,
              ReferenceCounts& counts) {
  std::vector<std::int64_t> scores;
  scores.reserve(hands.size());
  for (const Hand& hand : hands) scores.push_back(scoreOf(board, hand));
  const std::int64_t best = *std::max_element(scores.begin(), scores.end());
  const auto winners = static_cast<std::size_t>(std::count(scores.begin(), scores.end(), best));
  for (std::size_t i = 0; i < hands.size(); ++i) {
    if (scores[i] != best) continue;
    if (winners == 1) {
      ++counts.wins[i];
    } else {
      ++counts.ties[i][winners];
    }
  }
  ++counts.deals;
}

void completeBoards(const std::vector<Card>& left, std::size_t from, std::vector<Card>& board,
                    const std::vector<Hand>& hands, ReferenceCounts& counts) {
  if (board.size() == 5) {
    showdown(board, hands, counts);
    return;
  }
  for (std::size_t i = from; i < left.size(); ++i) {
    board.push_back(left[i]);
    completeBoards(left, i + 1, board, hands, counts);
    board.pop_back();
  }
}

void chooseHands(const std::vector<std::vector<Hand>>& ranges, std::vector<Hand>& hands,
                 std::vector<Card>& used, const std::vector<Card>& board, ReferenceCounts& counts) {
  if (hands.size() == ranges.size()) {
    std::vector<Card> left;
    for (const Card card : referenceDeck()) {
      if (!isIn(used, card)) left.push_back(card);
    }
    std::vector<Card> full = board;
    completeBoards(left, 0, full, hands, counts);
    return;
  }
  for (const Hand& hand : ranges[hands.size()]) {
    if (isIn(used, hand.first) || isIn(used, hand.second)) continue;
    hands.push_back(hand);
    used.push_back(hand.first);
    used.push_back(hand.second);
    chooseHands(ranges, hands, used, board, counts);
    used.resize(used.size() - 2);
    hands.pop_back();
  }
}

// Players as range texts ("AhAs" is a range of one combo).
ReferenceCounts reference(const std::vector<std::string>& players, const std::string& board,
                          const std::string& dead) {
  std::vector<std::vector<Hand>> ranges;
  for (const std::string& text : players) {
    std::vector<Hand> hands;
    const HandRange range = *ParseRange(text);
    for (const HoleCards combo : range) hands.emplace_back(combo.High, combo.Low);
    ranges.push_back(hands);
  }
  const Cards boardCards = *ParseCards(board);
  const Cards deadCards = *ParseCards(dead);
  std::vector<Card> used(boardCards.begin(), boardCards.end());
  used.insert(used.end(), deadCards.begin(), deadCards.end());
  ReferenceCounts counts;
  counts.wins.resize(players.size());
  counts.ties.resize(players.size());
  std::vector<Hand> hands;
  chooseHands(ranges, hands, used, {boardCards.begin(), boardCards.end()}, counts);
  return counts;
}

// ---- Requests ----

void expectCounts(const EquityResult& result, const ReferenceCounts& expected) {
  ASSERT_EQ(result.Players.size(), expected.wins.size());
  EXPECT_EQ(result.Deals, expected.deals);
  expectPotSharesAddUp(result);
  for (std::size_t i = 0; i < expected.wins.size(); ++i) {
    SCOPED_TRACE("player " + std::to_string(i + 1));
    EXPECT_EQ(result.Players[i].Wins, expected.wins[i]);
    EXPECT_EQ(result.Players[i].Ties, expected.ties[i]);
    auto share = static_cast<double>(expected.wins[i]);
    for (std::size_t k = 2; k <= 10; ++k) {
      share += static_cast<double>(expected.ties[i][k]) / static_cast<double>(k);
    }
    EXPECT_NEAR(result.Players[i].Equity, share / static_cast<double>(expected.deals), 1e-12);
  }
}

struct Case {
  const char* name;
  std::vector<std::string> players;
  std::string board;
  std::string dead;
};

// Small enough for the reference to enumerate in a moment.
const Case kSmallCases[] = {
    {"two hands on a flop", {"AhKh", "QdQc"}, "Jh 7h 2c", ""},
    {"three hands on a flop", {"AsKs", "QdQc", "JhTh"}, "9h 8s 2d", ""},
    {"three hands with a dead card, many splits", {"AsKd", "AhKc", "AdKs"}, "Qc Jc Tc", "2h"},
    {"ranges on a turn", {"QQ+, AKs", "JJ, T9s, AhQh"}, "Ah Td 5s 2c", ""},
    {"a range against a hand on the river", {"random", "KhKc"}, "Ks 9d 5s 2c 3h", ""},
    {"overlapping ranges on a turn", {"AA, KQs", "AK", "KK, AQ"}, "Qs 7d 5c 2h", ""},
};

TEST(ExactEquityTest, CountsMatchABruteForceOnSmallDeals) {
  for (const Case& c : kSmallCases) {
    SCOPED_TRACE(c.name);
    const auto result = ExactEquity(requestOf(c.players, c.board, c.dead));
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_TRUE(result->Exact);
    EXPECT_FALSE(result->Partial);
    EXPECT_EQ(result->End, EquityEnd::Complete);
    EXPECT_EQ(result->FractionDone, 1.0);
    expectCounts(*result, reference(c.players, c.board, c.dead));
  }
}

TEST(ExactEquityTest, AcesAgainstKingsPreflopOnEveryThreadCount) {
  const ReferenceCounts expected = reference({"AhAs", "KdKc"}, "", "");
  ASSERT_EQ(expected.deals, 1'712'304U);
  for (const unsigned threads : {1U, 2U, 0U}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    EquityOptions options;
    options.Threads = threads;
    const auto result = ExactEquity(requestOf({"AhAs", "KdKc"}), options);
    ASSERT_TRUE(result.has_value()) << result.error();
    expectCounts(*result, expected);
  }
}

TEST(ExactEquityTest, RangeCountsAreTheSameOnEveryThreadCount) {
  const Case cases[] = {
      {"three ranges on a turn", {"QQ+, AKs", "TT+, AQs+", "random"}, "2c 4c 5h 9d", ""},
      {"two narrow ranges preflop", {"AKs", "QQ"}, "", ""},
      {"a range against random on a flop", {"QQ+, AKs", "random"}, "2c 4c 5h", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EquityRequest request = requestOf(c.players, c.board, c.dead);
    std::vector<EquityResult> results;
    for (const unsigned threads : {1U, 2U, 3U, 0U}) {
      EquityOptions options;
      options.Threads = threads;
      results.push_back(*ExactEquity(request, options));
    }
    for (const EquityResult& result : results) {
      EXPECT_EQ(result.Deals, results[0].Deals);
      expectPotSharesAddUp(result);
      for (std::size_t i = 0; i < c.players.size(); ++i) {
        EXPECT_EQ(result.Players[i].Wins, results[0].Players[i].Wins);
        EXPECT_EQ(result.Players[i].Ties, results[0].Players[i].Ties);
      }
    }
  }
}

TEST(ExactEquityTest, EquitiesSumToOneAndSharesAddUp) {
  const auto result = ExactEquity(requestOf({"AA", "KK, QQ", "random", "AKs"}, "Jd 8c 3h"));
  ASSERT_TRUE(result.has_value()) << result.error();
  expectPotSharesAddUp(*result);
  double sum = 0;
  for (const PlayerEquity& p : result->Players) {
    sum += p.Equity;
    std::uint64_t tied = 0;
    for (const std::uint64_t t : p.Ties) tied += t;
    EXPECT_NEAR(p.Win, static_cast<double>(p.Wins) / static_cast<double>(result->Deals), 1e-15);
    EXPECT_NEAR(p.Tie, static_cast<double>(tied) / static_cast<double>(result->Deals), 1e-15);
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

// ---- The walks of the exact enumeration ----

// A deal prepared as the public operation prepares it, built plainly: the cards of specific
// hands leave the deck and every range, board and dead cards leave everything; an Omaha player
// is their cards, or random.
internal::PreparedDeal preparedDealOf(const EquityRequest& request) {
  const auto liveOf = [](const HoleCards& combo) {
    const auto high = static_cast<std::uint8_t>(HoleCards::CardIndex(combo.High));
    const auto low = static_cast<std::uint8_t>(HoleCards::CardIndex(combo.Low));
    return internal::LiveCombo{(std::uint64_t{1} << high) | (std::uint64_t{1} << low), high, low,
                               static_cast<std::uint16_t>(combo.Index())};
  };
  const auto maskOf = [](const Cards& cards) {
    std::uint64_t mask = 0;
    for (const Card& card : cards) mask |= std::uint64_t{1} << HoleCards::CardIndex(card);
    return mask;
  };
  internal::PreparedDeal deal;
  deal.game = request.Game;
  deal.players = request.Players.size();
  std::uint64_t held = 0;
  for (std::size_t seat = 0; seat < deal.players; ++seat) {
    const EquityPlayer& player = request.Players[seat];
    if (request.Game != Game::Holdem) {
      deal.holeMask[seat] = maskOf(player.Specific());
      if (player.HasSpecificCards()) deal.holeCount = player.Specific().size();
    }
    held |= maskOf(player.Specific());
  }
  if (request.Game != Game::Holdem && held == 0) deal.holeCount = 4;
  if (request.HoleCardCount != 0) deal.holeCount = request.HoleCardCount;
  deal.boardSize = request.Board.size();
  for (std::size_t i = 0; i < deal.boardSize; ++i) {
    deal.board[i] = static_cast<std::uint8_t>(HoleCards::CardIndex(request.Board[i]));
  }
  deal.boardMask = maskOf(request.Board);
  deal.deadMask = maskOf(request.Dead);
  const std::uint64_t known = deal.boardMask | deal.deadMask;
  for (std::uint8_t card = 0; card < 52; ++card) {
    if ((((held | known) >> card) & 1U) == 0) deal.deck.push_back(card);
  }
  if (request.Game != Game::Holdem) return deal;
  for (std::size_t seat = 0; seat < deal.players; ++seat) {
    const EquityPlayer& player = request.Players[seat];
    if (const auto& cards = player.Cards()) {
      deal.live[seat].push_back(liveOf(*cards));
      continue;
    }
    for (const HoleCards combo : player.Range()) {
      const internal::LiveCombo live = liveOf(combo);
      if ((live.mask & (held | known)) == 0) deal.live[seat].push_back(live);
    }
  }
  return deal;
}

// The deal of requestOf(players, board, dead).
internal::PreparedDeal preparedDealOf(const std::vector<std::string>& players,
                                      const std::string& board, const std::string& dead) {
  return preparedDealOf(requestOf(players, board, dead));
}

struct Walk {
  const char* name;
  internal::ExactWalk walk;
  bool foldSuits;
};
const Walk kWalks[] = {
    {"per combination, suits folded", internal::ExactWalk::PerCombination, true},
    {"per combination, every deal", internal::ExactWalk::PerCombination, false},
    {"per board, suits folded", internal::ExactWalk::PerBoard, true},
    {"per board, every deal", internal::ExactWalk::PerBoard, false},
};

std::string cardText(std::size_t index) { return {"23456789TJQKA"[index / 4], "cdhs"[index % 4]}; }

// Random deals of 2 to `mostPlayers` players given two cards, a few random combos or a range
// that every suit map keeps, on a random board of `boardSize` cards with a dead card now and
// then.
std::vector<Case> randomCases(std::size_t count, std::size_t boardSize, unsigned seed,
                              const std::vector<std::string>& ranges, std::size_t mostPlayers) {
  std::mt19937 random{seed};
  const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<Case> cases;
  std::vector<std::size_t> deck(52);
  while (cases.size() < count) {
    for (std::size_t i = 0; i < 52; ++i) deck[i] = i;
    std::shuffle(deck.begin(), deck.end(), random);
    std::size_t next = 0;
    Case c{"random deal", {}, "", ""};
    const std::size_t players = 2 + below(mostPlayers - 1);
    for (std::size_t p = 0; p < players; ++p) {
      const std::size_t kind = below(3);
      if (kind == 0) {
        c.players.push_back(cardText(deck[next]) + cardText(deck[next + 1]));
        next += 2;
      } else if (kind == 1) {
        std::string text;
        for (std::size_t k = 1 + below(3); k > 0; --k) {
          const std::size_t a = below(52);
          const std::size_t b = (a + 1 + below(51)) % 52;
          text += (text.empty() ? "" : ", ") + cardText(a) + cardText(b);
        }
        c.players.push_back(text);
      } else {
        c.players.push_back(ranges[below(ranges.size())]);
      }
    }
    for (std::size_t i = 0; i < boardSize; ++i) c.board += cardText(deck[next++]) + " ";
    if (below(3) == 0) c.dead = cardText(deck[next++]);
    // Only deals with a deal to count.
    const auto result = ExactEquity(requestOf(c.players, c.board, c.dead));
    if (result.has_value()) cases.push_back(c);
  }
  return cases;
}

void expectSameCounts(const EquityResult& result, const EquityResult& expected) {
  EXPECT_EQ(result.Deals, expected.Deals);
  expectPotSharesAddUp(result);
  ASSERT_EQ(result.Players.size(), expected.Players.size());
  for (std::size_t i = 0; i < expected.Players.size(); ++i) {
    SCOPED_TRACE("player " + std::to_string(i + 1));
    EXPECT_EQ(result.Players[i].Wins, expected.Players[i].Wins);
    EXPECT_EQ(result.Players[i].Ties, expected.Players[i].Ties);
  }
}

std::string describe(const Case& c) {
  std::string text;
  for (const std::string& player : c.players) text += "[" + player + "] ";
  return text + "board [" + c.board + "] dead [" + c.dead + "]";
}

TEST(ExactEquityTest, EveryWalkMatchesABruteForceOnRandomDeals) {
  const std::vector<std::string> narrow = {"AA", "KQs", "76s", "JTo", "22"};
  for (const std::size_t boardSize : {3U, 4U, 5U}) {
    for (const Case& c : randomCases(boardSize == 3 ? 12 : 20, boardSize,
                                     11 + static_cast<unsigned>(boardSize), narrow, 3)) {
      SCOPED_TRACE(describe(c));
      const ReferenceCounts expected = reference(c.players, c.board, c.dead);
      const internal::PreparedDeal deal = preparedDealOf(c.players, c.board, c.dead);
      for (const Walk& walk : kWalks) {
        SCOPED_TRACE(walk.name);
        expectCounts(internal::exactEquityOf(deal, {}, walk.walk, walk.foldSuits), expected);
      }
    }
  }
}

TEST(ExactEquityTest, EveryWalkGivesTheSameCountsWithAndWithoutFoldedSuits) {
  const std::vector<std::string> wide = {"random", "QQ+, AKs", "A2s+", "22+", "KQ", "T9s, 87s"};
  std::vector<Case> cases = randomCases(8, 3, 5, wide, 3);
  for (const Case& c : randomCases(24, 4, 6, wide, 3)) cases.push_back(c);
  for (const Case& c : randomCases(8, 5, 7, wide, 5)) cases.push_back(c);
  // Preflop, where folded suits save the most.
  cases.push_back({"pairs preflop", {"KK", "7h7d"}, "", ""});
  cases.push_back({"suited hands preflop", {"AsKs", "QhJh", "9h8s"}, "", "2h"});
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c));
    const internal::PreparedDeal deal = preparedDealOf(c.players, c.board, c.dead);
    const EquityResult expected =
        internal::exactEquityOf(deal, {}, internal::ExactWalk::PerBoard, false);
    for (const Walk& walk : kWalks) {
      SCOPED_TRACE(walk.name);
      expectSameCounts(internal::exactEquityOf(deal, {}, walk.walk, walk.foldSuits), expected);
    }
  }
}

// A dead or board card that only some suits hold breaks the symmetry of ranges that hold every
// suit alike: each class of deals the folded walks evaluate once must stand for just the deals
// that the broken symmetry still maps onto each other.
TEST(ExactEquityTest, CardsThatBreakASuitSymmetryCountAsEveryDealDoes) {
  const struct {
    Case deal;
    bool plain;  // small enough for the plain reference; else against the walk of every deal
  } cases[] = {
      {{"pairs preflop with a dead card", {"AA", "KK"}, "", "2c"}, false},
      {{"pairs on a one-suit flop with a dead card", {"AA", "KK"}, "2c 7c 9c", "Qh"}, true},
      {{"suited ranges on a flop of two suits", {"AKs", "QJs, T9s"}, "2c 7c 9d", "5h"}, true},
      {{"a range against random on a turn with a dead card",
        {"QQ+, AKs", "random"},
        "2c 7d 9h Js",
        "3d"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.deal));
    const auto& [name, players, board, dead] = c.deal;
    const auto result = ExactEquity(requestOf(players, board, dead));
    ASSERT_TRUE(result.has_value()) << result.error();
    const internal::PreparedDeal deal = preparedDealOf(players, board, dead);
    if (!c.plain) {
      expectSameCounts(*result,
                       internal::exactEquityOf(deal, {}, internal::ExactWalk::PerBoard, false));
      continue;
    }
    const ReferenceCounts expected = reference(players, board, dead);
    expectCounts(*result, expected);
    for (const Walk& walk : kWalks) {
      SCOPED_TRACE(walk.name);
      expectCounts(internal::exactEquityOf(deal, {}, walk.walk, walk.foldSuits), expected);
    }
  }
}

// Ten hands that all play the board split every pot ten ways, exactly and by sampling.
TEST(EquityTest, TenHandsThatPlayTheBoardSplitEveryPotTenWays) {
  const EquityRequest request =
      requestOf({"2c2d", "3c3d", "4c4d", "5c5d", "6c6d", "7c7d", "8c8d", "9c9d", "TcTd", "JcJd"},
                "As Ks Qs Js Ts");
  MonteCarloOptions sampling;
  sampling.MaxSamples = 1000;
  for (const bool exact : {true, false}) {
    SCOPED_TRACE(exact ? "exact" : "Monte Carlo");
    const auto result = exact ? ExactEquity(request) : MonteCarloEquity(request, sampling);
    ASSERT_TRUE(result.has_value()) << result.error();
    ASSERT_GT(result->Deals, 0U);
    expectPotSharesAddUp(*result);
    for (const PlayerEquity& p : result->Players) {
      EXPECT_EQ(p.Wins, 0U);
      EXPECT_EQ(p.Ties[10], result->Deals);
      EXPECT_DOUBLE_EQ(p.Equity, 0.1);
      EXPECT_DOUBLE_EQ(p.Tie, 1.0);
    }
  }
}

// ---- Errors ----

TEST(EquityErrorTest, EachBadRequestHasItsErrorAndText) {
  const Card nowhere{Rank{'1'}, SPADE};
  EquityRequest nonStandard = requestOf({"AhAs", "KdKc"});
  nonStandard.Board = Cards{{ACE, CLUB}, nowhere, {DEUCE, CLUB}};
  EquityRequest twiceHeld = requestOf({"KdKc", "QQ"});
  twiceHeld.Players[0] = HoleCards{{ACE, SPADE}, {ACE, SPADE}};
  EquityRequest twiceOnBoard = requestOf({"AA", "KK"});
  twiceOnBoard.Board = Cards{{SEVEN, DIAMOND}, {EIGHT, DIAMOND}, {SEVEN, DIAMOND}};
  EquityRequest twiceDead = requestOf({"AA", "KK"});
  twiceDead.Dead = Cards{{DEUCE, CLUB}, {DEUCE, CLUB}};
  EquityRequest emptyRange = requestOf({"AsAh", "KK"});
  emptyRange.Players[1] = HandRange{};
  std::vector<std::string> eleven(11, "random");
  std::vector<std::string> many(10, "random");
  EquityRequest unknownGame = requestOf({"AA", "KK"});
  unknownGame.Game = Game{9};

  const struct {
    const char* name;
    EquityRequest request;
    EquityErrc code;
    std::string message;
  } cases[] = {
      {"one player", requestOf({"AA"}), EquityErrc::PlayerCount,
       "an equity needs 2 to 10 players, not 1"},
      {"eleven players", requestOf(eleven), EquityErrc::PlayerCount,
       "an equity needs 2 to 10 players, not 11"},
      {"a board of one card", requestOf({"AA", "KK"}, "2c"), EquityErrc::BoardSize,
       "a board holds 0, 3, 4 or 5 cards, not 1"},
      {"a board of two cards", requestOf({"AA", "KK"}, "2c 3c"), EquityErrc::BoardSize,
       "a board holds 0, 3, 4 or 5 cards, not 2"},
      {"a board of six cards", requestOf({"AA", "KK"}, "2c 3c 4c 5c 6c 7c"), EquityErrc::BoardSize,
       "a board holds 0, 3, 4 or 5 cards, not 6"},
      {"a card outside the 52", nonStandard, EquityErrc::NotACard,
       "card 1♠ on the board is not one of the 52 standard cards"},
      {"too many dead cards",
       requestOf(
           many, "",
           "2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd Ad 2h 3h"),
       EquityErrc::TooManyCards,
       "the deal needs 53 cards, more than the deck's 52: 2 for each of 10 players, 5 for the "
       "board and 28 dead"},
      {"a card held and on the board", requestOf({"AsKs", "QQ"}, "As 7d 2c"),
       EquityErrc::ConflictingCards, "card A♠ is held by player 1 and on the board"},
      {"a card held by two players", requestOf({"AsKs", "QdQc", "AsJs"}),
       EquityErrc::ConflictingCards, "card A♠ is held by player 1 and player 3"},
      {"a card dead and held", requestOf({"AsKs", "QdQc"}, "", "Qc"), EquityErrc::ConflictingCards,
       "card Q♣ is held by player 2 and dead"},
      {"a card dead and on the board", requestOf({"AA", "KK"}, "7d 8d 9d", "8d"),
       EquityErrc::ConflictingCards, "card 8♦ is on the board and dead"},
      {"a card twice on the board", twiceOnBoard, EquityErrc::ConflictingCards,
       "card 7♦ is on the board twice"},
      {"a card twice dead", twiceDead, EquityErrc::ConflictingCards, "card 2♣ is dead twice"},
      {"a card held twice by one player", twiceHeld, EquityErrc::ConflictingCards,
       "card A♠ is held twice by player 1"},
      {"a range emptied by the board", requestOf({"AsAh", "KK"}, "Kd Kc Ks"),
       EquityErrc::EmptyRange,
       "the range of player 2 has no combo free of the board, the dead cards and the other "
       "players' cards"},
      {"an empty range", emptyRange, EquityErrc::EmptyRange, "the range of player 2 is empty"},
      {"ranges that leave no deal", requestOf({"AA", "AA", "AA"}), EquityErrc::NoDeal,
       "no deal gives every player a combo of their range without a shared card"},
      {"a game of no name", unknownGame, EquityErrc::UnknownGame,
       "Game(9) is not one of Hold'em, Omaha and Omaha hi-lo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EquityRequest& request = c.request;
    for (const bool exact : {true, false}) {
      SCOPED_TRACE(exact ? "exact" : "Monte Carlo");
      MonteCarloOptions options;
      options.MaxSamples = 1000;
      const auto result = exact ? ExactEquity(request) : MonteCarloEquity(request, options);
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error().errc(), c.code);
      EXPECT_EQ(result.error().code(), c.code);
      EXPECT_EQ(result.error().message(), c.message);
    }
    const auto estimate = EstimateExactWork(request);
    ASSERT_FALSE(estimate.has_value());
    EXPECT_EQ(estimate.error(), (EquityError{c.code, c.message}));
  }
}

TEST(EquityErrorTest, CategoryNamesItselfAndItsValues) {
  EXPECT_STREQ(EquityErrorCategory().name(), "cardwright.equity");
  EXPECT_EQ(make_error_code(EquityErrc::ConflictingCards).message(), "conflicting cards");
  EXPECT_EQ(std::error_code{EquityErrc::BoardSize}.category(), EquityErrorCategory());
}

TEST(EquityErrorTest, MonteCarloNeedsAStopRule) {
  const auto result = MonteCarloEquity(requestOf({"AA", "KK"}), MonteCarloOptions{});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().errc(), EquityErrc::NoStopRule);
  EXPECT_EQ(result.error().message(),
            "a Monte Carlo run needs a margin, a sample count or a time limit to stop at");
}

// ---- The work estimate ----

// n choose k, for the counts below.
std::uint64_t choose(std::uint64_t n, std::uint64_t k) {
  std::uint64_t result = 1;
  for (std::uint64_t i = 0; i < k; ++i) result = result * (n - i) / (i + 1);
  return result;
}

// Four ranges of one fresh combo and twenty combos with A♠, and a fifth of A♠ with any card:
// every deal gives the fifth player A♠ and the others their fresh combos, 43 × C(42, 5) deals.
EquityRequest aceOfSpadesTangle() {
  EquityRequest request;
  const char* fresh[] = {"2c3d", "4h5s", "6c7d", "8h9s"};
  const std::string ranks = "KQJT98765432";
  for (const char* combo : fresh) {
    std::string text = combo;
    for (std::size_t i = 0; i < 20; ++i) {
      text += std::string{", As"} + ranks[i % 12] + "cdhs"[i / 12 + i % 2];
    }
    request.Players.emplace_back(*ParseRange(text));
  }
  std::string withAce;
  for (const char rank : ranks + "A") {
    for (const char suit : std::string{"cdhs"}) {
      if (rank == 'A' && suit == 's') continue;
      withAce += (withAce.empty() ? "As" : ", As") + std::string{rank, suit};
    }
  }
  request.Players.emplace_back(*ParseRange(withAce));
  return request;
}

TEST(EstimateExactWorkTest, CountsTheDealsOfTheExactResult) {
  EquityRequest omaha;
  omaha.Game = Game::Omaha;
  omaha.Players = {*ParseCards("As Ks Qd Jd"), HandRange::All()};
  omaha.Board = *ParseCards("7c 8c 2h 3s");
  EquityRequest hiLo = omaha;
  hiLo.Game = Game::OmahaHiLo;
  hiLo.Players.emplace_back(*ParseCards("Ac 2d 5h 6h"));
  hiLo.Board = *ParseCards("7c 8c 2h 3s 4d");
  const struct {
    const char* name;
    EquityRequest request;
  } cases[] = {
      {"aces against kings preflop", requestOf({"AhAs", "KdKc"})},
      {"a range against random on a flop", requestOf({"QQ+, AKs", "random"}, "2c 4c 5h")},
      {"three ranges with a dead card",
       requestOf({"AA, KK", "AK, KQ", "random"}, "Td 6c 3s", "Ah")},
      {"overlapping ranges on a turn", requestOf({"AA, KQs", "AK", "KK, AQ"}, "Qs 7d 5c 2h")},
      {"two random hands on a turn", requestOf({"random", "random"}, "Ah Td 5s 2c")},
      {"Omaha against random on a turn", omaha},
      {"hi-lo, two hands and random on the river", hiLo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto estimate = EstimateExactWork(c.request);
    ASSERT_TRUE(estimate.has_value()) << estimate.error();
    EXPECT_TRUE(estimate->DealsExact);
    EXPECT_EQ(estimate->Deals, ExactEquity(c.request)->Deals);
    EXPECT_GT(estimate->Seconds, 0.0);
  }
}

TEST(EstimateExactWorkTest, EstimatesWideRangesWithinAFactorOfThree) {
  // k random hands share out C(n, 2) C(n - 2, 2) ... of the n cards left, and the board comes
  // from the rest.
  const auto randomDeals = [](std::uint64_t players, std::uint64_t cards, std::uint64_t toCome) {
    std::uint64_t deals = choose(cards - 2 * players, toCome);
    for (std::uint64_t p = 0; p < players; ++p) deals *= choose(cards - 2 * p, 2);
    return deals;
  };
  const struct {
    const char* name;
    EquityRequest request;
    std::uint64_t deals;
    bool exact;
  } cases[] = {
      {"three random hands on a flop", requestOf({"random", "random", "random"}, "Ah Td 5s"),
       randomDeals(3, 49, 2), false},
      {"four random hands on a flop",
       requestOf({"random", "random", "random", "random"}, "Ah Td 5s"), randomDeals(4, 49, 2),
       false},
      {"a hand against five random hands preflop",
       requestOf({"AhKh", "random", "random", "random", "random", "random"}),
       randomDeals(5, 50, 5) / 1, false},
      {"tangled ranges around the ace of spades", aceOfSpadesTangle(), 36'578'724, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto estimate = EstimateExactWork(c.request);
    ASSERT_TRUE(estimate.has_value()) << estimate.error();
    EXPECT_EQ(estimate->DealsExact, c.exact);
    if (c.exact) {
      EXPECT_EQ(estimate->Deals, c.deals);
    } else {
      EXPECT_GT(static_cast<double>(estimate->Deals), static_cast<double>(c.deals) / 3);
      EXPECT_LT(static_cast<double>(estimate->Deals), static_cast<double>(c.deals) * 3);
    }
    // Wider work takes longer than any of the small cases.
    EXPECT_GT(estimate->Seconds, 0.01);
  }
}

TEST(EstimateExactWorkTest, ExactRunAboveALimitIsRefusedWithTheEstimate) {
  const auto secondsText = [](double seconds) {
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.3g", seconds);
    return std::string(text.data(), static_cast<std::size_t>(length));
  };
  const EquityRequest request = requestOf({"AhAs", "KdKc"});
  const auto estimate = EstimateExactWork(request);
  ASSERT_TRUE(estimate.has_value());
  const std::string head = "the exact equity counts 1712304 deals, about " +
                           secondsText(estimate->Seconds) + " s on one thread, above the limit of ";
  const std::string tail = "; a Monte Carlo estimate gives the equities in the time it is given";

  EquityOptions byDeals;
  byDeals.MaxExactDeals = 1'000'000;
  const auto refused = ExactEquity(request, byDeals);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().errc(), EquityErrc::TooMuchWork);
  EXPECT_EQ(refused.error().message(), head + "1000000 deals" + tail);
  EXPECT_EQ(make_error_code(EquityErrc::TooMuchWork).message(), "too much work");

  EquityOptions bySeconds;
  bySeconds.MaxExactSeconds = estimate->Seconds / 2;
  const auto slow = ExactEquity(request, bySeconds);
  ASSERT_FALSE(slow.has_value());
  EXPECT_EQ(slow.error().message(), head + secondsText(estimate->Seconds / 2) + " s" + tail);

  // At the limit, or under it, the run goes ahead.
  byDeals.MaxExactDeals = 1'712'304;
  EXPECT_EQ(ExactEquity(request, byDeals)->Deals, 1'712'304U);
  bySeconds.MaxExactSeconds = estimate->Seconds * 2;
  EXPECT_EQ(ExactEquity(request, bySeconds)->Deals, 1'712'304U);
}

// ---- Progress and cancellation ----

TEST(ExactEquityTest, CancelledRunReturnsPartialResults) {
  const struct {
    Case deal;
    std::uint64_t deals;
  } cases[] = {
      {{"two hands preflop", {"AhAs", "KdKc"}, "", ""}, 1'712'304},
      {{"a range against random on a flop", {"QQ+, AKs", "random"}, "2c 4c 5h", ""}, 23'544'180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deal.name);
    std::stop_source stop;
    EquityOptions options;
    options.Threads = 2;
    options.Stop = stop.get_token();
    options.ProgressInterval = std::chrono::milliseconds{0};
    int calls = 0;
    double lastFraction = 0;
    // Progress comes from inside the walk, before any chunk is done; the fraction grows.
    options.Progress = [&](const EquityResult& soFar) {
      ++calls;
      EXPECT_TRUE(soFar.Partial);
      EXPECT_GE(soFar.FractionDone, lastFraction);
      EXPECT_LT(soFar.FractionDone, 1.0);
      lastFraction = soFar.FractionDone;
      if (soFar.Deals > 0) stop.request_stop();
    };
    const auto result = ExactEquity(requestOf(c.deal.players, c.deal.board), options);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(result->Partial);
    EXPECT_EQ(result->End, EquityEnd::Cancelled);
    EXPECT_GT(result->Deals, 0U);
    EXPECT_LT(result->Deals, c.deals);
    EXPECT_LT(result->FractionDone, 1.0);
    expectPotSharesAddUp(*result);
    // The whole run counts every deal.
    EXPECT_EQ(ExactEquity(requestOf(c.deal.players, c.deal.board))->Deals, c.deals);
  }
}

TEST(MonteCarloEquityTest, CancelledRunReturnsPartialResults) {
  std::stop_source stop;
  MonteCarloOptions options;
  options.Threads = 2;
  options.Margin = 1e-9;  // never reached
  options.Stop = stop.get_token();
  options.ProgressInterval = std::chrono::milliseconds{0};
  options.Progress = [&](const EquityResult& soFar) {
    EXPECT_TRUE(soFar.Partial);
    if (soFar.Deals >= 20'000) stop.request_stop();
  };
  const auto result = MonteCarloEquity(requestOf({"AhAs", "KdKc"}), options);
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_TRUE(result->Partial);
  EXPECT_EQ(result->End, EquityEnd::Cancelled);
  EXPECT_GE(result->Deals, 20'000U);
  expectPotSharesAddUp(*result);
}

// ---- Stopping, progress and bounds ----

// Requests of every game and walk, each of seconds to centuries of exact work.
struct LongRun {
  const char* name;
  EquityRequest request;
  bool quick = false;  // done in milliseconds: the walk per combination of specific hands
};

// Omaha players, of six cards each where the first is random.
EquityRequest omahaRequest(Game game, const std::vector<std::string>& players,
                           const std::string& board = "") {
  return omahaRequestOf(game, players, board, "", players.front() == "random" ? 6 : 0);
}

std::vector<LongRun> longWalks() {
  return {
      {"five specific hands preflop", requestOf({"AhAs", "KdKc", "QsJs", "Tc9c", "8d8h"}), true},
      {"narrow ranges preflop", requestOf({"QQ+, AKs", "JJ-88, AQs", "random"})},
      {"four random hands preflop", requestOf({"random", "random", "random", "random"})},
      {"Omaha against random preflop", omahaRequest(Game::Omaha, {"As Ks Qd Jd", "random"})},
      {"two random six-card Omaha hands preflop", omahaRequest(Game::Omaha, {"random", "random"})},
      {"hi-lo, three random hands preflop",
       omahaRequest(Game::OmahaHiLo, {"As 2s 3d Kd", "random", "random"})},
  };
}

std::vector<LongRun> sampledWalks() {
  return {
      {"random hands", requestOf({"random", "random", "random"})},
      {"ranges", requestOf({"QQ+, AKs", "JJ-88, AQs", "random"})},
      {"seven random six-card hi-lo hands",
       omahaRequest(Game::OmahaHiLo, std::vector<std::string>(7, "random"))},
      {"tangled ranges around the ace of spades", aceOfSpadesTangle()},
  };
}

// A result that is partial and honest: no share from no deal, and shares of a pot otherwise.
// `mayFinish`: a quick walk may be done before the stop comes.
void expectPartial(const EquityResult& result, bool mayFinish = false) {
  if (mayFinish && !result.Partial) {
    EXPECT_NE(result.End, EquityEnd::Cancelled);
    EXPECT_EQ(result.FractionDone, 1.0);
    return;
  }
  EXPECT_TRUE(result.Partial);
  EXPECT_EQ(result.End, EquityEnd::Cancelled);
  EXPECT_GE(result.FractionDone, 0.0);
  EXPECT_LT(result.FractionDone, 1.0);
  for (const PlayerEquity& p : result.Players) {
    if (result.Deals == 0) {
      EXPECT_TRUE(std::isnan(p.Equity));
      EXPECT_TRUE(std::isnan(p.Win));
    } else {
      EXPECT_GE(p.Equity, 0.0);
      EXPECT_LE(p.Equity, 1.0);
    }
  }
}

// The work from a stop request to the return, as the CPU time of the process (every thread of
// the calculation, not the time others take on a loaded machine), is bounded generously for
// sanitizers: the walks take seconds to centuries, and one that looked at the stop only between
// boards would take minutes of it here.
constexpr std::chrono::milliseconds kStopBound{2000};

std::chrono::nanoseconds processTime() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

// Asks `stop` to stop after `wait`, noting the process time then.
class StopLater {
 public:
  StopLater(std::stop_source& stop, std::chrono::milliseconds wait)
      : thread_{[this, &stop, wait] {
          std::this_thread::sleep_for(wait);
          asked_ = processTime();
          stop.request_stop();
        }} {}

  // The process time since the request, once it came.
  std::chrono::nanoseconds sinceRequest() {
    thread_.join();
    return processTime() - asked_;
  }

 private:
  std::chrono::nanoseconds asked_{};
  std::jthread thread_;
};

TEST(EquityStopTest, EveryWalkStopsSoonAfterARequestAtARandomMoment) {
  std::mt19937 random{20261221};
  std::uniform_int_distribution<int> delay{0, 40};
  for (const LongRun& walk : longWalks()) {
    for (const unsigned threads : {1U, 2U}) {
      for (const bool exact : {true, false}) {
        if (!exact && walk.request.Players.size() > 3) continue;
        SCOPED_TRACE(std::string{walk.name} + (exact ? ", exact, " : ", Monte Carlo, ") +
                     std::to_string(threads) + " threads");
        std::stop_source stop;
        StopLater stopper{stop, std::chrono::milliseconds{delay(random)}};
        MonteCarloOptions options;
        options.Threads = threads;
        options.Stop = stop.get_token();
        options.MaxSamples = std::numeric_limits<std::uint64_t>::max();
        const auto result =
            exact ? ExactEquity(walk.request, options) : MonteCarloEquity(walk.request, options);
        const auto work = stopper.sinceRequest();
        ASSERT_TRUE(result.has_value()) << result.error();
        if (result->Partial) {
          EXPECT_LT(work, kStopBound);
        }
        expectPartial(*result, walk.quick);
      }
    }
  }
}

TEST(EquityStopTest, EverySamplerStopsSoonAfterARequestAtARandomMoment) {
  std::mt19937 random{1221};
  std::uniform_int_distribution<int> delay{0, 40};
  for (const LongRun& walk : sampledWalks()) {
    SCOPED_TRACE(walk.name);
    std::stop_source stop;
    StopLater stopper{stop, std::chrono::milliseconds{delay(random)}};
    MonteCarloOptions options;
    options.Threads = 1;
    options.Stop = stop.get_token();
    options.MaxSamples = std::numeric_limits<std::uint64_t>::max();
    const auto result = MonteCarloEquity(walk.request, options);
    const auto work = stopper.sinceRequest();
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_LT(work, kStopBound);
    expectPartial(*result);
  }
}

TEST(EquityStopTest, AStopBeforeTheStartGivesNoDealAndNoShares) {
  std::stop_source stop;
  stop.request_stop();
  MonteCarloOptions options;
  options.Stop = stop.get_token();
  options.MaxSamples = 1'000'000;
  for (const LongRun& walk : longWalks()) {
    SCOPED_TRACE(walk.name);
    for (const bool exact : {true, false}) {
      const auto result =
          exact ? ExactEquity(walk.request, options) : MonteCarloEquity(walk.request, options);
      ASSERT_TRUE(result.has_value()) << result.error();
      EXPECT_EQ(result->Deals, 0U);
      EXPECT_TRUE(std::isnan(result->Players[0].StandardError));
      expectPartial(*result);
    }
  }
}

TEST(EquityProgressTest, TheFirstCallComesWithinAnIntervalAndTheFractionMoves) {
  for (const LongRun& walk : longWalks()) {
    if (walk.quick) continue;
    SCOPED_TRACE(walk.name);
    std::stop_source stop;
    EquityOptions options;
    options.Threads = 1;
    options.Stop = stop.get_token();
    options.ProgressInterval = std::chrono::milliseconds{20};
    std::vector<double> fractions;
    std::chrono::nanoseconds first{};
    options.Progress = [&](const EquityResult& soFar) {
      if (fractions.empty()) first = processTime();
      fractions.push_back(soFar.FractionDone);
      if (fractions.size() == 4) stop.request_stop();
    };
    const auto start = processTime();
    const auto result = ExactEquity(walk.request, options);
    ASSERT_TRUE(result.has_value()) << result.error();
    ASSERT_EQ(fractions.size(), 4U);
    // One interval, and room for sanitizers (in process time, which a loaded machine does not
    // stretch); a walk that reported only when a chunk was done would take minutes here.
    EXPECT_LT(first - start, options.ProgressInterval + kStopBound);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_GT(fractions.back(), 0.0);
    EXPECT_LT(fractions.back(), 1.0);
  }
}

struct ProgressFault {
  int calls;
};

TEST(EquityProgressTest, AThrowingCallbackReachesTheCallerOnEveryThreadCount) {
  for (const unsigned threads : {1U, 2U, 4U}) {
    for (const bool exact : {true, false}) {
      SCOPED_TRACE(std::to_string(threads) + (exact ? " threads, exact" : " threads, Monte Carlo"));
      MonteCarloOptions options;
      options.Threads = threads;
      options.MaxSamples = std::numeric_limits<std::uint64_t>::max();
      options.ProgressInterval = std::chrono::milliseconds{0};
      int calls = 0;
      options.Progress = [&](const EquityResult&) { throw ProgressFault{++calls}; };
      const EquityRequest request = requestOf({"random", "random", "random"});
      try {
        (void)(exact ? ExactEquity(request, options) : MonteCarloEquity(request, options));
        ADD_FAILURE() << "no exception";
      } catch (const ProgressFault& fault) {
        EXPECT_EQ(fault.calls, 1);
        EXPECT_EQ(calls, 1);  // the threads stopped: no call after the one that threw
      }
    }
  }
}

TEST(EquityBoundsTest, HugeThreadCountsAreClampedToTheMachine) {
  const EquityRequest request = requestOf({"QQ+, AKs", "random"}, "2c 4c 5h");
  MonteCarloOptions options;
  options.MaxSamples = 50'000;
  options.Threads = 1;
  const auto exact = ExactEquity(request, options);
  const auto sampled = MonteCarloEquity(request, options);
  for (const unsigned threads : {100'000U, std::numeric_limits<unsigned>::max()}) {
    SCOPED_TRACE(threads);
    options.Threads = threads;
    const auto many = ExactEquity(request, options);
    ASSERT_TRUE(many.has_value());
    EXPECT_EQ(many->Deals, exact->Deals);
    EXPECT_EQ(many->Players[0].PotShares, exact->Players[0].PotShares);
    const auto sampledMany = MonteCarloEquity(request, options);
    ASSERT_TRUE(sampledMany.has_value());
    EXPECT_EQ(sampledMany->Deals, sampled->Deals);
  }
}

TEST(EquityBoundsTest, LongestDurationsAndCountsDoNotOverflow) {
  const EquityRequest request = requestOf({"AhKh", "random"});
  const struct {
    const char* name;
    std::uint64_t maxSamples;
    std::chrono::milliseconds timeLimit;
    std::chrono::milliseconds interval;
    EquityEnd end;
  } cases[] = {
      {"the longest time limit", 40'000, std::chrono::milliseconds::max(),
       std::chrono::milliseconds{250}, EquityEnd::Samples},
      {"a thousand years", 40'000, std::chrono::years{1000}, std::chrono::milliseconds{250},
       EquityEnd::Samples},
      {"the longest progress interval", 40'000, std::chrono::milliseconds{0},
       std::chrono::milliseconds::max(), EquityEnd::Samples},
      {"progress every thousand years", 40'000, std::chrono::milliseconds{0},
       std::chrono::years{1000}, EquityEnd::Samples},
      {"the most samples, for 30 ms", std::numeric_limits<std::uint64_t>::max(),
       std::chrono::milliseconds{30}, std::chrono::milliseconds{250}, EquityEnd::TimeLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MonteCarloOptions options;
    options.Threads = 2;
    options.MaxSamples = c.maxSamples;
    options.TimeLimit = c.timeLimit;
    options.ProgressInterval = c.interval;
    int calls = 0;
    options.Progress = [&](const EquityResult&) { ++calls; };
    const auto result = MonteCarloEquity(request, options);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(result->End, c.end);
    if (c.end == EquityEnd::Samples) {
      EXPECT_EQ(result->Deals, c.maxSamples);
    }
    if (c.interval > std::chrono::hours{1}) {
      EXPECT_EQ(calls, 0);
    }
  }
  // The most samples are a count: a stop leaves a fraction of them done, not none.
  std::stop_source stop;
  MonteCarloOptions most;
  most.MaxSamples = std::numeric_limits<std::uint64_t>::max();
  most.Stop = stop.get_token();
  most.ProgressInterval = std::chrono::milliseconds{0};
  most.Progress = [&](const EquityResult& soFar) {
    if (soFar.Deals >= 20'000) stop.request_stop();
  };
  const auto stopped = MonteCarloEquity(request, most);
  ASSERT_TRUE(stopped.has_value());
  EXPECT_GT(stopped->FractionDone, 0.0);
}

TEST(EquityBoundsTest, AnOmahaWalkOfHugeRandomHandsKeepsItsMemorySmall) {
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  for (const unsigned threads : {1U, 4U}) {
    std::stop_source stop;
    EquityOptions options;
    options.Threads = threads;
    options.Stop = stop.get_token();
    options.ProgressInterval = std::chrono::milliseconds{0};
    int calls = 0;
    options.Progress = [&](const EquityResult&) {
      if (++calls == 200) stop.request_stop();
    };
    const auto result = ExactEquity(omahaRequest(Game::Omaha, {"random", "random"}), options);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->Partial);
  }
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  // Kilobytes: the peak grows by a few megabytes per thread, not by hundreds.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
}

// ---- The most deals the counts hold ----

TEST(ExactCountLimitTest, TheMostDealsAreThoseWhosePotSharesFitInSixtyFourBits) {
  EXPECT_EQ(kMostExactDeals, 3'660'068'268'593'165U);
  std::uint64_t shares = 0;
  EXPECT_FALSE(__builtin_mul_overflow(kMostExactDeals, kPotShareUnits, &shares));
  EXPECT_TRUE(__builtin_mul_overflow(kMostExactDeals + 1, kPotShareUnits, &shares));
  // Four random hands preflop count about 2e18 deals, more than the counts hold.
  const auto estimate = EstimateExactWork(requestOf({"random", "random", "random", "random"}));
  ASSERT_TRUE(estimate.has_value()) << estimate.error();
  EXPECT_GT(estimate->Deals, kMostExactDeals);
}

// Deals of each walk, Hold'em and Omaha, with the chunks of each finished counted against a
// limit set small: at the limit a run completes; below it, it stops with the chunks that fit.
TEST(ExactCountLimitTest, AWalkStopsWithTheChunksThatFitInTheCounts) {
  // River cards and 27 dead leave 16 cards: the hands of two random players are 1,820 × 495.
  const std::string dead =
      "2c 3c 4c 5c 6c 9c Tc Jc Qc Kc Ac 2d 3d 5d 6d 7d 8d 9d Td Kd 5h 6h 7h 8h 9h Th Jh";
  const struct {
    const char* name;
    EquityRequest request;
    internal::ExactWalk walk;
    bool foldSuits;
  } cases[] = {
      {"aces against kings preflop, per combination", requestOf({"AhAs", "KdKc"}),
       internal::ExactWalk::PerCombination, true},
      {"aces against kings preflop, per board", requestOf({"AhAs", "KdKc"}),
       internal::ExactWalk::PerBoard, true},
      {"a range against random on a turn, every deal",
       requestOf({"QQ+, AKs", "random"}, "2c 4c 5h 9d"), internal::ExactWalk::PerBoard, false},
      {"hi-lo against random on a turn, hands dealt",
       [] {
         EquityRequest request =
             omahaRequest(Game::OmahaHiLo, {"As 2s 3d Kd", "random"}, "7c 8c 2h 3s");
         request.Dead = *ParseCards("5c 6c 9c Tc Jc Qc Kc Ac 5d 6d 7d 8d 9d Td Jd Qd");
         return request;
       }(),
       internal::ExactWalk::Fastest, true},
      {"Omaha, two random hands on the river, hands kept",
       [&] {
         EquityRequest request =
             omahaRequest(Game::Omaha, {"As Ks Qd Jd", "random", "random"}, "7c 8c 2h 3s 4d");
         request.Dead = *ParseCards(dead);
         return request;
       }(),
       internal::ExactWalk::Fastest, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const internal::PreparedDeal deal = preparedDealOf(c.request);
    const EquityResult whole = internal::exactEquityOf(deal, {}, c.walk, c.foldSuits);
    ASSERT_EQ(whole.End, EquityEnd::Complete);
    const std::uint64_t all = whole.Deals;
    ASSERT_GT(all, 1000U);
    for (const unsigned threads : {1U, 3U}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      EquityOptions options;
      options.Threads = threads;
      expectSameCounts(internal::exactEquityOf(deal, options, c.walk, c.foldSuits, all), whole);
      for (const std::uint64_t most : {all - 1, all / 3}) {
        SCOPED_TRACE("at most " + std::to_string(most));
        const EquityResult limited =
            internal::exactEquityOf(deal, options, c.walk, c.foldSuits, most);
        EXPECT_TRUE(limited.Partial);
        EXPECT_EQ(limited.End, EquityEnd::CountLimit);
        EXPECT_LE(limited.Deals, most);
        EXPECT_LT(limited.FractionDone, 1.0);
        expectPotSharesAddUp(limited);
        // Chunks of a few thousand deals: most of the room is filled.
        if (most == all / 3) {
          EXPECT_GT(limited.Deals, 0U);
        }
      }
    }
  }
}

// A chunk of more deals than the room left is stopped at the next look at the pace, before its
// own counts could pass the room by much: here before any progress report, where a chunk walked
// to its end would report every few hundred deals.
TEST(ExactCountLimitTest, AChunkPastTheRoomStopsMidway) {
  const internal::PreparedDeal deal =
      preparedDealOf(omahaRequest(Game::OmahaHiLo, {"As 2s 3d Kd", "random"}, "7c 8c 2h 3s"));
  EquityOptions options;
  options.Threads = 1;
  options.ProgressInterval = std::chrono::milliseconds{0};
  int calls = 0;
  options.Progress = [&](const EquityResult&) { ++calls; };
  const EquityResult result =
      internal::exactEquityOf(deal, options, internal::ExactWalk::Fastest, true, 1);
  EXPECT_EQ(result.End, EquityEnd::CountLimit);
  EXPECT_TRUE(result.Partial);
  EXPECT_EQ(result.Deals, 0U);
  EXPECT_TRUE(std::isnan(result.Players[0].Equity));
  EXPECT_EQ(calls, 0);
}

TEST(ExactCountLimitTest, TheRefusalOfARunPastTheCountsSaysWhereItWouldStop) {
  const EquityRequest request = requestOf({"random", "random", "random", "random"});
  const auto estimate = EstimateExactWork(request);
  ASSERT_TRUE(estimate.has_value()) << estimate.error();
  std::array<char, 32> seconds{};
  std::snprintf(seconds.data(), seconds.size(), "%.3g", estimate->Seconds);
  EquityOptions options;
  options.MaxExactDeals = 1'000'000;
  const auto refused = ExactEquity(request, options);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(),
            "the exact equity counts about " + std::to_string(estimate->Deals) +
                " deals (a run stops at the 3660068268593165 that its counts hold), about " +
                seconds.data() +
                " s on one thread, above the limit of 1000000 deals; a Monte Carlo estimate "
                "gives the equities in the time it is given");
}

TEST(MonteCarloEquityTest, RangesThatSeldomDealStillGiveDeals) {
  const EquityRequest request = aceOfSpadesTangle();
  // Every deal gives the first four their fresh combos: the same deals, quicker to count.
  EquityRequest settled = request;
  for (std::size_t i = 0; i < 4; ++i) {
    settled.Players[i] = *ParseHoleCards(std::array{"2c3d", "4h5s", "6c7d", "8h9s"}[i]);
  }
  const auto exact = ExactEquity(settled);
  ASSERT_TRUE(exact.has_value());
  ASSERT_EQ(exact->Deals, 36'578'724U);
  MonteCarloOptions options;
  options.MaxSamples = 40'000;
  options.TimeLimit = std::chrono::seconds{30};
  const auto sampled = MonteCarloEquity(request, options);
  ASSERT_TRUE(sampled.has_value()) << sampled.error();
  EXPECT_EQ(sampled->End, EquityEnd::Samples);
  EXPECT_EQ(sampled->Deals, 40'000U);
  for (std::size_t i = 0; i < request.Players.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(sampled->Players[i].Equity, exact->Players[i].Equity,
                4 * sampled->Players[i].StandardError + 1e-9);
  }
}

// ---- Monte Carlo ----

const Case kSampledCases[] = {
    {"aces against kings preflop", {"AhAs", "KdKc"}, "", ""},
    {"three hands on a flop", {"AsKs", "QdQc", "JhTh"}, "9h 8s 2d", ""},
    {"a range against random on a flop", {"QQ+, AKs", "random"}, "2c 4c 5h", ""},
    {"narrow overlapping ranges", {"AA, KQs", "AK", "KK, AQ, QJs"}, "7c 4d 2s", ""},
    {"four ranges with a dead card",
     {"AA, KK", "AK, KQ", "KK, QQ, AQs", "random"},
     "Td 6c 3s",
     "Ah"},
    {"a range left one combo by the board, against random", {"AA", "random"}, "Ac Ad 7h", ""},
    {"a hand against two random hands on the river",
     {"AsKd", "random", "random"},
     "Kh 9c 4d 2s 7h",
     ""},
};

// A Monte Carlo estimate of the case in 200,000 samples from `seed`: each player's equity within
// four standard errors of the exact one, the standard errors as small as that many samples make
// them, and the pot shares adding up.
void expectSampledNearExact(const Case& c, std::uint64_t seed) {
  SCOPED_TRACE(c.name);
  const EquityRequest request = requestOf(c.players, c.board, c.dead);
  const auto exact = ExactEquity(request);
  ASSERT_TRUE(exact.has_value()) << exact.error();
  MonteCarloOptions options;
  options.MaxSamples = 200'000;
  options.Seed = seed;
  const auto sampled = MonteCarloEquity(request, options);
  ASSERT_TRUE(sampled.has_value()) << sampled.error();
  EXPECT_FALSE(sampled->Exact);
  EXPECT_EQ(sampled->End, EquityEnd::Samples);
  EXPECT_EQ(sampled->Deals, 200'000U);
  expectPotSharesAddUp(*sampled);
  for (std::size_t i = 0; i < c.players.size(); ++i) {
    SCOPED_TRACE("player " + std::to_string(i + 1));
    const PlayerEquity& p = sampled->Players[i];
    EXPECT_GT(p.StandardError, 0.0);
    EXPECT_LT(p.StandardError, 0.003);
    EXPECT_NEAR(p.Equity, exact->Players[i].Equity, 4 * p.StandardError);
  }
}

TEST(MonteCarloEquityTest, EstimatesLieWithinFourStandardErrorsOfTheExactEquities) {
  for (const Case& c : kSampledCases) expectSampledNearExact(c, 7);
}

TEST(MonteCarloEquityTest, ASeedGivesTheSameResultOnAnyThreadCount) {
  // Weighted draws (two ranges), then the plain counts: random hands, a range against random,
  // and two hands.
  const Case cases[] = {
      {"overlapping ranges and random on a flop", {"AA, KQs", "AK", "random"}, "Qh 7c 2d", ""},
      {"three random hands", {"random", "random", "random"}, "", ""},
      {"a range against random on a flop", {"QQ+, AKs", "random"}, "2c 4c 5h", ""},
      {"two hands preflop", {"AhKh", "KdKc"}, "", ""},
      {"ranges that cannot share a card", {"AA", "KK"}, "", ""},
      {"three overlapping ranges on a flop", {"AA, KK", "AK, KQs", "QQ+"}, "7h 5c 2d", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EquityRequest request = requestOf(c.players, c.board, c.dead);
    std::vector<EquityResult> results;
    for (const unsigned threads : {1U, 1U, 3U, 0U}) {
      MonteCarloOptions options;
      options.Threads = threads;
      options.Seed = 42;
      options.MaxSamples = 50'000;
      results.push_back(*MonteCarloEquity(request, options));
    }
    MonteCarloOptions other;
    other.Seed = 43;
    other.MaxSamples = 50'000;
    const EquityResult reseeded = *MonteCarloEquity(request, other);
    for (const EquityResult& result : results) {
      ASSERT_EQ(result.Deals, 50'000U);
      expectPotSharesAddUp(result);
      for (std::size_t i = 0; i < c.players.size(); ++i) {
        EXPECT_EQ(result.Players[i].Wins, results[0].Players[i].Wins);
        EXPECT_EQ(result.Players[i].Ties, results[0].Players[i].Ties);
        EXPECT_EQ(result.Players[i].Equity, results[0].Players[i].Equity);
        EXPECT_EQ(result.Players[i].StandardError, results[0].Players[i].StandardError);
      }
    }
    EXPECT_NE(reseeded.Players[0].Wins, results[0].Players[0].Wins);
  }
}

// The threads other than the caller's come from a pool that one calculation holds at a time.
// Calculations at once and one started from another's progress callback take threads of their
// own and give the same results.
TEST(MonteCarloEquityTest, CalculationsAtOnceOrNestedGiveTheSameResults) {
  const EquityRequest request = requestOf({"QQ+, AKs", "random"}, "2c 4c 5h", "");
  MonteCarloOptions options;
  options.Threads = 4;
  options.Seed = 7;
  options.MaxSamples = 100'000;
  const EquityResult expected = *MonteCarloEquity(request, options);
  const EquityResult aces = *ExactEquity(requestOf({"AhAs", "KdKc"}, "", ""));

  for (int round = 0; round < 3; ++round) {
    std::vector<EquityResult> atOnce(6);
    {
      std::vector<std::jthread> callers;
      callers.reserve(atOnce.size());
      for (EquityResult& result : atOnce) {
        callers.emplace_back([&] { result = *MonteCarloEquity(request, options); });
      }
    }
    for (const EquityResult& result : atOnce) expectSameCounts(result, expected);
  }

  MonteCarloOptions withNested = options;
  withNested.ProgressInterval = std::chrono::milliseconds{0};
  std::vector<EquityResult> nested;
  withNested.Progress = [&](const EquityResult&) {
    EquityOptions exact;
    exact.Threads = 3;
    if (nested.size() < 3) {
      nested.push_back(*ExactEquity(requestOf({"AhAs", "KdKc"}, "", ""), exact));
    }
  };
  expectSameCounts(*MonteCarloEquity(request, withNested), expected);
  ASSERT_FALSE(nested.empty());
  for (const EquityResult& result : nested) expectSameCounts(result, aces);
}

// A child process after fork() has none of the pool's threads: its calculations start their own.
TEST(MonteCarloEquityTest, ACalculationInAForkedChildGivesTheSameResult) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer cannot start threads after a multi-threaded fork()";
#elif defined(__SANITIZE_ADDRESS__)
  // glibc's malloc takes its locks around fork(); GCC 12's AddressSanitizer allocator does not,
  // so a pool thread still freeing its last batch can leave the child's allocator locked.
  GTEST_SKIP() << "AddressSanitizer's allocator is not kept consistent across fork()";
#else
  const EquityRequest request = requestOf({"QQ+, AKs", "random"}, "2c 4c 5h", "");
  MonteCarloOptions options;
  options.Threads = 4;
  options.MaxSamples = 100'000;
  const EquityResult expected = *MonteCarloEquity(request, options);  // the pool is started
  EXPECT_EXIT(
      {
        const auto result = MonteCarloEquity(request, options);
        if (result) expectSameCounts(*result, expected);
        std::exit(result && !::testing::Test::HasFailure() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
#endif
}

TEST(SevenCardScorerTest, CardSumsScoreAsTheAccumulatorScoresTheSameCards) {
  const auto expectSame = [](const std::uint8_t* cards, std::size_t count) {
    internal::CardSums sums;
    HandAccumulator accumulator;
    for (std::size_t i = 0; i < count; ++i) {
      sums = sums + internal::SevenCardScorer::sumsOf(cards[i]);
      accumulator.Add(CardSet::FromBits(internal::kIndexCards[cards[i]].bit));
    }
    // And as the set's rank masks score them, which reads no accumulator word.
    CardSet set;
    for (std::size_t i = 0; i < count; ++i) {
      set |= CardSet::OfBit(*CardSet::BitOf(*HoleCards::CardAt(cards[i])));
    }
    ASSERT_EQ(internal::SevenCardScorer::scoreOf(sums), accumulator.BestFiveScore())
        << accumulator.Held();
    ASSERT_EQ(accumulator.BestFiveScore(), BestFiveScore(set)) << set;
  };
  // Every five cards, then seven cards of random deals, some thirty thousand of them flushes.
  std::array<std::uint8_t, 7> cards{};
  for (cards[0] = 4; cards[0] < 52; ++cards[0]) {
    for (cards[1] = 3; cards[1] < cards[0]; ++cards[1]) {
      for (cards[2] = 2; cards[2] < cards[1]; ++cards[2]) {
        for (cards[3] = 1; cards[3] < cards[2]; ++cards[3]) {
          for (cards[4] = 0; cards[4] < cards[3]; ++cards[4]) expectSame(cards.data(), 5);
        }
      }
    }
  }
  std::array<std::uint8_t, 52> deck{};
  std::iota(deck.begin(), deck.end(), std::uint8_t{0});
  internal::SeededGenerator generator{5};
  for (int deal = 0; deal < 1'000'000; ++deal) {
    for (std::size_t i = 0; i < 7; ++i) {
      std::swap(deck[i], deck[i + generator.below(52 - i)]);
    }
    expectSame(deck.data(), 7);
  }
}

TEST(MonteCarloEquityTest, PlainCountsAndWeightedDrawsAgreeWhereEveryDealWeighsTheSame) {
  const Case cases[] = {
      {"aces against kings preflop", {"AhAs", "KdKc"}, "", ""},
      {"a split nearly every time", {"AsKd", "AhKc"}, "", ""},
      {"a range against random on a flop", {"QQ+, AKs", "random"}, "2c 4c 5h", ""},
      {"three random hands", {"random", "random", "random"}, "", ""},
      {"a hand, a range and random on a turn", {"AhKh", "JJ, 99", "random"}, "Qh 7c 2d 3s", ""},
      {"ten players, one with a range, and a dead card",
       {"AhKh", "TT+", "random", "random", "random", "random", "random", "random", "random",
        "random"},
       "",
       "As"},
      {"ranges that cannot share a card", {"AA", "KK"}, "", ""},
      {"ranges that cannot share a card, and random", {"AA", "KK", "random"}, "7c 4d 2s", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const internal::PreparedDeal deal = preparedDealOf(c.players, c.board, c.dead);
    MonteCarloOptions options;
    options.MaxSamples = 200'000;
    options.Seed = 11;
    const auto plain =
        internal::monteCarloEquityOf(deal, options, internal::MonteCarloSampler::Fastest);
    const auto weighted =
        internal::monteCarloEquityOf(deal, options, internal::MonteCarloSampler::Weighted);
    ASSERT_TRUE(plain && weighted);
    EXPECT_EQ(plain->Deals, weighted->Deals);
    for (std::size_t i = 0; i < c.players.size(); ++i) {
      SCOPED_TRACE("player " + std::to_string(i + 1));
      const PlayerEquity& a = plain->Players[i];
      const PlayerEquity& b = weighted->Players[i];
      EXPECT_NEAR(a.Equity, b.Equity, 4 * std::hypot(a.StandardError, b.StandardError));
      // Both standard errors estimate the same spread, one from counts and one from weighted sums.
      EXPECT_NEAR(a.StandardError / b.StandardError, 1.0, 0.05);
    }
  }
}

TEST(MonteCarloEquityTest, StopsOnceEveryStandardErrorIsBelowTheMargin) {
  // The queens' equity is nearest a half, so theirs is the widest spread: first, then last, where
  // a rule that skipped a seat would stop while the noisiest seat is still above the margin.
  const std::vector<std::string> orders[] = {{"QQ", "AK", "random"}, {"random", "AK", "QQ"}};
  for (const auto& players : orders) {
    SCOPED_TRACE(players.front());
    MonteCarloOptions options;
    options.Margin = 2e-3;
    const auto result = MonteCarloEquity(requestOf(players, "8h 5d 2s"), options);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(result->End, EquityEnd::Margin);
    EXPECT_FALSE(result->Partial);
    expectPotSharesAddUp(*result);
    const std::size_t queens = players.front() == "QQ" ? 0 : players.size() - 1;
    for (const PlayerEquity& p : result->Players) {
      EXPECT_LT(p.StandardError, 2e-3);
      EXPECT_LE(p.StandardError, result->Players[queens].StandardError);
    }
    // A margin twice as wide is met with about a quarter of the samples.
    options.Margin = 4e-3;
    const auto wider = MonteCarloEquity(requestOf(players, "8h 5d 2s"), options);
    EXPECT_LT(wider->Deals, result->Deals / 2);
  }
}

// Progress of a run to a sample count is the samples so far over the count, moving with them.
TEST(MonteCarloEquityTest, ProgressOfASampleCountIsTheShareOfItsSamples) {
  constexpr std::uint64_t kSamples = 400'000;
  MonteCarloOptions options;
  options.MaxSamples = kSamples;
  options.Threads = 2;
  options.ProgressInterval = std::chrono::milliseconds{0};
  std::vector<std::pair<std::uint64_t, double>> seen;
  options.Progress = [&](const EquityResult& soFar) {
    seen.emplace_back(soFar.Deals, soFar.FractionDone);
  };
  const auto result = MonteCarloEquity(requestOf({"AhKh", "random", "random"}), options);
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result->FractionDone, 1.0);
  ASSERT_FALSE(seen.empty());
  for (const auto& [deals, fraction] : seen) {
    SCOPED_TRACE(deals);
    EXPECT_DOUBLE_EQ(fraction, static_cast<double>(deals) / static_cast<double>(kSamples));
    if (deals < kSamples) {
      EXPECT_LT(fraction, 1.0);
    }
  }
}

TEST(MonteCarloEquityTest, StopsAtTheTimeLimit) {
  MonteCarloOptions options;
  options.TimeLimit = std::chrono::milliseconds{50};
  const auto result = MonteCarloEquity(requestOf({"random", "random"}), options);
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result->End, EquityEnd::TimeLimit);
  EXPECT_GT(result->Deals, 0U);
  expectPotSharesAddUp(*result);
}

// ---- Narrow ranges, and deals that are hard to find ----

// Ranges that cannot share a card, that can, with specific hands and random hands: the plain
// counts draw each combination of the ranges' combos that shares no card equally often.
TEST(MonteCarloEquityTest, NarrowRangesLieWithinFourStandardErrorsOfTheExactEquities) {
  const Case cases[] = {
      {"two ranges that cannot share a card", {"AA", "KK"}, "", ""},
      // The kings win when they hold K♥ and the aces no A♥: a quarter of the combinations, if
      // every combination of the two ranges' combos comes up equally often.
      {"two ranges that cannot share a card, either with a flush on the river",
       {"AA", "KK"},
       "9h 8h 5h 2h Jd",
       ""},
      {"three ranges that cannot share a card, on a flop", {"AA", "KK", "QQ"}, "Jh 7c 2d", ""},
      {"overlapping ranges on a flop", {"AA, KQs", "AK", "KK, AQ"}, "Qs 7d 5c", ""},
      {"a range and two hands", {"AK, AQs", "KhKd", "QcJc"}, "", ""},
      {"two overlapping ranges, a hand and random",
       {"AA, KK", "AK", "QdQc", "random"},
       "Ts 6h 2c",
       ""},
      {"four narrow ranges with a dead card", {"AA", "KK, AK", "AQs, KQs", "QQ"}, "Js 8d 3c", "Ah"},
      // 231 combos and some thousand combinations, too many to list together: two draws.
      {"a set of two ranges and a range of every combo of twenty-two cards",
       {"AA, KK, AK", "AK, AQ, KQ",
        "22-77, 32, 42, 43, 52, 53, 54, 62, 63, 64, 65, 72, 73, 74, 75, 76"},
       "8h 9d Tc Js",
       "7h 7s"},
      {"two sets of ranges and random",
       {"AA, AK", "KQs, KK", "77, 76s", "66", "random"},
       "2h 3h 9c",
       ""},
  };
  for (const Case& c : cases) expectSampledNearExact(c, 5);
}

// Whether a deal exists, by trying every combination of the players' combos in turn.
bool anyDealByTrying(const internal::PreparedDeal& deal, std::size_t seat, std::uint64_t taken) {
  if (seat == deal.players) return true;
  return std::any_of(deal.live[seat].begin(), deal.live[seat].end(), [&](const auto& combo) {
    return (combo.mask & taken) == 0 && anyDealByTrying(deal, seat + 1, taken | combo.mask);
  });
}

// Random deals of two to ten players, each with one to eight combos of a few cards, so that
// most combinations collide and about half the deals have none that does not.
TEST(DealExistsTest, AgreesWithTryingEveryCombinationOnRandomDeals) {
  internal::SeededGenerator generator{3};
  const internal::RunControl control{std::stop_token{}};
  std::size_t withDeal = 0;
  constexpr int kDeals = 4000;
  for (int round = 0; round < kDeals; ++round) {
    internal::PreparedDeal deal;
    deal.players = 2 + static_cast<std::size_t>(generator.below(9));
    const std::size_t cards = 2 * deal.players + static_cast<std::size_t>(generator.below(4));
    for (std::size_t seat = 0; seat < deal.players; ++seat) {
      const std::size_t combos = 1 + static_cast<std::size_t>(generator.below(8));
      for (std::size_t k = 0; k < combos; ++k) {
        const auto high = static_cast<std::uint8_t>(1 + generator.below(cards - 1));
        const auto low = static_cast<std::uint8_t>(generator.below(high));
        deal.live[seat].push_back({(std::uint64_t{1} << high) | (std::uint64_t{1} << low), high,
                                   low, static_cast<std::uint16_t>(high * (high - 1) / 2 + low)});
      }
    }
    if (generator.below(4) == 0) deal.deadMask = std::uint64_t{1} << generator.below(cards);
    SCOPED_TRACE(round);
    const bool expected = anyDealByTrying(deal, 0, deal.deadMask);
    ASSERT_EQ(internal::dealExists(deal, control), expected);
    withDeal += expected ? 1 : 0;
  }
  EXPECT_GT(withDeal, kDeals / 5);
  EXPECT_LT(withDeal, kDeals * 4 / 5);
}

TEST(DealExistsTest, AStopRequestEndsTheSearchWithNoAnswer) {
  std::stop_source stop;
  stop.request_stop();
  const internal::RunControl control{stop.get_token()};
  // The pigeonhole trap below.
  const internal::PreparedDeal deal = preparedDealOf(
      {"22, Ks2c", "33, Ks3c", "44, Ks4c", "55, Ks5c", "66, Ks6c", "77, Ks7c",
       "AA, AsKs, AhKs, AdKs, AcKs", "AA, AsKs, AhKs, AdKs, AcKs", "AA, AsKs, AhKs, AdKs, AcKs"},
      "", "");
  EXPECT_EQ(internal::dealExists(deal, control), std::nullopt);
  EXPECT_EQ(internal::dealExists(deal, internal::RunControl{std::stop_token{}}), false);
}

// Four ranges of one fresh combo and forty combos with A♠, a fifth of A♠ with any card, and two
// of every hand without A♠. A deal needs the first four to take their fresh combos, which draws
// in turn (narrowest first) do about once in 41⁴ ≈ 2.8 million draws, so that a million dead
// ends in a row come about four times in five; the wide ranges tie all seven together and give
// them millions of combinations, far more than the planner lists.
EquityRequest aceOfSpadesTrap() {
  const char* fresh[] = {"2c3c", "4c5c", "6c7c", "8c9c"};
  std::vector<std::string> others;  // the cards of no fresh combo but A♠
  for (const char rank : std::string{"23456789TJQKA"}) {
    for (const char suit : std::string{"cdhs"}) {
      const std::string card{rank, suit};
      if (card == "As") continue;
      if (suit == 'c' && std::string{"23456789"}.find(rank) != std::string::npos) continue;
      others.push_back(card);
    }
  }
  EquityRequest request;
  for (const char* combo : fresh) {
    std::string text = combo;
    for (std::size_t i = 0; i < 40; ++i) text += ", As" + others[i];
    request.Players.emplace_back(*ParseRange(text));
  }
  std::string withAce;
  for (const char rank : std::string{"23456789TJQKA"}) {
    for (const char suit : std::string{"cdhs"}) {
      if (rank == 'A' && suit == 's') continue;
      withAce += (withAce.empty() ? "As" : ", As") + std::string{rank, suit};
    }
  }
  request.Players.emplace_back(*ParseRange(withAce));
  const HandRange withoutAce = HandRange::All().WithoutCards(*ParseCards("As"));
  request.Players.emplace_back(withoutAce);
  request.Players.emplace_back(withoutAce);
  return request;
}

TEST(MonteCarloEquityTest, ADealThatDrawsInTurnSeldomFindAndNoTableListsIsStillSampled) {
  const EquityRequest request = aceOfSpadesTrap();
  MonteCarloOptions options;
  options.Threads = 1;
  options.MaxSamples = 1;
  options.Seed = 2;  // a million dead ends in a row come before the first deal
  const auto result = MonteCarloEquity(request, options);
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result->End, EquityEnd::Samples);
  EXPECT_EQ(result->Deals, 1U);
  expectPotSharesAddUp(*result);
  // A time limit stops the draws inside the batch, which is left out: no deal counted, yet no
  // answer of none.
  MonteCarloOptions timed;
  timed.TimeLimit = std::chrono::milliseconds{100};
  const auto stopped = MonteCarloEquity(request, timed);
  ASSERT_TRUE(stopped.has_value()) << stopped.error();
  EXPECT_EQ(stopped->End, EquityEnd::TimeLimit);
}

// Six ranges of a pair and one combo with K♠, and three ranges of the ten combos of A♠, A♥, A♦,
// A♣ and K♠: three players cannot hold six of five cards, so no deal exists. Listing the
// combinations narrowest first walks the 7⁶ choices of the pairs, nearly all of which leave the
// last three to find themselves stuck, tens of millions of steps; draws in turn never find a
// deal; the search for one remembers that the three are stuck whatever the pairs.
TEST(MonteCarloEquityTest, ATrapWithNoDealIsAnsweredNoDeal) {
  const EquityRequest request = requestOf(
      {"22, Ks2c", "33, Ks3c", "44, Ks4c", "55, Ks5c", "66, Ks6c", "77, Ks7c",
       "AA, AsKs, AhKs, AdKs, AcKs", "AA, AsKs, AhKs, AdKs, AcKs", "AA, AsKs, AhKs, AdKs, AcKs"});
  for (const unsigned threads : {1U, 4U}) {
    SCOPED_TRACE(threads);
    MonteCarloOptions options;
    options.Threads = threads;
    options.MaxSamples = 100'000;
    const auto result = MonteCarloEquity(request, options);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().errc(), EquityErrc::NoDeal);
    EXPECT_EQ(result.error().message(),
              "no deal gives every player a combo of their range without a shared card");
  }
  // The weighted draws alone, without the planner and the pilot before them: a million dead
  // ends in a row, then the search.
  const internal::PreparedDeal deal = preparedDealOf(
      {"22, Ks2c", "33, Ks3c", "44, Ks4c", "55, Ks5c", "66, Ks6c", "77, Ks7c",
       "AA, AsKs, AhKs, AdKs, AcKs", "AA, AsKs, AhKs, AdKs, AcKs", "AA, AsKs, AhKs, AdKs, AcKs"},
      "", "");
  MonteCarloOptions options;
  options.Threads = 1;
  options.MaxSamples = 100'000;
  EXPECT_EQ(internal::monteCarloEquityOf(deal, options, internal::MonteCarloSampler::Weighted),
            std::nullopt);
}

}  // namespace
}  // namespace cardwright
