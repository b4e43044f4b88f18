/*
 * Checks which deals checkDeal accepts and which ShowdownErrc it gives for those it refuses. Hands
 * with chosen faults are written out as text or built card by card, while dealInOrder supplies
 * hands and boards where only their sizes matter. One table pins the order of the checks, and the
 * other tests try the limits on players and board cards from both sides.
 */
#include "dealrules.hpp"

#include <cardwright/deck.hpp>

#include <gtest/gtest.h>

#include <vector>

#include "cards_literal.hpp"
#include "reference_poker.hpp"

namespace cardwright::internal {
namespace {

using testing::cardsOf;

std::vector<Cards> handsOf(std::initializer_list<const char*> texts) {
  std::vector<Cards> hands;
  for (const char* text : texts) hands.push_back(cardsOf(text));
  return hands;
}

// `players` hands of `each` cards and then `board` cards, dealt from a new deck in order, from
// its start again after the 52nd card.
std::pair<std::vector<Cards>, Cards> dealInOrder(std::size_t players, std::size_t each,
                                                 std::size_t board) {
  const Cards& deck = testing::standardCards();
  // The lambda holds this position by reference, so each hand starts where the one before it ended
  // and the board follows the last hand.
  std::size_t next = 0;
  const auto take = [&](std::size_t n) {
    std::vector<Card> cards;
    for (std::size_t i = 0; i < n; ++i) cards.push_back(deck[next++ % deck.size()]);
    return Cards{std::move(cards)};
  };
  std::vector<Cards> hands;
  for (std::size_t i = 0; i < players; ++i) hands.push_back(take(each));
  return {hands, take(board)};
}

// Each row breaks two rules at once and names the one that must win, so swapping two checks in
// checkDeal makes a row fail. The two rows that hold the same three hands in a different order
// expect different codes: repeated cards and cards outside the 52 must be looked for in one pass
// over the cards, not in two passes one after the other.
TEST(DealRules, OfSeveralFaultsTheFirstInTheOrderOfTheChecksIsReported) {
  // Rank '1' belongs to no card of the 52, where the ace is written A.
  const Card one{Rank{'1'}, SPADE};
  const struct {
    const char* why;
    Game game;
    std::vector<Cards> hands;
    Cards board;
    ShowdownErrc code;
  } cases[] = {
      {"an unknown game before the players", static_cast<Game>(3), handsOf({"A♠ K♠"}),
       cardsOf("2♥ 3♥ 4♥"), ShowdownErrc::InvalidGame},
      {"too few players before the hole cards", Game::Holdem, handsOf({"A♠ K♠ Q♠"}),
       cardsOf("2♥ 3♥ 4♥"), ShowdownErrc::TooFewPlayers},
      {"the hole cards before the board", Game::Omaha, handsOf({"A♠ K♠ Q♠ J♠", "2♠ 3♠ 4♠"}),
       cardsOf("2♥"), ShowdownErrc::WrongHoleCardCount},
      {"the range of hole cards before the same number", Game::Omaha,
       handsOf({"A♠ K♠ Q♠ J♠ T♠", "2♠ 3♠ 4♠"}), cardsOf("2♥ 3♥ 4♥"),
       ShowdownErrc::WrongHoleCardCount},
      {"a large board before a repeated card", Game::Holdem, handsOf({"A♠ K♠", "A♠ K♠"}),
       cardsOf("2♥ 3♥ 4♥ 5♥ 6♥ 7♥"), ShowdownErrc::BoardTooLarge},
      {"a small board before a card outside the 52",
       Game::Holdem,
       {Cards{one, Card{ACE, SPADE}}, cardsOf("2♠ 3♠")},
       cardsOf("2♥ 3♥"),
       ShowdownErrc::IncompleteHand},
      {"a repeated card read before a card outside the 52",
       Game::Holdem,
       {cardsOf("A♠ K♠"), cardsOf("A♠ 2♠"), Cards{one, Card{ACE, HEART}}},
       cardsOf("2♥ 3♥ 4♥"),
       ShowdownErrc::DuplicateCard},
      {"a card outside the 52 read before a repeated card",
       Game::Holdem,
       {cardsOf("A♠ K♠"), Cards{one, Card{ACE, HEART}}, cardsOf("A♠ 2♠")},
       cardsOf("2♥ 3♥ 4♥"),
       ShowdownErrc::NotAStandardCard},
      {"a card outside the 52 given twice",
       Game::Holdem,
       {cardsOf("A♠ K♠"), Cards{one, one}},
       cardsOf("2♥ 3♥ 4♥"),
       ShowdownErrc::NotAStandardCard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto checked = checkDeal(c.game, c.board, c.hands);
    // A fatal assertion, because error() may not be read from a result that holds a value.
    ASSERT_FALSE(checked.has_value());
    EXPECT_EQ(checked.error().errc(), c.code) << checked.error();
  }
}

TEST(DealRules, ADeckSeatsAsManyPlayersAsItCanDealToWithAFullBoardAndNoMore) {
  // The seats are what is left after five board cards, divided by the hole cards and rounded down:
  // 47 / 2 gives 23, 47 / 4 gives 11, 47 / 5 gives 9 and 47 / 6 gives 7.
  const struct {
    Game game;
    std::size_t holeEach, seats;
  } cases[] = {
      {Game::Holdem, 2, 23}, {Game::Omaha, 4, 11},     {Game::Omaha, 5, 9},
      {Game::Omaha, 6, 7},   {Game::OmahaHiLo, 4, 11}, {Game::OmahaHiLo, 6, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.game << " with " << c.holeEach);
    const auto [seated, board] = dealInOrder(c.seats, c.holeEach, kFullBoard);
    EXPECT_TRUE(checkDeal(c.game, board, seated).has_value());
    // One more hand needs more than 52 cards, so the deal wraps round and repeats some: 24 hands
    // of two and a board of five take 53. The number of players must therefore be checked before
    // repeated cards are.
    const auto [crowded, sameBoard] = dealInOrder(c.seats + 1, c.holeEach, kFullBoard);
    const auto checked = checkDeal(c.game, sameBoard, crowded);
    ASSERT_FALSE(checked.has_value());
    EXPECT_EQ(checked.error().errc(), ShowdownErrc::TooManyPlayers);
  }
}

TEST(DealRules, BoardsOfThreeToFiveCardsAreAccepted) {
  for (std::size_t cards = 0; cards <= 7; ++cards) {
    SCOPED_TRACE(cards);
    for (const Game game : {Game::Holdem, Game::Omaha, Game::OmahaHiLo}) {
      // Two players with a valid number of hole cards leave the board as the only possible fault.
      // Even the largest deal here, 2 * 4 + 7 = 15 cards, repeats none.
      const auto [hands, board] = dealInOrder(2, game == Game::Holdem ? 2 : 4, cards);
      EXPECT_EQ(checkDeal(game, board, hands).has_value(), cards >= 3 && cards <= 5);
    }
  }
}

}  // namespace
}  // namespace cardwright::internal
