/*
 * Checks what new and empty decks hold, how dealing, adding and shuffling change them, and that
 * threads can share one deck. Cards leave from the front of the order and are added at its back;
 * Count gives what is left, while Dealt is a running total that adding cards does not lower. Tests
 * compare exact orders where these are known, and use contents where a shuffle or the timing of
 * threads decides the order.
 */
#include <cardwright/deck.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "cards_literal.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;

// The first six cards of a full deck shuffled with seed -7 (found by running this build).
constexpr std::string_view kSeedMinusSevenPrefix = "Q♠,A♦,8♣,T♣,7♣,5♣";

// Cards of any list as a set, to compare the contents of decks whatever their order.
std::multiset<std::tuple<std::int32_t, std::int32_t>> contents(const Cards& cards) {
  // A multiset keeps repeats, so an extra copy of a card makes two decks unequal, which a plain
  // set would hide.
  std::multiset<std::tuple<std::int32_t, std::int32_t>> out;
  for (const Card& card : cards) out.emplace(card.Rank.Value(), card.Suit.Value());
  return out;
}

TEST(Deck, NewDeckHoldsTheFiftyTwoCardsSuitBySuitAceFirst) {
  const auto deck = NewDeck();
  const Cards cards = deck->Cards();
  ASSERT_EQ(deck->Count(), 52);
  EXPECT_EQ(cards.size(), 52u);
  EXPECT_TRUE(deck->String().starts_with("A♠,2♠,3♠,"));
  EXPECT_TRUE(deck->String().ends_with(",Q♣,K♣"));
  // Each suit fills 13 places, so index 12 is the last spade and 13, 26 and 39 are the aces that
  // open the other suits.
  EXPECT_EQ(cards[12], cardOf("K♠"));
  EXPECT_EQ(cards[13], cardOf("A♥"));
  EXPECT_EQ(cards[26], cardOf("A♦"));
  EXPECT_EQ(cards[39], cardOf("A♣"));
  EXPECT_EQ(contents(cards).size(), 52u);
  EXPECT_EQ(deck->FormatForTerminal(), cards.FormatForTerminal());
  EXPECT_EQ(deck->Dealt(), 0);
  EXPECT_EQ(deck->ShuffleSeedVal(), 0);
}

TEST(Deck, NewEmptyDeckHoldsNothing) {
  const auto deck = NewEmptyDeck();
  EXPECT_EQ(deck->Count(), 0);
  EXPECT_EQ(deck->String(), "");
  EXPECT_EQ(deck->FormatForTerminal(), "");
  EXPECT_EQ(deck->Dealt(), 0);
}

TEST(Deck, DealTakesCardsFromTheTopAndCountsThem) {
  const auto deck = NewDeck();
  EXPECT_EQ(deck->Deal(11), cardsOf("A♠ 2♠ 3♠ 4♠ 5♠ 6♠ 7♠ 8♠ 9♠ T♠ J♠"));
  EXPECT_EQ(deck->Count(), 41);
  EXPECT_EQ(deck->Cards()[0], cardOf("Q♠"));
  EXPECT_EQ(deck->Dealt(), 11);
}

TEST(Deck, SixHandsOfTwoAndAFlopLeaveThirtySeven) {
  const auto deck = NewDeck();
  for (int player = 0; player < 6; ++player) EXPECT_EQ(deck->Deal(2).size(), 2u);
  EXPECT_EQ(deck->Deal(3).size(), 3u);
  // Six hands of two and three more cards make 15, and 52 - 15 = 37.
  EXPECT_EQ(deck->Count(), 37);
  EXPECT_EQ(deck->Dealt(), 15);
}

TEST(Deck, AnEmptiedDeckStaysUsable) {
  const auto deck = NewDeck();
  EXPECT_EQ(deck->Deal(52).size(), 52u);
  EXPECT_EQ(deck->Count(), 0);
  EXPECT_EQ(deck->Dealt(), 52);
  // Zero is within range even for an empty deck: it gives an empty hand instead of throwing, and
  // Dealt stays as it was.
  EXPECT_EQ(deck->Deal(0), Cards{});
  EXPECT_EQ(deck->Dealt(), 52);
  deck->AddCard(cardOf("7♦"));
  EXPECT_EQ(deck->Deal(1), cardsOf("7♦"));
  // The total passes 52 because a card added later counts again when it is dealt.
  EXPECT_EQ(deck->Dealt(), 53);
}

TEST(Deck, AddCardPutsTheCardAtTheBottom) {
  const auto deck = NewDeck();
  const Cards first = deck->Deal(2);
  deck->AddCard(cardOf("A♠"));
  EXPECT_EQ(deck->Count(), 51);
  // Two cards dealt and one added leave 51, so the bottom card is at index 50.
  EXPECT_EQ(deck->Cards()[50], cardOf("A♠"));
  EXPECT_EQ(deck->Deal(1), cardsOf("3♠"));
  // A hand already dealt must not change when its deck does.
  EXPECT_EQ(first, cardsOf("A♠ 2♠"));
}

TEST(Deck, DealingOutsideTheDeckThrowsAndLeavesTheDeckWhole) {
  const auto deck = NewDeck();
  (void)deck->Deal(50);
  const Cards before = deck->Cards();
  // Two cards are left, so 3 is the first count too high and -1 the first too low. INT64_MIN has
  // no positive counterpart in 64 bits, so a range check that negated the count would overflow on
  // it.
  const struct {
    std::int64_t n;
    const char* message;
  } cases[] = {
      {3, "cannot deal 3 cards from a deck of 2"},
      {-1, "cannot deal -1 cards from a deck of 2"},
      {INT64_MIN, "cannot deal -9223372036854775808 cards from a deck of 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    try {
      (void)deck->Deal(c.n);
      // Reached only when Deal returns normally. The failure is not fatal, so the checks after it
      // and the remaining rows still run.
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(deck->Cards(), before);
    EXPECT_EQ(deck->Dealt(), 50);
  }
  EXPECT_EQ(deck->Deal(2), before);  // the lock was released on the way out
}

TEST(Deck, EqualSeedsGiveEqualOrdersAndDifferentSeedsDifferentOnes) {
  const auto a = NewDeck();
  const auto b = NewDeck();
  const auto c = NewDeck();
  a->ShuffleDeterministically(1338);
  b->ShuffleDeterministically(1338);
  c->ShuffleDeterministically(1339);
  EXPECT_EQ(a->Cards(), b->Cards());
  EXPECT_NE(a->Cards(), c->Cards());
  EXPECT_NE(a->Cards(), NewDeck()->Cards());
  // A seeded shuffle leaves this value at 0, so it cannot be used to read back the seed.
  EXPECT_EQ(a->ShuffleSeedVal(), 0);
  EXPECT_EQ(a->Dealt(), 0);
  EXPECT_EQ(a->Count(), 52);
}

TEST(Deck, ASeedGivesTheSameOrderOnEveryPlatform) {
  // Fixed by the generator and its bounded draw; any change to either shows here.
  const auto deck = NewDeck();
  deck->ShuffleDeterministically(-7);
  const auto again = NewDeck();
  again->ShuffleDeterministically(-7);
  EXPECT_EQ(deck->String(), again->String());
  // A suit sign takes three bytes in UTF-8 and a rank one, so six cards and the five commas
  // between them fill 6 * 4 + 5 = 29 bytes.
  EXPECT_EQ(deck->String().substr(0, 6 * 4 + 5), kSeedMinusSevenPrefix);
}

TEST(Deck, ShufflesKeepEveryCardExactlyOnce) {
  const auto reference = contents(NewDeck()->Cards());
  // Zero, negative seeds and both ends of the 64-bit range must all work as seeds.
  for (const std::int64_t seed : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1},
                                  std::int64_t{1338}, INT64_MAX, INT64_MIN}) {
    const auto deck = NewDeck();
    deck->ShuffleDeterministically(seed);
    EXPECT_EQ(contents(deck->Cards()), reference) << seed;
  }
  const auto deck = NewDeck();
  deck->ShuffleRandomly();
  EXPECT_EQ(contents(deck->Cards()), reference);
  EXPECT_EQ(deck->ShuffleSeedVal(), 0);
  EXPECT_EQ(deck->Count(), 52);
}

TEST(Deck, RandomShufflesDiffer) {
  const auto a = NewDeck();
  const auto b = NewDeck();
  a->ShuffleRandomly();
  b->ShuffleRandomly();
  EXPECT_NE(a->Cards(), b->Cards());  // equal with probability 1 in 52!
}

TEST(Deck, AShuffleAfterDealingPermutesOnlyTheCardsLeft) {
  const auto deck = NewDeck();
  const Cards dealt = deck->Deal(10);
  // Taken after the deal, so it holds the 42 remaining cards; a shuffle that brought a dealt card
  // back would differ from it.
  const auto left = contents(deck->Cards());
  deck->ShuffleDeterministically(99);
  EXPECT_EQ(contents(deck->Cards()), left);
  EXPECT_EQ(deck->Count(), 42);
  EXPECT_EQ(deck->Dealt(), 10);
  EXPECT_EQ(dealt, cardsOf("A♠ 2♠ 3♠ 4♠ 5♠ 6♠ 7♠ 8♠ 9♠ T♠"));
}

// Guards the bounds of the shuffle loop: with an unsigned size, size - 1 would wrap to a huge
// number on an empty deck.
TEST(Deck, ShufflingAnEmptyOrOneCardDeckChangesNothing) {
  const auto empty = NewEmptyDeck();
  empty->ShuffleDeterministically(5);
  empty->ShuffleRandomly();
  EXPECT_EQ(empty->Count(), 0);
  const auto one = NewEmptyDeck();
  one->AddCard(cardOf("Q♥"));
  one->ShuffleDeterministically(5);
  one->ShuffleRandomly();
  EXPECT_EQ(one->Cards(), cardsOf("Q♥"));
}

TEST(DeckConcurrency, ThreadsDealingFromOneDeckLoseAndDuplicateNoCard) {
  const auto deck = NewDeck();
  deck->ShuffleDeterministically(42);
  const auto reference = contents(deck->Cards());
  constexpr std::size_t kThreads = 8;
  // Sized before the threads start, since each of them keeps a reference to its own element and
  // growing the vector would invalidate it. As no two threads write to the same element, the hands
  // need no lock.
  std::vector<Cards> taken(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&deck, &hand = taken[t]] {
      // Deals until Deal throws. Asking Count first would not do, because another thread could
      // take the last card between the two calls.
      for (;;) {
        try {
          hand = hand.Append(deck->Deal(1));
        } catch (const std::out_of_range&) {
          return;  // empty: another thread took the last card
        }
      }
    });
  }
  // The hands may be read only after every thread has ended.
  for (auto& thread : threads) thread.join();
  Cards all;
  for (const Cards& hand : taken) all = all.Append(hand);
  EXPECT_EQ(contents(all), reference);
  EXPECT_EQ(deck->Count(), 0);
  EXPECT_EQ(deck->Dealt(), 52);
}

TEST(DeckConcurrency, ConcurrentAddsShufflesAndDealsKeepEveryCard) {
  const auto deck = NewDeck();
  const auto reference = contents(deck->Cards());
  constexpr int kThreads = 8;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&deck, t] {
      for (int round = 0; round < 2000; ++round) {
        Cards hand;
        try {
          // The other seven threads hold at most 21 cards, so at least 31 are in the deck here as
          // long as none gets lost. With 18 threads the others could hold 51, and the exception
          // would become part of a normal run.
          hand = deck->Deal(3);
        } catch (const std::out_of_range&) {
          // A failed deal took nothing, so this round has no cards to put back.
          continue;
        }
        // Both shuffles, so that each is seen to take the lock.
        if (round % 2 == 0) {
          deck->ShuffleDeterministically(t * 1000 + round);
        } else {
          deck->ShuffleRandomly();
        }
        // Each card goes back in a call of its own, so deals and shuffles of other threads can
        // fall between them. The deck is short for a while, but each round returns just what it
        // took. The two reads that follow run while other threads are changing the deck.
        for (const Card& card : hand) deck->AddCard(card);
        (void)deck->Count();
        (void)deck->String();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // With all threads joined, the full 52 must be back. Their order depends on timing, so only the
  // contents are compared.
  EXPECT_EQ(contents(deck->Cards()), reference);
  EXPECT_EQ(deck->Count(), 52);
}

}  // namespace
}  // namespace cardwright
