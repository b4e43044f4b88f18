#include <cardwright/card.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "cards_literal.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;

constexpr std::size_t kInline = Cards::InlineCapacity;

// The lengths where the storage changes: empty, inline, the last inline length, the first on the
// heap, and longer.
constexpr std::size_t kLengthsAroundTheInlineCapacity[] = {
    0, 1, kInline - 1, kInline, kInline + 1, 2 * kInline, 52};

// The first `n` of the 52 cards, suit by suit, from ace to king; `offset` starts further on.
std::vector<Card> differentCards(std::size_t n, std::size_t offset = 0) {
  static constexpr std::string_view kRanks = "A23456789TJQK";
  static constexpr Suit kSuits[] = {SPADE, HEART, DIAMOND, CLUB};
  std::vector<Card> cards;
  for (std::size_t i = offset; i < offset + n; ++i) {
    cards.push_back(Card{Rank{kRanks[i % 13]}, kSuits[(i / 13) % 4]});
  }
  return cards;
}

// Checks the list through every accessor: its length, its cards in order, and that begin(),
// end(), data() and operator[] all address one contiguous array.
void expectHolds(const Cards& list, const std::vector<Card>& expected) {
  ASSERT_EQ(list.size(), expected.size());
  EXPECT_EQ(list.empty(), expected.empty());
  EXPECT_EQ(list.begin(), list.data());
  EXPECT_EQ(list.end(), list.data() + list.size());
  EXPECT_EQ(std::distance(list.begin(), list.end()), static_cast<std::ptrdiff_t>(list.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(&list[i], list.data() + i);
    EXPECT_EQ(list[i], expected[i]) << "at " << i;
  }
}

// An iterator that can be read only once, as from a stream: the list cannot measure it first.
class OnePass {
 public:
  using iterator_concept = std::input_iterator_tag;
  using value_type = Card;
  using difference_type = std::ptrdiff_t;

  OnePass() = default;
  explicit OnePass(const Card* at) : at_(at) {}
  const Card& operator*() const { return *at_; }
  OnePass& operator++() {
    ++at_;
    return *this;
  }
  void operator++(int) { ++at_; }
  friend bool operator==(const OnePass&, const OnePass&) = default;

 private:
  const Card* at_ = nullptr;
};

static_assert(std::same_as<Cards::const_iterator, const Card*>);
static_assert(std::contiguous_iterator<Cards::const_iterator>);
static_assert(std::is_nothrow_move_constructible_v<Cards>);
static_assert(std::is_nothrow_move_assignable_v<Cards>);
static_assert(!std::forward_iterator<OnePass> && std::input_iterator<OnePass>);
// The length and the inline cards, nothing more: seven cards make a list of 64 bytes.
static_assert(sizeof(Cards) == sizeof(std::size_t) + kInline * sizeof(Card));

// The exact bytes of a card on the terminal: SGR bold and colour, symbol, reset; twice.
std::string terminalBytes(char digit, std::string_view rank, std::string_view suit) {
  const std::string on = std::string{"\x1b[1;3"} + digit + "m";
  return on + std::string{rank} + "\x1b[0m" + on + std::string{suit} + "\x1b[0m";
}

TEST(Card, TextIsRankSymbolThenSuitSymbol) {
  EXPECT_EQ((Card{ACE, SPADE}.String()), "A♠");
  EXPECT_EQ((Card{TEN, HEART}.String()), "T♥");
  EXPECT_EQ((Card{QUEEN, CLUB}.Score()), 12);
  EXPECT_EQ(Card{}.Score(), 0);
}

TEST(Card, TerminalFormHasTheExactBytes) {
  const std::string aceOfSpades =
      "\x1b\x5b\x31\x3b\x33\x30\x6d\x41\x1b\x5b\x30\x6d"
      "\x1b\x5b\x31\x3b\x33\x30\x6d\xe2\x99\xa0\x1b\x5b\x30\x6d";
  const std::string tenOfHearts =
      "\x1b\x5b\x31\x3b\x33\x31\x6d\x54\x1b\x5b\x30\x6d"
      "\x1b\x5b\x31\x3b\x33\x31\x6d\xe2\x99\xa5\x1b\x5b\x30\x6d";
  EXPECT_EQ((Card{ACE, SPADE}.FormatForTerminal()), aceOfSpades);
  EXPECT_EQ((Card{TEN, HEART}.FormatForTerminal()), tenOfHearts);
}

TEST(Card, TerminalColourFollowsTheSuitAndAnyOtherSuitIsRed) {
  const struct {
    Card card;
    std::string expected;
  } cases[] = {
      {{KING, SPADE}, terminalBytes('0', "K", "♠")},
      {{KING, HEART}, terminalBytes('1', "K", "♥")},
      {{KING, CLUB}, terminalBytes('2', "K", "♣")},
      {{KING, DIAMOND}, terminalBytes('4', "K", "♦")},
      {{KING, Suit{65}}, terminalBytes('1', "K", "A")},
      {{Rank{66}, Suit{0}}, terminalBytes('1', "B", "\xEF\xBF\xBD")},
      // A control code never reaches the terminal: no raw escape from a rank or a suit.
      {{Rank{0x1B}, Suit{0x9B}}, terminalBytes('1', "\xEF\xBF\xBD", "\xEF\xBF\xBD")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(c.card.FormatForTerminal(), c.expected);
  }
}

TEST(Card, EveryStandardCardRendersInTwentySixBytes) {
  for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) {
    for (const char rank : std::string_view{"23456789TJQKA"}) {
      EXPECT_EQ((Card{Rank{rank}, suit}.FormatForTerminal().size()), 26u);
    }
  }
}

TEST(Card, CardsKeyAHashSetByRankAndSuitTogether) {
  std::unordered_set<Card> seen;
  for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) {
    for (const char rank : std::string_view{"23456789TJQKA"}) seen.insert(Card{Rank{rank}, suit});
  }
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_TRUE(seen.contains(cardOf("9♦")));
  EXPECT_FALSE(seen.contains(Card{Rank{'9'}, Suit{65}}));
  EXPECT_NE(cardOf("9♦"), cardOf("9♥"));
  EXPECT_NE(cardOf("9♦"), cardOf("8♦"));
}

TEST(Cards, TextJoinsCardsWithCommas) {
  EXPECT_EQ(cardsOf("A♠ T♥").String(), "A♠,T♥");
  EXPECT_EQ(cardsOf("A♠").String(), "A♠");
  EXPECT_EQ(Cards{}.String(), "");
  EXPECT_EQ(Cards{}.FormatForTerminal(), "");
}

TEST(Cards, TerminalFormJoinsCardsWithAnUncolouredComma) {
  const Cards two = cardsOf("A♠ T♥");
  EXPECT_EQ(two.FormatForTerminal(), two[0].FormatForTerminal() + "," + two[1].FormatForTerminal());
  EXPECT_EQ(two.FormatForTerminal().size(), 53u);
  EXPECT_EQ(cardsOf("A♠").FormatForTerminal().size(), 26u);
}

TEST(Cards, SortByRankIsAscendingStableAndLeavesTheInputAlone) {
  const struct {
    const char* input;
    const char* sorted;
  } cases[] = {
      {"K♠ A♥ 2♣", "2♣ K♠ A♥"},
      {"9♠ 9♥ 3♦", "3♦ 9♠ 9♥"},
      {"9♥ 9♠ 3♦", "3♦ 9♥ 9♠"},
      {"A♣ A♦ A♥ A♠ K♣ K♦ K♥ K♠ 2♣ 2♦ 2♥ 2♠", "2♣ 2♦ 2♥ 2♠ K♣ K♦ K♥ K♠ A♣ A♦ A♥ A♠"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const Cards input = cardsOf(c.input);
    EXPECT_EQ(input.SortByRank(), cardsOf(c.sorted));
    EXPECT_EQ(input, cardsOf(c.input));
  }
  // A rank outside the thirteen scores 0 and sorts below the deuce.
  const Cards odd{cardOf("2♠"), Card{Rank{66}, SPADE}};
  EXPECT_EQ(odd.SortByRank()[0].Rank, Rank{66});
}

TEST(Cards, SortedTerminalFormIsAscendingUnlessDescendingIsAsked) {
  const Cards hand = cardsOf("2♣ A♥ K♠");
  EXPECT_EQ(hand.FormatForTerminalSorted(SortOrder::AceHighDescending),
            cardsOf("A♥ K♠ 2♣").FormatForTerminal());
  EXPECT_EQ(hand.FormatForTerminalSorted(SortOrder::AceHighAscending),
            cardsOf("2♣ K♠ A♥").FormatForTerminal());
  EXPECT_EQ(hand.FormatForTerminalSorted(static_cast<SortOrder>(7)),
            cardsOf("2♣ K♠ A♥").FormatForTerminal());
  // Descending reverses the stable ascending order, so equal ranks come out reversed.
  EXPECT_EQ(cardsOf("9♠ 9♥ 3♦").FormatForTerminalSorted(SortOrder::AceHighDescending),
            cardsOf("9♥ 9♠ 3♦").FormatForTerminal());
}

TEST(Cards, HighestRankIsTheRankOfAHighestScoringCard) {
  EXPECT_EQ(cardsOf("9♣ K♦ 2♥").HighestRank(), KING);
  EXPECT_EQ(cardsOf("2♣ A♦ K♥").HighestRank(), ACE);
  EXPECT_EQ(Cards{}.HighestRank(), Rank{});
  // Among ranks that all score 0, the last card of the stable sort: the last in the list.
  EXPECT_EQ((Cards{Card{Rank{66}, SPADE}, Card{Rank{67}, SPADE}}.HighestRank()), Rank{67});
}

TEST(Cards, AppendGivesANewListAndChangesNeither) {
  const Cards a = cardsOf("A♠ 2♠");
  const Cards b = cardsOf("K♥");
  EXPECT_EQ(a.Append(b), cardsOf("A♠ 2♠ K♥"));
  EXPECT_EQ(b.Append(a), cardsOf("K♥ A♠ 2♠"));
  EXPECT_EQ(a.Append(Cards{}), a);
  EXPECT_EQ(a, cardsOf("A♠ 2♠"));
  EXPECT_EQ(b, cardsOf("K♥"));
}

TEST(CardsStorage, EveryWayOfBuildingAListHoldsItsCardsAtEveryLength) {
  for (const std::size_t n : kLengthsAroundTheInlineCapacity) {
    SCOPED_TRACE(n);
    const std::vector<Card> cards = differentCards(n);
    const Card* const first = cards.data();
    const Card* const last = first + n;
    expectHolds(Cards{cards}, cards);
    expectHolds(Cards{first, last}, cards);
    expectHolds(Cards{OnePass{first}, OnePass{last}}, cards);
    expectHolds(
        Cards{std::counted_iterator{first, static_cast<std::ptrdiff_t>(n)}, std::default_sentinel},
        cards);
  }
  expectHolds(Cards{}, {});
  expectHolds(Cards{{ACE, SPADE}, {TEN, HEART}}, {{ACE, SPADE}, {TEN, HEART}});
}

TEST(CardsStorage, CopiesAndMovesKeepTheCardsAndLeaveTheSourceValidAndEmpty) {
  for (const std::size_t n : kLengthsAroundTheInlineCapacity) {
    SCOPED_TRACE(n);
    const std::vector<Card> cards = differentCards(n);
    Cards source{cards};

    const Cards copy{source};
    expectHolds(copy, cards);
    expectHolds(source, cards);
    if (n != 0) {
      EXPECT_NE(copy.data(), source.data()) << "a copy must own its cards";
    }

    const Cards moved{std::move(source)};
    expectHolds(moved, cards);
    expectHolds(source, {});  // NOLINT(bugprone-use-after-move): the moved-from state
    EXPECT_EQ(source, Cards{});

    // A moved-from list takes new cards like any other.
    source = copy;
    expectHolds(source, cards);
    source = Cards{};
    expectHolds(source, {});
  }
}

TEST(CardsStorage, AssignmentsBetweenEveryPairOfLengthsKeepTheCards) {
  for (const std::size_t from : kLengthsAroundTheInlineCapacity) {
    for (const std::size_t to : kLengthsAroundTheInlineCapacity) {
      SCOPED_TRACE(::testing::Message() << from << " cards assigned over " << to);
      // Different cards on each side, so that a card left over from the target shows.
      const std::vector<Card> cards = differentCards(from);
      const std::vector<Card> old = differentCards(to, 52 - to);
      const Cards source{cards};

      Cards copied{old};
      copied = source;
      expectHolds(copied, cards);
      expectHolds(source, cards);
      if (from != 0) {
        EXPECT_NE(copied.data(), source.data()) << "a copy must own its cards";
      }

      Cards giver{cards};
      Cards moved{old};
      moved = std::move(giver);
      expectHolds(moved, cards);
      expectHolds(giver, {});  // NOLINT(bugprone-use-after-move): the moved-from state

      // The moved-from list takes the other direction too.
      giver = Cards{old};
      expectHolds(giver, old);
    }
  }
}

TEST(CardsStorage, SelfAssignmentKeepsTheCards) {
  for (const std::size_t n : kLengthsAroundTheInlineCapacity) {
    SCOPED_TRACE(n);
    const std::vector<Card> cards = differentCards(n);
    Cards list{cards};
    Cards& same = list;  // through a reference, so that the compiler does not object
    list = same;
    expectHolds(list, cards);
    list = std::move(same);
    expectHolds(list, cards);
  }
}

TEST(CardsStorage, AppendJoinsListsOnEitherSideOfTheInlineCapacity) {
  for (std::size_t a = 0; a <= 2 * kInline + 1; ++a) {
    for (std::size_t b = 0; b <= 2 * kInline + 1; ++b) {
      SCOPED_TRACE(::testing::Message() << a << " + " << b);
      const std::vector<Card> left = differentCards(a);
      const std::vector<Card> right = differentCards(b, 26);
      std::vector<Card> joined = left;
      joined.insert(joined.end(), right.begin(), right.end());
      expectHolds(Cards{left}.Append(Cards{right}), joined);
    }
  }
}

TEST(CardsStorage, EqualityComparesTheCardsWhateverTheStorage) {
  for (const std::size_t n : kLengthsAroundTheInlineCapacity) {
    SCOPED_TRACE(n);
    const std::vector<Card> cards = differentCards(n);
    EXPECT_EQ(Cards{cards}, Cards{cards});
    EXPECT_NE(Cards{cards}, Cards{differentCards(n + 1)});
    if (n == 0) continue;
    std::vector<Card> lastChanged = cards;
    lastChanged.back() = Card{Rank{66}, SPADE};
    EXPECT_NE(Cards{cards}, Cards{lastChanged});
  }
}

// Every length from 0 to 52, against std::stable_sort: the short lists that are sorted in place
// and the long ones alike, with many equal ranks to show the order kept among them.
TEST(CardsStorage, SortingAndTheHighestRankAgreeWithAStableSortAtEveryLength) {
  std::mt19937 random{5};
  std::vector<Card> deck = differentCards(52);
  for (std::size_t n = 0; n <= 52; ++n) {
    SCOPED_TRACE(n);
    std::shuffle(deck.begin(), deck.end(), random);
    const std::vector<Card> cards(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<Card> sorted = cards;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Card& a, const Card& b) { return a.Score() < b.Score(); });
    const Cards list{cards};
    expectHolds(list.SortByRank(), sorted);
    expectHolds(list, cards);
    EXPECT_EQ(list.HighestRank(), n == 0 ? Rank{} : sorted.back().Rank);
    EXPECT_EQ(list.FormatForTerminalSorted(SortOrder::AceHighAscending),
              Cards{sorted}.FormatForTerminal());
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(list.FormatForTerminalSorted(SortOrder::AceHighDescending),
              Cards{sorted}.FormatForTerminal());
  }
}

TEST(Cards, PrintToTerminalWritesTheTerminalFormAndANewline) {
  ::testing::internal::CaptureStdout();
  cardsOf("A♠ T♥").PrintToTerminal();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), cardsOf("A♠ T♥").FormatForTerminal() + "\n");
}

TEST(Cards, StreamsAsPlainTextInBrackets) {
  std::ostringstream out;
  out << cardsOf("A♠ T♥") << ' ' << cardOf("9♦");
  EXPECT_EQ(out.str(), "[A♠,T♥] 9♦");
}

}  // namespace
}  // namespace cardwright
