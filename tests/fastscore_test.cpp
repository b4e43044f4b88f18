#include <cardwright/fastscore.hpp>

#include <cardwright/cardset.hpp>
#include <cardwright/pokerhand.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bestfive.hpp"
#include "cards_literal.hpp"
#include "fivecard.hpp"

namespace cardwright {
namespace {

using testing::cardsOf;

CardSet setOf(std::string_view cards) { return CardSet::FromCards(cardsOf(cards)).value(); }

// Accumulators add up in constant expressions too, each card once.
static_assert(HandAccumulator{CardSet::OfBit(0)} +
                  HandAccumulator{CardSet::OfBit(0) | CardSet::OfBit(60)} ==
              HandAccumulator{CardSet::OfBit(60)}.Add(CardSet::OfBit(0)));

// The 52 cards in the order of their bits, and each one's set.
struct Deck52 {
  Card card[52];
  CardSet set[52];
  Deck52() {
    int i = 0;
    for (const Card c : CardSet::All()) {
      card[i] = c;
      set[i++] = CardSet::FromCards(Cards{c}).value();
    }
  }
};
const Deck52 kDeck;

// The score of the best five as the best-five search finds them (the mask search, checked by its
// own tests against every subset) and the five-card fast path scores them (checked against the
// check-by-check evaluation on every five-card hand).
HandScore referenceScore(std::span<const Card> cards) {
  const internal::MaskedBestFive best = internal::bestFiveOfStandardCards(cards);
  Card five[5];
  std::size_t n = 0;
  for (std::uint64_t kept = best.kept; kept != 0; kept &= kept - 1) {
    five[n++] = cards[static_cast<std::size_t>(std::countr_zero(kept))];
  }
  return internal::scoreFiveCards(five).score;
}

// Scores sets both from the set and from an accumulator, against the reference, and keeps the
// first disagreement; safe to share among threads.
class Agreement {
 public:
  void check(std::span<const Card> cards, CardSet set, HandAccumulator hand) {
    const HandScore fromSet = BestFiveScore(set);
    const HandScore fromAccumulator = hand.BestFiveScore();
    const HandScore expected = referenceScore(cards);
    if (fromSet == expected && fromAccumulator == expected) return;
    const std::lock_guard lock{mutex_};
    if (disagreements_++ == 0) {
      first_ = Cards(cards.begin(), cards.end()).String() + ": from the set " + fromSet.String() +
               ", from the accumulator " + fromAccumulator.String() + ", by the search " +
               expected.String();
    }
  }
  // A list of different standard cards.
  void check(const Cards& cards) {
    const CardSet set = CardSet::FromCards(cards).value();
    check(std::span{cards.data(), cards.size()}, set, HandAccumulator{set});
  }

  [[nodiscard]] std::size_t disagreements() const { return disagreements_; }
  [[nodiscard]] const std::string& first() const { return first_; }

 private:
  std::mutex mutex_;
  std::size_t disagreements_ = 0;
  std::string first_;
};

// Every increasing choice of `size` of `pool`'s positions, in lexicographic order.
template <typename Visit>
void forEachSubset(std::span<const Card> pool, std::size_t size, Visit visit) {
  std::vector<std::size_t> at(size);
  for (std::size_t i = 0; i < size; ++i) at[i] = i;
  std::vector<Card> chosen(size);
  for (;;) {
    for (std::size_t i = 0; i < size; ++i) chosen[i] = pool[at[i]];
    visit(Cards{chosen});
    std::size_t i = size;
    while (i > 0 && at[i - 1] == pool.size() - size + (i - 1)) --i;
    if (i == 0) return;
    ++at[i - 1];
    for (std::size_t j = i; j < size; ++j) at[j] = at[j - 1] + 1;
  }
}

// Every set of `Size` of the 52 cards whose lowest card is `first`, visited with its cards, its
// set and its accumulator built card by card. The size is a constant, so that the compiler sees
// the recursion stop where the arrays end.
template <int Size, typename Visit>
void forEachSetFrom(int first, Visit visit) {
  static_assert(Size >= 1 && Size <= 7);
  Card cards[Size];
  CardSet sets[Size + 1];
  HandAccumulator hands[Size + 1];
  const auto extend = [&](auto&& self, int depth, int next) -> void {
    if (depth == Size) {
      visit(std::span<const Card>{cards, std::size_t{Size}}, sets[depth], hands[depth]);
      return;
    }
    for (int i = next; i <= 52 - (Size - depth); ++i) {
      cards[depth] = kDeck.card[i];
      sets[depth + 1] = sets[depth] | kDeck.set[i];
      hands[depth + 1] = hands[depth] + HandAccumulator{kDeck.set[i]};
      self(self, depth + 1, i + 1);
    }
  };
  cards[0] = kDeck.card[first];
  sets[1] = kDeck.set[first];
  hands[1] = HandAccumulator{kDeck.set[first]};
  extend(extend, 1, first + 1);
}

// Every set of `Size` cards, shared out among the machine's threads by their lowest card.
template <int Size>
std::size_t checkEverySetOf(Agreement& agreement) {
  std::atomic<int> nextFirst{0};
  std::atomic<std::size_t> sets{0};
  const auto work = [&] {
    std::size_t visited = 0;
    for (int first = nextFirst++; first <= 52 - Size; first = nextFirst++) {
      forEachSetFrom<Size>(first,
                           [&](std::span<const Card> cards, CardSet set, HandAccumulator hand) {
                             agreement.check(cards, set, hand);
                             ++visited;
                           });
    }
    sets += visited;
  };
  std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (std::thread& thread : threads) thread = std::thread{work};
  for (std::thread& thread : threads) thread.join();
  return sets;
}

TEST(FastScore, EveryFiveCardSetScoresAsTheSearchScoresIt) {
  Agreement agreement;
  EXPECT_EQ(checkEverySetOf<5>(agreement), 2'598'960u);
  EXPECT_EQ(agreement.disagreements(), 0u) << agreement.first();
}

// Without a flush, the best five depend only on the ranks: every multiset of 5 to 7 ranks (none
// held more than four times), its cards dealt round the four suits from each suit in turn, so
// that no suit holds more than two and each suit's ranks are summed in every position.
TEST(FastScore, EveryMultisetOfFiveToSevenRanksScoresAsTheSearchScoresIt) {
  Agreement agreement;
  std::size_t multisets = 0;
  int count[13] = {};
  const auto visit = [&](auto&& self, int rank, int left) -> void {
    if (rank == 13) {
      if (left != 0) return;
      ++multisets;
      for (int firstSuit = 0; firstSuit < 4; ++firstSuit) {
        std::vector<Card> cards;
        for (int r = 0; r < 13; ++r) {
          for (int k = 0; k < count[r]; ++k) {
            const auto suit = (firstSuit + static_cast<int>(cards.size())) % 4;
            cards.push_back(kDeck.card[13 * suit + r]);
          }
        }
        agreement.check(Cards{std::move(cards)});
      }
      return;
    }
    for (count[rank] = 0; count[rank] <= std::min(4, left); ++count[rank]) {
      self(self, rank + 1, left - count[rank]);
    }
    count[rank] = 0;
  };
  for (const int size : {5, 6, 7}) visit(visit, 0, size);
  EXPECT_EQ(multisets, 6175u + 18'395u + 49'205u);
  EXPECT_EQ(agreement.disagreements(), 0u) << agreement.first();
}

// Every rank mask of 5 to 7 ranks as a flush in every suit, completed to seven cards by other
// cards drawn at random, so that they pair the flush's ranks or each other, or make a straight.
TEST(FastScore, EveryFlushScoresAsTheSearchScoresIt) {
  std::mt19937 random{7};
  Agreement agreement;
  std::size_t flushes = 0;
  for (int suit = 0; suit < 4; ++suit) {
    std::vector<Card> others;
    for (int i = 0; i < 52; ++i) {
      if (i / 13 != suit) others.push_back(kDeck.card[i]);
    }
    for (unsigned mask = 0; mask < 8192; ++mask) {
      if (std::popcount(mask) < 5 || std::popcount(mask) > 7) continue;
      ++flushes;
      std::vector<Card> flush;
      for (int rank = 0; rank < 13; ++rank) {
        if ((mask >> rank) & 1u) flush.push_back(kDeck.card[13 * suit + rank]);
      }
      for (int draw = 0; draw < 4; ++draw) {
        std::vector<Card> seven = flush;
        std::shuffle(others.begin(), others.end(), random);
        seven.insert(seven.end(), others.begin(),
                     others.begin() + static_cast<std::ptrdiff_t>(7 - flush.size()));
        agreement.check(Cards{std::move(seven)});
      }
    }
  }
  EXPECT_EQ(flushes, 4u * (1287 + 1716 + 1716));
  EXPECT_EQ(agreement.disagreements(), 0u) << agreement.first();
}

// Every six- and seven-card set of three tie-rich pools of 24 cards, six ranks in four suits:
// the wheel and other straights, straight flushes beside flushes, quads, two trips, three pairs.
TEST(FastScore, EverySixAndSevenCardSetOfTieRichPoolsScoresAsTheSearchScoresIt) {
  Agreement agreement;
  for (const std::string_view ranks : {"A23456", "9TJQKA", "2479JK"}) {
    SCOPED_TRACE(ranks);
    std::vector<Card> pool;
    for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) {
      for (const char rank : ranks) pool.push_back(Card{Rank{rank}, suit});
    }
    std::size_t sets = 0;
    for (const std::size_t size : {6u, 7u}) {
      forEachSubset(pool, size, [&](const Cards& cards) {
        agreement.check(cards);
        ++sets;
      });
    }
    EXPECT_EQ(sets, 134'596u + 346'104u);
  }
  EXPECT_EQ(agreement.disagreements(), 0u) << agreement.first();
}

TEST(FastScore, RandomSevenCardSetsScoreAsTheSearchScoresThem) {
  std::mt19937 random{2024};
  Agreement agreement;
  std::vector<Card> deck(std::begin(kDeck.card), std::end(kDeck.card));
  for (int i = 0; i < 2'000'000; ++i) {
    // The first seven of a partial Fisher–Yates shuffle.
    for (std::size_t j = 0; j < 7; ++j) {
      std::swap(deck[j], deck[std::uniform_int_distribution<std::size_t>{j, 51}(random)]);
    }
    agreement.check(Cards{deck.begin(), deck.begin() + 7});
  }
  EXPECT_EQ(agreement.disagreements(), 0u) << agreement.first();
}

// All 133,784,560 seven-card sets: about 20 s of processor time in the dev build, so disabled
// here and run as the ctest entry labelled long (`ctest -L long`, and `make native`), or by hand:
// fastscore_test --gtest_also_run_disabled_tests --gtest_filter='*EverySevenCardSet*'.
TEST(FastScore, DISABLED_EverySevenCardSetScoresAsTheSearchScoresIt) {
  Agreement agreement;
  EXPECT_EQ(checkEverySetOf<7>(agreement), 133'784'560u);
  EXPECT_EQ(agreement.disagreements(), 0u) << agreement.first();
}

TEST(HandAccumulator, ABoardAndHoleCardsScoreAsTheSetOfAllOfThem) {
  const struct {
    std::string_view board;
    std::string_view hole;
  } cases[] = {
      {"A♠ K♠ Q♠ 2♥ 7♦", "J♠ T♠"},  // the hole cards complete a royal flush
      {"9♣ 9♦ 4♥ 4♠ 2♣", "9♥ 4♣"},  // two full houses: nines over fours wins
      {"3♥ 4♦ 5♣ K♠ K♦", "A♥ 2♠"},  // the wheel beats the pair of kings
      {"T♥ T♦ T♣ T♠ 2♦", "3♣ 4♣"},  // four tens on the board, the hole cards play no part
      {"6♦ 7♦ 8♦", "9♦ T♦"},        // five cards: a straight flush
      {"6♦ 7♦ 8♦ Q♣", "9♦ 2♣"},     // six cards: a flush
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.board} + " + " + std::string{c.hole});
    const CardSet board = setOf(c.board);
    const CardSet hole = setOf(c.hole);
    const HandAccumulator onBoard{board};
    const HandScore expected = BestFiveScore(board | hole);
    EXPECT_EQ((onBoard + HandAccumulator{hole}).BestFiveScore(), expected);
    EXPECT_EQ(HandAccumulator{onBoard}.Add(hole).BestFiveScore(), expected);
    EXPECT_EQ(expected, (cardsOf(c.board).Append(cardsOf(c.hole)))
                            .IdentifyBestFiveCardPokerHand()
                            ->PokerHandScore());
  }
}

TEST(HandAccumulator, CardsHeldByBothOrAddedTwiceCountOnce) {
  const CardSet five = setOf("A♠ K♠ Q♠ J♠ 9♥");
  const CardSet overlapping = setOf("J♠ 9♥ T♠");
  const HandAccumulator expected{five | overlapping};
  const struct {
    std::string_view name;
    HandAccumulator hand;
  } cases[] = {
      {"combined", HandAccumulator{five} + HandAccumulator{overlapping}},
      {"combined the other way", HandAccumulator{overlapping} + HandAccumulator{five}},
      {"added as a set", HandAccumulator{five}.Add(overlapping)},
      {"added again", HandAccumulator{five | overlapping}.Add(five)},
      {"combined with itself", HandAccumulator{five | overlapping} + expected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.hand.Held(), five | overlapping);
    EXPECT_EQ(c.hand, expected);
    EXPECT_EQ(c.hand.BestFiveScore(), ScoreRoyalFlush);
  }
}

TEST(HandAccumulator, EveryFlushOfEverySuitScoresAsItsSetScores) {
  // Each suit's rank masks of five to seven ranks, alone and, for five or six, beside cards of
  // the other suits: the accumulator finds the suit from its count, the set from its rank masks.
  for (int suit = 0; suit < 4; ++suit) {
    SCOPED_TRACE(suit);
    const int other = (suit + 1) % 4;
    const std::uint64_t beside = (std::uint64_t{1} << (CardSet::kBitsPerSuit * other)) |
                                 (std::uint64_t{0x1000} << (CardSet::kBitsPerSuit * (3 - suit)));
    for (std::uint64_t ranks = 0; ranks <= CardSet::kSuitRanks; ++ranks) {
      const int count = std::popcount(ranks);
      if (count < 5 || count > 7) continue;
      const CardSet flush = CardSet::FromBits(ranks << (CardSet::kBitsPerSuit * suit));
      const CardSet sets[] = {flush, flush | CardSet::FromBits(beside & (0 - beside)),
                              flush | CardSet::FromBits(beside)};
      for (const CardSet set : sets) {
        if (set.size() > 7) continue;
        const HandAccumulator hand{set};
        ASSERT_EQ(hand.BestFiveScore(), BestFiveScore(set)) << set;
      }
    }
  }
}

TEST(HandAccumulator, TheFlushSuitIsReadFromItsCountAndOnlyAFlushReadsTheCards) {
  const struct {
    std::string_view cards;
    bool flush;
    unsigned shift;  // of the flush suit's ranks in CardSet's bits
  } cases[] = {
      {"T♠ J♠ Q♠ K♠ A♠ A♥", true, 0},     {"2♥ 3♥ 4♥ 5♥ 7♥ A♣ A♠", true, 16},
      {"2♦ 3♦ 4♦ 5♦ 7♦ 8♦ 9♦", true, 32}, {"2♣ 3♣ 4♣ 5♣ 7♣", true, 48},
      {"2♠ 3♠ 4♠ 5♠ 7♦ 8♦ 9♦", false, 0}, {"A♠ A♥ A♦ A♣ K♠ K♥ K♦", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    const CardSet set = setOf(c.cards);
    std::uint64_t word = detail::kSuitCountsStart;
    for (std::uint64_t bits = set.Bits(); bits != 0; bits &= bits - 1) {
      word += detail::kCardWords[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    const std::uint64_t flush = word & detail::kFlushCounts;
    EXPECT_EQ(flush != 0, c.flush);
    if (c.flush) {
      EXPECT_EQ(detail::flushSuitShift(flush), c.shift);
    }
    int reads = 0;
    const std::uint32_t strength = detail::strengthOfWord(detail::scoreTables(), word, [&] {
      ++reads;
      return set.Bits();
    });
    EXPECT_EQ(reads, c.flush ? 1 : 0);
    EXPECT_EQ(HandScore{detail::scoreTables().scores[strength]}, BestFiveScore(set));
  }
}

TEST(HandAccumulator, AddsACardOnlyIfItIsStandardAndNew) {
  HandAccumulator hand{setOf("2♣ 3♣")};
  const struct {
    Card card;
    bool added;
  } cases[] = {
      {{FOUR, CLUB}, true},      {{FOUR, CLUB}, false}, {{Rank{'1'}, CLUB}, false},
      {{FIVE, Suit{65}}, false}, {{FIVE, CLUB}, true},  {{SIX, CLUB}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(hand.Add(c.card), c.added);
  }
  EXPECT_EQ(hand, HandAccumulator{setOf("2♣ 3♣ 4♣ 5♣ 6♣")});
  EXPECT_EQ(hand.BestFiveScore(), HandScore{ScoreStraightFlush.Value() + 6000});
}

// Outside 5 to 7 cards the score is unspecified, but it is a score, and reading it is safe (the
// sanitizer build checks every read): sets of every size from none to all 52.
TEST(FastScore, SetsOfOtherSizesGiveSomeScoreSafely) {
  std::mt19937 random{11};
  std::vector<int> bits(52);
  for (int i = 0; i < 52; ++i) bits[static_cast<std::size_t>(i)] = 16 * (i / 13) + i % 13;
  for (std::size_t size = 0; size <= 52; ++size) {
    SCOPED_TRACE(size);
    for (int draw = 0; draw < 200; ++draw) {
      std::shuffle(bits.begin(), bits.end(), random);
      CardSet set;
      for (std::size_t i = 0; i < size; ++i) set |= CardSet::OfBit(bits[i]);
      for (const HandScore score : {BestFiveScore(set), HandAccumulator{set}.BestFiveScore()}) {
        EXPECT_GE(score, HandScore{0});
        EXPECT_LE(score, ScoreRoyalFlush);
      }
    }
  }
}

// The first calls build the tables once, whichever thread comes first.
TEST(FastScore, FirstCallsFromManyThreadsAgree) {
  const CardSet seven = setOf("A♥ A♦ K♣ K♠ 7♥ 7♦ 2♣");
  const HandScore expected{ScoreTwoPair.Value() + 141'307};
  std::vector<std::thread> threads(8);
  std::atomic<int> wrong{0};
  for (std::thread& thread : threads) {
    thread = std::thread{[&] { wrong += BestFiveScore(seven) != expected; }};
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace cardwright
