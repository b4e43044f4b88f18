/*
 * Tests the search for the best Omaha low and the wording of lows. A low is handled as an
 * eight-bit mask of ranks, the ace at bit 0 and the eight at bit 7, with 0 for no low. The tests
 * first show that masks can be compared as plain integers, then hold the search to the exhaustive
 * reference over random deals and to hand-picked results. The last two check the texts made from
 * masks and the process exit on card counts that the search refuses.
 */
#include "lowhand.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "cards_literal.hpp"
#include "omaha_reference.hpp"

namespace cardwright::internal {
namespace {

using testing::cardsOf;

OmahaLow lowOf(const Cards& hole, const Cards& board) {
  return bestOmahaLow(std::span{hole.data(), hole.size()}, std::span{board.data(), board.size()});
}

// The five ranks of a mask, highest first, as the reference lists them (the ace 1).
std::vector<int> ranksOfMask(unsigned mask) {
  std::vector<int> ranks;
  for (int bit = 7; bit >= 0; --bit) {
    if ((mask >> bit) & 1u) ranks.push_back(bit + 1);
  }
  return ranks;
}

TEST(OmahaLow, TheLesserMaskIsTheBetterLowForEveryTwoLows) {
  std::vector<unsigned> lows;
  for (unsigned mask = 0; mask < 256; ++mask) {
    // Five of eight ranks can be chosen in 8 × 7 × 6 / 6 = 56 ways, the count asserted below.
    if (std::popcount(mask) == 5) lows.push_back(mask);
  }
  ASSERT_EQ(lows.size(), 56u);
  // The highest bit where two masks differ settles both comparisons. The wheel 0x1F lists
  // 5-4-3-2-1 and 0x2F lists 6-4-3-2-1: 31 < 47 and 5 < 6. Each mask also meets itself, where both
  // sides are false.
  for (const unsigned a : lows) {
    for (const unsigned b : lows) {
      // Highest first, the lexicographically smaller list is the better low.
      ASSERT_EQ(a < b, ranksOfMask(a) < ranksOfMask(b)) << a << " " << b;
    }
  }
}

TEST(OmahaLow, AgreesWithEveryChoiceJudgedByThePlainRule) {
  testing::CardSets sets{99};
  std::mt19937 random{3};
  const struct {
    std::size_t hole, board, deals;
  } cases[] = {
      {4, 5, 8000}, {5, 5, 5000}, {6, 5, 4000}, {4, 4, 1500}, {6, 3, 1000}, {2, 5, 500},
  };
  std::size_t lows = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hole << " hole cards, board of " << c.board);
    for (std::size_t deal = 0; deal < c.deals; ++deal) {
      const auto [hole, board] = testing::randomOmahaDeal(sets, random, c.hole, c.board);
      const Cards expected = testing::referenceOmahaLow(hole, board);
      const OmahaLow low = lowOf(hole, board);
      // Without a low the expected cards are empty and their mask is 0, so this line checks the
      // absence of a low too.
      ASSERT_EQ(low.ranks, testing::lowMaskOfRanks(testing::lowRanks(expected)))
          << hole << " on " << board;
      if (low.ranks != 0) {
        ++lows;
        // The mask says nothing of suits; comparing the cards in order also checks which of
        // several equal lows was chosen.
        ASSERT_EQ(Cards(low.cards.begin(), low.cards.end()), expected) << hole << " on " << board;
      }
    }
  }
  EXPECT_GT(lows, 5000u);  // the deals exercise lows, not only their absence
}

// In the fourth row the hand can add 3-4, 3-5 or 4-5 to A-2-6, and 6-4-3-2-A is the lowest. In the
// last row four pairs of a deuce and a three tie; leaving out positions 0 and 1 keeps 2♣ 3♣.
TEST(OmahaLow, CountsOnlyDifferentRanksUpToTheEightTwoFromTheHandThreeFromTheBoard) {
  const struct {
    const char* hole;
    const char* board;
    const char* low;  // "" for none
  } cases[] = {
      {"A♠ 2♠ K♥ K♦", "3♠ 4♠ 5♠ Q♣ J♦", "A♠ 2♠ 3♠ 4♠ 5♠"},  // a straight flush is a wheel
      {"A♠ 2♠ 3♥ 4♦", "K♣ Q♦ 5♠ 6♣ 9♥", ""},                // only two low board cards
      {"A♠ 2♥ 9♣ 9♦", "A♦ 2♣ 6♠ J♥ K♣", ""},                // the board counterfeits A-2
      {"A♠ 3♥ 4♣ 5♦", "A♦ 2♣ 6♠ 8♥ K♣", "3♥ 4♣ A♦ 2♣ 6♠"},  // three low hole cards, two play
      {"9♠ T♥ 8♣ 7♦", "A♦ 2♣ 3♠ K♥ Q♣", "8♣ 7♦ A♦ 2♣ 3♠"},  // eight high still qualifies
      {"9♠ T♥ J♣ 7♦", "A♦ 2♣ 3♠ K♥ Q♣", ""},                // one low hole card
      {"2♥ 3♦ 2♣ 3♣", "A♦ 4♥ 5♠ 6♥ 8♣", "2♣ 3♣ A♦ 4♥ 5♠"},  // ties in suits: earliest left out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hole);
    const OmahaLow low = lowOf(cardsOf(c.hole), cardsOf(c.board));
    const Cards expected = cardsOf(c.low);
    ASSERT_EQ(low.ranks != 0, !expected.empty());
    if (low.ranks == 0) continue;
    EXPECT_EQ(Cards(low.cards.begin(), low.cards.end()), expected);
    EXPECT_EQ(low.ranks, testing::lowMaskOfRanks(testing::lowRanks(expected)));
  }
}

// describeLow wants exactly five ranks: the masks with four and with eight bits both read as no
// low. 0b1010'1110 has bits 7, 5, 3, 2 and 1 set, hence 8-6-4-3-2.
TEST(LowWords, NameTheTopTwoRanksThenAllFiveAndTheWheelByName) {
  const struct {
    unsigned ranks;
    const char* words;
    const char* symbols;
  } cases[] = {
      {0b1010'1110, "an eight-six low: eight-six-four-three-two", "an 8-6 low: 8-6-4-3-2"},
      {0b0001'1111, "a wheel: five-four-three-two-ace", "a wheel: 5-4-3-2-A"},
      {0b0010'1111, "a six-four low: six-four-three-two-ace", "a 6-4 low: 6-4-3-2-A"},
      {0b0101'1011, "a seven-five low: seven-five-four-two-ace", "a 7-5 low: 7-5-4-2-A"},
      {0b1111'1000, "an eight-seven low: eight-seven-six-five-four", "an 8-7 low: 8-7-6-5-4"},
      {0b0000'1111, "no low", "no low"},
      {0b1111'1111, "no low", "no low"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const auto ranks = static_cast<std::uint8_t>(c.ranks);
    EXPECT_EQ(describeLow(ranks, LowForm::Words), c.words);
    EXPECT_EQ(describeLow(ranks, LowForm::Symbols), c.symbols);
  }
  // lowRankSymbols has no such limit and spells the ranks that are set: bits 7 and 0 give 8-A.
  EXPECT_EQ(lowRankSymbols(0b1010'1110), "8-6-4-3-2");
  EXPECT_EQ(lowRankSymbols(0b1000'0001), "8-A");
  EXPECT_EQ(lowRankSymbols(0), "");
}

TEST(OmahaLowDeathTest, HoleOrBoardCountsOutsideTheGameAreAFault) {
  // Seven and six cards cover the largest counts below, so each span stays within its cards.
  const Cards seven = cardsOf("A♥ 2♥ 3♥ 4♥ 5♥ 6♥ 7♥");
  const Cards six = cardsOf("A♠ 2♠ 3♠ 4♠ 5♠ 6♠");
  const struct {
    std::size_t hole, board;
  } cases[] = {{1, 5}, {7, 5}, {4, 2}, {4, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hole << " and " << c.board);
    // The call runs in a child process, so its exit doesn't end the test run; the pattern is
    // matched against the child's error output.
    EXPECT_EXIT((void)bestOmahaLow(std::span{seven.data(), c.hole}, std::span{six.data(), c.board}),
                ::testing::ExitedWithCode(2),
                "^an Omaha hand needs 2 to 6 hole cards and 3 to 5 board cards\n$");
  }
}

}  // namespace
}  // namespace cardwright::internal
