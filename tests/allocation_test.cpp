// Which operations touch the heap. This program replaces the global operator new and delete, in
// all their forms, with ones that count the allocations, and checks that evaluating a hand and
// building short lists of cards allocate nothing, and a showdown only its result's lists.
#include <cardwright/cardset.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/pokerhand.hpp>
#include <cardwright/showdown.hpp>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "card_sets.hpp"
#include "cards_literal.hpp"

// These also replace the ones that AddressSanitizer brings, which it allows: the blocks still
// come from its malloc and free, so it still finds overflows, uses after free and leaks; only its
// check that a block is freed by the delete that matches its new is lost in this program.
namespace {

std::atomic<std::size_t> allocations{0};

void* allocate(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* orThrow(void* block) {
  if (block == nullptr) throw std::bad_alloc{};
  return block;
}

// Kept out of line: where GCC 12 inlines a delete into the code of a new (as at -Os), it sees
// free() called on a block from operator new and warns of a mismatch (-Wmismatched-new-delete),
// not knowing that this program's operator new takes its blocks from malloc.
[[gnu::noinline]] void release(void* block) noexcept { std::free(block); }

}  // namespace

void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return orThrow(allocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return orThrow(allocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}

void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  release(block);
}

namespace cardwright {
namespace {

using testing::CardSets;
using testing::cardsOf;

// The allocations made while `work` runs.
template <typename Work>
std::size_t allocationsOf(Work work) {
  const std::size_t before = allocations.load(std::memory_order_relaxed);
  work();
  return allocations.load(std::memory_order_relaxed) - before;
}

// Standard hands of every category, and many more drawn at random, rich in ties and flushes.
std::vector<Cards> standardHands(std::size_t cardsEach) {
  std::vector<Cards> hands;
  for (const char* text : {"T♥ J♥ Q♥ K♥ A♥ 2♣ 3♣", "A♦ 2♦ 3♦ 4♦ 5♦ 9♠ 9♥", "7♠ 7♥ 7♦ 7♣ K♠ 2♦ 3♥",
                           "8♠ 8♥ 8♦ 3♣ 3♠ 4♦ 5♥", "2♦ 5♦ 9♦ J♦ A♦ 3♠ 4♠", "6♠ 7♥ 8♦ 9♣ T♠ 2♥ 2♦",
                           "Q♠ Q♥ Q♦ 4♣ 9♠ 2♥ 3♦", "J♠ J♥ 4♦ 4♣ A♠ 2♥ 7♦", "K♠ K♥ 3♦ 8♣ T♠ 2♥ 5♦",
                           "2♠ 7♥ 9♦ J♣ K♠ 3♥ 4♦"}) {
    const Cards seven = cardsOf(text);
    hands.emplace_back(seven.begin(), seven.begin() + static_cast<std::ptrdiff_t>(cardsEach));
  }
  CardSets sets{7};
  for (int i = 0; i < 5000; ++i) hands.push_back(sets.any(cardsEach));
  return hands;
}

// The tables of every score come with the program, built when it is: the first scores of a
// process allocate nothing, and its first showdown no more than any later one. The death test's
// child runs in a process started afresh (the "threadsafe" style execs the test program again),
// so that its calls are the process's first whatever ran before them here.
// Exits with 0 when the first scores of the process allocated nothing and its first showdown
// no more than its second, saying what each took.
[[noreturn]] void scoreForTheFirstTime() {
  const Cards seven = cardsOf("A♥ A♦ K♣ K♠ 7♥ 7♦ 2♣");
  const CardSet set = *CardSet::FromCards(seven);
  const Cards board = cardsOf("A♦ 2♦ 7♣ J♠ K♥");
  const std::vector<Cards> holes{cardsOf("Q♠ Q♥"), cardsOf("3♣ 4♣")};
  std::int64_t total = 0;
  const std::size_t scoring = allocationsOf([&] {
    total += BestFiveScore(set).Value() + HandAccumulator{set}.BestFiveScore().Value();
    total += Cards(seven.begin(), seven.begin() + 5).PokerHandScore()->Value();
    total += static_cast<std::int64_t>(seven.IdentifyBestFiveCardPokerHand()->size());
  });
  const std::size_t first = allocationsOf([&] { (void)Showdown(Game::Holdem, board, holes); });
  const std::size_t second = allocationsOf([&] { (void)Showdown(Game::Holdem, board, holes); });
  std::fprintf(stderr, "scoring %zu, showdowns %zu and %zu", scoring, first, second);
  std::exit(scoring == 0 && first == second && total > 0 ? 0 : 1);
}

TEST(Allocation, TheFirstScoresOfAProcessAllocateNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(scoreForTheFirstTime(), ::testing::ExitedWithCode(0), "scoring 0, showdowns 2 and 2");
}

// A list of up to InlineCapacity cards lives in the object; one card more takes one heap block.
// This also shows that the counting operator new is the one in use.
TEST(Allocation, OnlyAListLongerThanTheInlineCapacityTakesAHeapBlock) {
  const Cards deck =
      cardsOf("A♠ 2♠ 3♠ 4♠ 5♠ 6♠ 7♠ 8♠ 9♠ T♠ J♠ Q♠ K♠ A♥ 2♥ 3♥ 4♥ 5♥ 6♥ 7♥ 8♥ 9♥ T♥ J♥ Q♥ K♥");
  for (std::size_t n = 0; n <= deck.size(); ++n) {
    SCOPED_TRACE(n);
    const Cards list{deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(n)};
    const std::size_t expected = n > Cards::InlineCapacity ? 1 : 0;
    std::size_t copied = 0;
    EXPECT_EQ(allocationsOf([&] {
                // The copy is what is counted.
                const Cards copy = list;  // NOLINT(performance-unnecessary-copy-initialization)
                copied = copy.size();
              }),
              expected);
    EXPECT_EQ(copied, n);
    EXPECT_EQ(allocationsOf([&] { Cards copy = list.Append(Cards{}); }), expected);
    Cards from = list;
    EXPECT_EQ(allocationsOf([&] { const Cards moved = std::move(from); }), 0u);
  }
}

TEST(Allocation, ScoringAStandardFiveCardHandAllocatesNothing) {
  const std::vector<Cards> hands = standardHands(5);
  std::int64_t total = 0;
  const std::size_t made = allocationsOf([&] {
    for (const Cards& hand : hands) total += hand.PokerHandScore().value_or(HandScore{}).Value();
  });
  EXPECT_EQ(made, 0u);
  EXPECT_GT(total, 0);
}

TEST(Allocation, EvaluatingAStandardFiveCardHandAllocatesNothing) {
  const std::vector<Cards> hands = standardHands(5);
  std::size_t found = 0;
  const std::size_t made = allocationsOf([&] {
    for (const Cards& hand : hands) {
      const auto evaluated = hand.PokerHand();
      if (evaluated && evaluated->Hand == hand) ++found;
    }
  });
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(found, hands.size());
}

TEST(Allocation, RefusingAListThatIsNoFiveCardHandAllocatesNothing) {
  const Cards refused[] = {cardsOf("A♠ 2♠ 3♠ 4♠"), cardsOf("A♠ 2♠ 3♠ 4♠ 5♠ 6♠"),
                           cardsOf("A♠ 2♠ 3♠ 4♠ A♠"), Cards{}};
  std::size_t errors = 0;
  const std::size_t made = allocationsOf([&] {
    for (int round = 0; round < 100; ++round) {
      for (const Cards& cards : refused) {
        errors += cards.PokerHand().has_value() ? 0 : 1;
        errors += cards.PokerHandScore().has_value() ? 0 : 1;
      }
    }
  });
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(errors, 800u);
}

TEST(Allocation, FindingTheBestFiveOfSevenStandardCardsAllocatesNothing) {
  const std::vector<Cards> hands = standardHands(7);
  std::size_t found = 0;
  const std::size_t made = allocationsOf([&] {
    for (const Cards& hand : hands) found += hand.IdentifyBestFiveCardPokerHand()->size();
  });
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(found, 5 * hands.size());
}

// A showdown's result takes a block for its records and one for each list of winners it fills;
// an Omaha hi-lo result one more for the players' lows. Nothing else: no record's cards, and no
// list of lows in the games that have none.
TEST(Allocation, AShowdownAllocatesOnlyTheListsOfItsResult) {
  const Cards board = cardsOf("A♦ 2♦ 7♣ J♠ K♥");
  const std::vector<Cards> holdem{cardsOf("Q♠ Q♥"), cardsOf("3♣ 4♣"), cardsOf("A♠ 8♦")};
  const std::vector<Cards> omaha{cardsOf("3♣ 4♣ 9♥ 9♠"), cardsOf("Q♠ Q♥ T♦ 8♦")};
  const struct {
    Game game;
    const std::vector<Cards>& holes;
    std::size_t blocks;  // records, high winners, and in hi-lo the lows and the low winners
  } cases[] = {{Game::Holdem, holdem, 2}, {Game::Omaha, omaha, 2}, {Game::OmahaHiLo, omaha, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.game));
    ASSERT_TRUE(Showdown(c.game, board, c.holes).has_value());  // the first builds its tables
    std::size_t players = 0;
    const std::size_t made = allocationsOf([&] {
      const auto result = Showdown(c.game, board, c.holes);
      players += result->Players.size();
    });
    EXPECT_EQ(made, c.blocks);
    EXPECT_EQ(players, c.holes.size());
  }
}

// The operations that give a new list give a short one without the heap.
TEST(Allocation, ShortListsAreBuiltSortedJoinedAndCopiedWithoutTheHeap) {
  const std::array<Card, 7> seven{{{KING, SPADE},
                                   {DEUCE, HEART},
                                   {ACE, CLUB},
                                   {DEUCE, SPADE},
                                   {NINE, DIAMOND},
                                   {FIVE, HEART},
                                   {ACE, SPADE}}};
  const Cards hand{seven.begin(), seven.begin() + 5};
  const Cards two{seven.begin(), seven.begin() + 2};
  const Cards three{seven.begin() + 2, seven.begin() + 5};
  const Cards all{seven.begin(), seven.end()};
  std::size_t cards = 0;
  const std::size_t made = allocationsOf([&] {
    for (int round = 0; round < 100; ++round) {
      cards += Cards{seven.begin(), seven.end()}.size();
      cards += Cards{{ACE, SPADE}, {KING, HEART}, {QUEEN, DIAMOND}}.size();
      cards += hand.SortByRank().size();
      cards += all.SortByRank().size();
      cards += two.Append(three).size();
      cards += three.Append(two).Append(two).size();
      Cards copy = all;
      Cards moved = std::move(copy);
      copy = moved;
      moved = hand;
      cards += copy.size() + moved.size() + (all.HighestRank() == ACE ? 1 : 0);
    }
  });
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(cards, 100u * (7 + 3 + 5 + 7 + 5 + 7 + 7 + 5 + 1));
}

}  // namespace
}  // namespace cardwright
