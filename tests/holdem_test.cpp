/*
 * Checks bestHoldemHighs, which finds the best five cards and their score for several players on
 * one board, against the public search run for each player separately. The death test covers the
 * inputs it refuses: wrong card counts, repeated cards and too little room for the results.
 */
#include "holdem.hpp"

#include <cardwright/pokerhand.hpp>

#include <gtest/gtest.h>

#include "card_sets.hpp"
#include "cards_literal.hpp"

namespace cardwright::internal {
namespace {

using testing::cardsOf;

// Sizes the result to one place for each player, which bestHoldemHighs demands and does not
// arrange itself.
std::vector<HoldemHigh> bestOf(const std::vector<Cards>& holes, const Cards& board) {
  std::vector<HoldemHigh> best(holes.size());
  bestHoldemHighs(holes, std::span{board.data(), board.size()}, best);
  return best;
}

TEST(HoldemHigh, IsThePublicSearchOnTheHoleCardsFollowedByTheBoard) {
  testing::CardSets sets{11};
  for (int deal = 0; deal < 5000; ++deal) {
    // The remainders by 4 and by 3 run through all twelve pairings of 1 to 4 players with 3 to 5
    // board cards every twelve deals. Deal 7 has 4 players and 4 board cards, so 12 cards are
    // drawn.
    const std::size_t players = 1 + static_cast<std::size_t>(deal % 4);
    const std::size_t boardCards = 3 + static_cast<std::size_t>(deal % 3);
    const Cards cards = sets.any(2 * players + boardCards);
    std::vector<Cards> holes;
    for (std::size_t i = 0; i < players; ++i)
      holes.push_back(Cards{cards[2 * i], cards[2 * i + 1]});
    const Cards board{cards.begin() + static_cast<std::ptrdiff_t>(2 * players), cards.end()};
    const std::vector<HoldemHigh> best = bestOf(holes, board);
    for (std::size_t i = 0; i < players; ++i) {
      const Cards expected = holes[i].Append(board).IdentifyBestFiveCardPokerHand().value();
      // The cards must agree and not just the score, so a tie between equally good fives has to be
      // settled as the public search settles it.
      ASSERT_EQ(Cards(best[i].cards.begin(), best[i].cards.end()), expected)
          << holes[i] << " on " << board;
      ASSERT_EQ(best[i].score, expected.PokerHandScore().value()) << holes[i] << " on " << board;
    }
  }
}

// Each row breaks a single rule; in the last one A♠ is both a hole card and on the board. The
// anchors make the pattern cover the whole message.
TEST(HoldemHighDeathTest, ABoardOutsideThreeToFiveOrAHandNotTwoDifferentCardsIsAFault) {
  const struct {
    const char* hole;
    const char* board;
    const char* fault;
  } cases[] = {
      {"A♠ K♠", "2♥ 3♥", "^a Hold'em hand needs 3 to 5 board cards\n$"},
      {"A♠ K♠", "2♥ 3♥ 4♥ 5♥ 6♥ 7♥", "^a Hold'em hand needs 3 to 5 board cards\n$"},
      {"A♠ K♠ Q♠", "2♥ 3♥ 4♥", "^a Hold'em hand needs 2 hole cards\n$"},
      {"A♠ K♠", "2♥ 3♥ A♠", "^a Hold'em hand needs different standard cards\n$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    EXPECT_EXIT((void)bestOf({cardsOf(c.hole)}, cardsOf(c.board)), ::testing::ExitedWithCode(2),
                c.fault);
  }
  const std::vector<Cards> holes{cardsOf("A♠ K♠")};
  const Cards board = cardsOf("2♥ 3♥ 4♥");
  // Hand and board are valid here, so the empty output span is the only thing to refuse.
  EXPECT_EXIT(bestHoldemHighs(holes, std::span{board.data(), board.size()}, {}),
              ::testing::ExitedWithCode(2),
              "^the best Hold'em hands need one place for each player\n$");
}

}  // namespace
}  // namespace cardwright::internal
