/*
 * Holds the search for the best Omaha high hand to an exhaustive reference that scores each choice
 * of two hole cards and three board cards through the public score. Random deals give breadth, and
 * fixed deals pin the choice among equally strong hands. Both compare the five cards as well as
 * the score, since tied choices share a score and differ only in their cards.
 */
#include "omaha.hpp"

#include <cardwright/pokerhand.hpp>

#include <gtest/gtest.h>

#include <random>

#include "cards_literal.hpp"
#include "omaha_reference.hpp"

namespace cardwright::internal {
namespace {

using testing::cardsOf;

Cards cardsOfArray(const std::array<Card, 5>& five) { return Cards{five.begin(), five.end()}; }

OmahaHigh bestOf(const Cards& hole, const Cards& board) {
  return bestOmahaHigh(std::span{hole.data(), hole.size()}, std::span{board.data(), board.size()});
}

TEST(OmahaHigh, AgreesWithEveryChoiceScoredThroughThePublicScore) {
  // Both generators have fixed seeds, so a failing deal comes back on the next run.
  testing::CardSets sets{2024};
  std::mt19937 random{7};
  const struct {
    std::size_t hole, board, deals;
  } cases[] = {
      {4, 5, 8000}, {5, 5, 5000}, {6, 5, 4000}, {4, 4, 1000},
      {6, 3, 1000}, {5, 4, 500},  {2, 5, 300},  {3, 3, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hole << " hole cards, board of " << c.board);
    for (std::size_t deal = 0; deal < c.deals; ++deal) {
      const auto [hole, board] = testing::randomOmahaDeal(sets, random, c.hole, c.board);
      const Cards expected = testing::referenceOmahaHigh(hole, board);
      const OmahaHigh high = bestOf(hole, board);
      ASSERT_EQ(cardsOfArray(high.cards), expected) << hole << " on " << board;
      // The score is worked out afresh from the expected cards, so the right five cards with a
      // wrong score still fail.
      ASSERT_EQ(high.score, expected.PokerHandScore().value()) << hole << " on " << board;
    }
  }
}

// In the third row all six pairs of sevens tie beside A♣ A♦ K♥; {0, 1} is the smallest left-out
// list, so 7♦ 7♣ play.
TEST(OmahaHigh, OfEquallyStrongChoicesLeavesOutTheEarliestHoleCardsThenBoardCards) {
  const struct {
    const char* hole;
    const char* board;
    const char* best;
  } cases[] = {
      // Three aces in the hand: the pair that leaves out positions {0, 3} is the rule's.
      {"A♠ A♥ A♦ K♣", "2♣ 3♦ 7♥ 9♠ J♣", "A♥ A♦ 7♥ 9♠ J♣"},
      // Two fours on the board: leaving out {2, 4} comes before {3, 4}.
      {"A♠ K♠ Q♣ J♦", "9♠ 9♥ 4♣ 4♦ 2♥", "A♠ K♠ 9♠ 9♥ 4♦"},
      // Every hole pair ties: the last two play.
      {"7♠ 7♥ 7♦ 7♣", "A♣ A♦ K♥ 2♣ 3♦", "7♦ 7♣ A♣ A♦ K♥"},
      // Two straights to the eight: the hole's left-out {0, 3} beats {2, 3}, although the other
      // leaves out the earlier board cards.
      {"4♠ 5♠ 6♥ 2♣", "4♦ 7♣ 8♥ 6♦ K♠", "5♠ 6♥ 4♦ 7♣ 8♥"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hole);
    const OmahaHigh high = bestOf(cardsOf(c.hole), cardsOf(c.board));
    EXPECT_EQ(cardsOfArray(high.cards), cardsOf(c.best));
    EXPECT_EQ(high.score, cardsOf(c.best).PokerHandScore().value());
  }
}

TEST(OmahaHighDeathTest, HoleOrBoardCountsOutsideTheGameAreAFault) {
  const Cards seven = cardsOf("2♥ 3♥ 4♥ 5♥ 6♥ 7♥ 8♥");
  const Cards six = cardsOf("2♠ 3♠ 4♠ 5♠ 6♠ 7♠");
  const struct {
    std::size_t hole, board;
  } cases[] = {{1, 5}, {7, 5}, {4, 2}, {4, 6}};
  // Each pair of counts breaks one limit by a single card: 1 and 7 hole cards, then 2 and 6 board
  // cards.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hole << " and " << c.board);
    EXPECT_EXIT(
        (void)bestOmahaHigh(std::span{seven.data(), c.hole}, std::span{six.data(), c.board}),
        ::testing::ExitedWithCode(2),
        "^an Omaha hand needs 2 to 6 hole cards and 3 to 5 board cards\n$");
  }
}

}  // namespace
}  // namespace cardwright::internal
