// The showdown: nine Hold'em players on a full board, to compare with nine times the best five
// of seven (BM_IdentifyBestFiveCardPokerHand/7), with nine such searches on the same deals (whose
// inputs, nine times as many bytes, do not stay in the cache as that figure's do) and with the
// same work through the public search and records; one Omaha player's high hand and hi-lo hands
// from their units; Omaha through the public operation.
#include <cardwright/fastscore.hpp>
#include <cardwright/omahascore.hpp>
#include <cardwright/showdown.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <span>

#include "dealrules.hpp"
#include "lowhand.hpp"
#include "omaha.hpp"
#include "omahascore.hpp"
#include "random.hpp"
#include "random_hands.hpp"

namespace cardwright::bench {
namespace {

// Deals of `players` hands of `holeEach` cards and a board of five, from random decks.
struct Deal {
  std::vector<Cards> hole;
  Cards board;
};

std::vector<Deal> randomDeals(std::size_t players, std::size_t holeEach,
                              std::size_t count = kInputs) {
  std::vector<Deal> deals;
  deals.reserve(count);
  for (const Cards& cards : randomSets(players * holeEach + 5, 7)) {
    if (deals.size() == count) break;
    Deal deal;
    for (std::size_t i = 0; i < players; ++i) {
      const auto first = cards.begin() + static_cast<std::ptrdiff_t>(i * holeEach);
      deal.hole.emplace_back(first, first + static_cast<std::ptrdiff_t>(holeEach));
    }
    deal.board = Cards{cards.end() - 5, cards.end()};
    deals.push_back(std::move(deal));
  }
  return deals;
}

void BM_ShowdownHoldemNinePlayers(benchmark::State& state) {
  runOver(state, randomDeals(9, 2),
          [](const Deal& deal) { return Showdown(Game::Holdem, deal.board, deal.hole); });
}
BENCHMARK(BM_ShowdownHoldemNinePlayers);

// The same on 512 deals, whose hole cards and boards (a Cards each) take about the bytes of the
// best five of seven's 4,096 inputs, so that both read inputs from the same level of the cache.
void BM_ShowdownHoldemNinePlayersOnFewDeals(benchmark::State& state) {
  runOver(state, randomDeals(9, 2, kInputs / 8),
          [](const Deal& deal) { return Showdown(Game::Holdem, deal.board, deal.hole); });
}
BENCHMARK(BM_ShowdownHoldemNinePlayersOnFewDeals);

// The floor of the figure above: on the same deals, each player's seven cards (the hole cards,
// then the board) through the best-five search, BM_IdentifyBestFiveCardPokerHand/7 nine times
// over, with the same number of inputs and of bytes read as the showdown.
void BM_NineBestFivesOfSevenOnTheSameDeals(benchmark::State& state) {
  std::vector<std::vector<Cards>> sevens;
  sevens.reserve(kInputs);
  for (const Deal& deal : randomDeals(9, 2)) {
    std::vector<Cards>& seven = sevens.emplace_back();
    for (const Cards& hole : deal.hole) seven.push_back(hole.Append(deal.board));
  }
  runOver(state, sevens, [](const std::vector<Cards>& deal) {
    std::array<Cards, 9> best;
    for (std::size_t i = 0; i < best.size(); ++i) {
      best[i] = *deal[i].IdentifyBestFiveCardPokerHand();
    }
    return best;
  });
}
BENCHMARK(BM_NineBestFivesOfSevenOnTheSameDeals);

// The deal check of the same showdowns, its part of the figure above.
void BM_CheckDealHoldemNinePlayers(benchmark::State& state) {
  runOver(state, randomDeals(9, 2), [](const Deal& deal) {
    return internal::checkDeal(Game::Holdem, deal.board, deal.hole).has_value();
  });
}
BENCHMARK(BM_CheckDealHoldemNinePlayers);

// Each of the nine players' hands through the public search and record, as a caller without
// Showdown() would find them (no winners, no check across players).
void BM_NineHoldemHandsThroughThePublicSearch(benchmark::State& state) {
  runOver(state, randomDeals(9, 2), [](const Deal& deal) {
    std::vector<PokerHand> hands;
    hands.reserve(deal.hole.size());
    for (const Cards& hole : deal.hole) {
      hands.push_back(*hole.Append(deal.board).IdentifyBestFiveCardPokerHand()->PokerHand());
    }
    return hands;
  });
}
BENCHMARK(BM_NineHoldemHandsThroughThePublicSearch);

// One player's hole cards and a board of five, each a list of cards as a caller holds them.
struct OmahaHand {
  Cards hole;
  Cards board;
};

std::vector<OmahaHand> randomOmahaHands(std::size_t holeEach) {
  std::vector<OmahaHand> hands;
  hands.reserve(kInputs);
  for (const Cards& cards : randomSets(holeEach + 5, 11)) {
    const auto split = cards.begin() + static_cast<std::ptrdiff_t>(holeEach);
    hands.push_back({Cards{cards.begin(), split}, Cards{split, cards.end()}});
  }
  return hands;
}

// One player's Omaha high hand (60 choices for four hole cards and a board of five), its five
// cards named, without the public record.
void BM_OmahaHighHand(benchmark::State& state) {
  runOver(state, randomOmahaHands(static_cast<std::size_t>(state.range(0))),
          [](const OmahaHand& hand) {
            return internal::bestOmahaHigh(std::span{hand.hole.data(), hand.hole.size()},
                                           std::span{hand.board.data(), hand.board.size()});
          });
}
BENCHMARK(BM_OmahaHighHand)->Arg(4)->Arg(5)->Arg(6);

// One player's Omaha hi-lo hands: the high hand and the best low, both named.
void BM_OmahaHiLoHand(benchmark::State& state) {
  runOver(
      state, randomOmahaHands(static_cast<std::size_t>(state.range(0))), [](const OmahaHand& hand) {
        const std::span<const Card> hole{hand.hole.data(), hand.hole.size()};
        const std::span<const Card> board{hand.board.data(), hand.board.size()};
        return std::pair{internal::bestOmahaHigh(hole, board), internal::bestOmahaLow(hole, board)};
      });
}
BENCHMARK(BM_OmahaHiLoHand)->Arg(4)->Arg(5)->Arg(6);

// One player's hole cards and a board of five as card sets.
struct OmahaSets {
  CardSet hole;
  CardSet board;
};

std::vector<OmahaSets> randomOmahaSets(std::size_t holeEach) {
  std::vector<OmahaSets> hands;
  hands.reserve(kInputs);
  for (const OmahaHand& hand : randomOmahaHands(holeEach)) {
    hands.push_back({*CardSet::FromCards(hand.hole), *CardSet::FromCards(hand.board)});
  }
  return hands;
}

// The score-only Omaha high hand of card sets, of 4, 5 and 6 hole cards on a board of five (60,
// 100 and 150 choices); beside it, in the same run, the floor it is compared with: the best five
// of seven cards of a set (BM_BestFiveScoreOfSevenCards).
void BM_BestOmahaScore(benchmark::State& state) {
  runOver(state, randomOmahaSets(static_cast<std::size_t>(state.range(0))),
          [](const OmahaSets& hand) { return BestOmahaScore(hand.hole, hand.board); });
}
BENCHMARK(BM_BestOmahaScore)->Arg(4)->Arg(5)->Arg(6);

void BM_BestOmahaLowScore(benchmark::State& state) {
  runOver(state, randomOmahaSets(static_cast<std::size_t>(state.range(0))),
          [](const OmahaSets& hand) { return BestOmahaLowScore(hand.hole, hand.board); });
}
BENCHMARK(BM_BestOmahaLowScore)->Arg(4);

void BM_BestFiveScoreOfSevenCards(benchmark::State& state) {
  std::vector<CardSet> sets;
  for (const Cards& cards : randomSets(7, 5)) sets.push_back(*CardSet::FromCards(cards));
  runOver(state, sets, [](CardSet cards) { return BestFiveScore(cards); });
}
BENCHMARK(BM_BestFiveScoreOfSevenCards);

// Two Omaha or Omaha hi-lo players through the public operation: the check, both players' hands
// and records, and the pot.
void BM_ShowdownOmahaTwoPlayers(benchmark::State& state) {
  const auto game = static_cast<Game>(state.range(0));
  runOver(state, randomDeals(2, 4),
          [game](const Deal& deal) { return Showdown(game, deal.board, deal.hole); });
}
BENCHMARK(BM_ShowdownOmahaTwoPlayers)
    ->Arg(static_cast<int>(Game::Omaha))
    ->Arg(static_cast<int>(Game::OmahaHiLo));

// The equity engines' Omaha hand, scores only: a four-card hand's high score and low on a board
// set once, 60 choices of two and three.
void BM_OmahaHighAndLowScore(benchmark::State& state) {
  internal::SeededGenerator generator{11};
  std::vector<internal::OmahaHole> holes;
  std::vector<std::array<std::uint8_t, 5>> boards;
  for (int i = 0; i < 1024; ++i) {
    std::array<std::uint8_t, 52> deck{};
    for (std::uint8_t c = 0; c < 52; ++c) deck[c] = c;
    internal::fisherYatesShuffle(std::span<std::uint8_t>{deck}, generator);
    std::uint64_t hole = 0;
    for (int c = 0; c < 4; ++c) hole |= std::uint64_t{1} << deck[static_cast<std::size_t>(c)];
    holes.emplace_back(hole);
    boards.push_back({deck[4], deck[5], deck[6], deck[7], deck[8]});
  }
  internal::OmahaBoard board;
  std::size_t i = 0;
  for (auto _ : state) {
    board.setBoard(boards[i % boards.size()]);
    benchmark::DoNotOptimize(board.high(holes[i % holes.size()]));
    benchmark::DoNotOptimize(board.low(holes[i % holes.size()]));
    ++i;
  }
}
BENCHMARK(BM_OmahaHighAndLowScore);

}  // namespace
}  // namespace cardwright::bench
