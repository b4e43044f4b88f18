#include <cardwright/omahascore.hpp>

#include <cardwright/pokerhand.hpp>
#include <cardwright/showdown.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "cards_literal.hpp"
#include "omaha_reference.hpp"
#include "omahabuilder.hpp"
#include "omahascore.hpp"

namespace cardwright {
namespace {

using testing::cardsOf;

CardSet setOf(std::string_view cards) { return CardSet::FromCards(cardsOf(cards)).value(); }
CardSet setOf(const Cards& cards) { return CardSet::FromCards(cards).value(); }
Cards cardsOfSet(CardSet set) { return Cards{set.begin(), set.end()}; }

// `count` cards drawn at random from `from`.
CardSet drawFrom(CardSet from, std::size_t count, std::mt19937& random) {
  std::vector<int> bits;
  for (std::uint64_t rest = from.Bits(); rest != 0; rest &= rest - 1) {
    bits.push_back(std::countr_zero(rest));
  }
  std::shuffle(bits.begin(), bits.end(), random);
  CardSet drawn;
  for (std::size_t i = 0; i < count; ++i) drawn |= CardSet::OfBit(bits[i]);
  return drawn;
}

// The best high score of every choice of two hole cards and three board cards, each scored
// through the public five-card score.
HandScore referenceHigh(const Cards& hole, const Cards& board) {
  HandScore best{-1};
  testing::forEachOmahaChoice(hole, board, [&](const testing::OmahaChoice& choice) {
    best = std::max(best, choice.five.PokerHandScore().value());
  });
  return best;
}

// The best low as the reference's five cards give it, LowScore{} for none.
LowScore referenceLow(const Cards& hole, const Cards& board) {
  const Cards five = testing::referenceOmahaLow(hole, board);
  if (five.empty()) return LowScore{};
  return LowScore{static_cast<std::uint8_t>(testing::lowMaskOfRanks(testing::lowRanks(five)))};
}

TEST(OmahaScore, EveryFourCardHandScoresAsTheShowdownScoresIt) {
  // Each of the 270,725 hands on a board of its own, 3, 4 or 5 cards in turn, against a second
  // hand: both players' scores from the public showdown, high and low.
  std::mt19937 random{52};
  std::size_t hands = 0;
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d) {
          const auto cardOf = [](int index) {
            return CardSet::OfBit(CardSet::kBitsPerSuit * (index / 13) + index % 13);
          };
          const CardSet hole = cardOf(a) | cardOf(b) | cardOf(c) | cardOf(d);
          const CardSet board = drawFrom(CardSet::All() - hole, 3 + hands % 3, random);
          const CardSet other = drawFrom(CardSet::All() - hole - board, 4, random);
          const Cards holes[2] = {cardsOfSet(hole), cardsOfSet(other)};
          const auto showdown = Showdown(Game::OmahaHiLo, cardsOfSet(board), holes);
          ASSERT_TRUE(showdown.has_value());
          const CardSet sets[2] = {hole, other};
          for (std::size_t i = 0; i < 2; ++i) {
            ASSERT_EQ(BestOmahaScore(sets[i], board), showdown->Players[i].High.Score)
                << holes[i] << " on " << board;
            const std::optional<LowHand>& low = showdown->Lows[i];
            ASSERT_EQ(BestOmahaLowScore(sets[i], board), low ? low->Score : LowScore{})
                << holes[i] << " on " << board;
          }
          ++hands;
        }
  EXPECT_EQ(hands, 270'725u);
}

TEST(OmahaScore, AgreesWithEveryChoiceScoredThroughThePublicFiveCardScore) {
  testing::CardSets sets{2025};
  std::mt19937 random{8};
  const struct {
    std::size_t hole, board, deals;
  } cases[] = {
      {4, 5, 6000}, {5, 5, 4000}, {6, 5, 3000}, {4, 4, 2000}, {5, 4, 1000},
      {6, 4, 1000}, {4, 3, 1000}, {5, 3, 1000}, {6, 3, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hole << " hole cards, board of " << c.board);
    for (std::size_t deal = 0; deal < c.deals; ++deal) {
      const auto [hole, board] = testing::randomOmahaDeal(sets, random, c.hole, c.board);
      ASSERT_EQ(BestOmahaScore(setOf(hole), setOf(board)), referenceHigh(hole, board))
          << hole << " on " << board;
      ASSERT_EQ(BestOmahaLowScore(setOf(hole), setOf(board)), referenceLow(hole, board))
          << hole << " on " << board;
    }
  }
}

TEST(OmahaScore, TheEnginesHandOfTwoToSixHoleCardsAgreesWithEveryChoiceScored) {
  // The equity engines' hand, its cards by index, on boards set one after another on one
  // scorer: high and low as the reference's choices give them.
  testing::CardSets sets{2026};
  std::mt19937 random{9};
  const auto indexOf = [](Card card) { return static_cast<std::uint8_t>(CardIndexOf(card)); };
  const struct {
    std::size_t hole, deals;
  } cases[] = {{2, 2000}, {3, 2000}, {4, 4000}, {5, 3000}, {6, 3000}};
  internal::OmahaBoard scorer;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hole << " hole cards");
    for (std::size_t deal = 0; deal < c.deals; ++deal) {
      const auto [hole, board] = testing::randomOmahaDeal(sets, random, c.hole, 5);
      std::uint64_t indices = 0;
      for (const Card& card : hole) indices |= std::uint64_t{1} << indexOf(card);
      const std::array<std::uint8_t, 5> boardIndices = {indexOf(board[0]), indexOf(board[1]),
                                                        indexOf(board[2]), indexOf(board[3]),
                                                        indexOf(board[4])};
      scorer.setBoard(boardIndices);
      const internal::OmahaHole engineHole{indices};
      ASSERT_EQ(scorer.high(engineHole), referenceHigh(hole, board)) << hole << " on " << board;
      ASSERT_EQ(scorer.low(engineHole),
                testing::lowMaskOfRanks(testing::lowRanks(testing::referenceOmahaLow(hole, board))))
          << hole << " on " << board;
    }
  }
}

TEST(OmahaScore, PlaysExactlyTwoHoleCardsAndThreeBoardCards) {
  const struct {
    const char* hole;
    const char* board;
    const char* best;  // the five that play
  } cases[] = {
      // Four spades on the board and one in the hand: no flush.
      {"A♠ K♥ 7♦ 2♣", "Q♠ J♠ 9♠ 4♠ 3♥", "A♠ K♥ Q♠ J♠ 9♠"},
      // Two spades in the hand and three on the board: the flush, with the hand's best two.
      {"A♠ 3♠ 2♠ K♦", "Q♠ J♠ 9♠ 4♦ 3♥", "A♠ 3♠ Q♠ J♠ 9♠"},
      // A straight flush from the hand's lower spades beats the ace-high flush.
      {"A♠ 8♠ 7♠ K♦", "6♠ 5♠ 4♠ 4♦ 3♥", "8♠ 7♠ 6♠ 5♠ 4♠"},
      // Four of a kind on the board plays as three of them: trips with the hand's best two.
      {"A♥ K♦ 7♣ 2♣", "9♠ 9♥ 9♦ 9♣ 3♥", "A♥ K♦ 9♠ 9♥ 9♦"},
      // Three of a kind in the hand plays as a pair.
      {"Q♠ Q♥ Q♦ 2♣", "A♠ K♥ 8♦ 5♣ 3♥", "Q♠ Q♥ A♠ K♥ 8♦"},
      // A run of four on the board needs two hole cards: only the hand's six and seven.
      {"7♥ 6♦ A♣ A♦", "5♠ 4♥ 3♦ 2♣ K♥", "7♥ 6♦ 5♠ 4♥ 3♦"},
      // The wheel with an ace and a deuce from the hand.
      {"A♥ 2♦ K♣ K♦", "3♠ 4♥ 5♦ Q♣ J♥", "A♥ 2♦ 3♠ 4♥ 5♦"},
      // Three board cards only: the best pair of the hand with all three.
      {"A♥ A♦ K♣ 5♦", "A♠ K♥ 5♣", "A♥ A♦ A♠ K♥ 5♣"},
      // A royal flush of six hole cards and four board cards.
      {"A♦ K♦ 2♣ 3♣ 4♥ 7♠", "Q♦ J♦ T♦ 9♣", "A♦ K♦ Q♦ J♦ T♦"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hole << " on " << c.board);
    EXPECT_EQ(BestOmahaScore(setOf(c.hole), setOf(c.board)),
              cardsOf(c.best).PokerHandScore().value());
  }
}

TEST(OmahaScore, BestLowTakesTwoDifferentLowHoleRanksAndThreeOtherLowBoardRanks) {
  const struct {
    const char* hole;
    const char* board;
    unsigned mask;  // bit 0 the ace … bit 7 the eight; 0 for no low
  } cases[] = {
      {"A♠ 2♥ K♦ K♣", "3♦ 4♣ 5♥ Q♠ J♥", 0x1F},  // the wheel
      {"A♠ A♥ K♦ K♣", "2♦ 3♣ 4♥ Q♠ J♥", 0},     // one low rank in the hand
      {"A♠ 2♥ K♦ K♣", "2♦ 3♣ K♥ Q♠ J♥", 0},     // two low ranks on the board
      {"A♠ 2♥ 3♦ 4♣", "2♦ 5♣ 6♥ 7♠ 8♥", 0x37},  // A 3 with 2 5 6: 6-5-3-2-A
      {"9♠ 2♥ 3♦ 8♣", "2♦ 3♣ 7♥ K♠ Q♥", 0},     // the board's low ranks mostly the hand's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hole << " on " << c.board);
    const CardSet hole = setOf(c.hole);
    const CardSet board = setOf(c.board);
    EXPECT_EQ(BestOmahaLowScore(hole, board), referenceLow(cardsOf(c.hole), cardsOf(c.board)));
    EXPECT_EQ(BestOmahaLowScore(hole, board),
              c.mask == 0 ? LowScore{} : LowScore{static_cast<std::uint8_t>(c.mask)});
  }
}

TEST(OmahaScore, SetsOfOtherSizesOrThatShareACardScoreBelowEveryHand) {
  const CardSet six = setOf("A♠ K♠ Q♠ J♠ T♠ 9♠");
  const CardSet board = setOf("A♥ K♥ Q♥ J♥ T♥ 9♥");
  const auto first = [](CardSet set, std::size_t n) {
    CardSet kept;
    for (std::uint64_t rest = set.Bits(); rest != 0 && kept.size() < n; rest &= rest - 1) {
      kept |= CardSet::OfBit(std::countr_zero(rest));
    }
    return kept;
  };
  const struct {
    std::size_t hole, board;
  } sizes[] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 0}, {4, 2}, {4, 6}, {6, 6}, {0, 0}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(::testing::Message() << c.hole << " hole cards, board of " << c.board);
    const CardSet hole = first(six, c.hole);
    EXPECT_EQ(BestOmahaScore(hole, first(board, c.board)), HandScore{});
    EXPECT_EQ(BestOmahaLowScore(hole, first(board, c.board)), LowScore{});
  }
  const CardSet seven = setOf("A♠ K♠ Q♠ J♠ T♠ 9♠ 2♦");
  EXPECT_EQ(BestOmahaScore(seven, setOf("A♥ K♥ Q♥")), HandScore{});
  // Sets that share a card are no deal: even the wheel that they would make scores nothing.
  const CardSet hole = setOf("A♠ 2♥ K♦ K♣");
  const CardSet shared = setOf("A♠ 3♦ 4♣ 5♥ J♥");
  EXPECT_EQ(BestOmahaScore(hole, shared), HandScore{});
  EXPECT_EQ(BestOmahaLowScore(hole, shared), LowScore{});
  // The same sizes without the shared card score as a hand.
  EXPECT_GT(BestOmahaScore(hole, (shared - setOf("A♠")) | setOf("Q♠")), HandScore{});
}

TEST(OmahaTables, TheCompiledTablesAreTheBuildersTables) {
  const auto built = std::make_unique<internal::OmahaTables>();
  ASSERT_TRUE(internal::buildOmahaTables(detail::kScoreTables, *built).has_value());
  EXPECT_EQ(built->ofChoice, internal::kOmahaTables.ofChoice);
  EXPECT_EQ(built->tripleIndices, internal::kOmahaTables.tripleIndices);
  EXPECT_EQ(built->pairRows, internal::kOmahaTables.pairRows);
  EXPECT_EQ(built->flush, internal::kOmahaTables.flush);
  EXPECT_EQ(built->scores, internal::kOmahaTables.scores);
}

TEST(OmahaTables, TheBuilderRefusesScoreTablesThatDisagreeWithTheFormula) {
  const auto scores = std::make_unique<detail::ScoreTables>(detail::kScoreTables);
  const auto built = std::make_unique<internal::OmahaTables>();
  // The royal flush's ranks as a flush of another strength.
  scores->suitWords[0x1F00] -= std::uint64_t{1} << detail::ScoreTables::kFlushStrengthShift;
  EXPECT_EQ(internal::buildOmahaTables(*scores, *built).error(),
            "an Omaha flush has another strength than the same five ranks' flush");
  *scores = detail::kScoreTables;
  // Every rank key read as the weakest hand.
  scores->rankKeyStrengths.fill(0);
  EXPECT_EQ(internal::buildOmahaTables(*scores, *built).error(),
            "five ranks have another Omaha strength than their rank key's");
}

}  // namespace
}  // namespace cardwright
