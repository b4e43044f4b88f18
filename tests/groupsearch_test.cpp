#include "groupsearch.hpp"

#include <cardwright/scoring.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card_sets.hpp"
#include "fault.hpp"

namespace cardwright::internal {
namespace {

using Kept = std::array<std::size_t, 5>;

// ---- The reference: the score of five cards and the search, as the rules state them.

std::int64_t fields(std::initializer_list<Card> cards) {
  std::int64_t packed = 0;
  for (const Card& card : cards) packed = packed * 100 + card.Score();
  return packed;
}

// The five sorted by rank score, then rank value, so that equal rank values stand together; the
// category from the equalities of neighbours, the first that holds from the royal flush down.
std::int64_t referenceScore(std::array<Card, 5> s) {
  std::sort(s.begin(), s.end(), [](const Card& a, const Card& b) {
    return std::pair{a.Score(), a.Rank.Value()} < std::pair{b.Score(), b.Rank.Value()};
  });
  unsigned equal = 0;
  for (unsigned i = 0; i < 4; ++i) {
    if (s[i].Rank == s[i + 1].Rank) equal |= 1u << i;
  }
  const auto holds = [&](unsigned layout) { return (equal & layout) == layout; };
  const bool flush =
      std::all_of(s.begin(), s.end(), [&](const Card& c) { return c.Suit == s[0].Suit; });
  const bool wheel = s[4].Rank == ACE && s[3].Rank == FIVE;
  bool straight = true;
  if (wheel) {
    straight = s[0].Rank == DEUCE && s[1].Rank == THREE && s[2].Rank == FOUR;
  } else {
    for (std::size_t i = 0; i < 4; ++i) straight = straight && s[i + 1].Score() == s[i].Score() + 1;
  }
  const std::int64_t high = wheel ? 5 : s[4].Score();
  const std::int64_t base = ScorePair.Value();
  if (flush && straight && s[0].Rank == TEN && s[4].Rank == ACE) return 9 * base;
  if (flush && straight) return 8 * base + 1000 * high;
  if (holds(0b0111)) return 7 * base + 1000 * s[0].Score() + s[4].Score();
  if (holds(0b1110)) return 7 * base + 1000 * s[1].Score() + s[0].Score();
  if (holds(0b1011)) return 6 * base + 1000 * s[0].Score() + s[4].Score();
  if (holds(0b1101)) return 6 * base + 1000 * s[4].Score() + s[0].Score();
  if (flush) return 5 * base + fields({s[4], s[3], s[2], s[1], s[0]});
  if (straight) return 4 * base + 1000 * high;
  if (holds(0b0011)) return 3 * base + fields({s[0], s[4], s[3]});
  if (holds(0b0110)) return 3 * base + fields({s[1], s[4], s[0]});
  if (holds(0b1100)) return 3 * base + fields({s[2], s[1], s[0]});
  if (holds(0b0101)) return 2 * base + fields({s[2], s[0], s[4]});
  if (holds(0b1001)) return 2 * base + fields({s[3], s[0], s[2]});
  if (holds(0b1010)) return 2 * base + fields({s[3], s[1], s[0]});
  if (holds(0b0001)) return base + fields({s[0], s[4], s[3], s[2]});
  if (holds(0b0010)) return base + fields({s[1], s[4], s[3], s[0]});
  if (holds(0b0100)) return base + fields({s[2], s[4], s[1], s[0]});
  if (holds(0b1000)) return base + fields({s[3], s[2], s[1], s[0]});
  return fields({s[4], s[3], s[2], s[1], s[0]});
}

struct ReferenceAnswer {
  Kept kept{};
  std::int64_t score = -1;
  std::size_t ties = 0;  // the subsets of the best score
};

// Visits the kept position lists from the lexicographically greatest down, which is the order of
// the tie rule, and keeps the first of the highest score.
ReferenceAnswer referenceSearch(const std::vector<Card>& cards) {
  const std::size_t n = cards.size();
  ReferenceAnswer best;
  for (std::size_t a = n - 5 + 1; a-- > 0;) {
    for (std::size_t b = n - 4 + 1; b-- > a + 1;) {
      for (std::size_t c = n - 3 + 1; c-- > b + 1;) {
        for (std::size_t d = n - 2 + 1; d-- > c + 1;) {
          for (std::size_t e = n; e-- > d + 1;) {
            const std::int64_t score =
                referenceScore({cards[a], cards[b], cards[c], cards[d], cards[e]});
            if (score > best.score) best = {{a, b, c, d, e}, score, 0};
            if (score == best.score) ++best.ties;
          }
        }
      }
    }
  }
  return best;
}

Kept referenceBestFive(const std::vector<Card>& cards) { return referenceSearch(cards).kept; }

// ---- Cards in a short notation for the tables.

// Rank values outside the thirteen, among them the extremes of the value's range.
constexpr Rank kX{0};
constexpr Rank kY{-1};
constexpr Rank kZ{1000};
constexpr Rank kW{std::numeric_limits<std::int32_t>::max()};
constexpr Rank kV{std::numeric_limits<std::int32_t>::min()};
// Suit values outside the four.
constexpr Suit kU{99};
constexpr Suit kO{0};
constexpr Suit kN{std::numeric_limits<std::int32_t>::min()};

// "As xu 2h": a rank symbol (2..9, T, J, Q, K, A) or x, y, z, w, v for the values above, then
// s, h, d, c for the four suits or u, o, n for the values above. Any other rank character is
// the rank of that character code, such as X for 88, outside the thirteen.
std::vector<Card> cardsOf(std::string_view text) {
  std::vector<Card> cards;
  for (std::size_t i = 0; i + 1 < text.size(); i += 3) {
    Rank rank{text[i]};
    switch (text[i]) {
      case 'x': rank = kX; break;
      case 'y': rank = kY; break;
      case 'z': rank = kZ; break;
      case 'w': rank = kW; break;
      case 'v': rank = kV; break;
      default: break;
    }
    Suit suit;
    switch (text[i + 1]) {
      case 's': suit = SPADE; break;
      case 'h': suit = HEART; break;
      case 'd': suit = DIAMOND; break;
      case 'c': suit = CLUB; break;
      case 'u': suit = kU; break;
      case 'o': suit = kO; break;
      default: suit = kN; break;
    }
    cards.push_back(Card{rank, suit});
  }
  return cards;
}

std::string describe(const std::vector<Card>& cards) {
  std::string text;
  // Appended piece by piece: GCC 12 at -O3 takes `"(" + std::string` for an overlapping copy
  // (-Wrestrict, a false positive of its string inlining).
  for (const Card& card : cards) {
    text += '(';
    text += std::to_string(card.Rank.Value());
    text += ',';
    text += std::to_string(card.Suit.Value());
    text += ')';
  }
  return text;
}

// Every k-card subset of `pool`, in lexicographic order of positions.
template <typename Visit>
void forEachSubset(const std::vector<Card>& pool, std::size_t k, Visit visit) {
  std::vector<std::size_t> pick(k);
  for (std::size_t i = 0; i < k; ++i) pick[i] = i;
  std::vector<Card> subset(k);
  for (;;) {
    for (std::size_t i = 0; i < k; ++i) subset[i] = pool[pick[i]];
    visit(subset);
    std::size_t i = k;
    while (i > 0 && pick[i - 1] == pool.size() - k + i - 1) --i;
    if (i == 0) return;
    ++pick[i - 1];
    for (std::size_t j = i; j < k; ++j) pick[j] = pick[j - 1] + 1;
  }
}

// What a set of tests met: for each category, the sets whose best five it was and those among
// them with more than one five of the best score.
struct Coverage {
  std::array<std::size_t, 10> sets{};
  std::array<std::size_t, 10> tied{};
};

void expectBothSearchesMatchTheReference(const std::vector<Card>& cards, Coverage& coverage) {
  const ReferenceAnswer expected = referenceSearch(cards);
  const auto category = static_cast<std::size_t>(expected.score / ScorePair.Value());
  ++coverage.sets[category];
  if (expected.ties > 1) ++coverage.tied[category];
  ASSERT_EQ(bestFiveByGroups(cards), expected.kept) << describe(cards);
  ASSERT_EQ(bestFiveByWideGroups(cards), expected.kept) << describe(cards);
}

// The categories below `categories`, each met by some set with more than one best five.
void expectTiesInEachCategoryBelow(const Coverage& coverage, std::size_t categories) {
  for (std::size_t category = 0; category < categories; ++category) {
    SCOPED_TRACE(category);
    EXPECT_GT(coverage.tied[category], 0u);
  }
}

// ---- The tests.

TEST(GroupSearch, HandPickedSetsKeepTheExpectedPositions) {
  const struct {
    const char* cards;
    Kept kept;
    const char* why;
  } cases[] = {
      {"xs xh xd xc xu 2s", {1, 2, 3, 4, 5}, "four x with a deuce beat five x"},
      {"As Ks Ah Ad Ac Au", {0, 2, 3, 4, 5}, "five aces: the fifth ace is the best kicker"},
      {"ys xs xh xd xc xu", {1, 2, 3, 4, 5}, "five x: a fifth x is as good a kicker as y"},
      {"xs xh xd xc xu ys", {1, 2, 3, 4, 5}, "five x, then y: the latest card is the kicker"},
      {"xs ys yh yd yc xh xd xc zs",
       {1, 2, 3, 4, 8},
       "two fours of score 0: the one whose earliest card is later"},
      {"xs ys yh xh xd yd", {1, 2, 3, 4, 5}, "two threes of score 0: the later earliest card"},
      {"Ks Kh Kd xs ys xh yh", {0, 1, 2, 4, 6}, "the pair of score 0 whose earlier card is later"},
      {"Ks Kh Kd xs ys xh yh 2s 2h", {0, 1, 2, 7, 8}, "a pair of deuces beats pairs of score 0"},
      {"7s Ks 7h Kh 7d Kd", {1, 2, 3, 4, 5}, "the pair from a lower three: its latest two"},
      {"As Ks Qs Js 9s Au Ku Qu Ju 9u", {5, 6, 7, 8, 9}, "equal flushes: the later suit"},
      {"Au Ks Qs Js 9s As Ku Qu Ju 9u", {1, 2, 3, 4, 5}, "equal flushes: the later earliest card"},
      {"xu Au yu zu 2u wu vu", {1, 3, 4, 5, 6}, "a flush keeps the latest cards of score 0"},
      {"Ah 9u Tu Ju Qu Ku As", {1, 2, 3, 4, 5}, "a straight flush in a suit of value 99"},
      {"Ah 9u Tu Ju Qu Ku Au", {2, 3, 4, 5, 6}, "a royal flush in a suit of value 99"},
      {"Ts Js Qs Ks As Tu Ju Qu Ku Au", {5, 6, 7, 8, 9}, "two royal flushes: the later"},
      {"As 2s 3s 4s 5s 6h", {0, 1, 2, 3, 4}, "the ace-to-five straight flush beats the six high"},
      {"xs 2h 3d Ac 4s 5h xo",
       {1, 2, 3, 4, 5},
       "the ace-to-five straight ignores cards of score 0"},
      {"xs xh ys yh zs zh", {1, 2, 3, 4, 5}, "two pair of score 0: the kicker from the third pair"},
      {"zs yh xs ws vs vo yo xh",
       {2, 4, 5, 6, 7},
       "pairs v and x, the later earlier cards; y's last"},
      {"zs yh xd wc vu xh ys zd wu vc",
       {3, 4, 7, 8, 9},
       "five pairs of score 0: v, w and z's last"},
      {"xs xh Ks 2d ys zs", {0, 1, 2, 3, 5}, "a pair of score 0 and the latest kicker of score 0"},
      {"xs xh xd ys zs ws", {0, 1, 2, 4, 5}, "three of score 0 and the two latest kickers"},
      {"xs yh zd wc vs xh ys", {0, 1, 4, 5, 6}, "two pair of score 0 and the latest other card"},
      {"Ks Kh Kd Kc xs ys", {0, 1, 2, 3, 5}, "four kings and the latest kicker of score 0"},
      {"xs xh xd 2s 9h ys", {0, 1, 2, 3, 4}, "three of score 0 and the two standard kickers"},
      {"xs ys zs ws vh", {0, 1, 2, 3, 4}, "exactly five cards"},
      {"xs yh zd wc vu Xo", {1, 2, 3, 4, 5}, "high card of all scores 0: the last five"},
      {"xn xu yn yu zn 3n", {0, 1, 2, 3, 5}, "two pairs of score 0 beside a three, in suit n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string{c.cards} + ": " + c.why);
    const std::vector<Card> cards = cardsOf(c.cards);
    EXPECT_EQ(referenceBestFive(cards), c.kept);
    EXPECT_EQ(bestFiveByGroups(cards), c.kept);
    EXPECT_EQ(bestFiveByWideGroups(cards), c.kept);
  }
}

// A pool rich in ties: five of a kind of a value outside the thirteen and of the ace, a three,
// a pair and a single of other such values, a wheel straight flush in spades, a royal flush and
// many flushes in a suit outside the four, straights to the five and to the ace.
TEST(GroupSearch, EverySevenCardSetOfAMixedPoolMatchesTheReference) {
  Coverage coverage;
  const std::vector<Card> pool =
      cardsOf("xs xh xd xc xu ys yh yu zd zu wc As Ah Ad Ac Au 2s 3s 4s 5s Tu Ju Qu Ku");
  std::size_t sets = 0;
  forEachSubset(pool, 7, [&](const std::vector<Card>& cards) {
    expectBothSearchesMatchTheReference(cards, coverage);
    ++sets;
  });
  EXPECT_EQ(sets, 346'104u);
  // Two equal straight flushes take ten cards.
  expectTiesInEachCategoryBelow(coverage, 8);
  EXPECT_GT(coverage.sets[8], 0u);
  EXPECT_GT(coverage.sets[9], 0u);
}

// Four of a kind and pairs of values outside the thirteen, a three of kings, a straight flush to
// the king and a straight to the queen.
TEST(GroupSearch, EveryEightCardSetOfAMixedPoolMatchesTheReference) {
  Coverage coverage;
  const std::vector<Card> pool =
      cardsOf("xs xh xd xu ys yh zd zu wc wd Ks Kh Ku 7d 7c 9u Tu Ju Qu 8s");
  std::size_t sets = 0;
  forEachSubset(pool, 8, [&](const std::vector<Card>& cards) {
    expectBothSearchesMatchTheReference(cards, coverage);
    ++sets;
  });
  EXPECT_EQ(sets, 125'970u);
  expectTiesInEachCategoryBelow(coverage, 8);
  EXPECT_GT(coverage.sets[8], 0u);
}

TEST(GroupSearch, EverySevenCardSetOfAStandardPoolMatchesTheReference) {
  Coverage coverage;
  const std::vector<Card> pool =
      cardsOf("As 2s 3s 4s 5s Ah Ad Ac Ks Kh Kd 5h 5d Ts Js Qs 9h 9d 2h 3d");
  forEachSubset(pool, 7, [&](const std::vector<Card>& cards) {
    expectBothSearchesMatchTheReference(cards, coverage);
  });
}

TEST(GroupSearch, RandomSetsOfFiveToTwelveCardsMatchTheReference) {
  Coverage coverage;
  const std::vector<Rank> standard{DEUCE, THREE, FOUR, FIVE,  SIX,  SEVEN, EIGHT,
                                   NINE,  TEN,   JACK, QUEEN, KING, ACE};
  const std::vector<Rank> others{kX, kY, kZ, kW, kV, Rank{'x'}};
  const std::vector<Suit> suits{SPADE, HEART, DIAMOND, CLUB, kU, kO, kN};
  std::mt19937 random{20240611};
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>{0, n - 1}(random);
  };
  for (int round = 0; round < 30'000; ++round) {
    // A few ranks and suits, so that most sets are rich in repeats and ties: standard ranks
    // at random or in a run (for equal straights and straight flushes), and others.
    std::vector<Rank> ranks;
    if (pick(2) == 0) {
      const std::size_t low = pick(9);
      ranks.assign(standard.begin() + static_cast<std::ptrdiff_t>(low),
                   standard.begin() + static_cast<std::ptrdiff_t>(low + 5));
      if (low == 0) ranks.push_back(ACE);
    } else {
      ranks = standard;
      std::shuffle(ranks.begin(), ranks.end(), random);
      ranks.resize(pick(7));
    }
    std::vector<Rank> someOthers = others;
    std::shuffle(someOthers.begin(), someOthers.end(), random);
    ranks.insert(ranks.end(), someOthers.begin(),
                 someOthers.begin() + static_cast<std::ptrdiff_t>(pick(others.size() + 1)));
    std::vector<Suit> someSuits = suits;
    std::shuffle(someSuits.begin(), someSuits.end(), random);
    someSuits.resize(1 + pick(5));
    std::vector<Card> pool;
    for (const Rank rank : ranks) {
      for (const Suit suit : someSuits) pool.push_back(Card{rank, suit});
    }
    std::shuffle(pool.begin(), pool.end(), random);
    const std::size_t n = 5 + pick(8);
    if (pool.size() < n) continue;
    pool.resize(n);
    expectBothSearchesMatchTheReference(pool, coverage);
  }
  expectTiesInEachCategoryBelow(coverage, 10);
}

TEST(GroupSearch, RandomStandardSetsMatchTheReference) {
  Coverage coverage;
  testing::CardSets sets{7};
  for (int round = 0; round < 10'000; ++round) {
    const Cards cards = sets.any(5 + static_cast<std::size_t>(round % 8));
    expectBothSearchesMatchTheReference({cards.begin(), cards.end()}, coverage);
  }
}

TEST(GroupSearch, AnswersSetsOfManyThousandCards) {
  for (const std::size_t n : {std::size_t{1000}, std::size_t{100'000}}) {
    SCOPED_TRACE(n);
    // Rank and suit values all different and outside the standard ones: a high card of five
    // scores 0, of which the last five leave out the earliest positions.
    std::vector<Card> distinct;
    for (std::size_t i = 0; i < n; ++i) {
      const auto v = static_cast<std::int32_t>(i);
      distinct.push_back(Card{Rank{1000 + v}, Suit{100'000 + v}});
    }
    const Kept lastFive{n - 5, n - 4, n - 3, n - 2, n - 1};
    EXPECT_EQ(bestFiveByGroups(distinct), lastFive);
    EXPECT_EQ(bestFiveByWideGroups(distinct), lastFive);

    // One suit, and an ace and a king among values outside the thirteen: the flush of the two
    // and the latest three others.
    std::vector<Card> oneSuit;
    for (std::size_t i = 0; i < n; ++i) {
      oneSuit.push_back(Card{Rank{1000 + static_cast<std::int32_t>(i)}, kU});
    }
    oneSuit[10].Rank = ACE;
    oneSuit[20].Rank = KING;
    const Kept flush{10, 20, n - 3, n - 2, n - 1};
    EXPECT_EQ(bestFiveByGroups(oneSuit), flush);
    EXPECT_EQ(bestFiveByWideGroups(oneSuit), flush);

    // A quarter of the cards in each standard suit, the value outside the thirteen repeating
    // with the quarter's length m: every value makes a four of a kind of score 0, and the last
    // value's (positions m - 1 + k·m) has the latest earliest card; its kicker is card n - 2.
    const std::size_t m = n / 4;
    const Suit fourSuits[] = {SPADE, HEART, DIAMOND, CLUB};
    std::vector<Card> fours;
    for (std::size_t i = 0; i < n; ++i) {
      fours.push_back(Card{Rank{1000 + static_cast<std::int32_t>(i % m)}, fourSuits[i / m]});
    }
    const Kept four{m - 1, 2 * m - 1, 3 * m - 1, n - 2, n - 1};
    EXPECT_EQ(bestFiveByGroups(fours), four);
    EXPECT_EQ(bestFiveByWideGroups(fours), four);
  }
}

TEST(GroupSearch, ARepeatedCardStillGivesFiveDifferentPositions) {
  std::mt19937 random{5};
  const std::vector<Card> pool = cardsOf("xs xu As Ah Ks 2s 3s 4s 5s ys Qu");
  for (int round = 0; round < 2'000; ++round) {
    std::vector<Card> cards(5 + random() % 10);
    for (Card& card : cards) card = pool[random() % pool.size()];
    SCOPED_TRACE(describe(cards));
    const Kept kept = bestFiveByGroups(cards);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_LT(kept[i], cards.size());
      if (i > 0) {
        EXPECT_LT(kept[i - 1], kept[i]);
      }
    }
  }
}

using GroupSearchDeathTest = ::testing::Test;

TEST(GroupSearchDeathTest, FewerThanFiveCardsIsAFault) {
  const std::vector<Card> four = cardsOf("As Ks Qs Js");
  EXPECT_EXIT((void)bestFiveByGroups(four), ::testing::ExitedWithCode(kFaultExitStatus),
              "^the best five need five cards or more\n$");
  EXPECT_EXIT((void)bestFiveByWideGroups({}), ::testing::ExitedWithCode(kFaultExitStatus),
              "^the best five need five cards or more\n$");
}

}  // namespace
}  // namespace cardwright::internal
