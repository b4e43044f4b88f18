#include <cardwright/pokerhand.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "card_sets.hpp"
#include "cards_literal.hpp"
#include "handhelpers.hpp"
#include "reference_poker.hpp"
#include "subset_reference.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::CardSets;
using testing::cardsOf;

// The search as a rule book would write it: remove one card at a time, recursively, until five
// remain; keep a candidate only when it scores strictly higher than the best so far.
Cards literalSearch(const Cards& hand) {
  if (internal::containsDuplicates(hand)) return Cards{};
  std::vector<Cards> newHands;
  for (std::size_t i = 0; i < hand.size(); ++i) {
    std::vector<Card> newHand;
    for (std::size_t j = 0; j < hand.size(); ++j) {
      if (j != i) newHand.push_back(hand[j]);
    }
    newHands.emplace_back(std::move(newHand));
  }
  Cards bestHand;
  HandScore bestScore{-1};
  for (const Cards& h : newHands) {
    const Cards candidate = h.size() == 5 ? h : literalSearch(h);
    const HandScore score = candidate.PokerHandScore().value();  // throws, and fails, on error
    if (score > bestScore) {
      bestScore = score;
      bestHand = candidate;
    }
  }
  return bestHand;
}

TEST(BestHandSearch, FindsTheHighestScoreWithTheTieRuleAndTheInputOrder) {
  const struct {
    const char* input;
    const char* best;
    std::int64_t score;
  } cases[] = {
      {"2♠ 3♥ 4♦ 5♣ 6♠ 6♥", "2♠ 3♥ 4♦ 5♣ 6♥", 400000006000},
      {"6♠ 2♠ 3♥ 4♦ 5♣ 6♥", "2♠ 3♥ 4♦ 5♣ 6♥", 400000006000},
      {"K♠ K♥ 7♦ 7♣ 3♠ 3♥", "K♠ K♥ 7♦ 7♣ 3♥", 200000130703},
      {"A♠ 2♥ 3♦ 4♣ 5♠ 6♥ 7♦", "3♦ 4♣ 5♠ 6♥ 7♦", 400000007000},
      {"8♠ 8♥ 8♦ 3♣ 3♠ 3♥ K♦", "8♠ 8♥ 8♦ 3♠ 3♥", 600000008003},
      {"9♣ A♠ K♠ Q♠ J♠ T♠ 2♦", "A♠ K♠ Q♠ J♠ T♠", 900000000000},
      {"2♠ 2♥ 5♦ 5♣ 9♠ 9♥ K♦", "5♦ 5♣ 9♠ 9♥ K♦", 200000090513},
      {"2♣ 7♦ 9♥ J♠ K♦ 4♣ 8♠ A♥ 3♦ Q♣ 5♥", "2♣ 4♣ A♥ 3♦ 5♥", 400000005000},
      // Exactly five cards give those five.
      {"K♠ 2♥ 9♦ 5♣ J♠", "K♠ 2♥ 9♦ 5♣ J♠", 1311090502},
      // Two royal flushes tie: the one that leaves out the earlier cards wins.
      {"A♥ K♥ Q♥ J♥ T♥ A♠ K♠ Q♠ J♠ T♠", "A♠ K♠ Q♠ J♠ T♠", 900000000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const Cards input = cardsOf(c.input);
    const auto best = input.IdentifyBestFiveCardPokerHand();
    ASSERT_TRUE(best.has_value()) << best.error().message();
    EXPECT_EQ(*best, cardsOf(c.best));
    EXPECT_EQ(best->PokerHandScore(), HandScore{c.score});
    EXPECT_EQ(input, cardsOf(c.input));
  }
}

// What a caller's own static initialiser sees of the search's errors: this object is initialised
// before main, in an order the program does not choose against the library's globals.
struct SearchedDuringStaticInitialisation {
  std::string message;
  bool equalsTheConstant = false;
  SearchedDuringStaticInitialisation() {
    const auto best = cardsOf("2♠ 2♠").IdentifyBestFiveCardPokerHand();
    message = best.error().message();
    equalsTheConstant = best.error() == ErrDuplicateCard;
  }
};
const SearchedDuringStaticInitialisation searchedEarly;

TEST(BestHandSearch, ErrorsAreWholeInsideOtherStaticInitialisers) {
  EXPECT_EQ(searchedEarly.message,
            "cannot score a poker hand out of a set of cards with duplicates");
  EXPECT_TRUE(searchedEarly.equalsTheConstant);
}

TEST(BestHandSearch, ARepeatedCardIsErrDuplicateCardBeforeTooFewCardsIsErrTooFewCards) {
  const char* const duplicates = "cannot score a poker hand out of a set of cards with duplicates";
  const char* const tooFew = "cannot find a five-card poker hand in fewer than 5 cards";
  const Card odd{Rank{66}, CLUB};
  const struct {
    Cards cards;
    std::error_code error;
    const char* text;
  } cases[] = {
      {cardsOf("A♠ 7♦ 9♥ J♠ K♦ 4♣ 8♠ 2♥ 3♦ Q♣ A♠"), ErrDuplicateCard, duplicates},
      {cardsOf("2♠ 3♥ 4♦ 5♣ 6♠ 2♠"), ErrDuplicateCard, duplicates},
      {cardsOf("2♠ 3♥ 2♠"), ErrDuplicateCard, duplicates},
      {cardsOf("2♠ 2♠"), ErrDuplicateCard, duplicates},
      // Cards outside the standard ones take the general path, with the same order of errors.
      {Cards{odd, cardOf("2♣"), cardOf("3♣"), odd, cardOf("5♣"), cardOf("A♥")}, ErrDuplicateCard,
       duplicates},
      {Cards{odd, odd}, ErrDuplicateCard, duplicates},
      {cardsOf(""), ErrTooFewCards, tooFew},
      {cardsOf("A♠"), ErrTooFewCards, tooFew},
      {cardsOf("2♠ 3♥ 4♦ 5♣"), ErrTooFewCards, tooFew},
      {Cards{odd, cardOf("2♣"), cardOf("3♣")}, ErrTooFewCards, tooFew},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    const auto best = c.cards.IdentifyBestFiveCardPokerHand();
    ASSERT_FALSE(best.has_value());
    EXPECT_EQ(best.error(), c.error);
    EXPECT_EQ(best.error().message(), c.text);
  }
}

TEST(BestHandSearch, AgreesWithTheLiteralRecursiveSearchOnRandomSets) {
  CardSets sets{20261220};
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    const Cards input = sets.any(6 + static_cast<std::size_t>(round % 4));
    if (input.size() < 6) continue;  // a small pool may hold fewer cards
    const auto best = input.IdentifyBestFiveCardPokerHand();
    ASSERT_TRUE(best.has_value());
    ASSERT_EQ(*best, literalSearch(input)) << input;
    ++compared;
  }
  EXPECT_GT(compared, 2500);
}

TEST(BestHandSearch, TheRankMaskSearchAgreesWithScoringEverySubset) {
  CardSets sets{7};
  for (int round = 0; round < 4000; ++round) {
    const Cards input = sets.any(5 + static_cast<std::size_t>(round % 16));
    if (input.size() < 5) continue;
    ASSERT_EQ(input.IdentifyBestFiveCardPokerHand(), testing::bestFiveBySubsets(input)) << input;
  }
  for (std::int64_t seed = 0; seed < 3; ++seed) {
    const auto deck = NewDeck();
    deck->ShuffleDeterministically(seed);
    const Cards all = deck->Cards();
    ASSERT_EQ(all.IdentifyBestFiveCardPokerHand(), testing::bestFiveBySubsets(all)) << all;
  }
}

TEST(BestHandSearch, CardsOutsideTheStandardDeckScoreAsTheHandScoringSaysEverywhere) {
  // Ranks outside the thirteen score 0; suits outside the four make no flush with the others.
  const Rank odd{66};
  const Cards cases[] = {
      {cardOf("9♠"), Card{odd, SPADE}, cardOf("9♥"), Card{KING, Suit{65}}, cardOf("4♦"),
       Card{odd, HEART}, cardOf("K♣")},
      {cardOf("9♠"), Card{odd, SPADE}, cardOf("9♥"), cardOf("4♦"), Card{odd, HEART}, cardOf("K♣")},
      {Card{odd, CLUB}, cardOf("2♣"), cardOf("3♣"), cardOf("4♣"), cardOf("5♣"), cardOf("A♥")},
  };
  for (const Cards& input : cases) {
    SCOPED_TRACE(input);
    const auto best = input.IdentifyBestFiveCardPokerHand();
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(*best, literalSearch(input));
  }
}

// Sets of cards outside the standard ones are answered in about linear time, not by scoring
// C(n, 5) subsets: 1,000 cards of different ranks and suits outside the standard ones make only
// high cards of score 0, and the tie rule keeps the last five.
TEST(BestHandSearch, AThousandCardsOutsideTheStandardOnesAreAnswered) {
  std::vector<Card> cards;
  cards.reserve(1000);
  for (std::int32_t i = 0; i < 1000; ++i) cards.push_back(Card{Rank{1000 + i}, Suit{5000 + i}});
  const Cards set{cards};
  const auto best = set.IdentifyBestFiveCardPokerHand();
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(*best, Cards(set.begin() + 995, set.end()));
  EXPECT_EQ(best->PokerHandScore(), ScoreHighCard);
  // One standard pair among them decides the hand: the pair and the three latest others.
  cards[10] = cardOf("7♠");
  cards[500] = cardOf("7♥");
  const Cards withPair{cards};
  const Cards expected{cardOf("7♠"), cardOf("7♥"), cards[997], cards[998], cards[999]};
  EXPECT_EQ(withPair.IdentifyBestFiveCardPokerHand(), expected);
}

}  // namespace
}  // namespace cardwright
