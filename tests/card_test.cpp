#include <cardwright/card.hpp>
#include <cardwright/cardset.hpp>
#include <cardwright/equity.hpp>
#include <cardwright/errors.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/holecards.hpp>
#include <cardwright/range.hpp>
#include <cardwright/showdown.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "cards_literal.hpp"
#include "cardtables.hpp"
#include "fivecard.hpp"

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

// The numbers of the standard cards, written out as the layouts describe them rather than by
// their formulas: the card index counts the cards rank by rank, ♣ ♦ ♥ ♠ within a rank; the set bit
// counts them suit by suit (♠ ♥ ♦ ♣), each suit 16 bits from the last.
struct NumberedCard {
  Card card;
  int rankIndex;
  int suitIndex;
  int setBit;
  std::size_t cardIndex;
};

std::vector<NumberedCard> numberedCards() {
  constexpr std::string_view kRankSymbols = "23456789TJQKA";
  constexpr Suit kSuitsBySetOrder[] = {SPADE, HEART, DIAMOND, CLUB};
  std::vector<NumberedCard> cards;
  int bit = 0;
  for (int s = 0; s < 4; ++s, bit += 3) {
    for (int r = 0; r < 13; ++r, ++bit) {
      cards.push_back({Card{Rank{kRankSymbols[static_cast<std::size_t>(r)]}, kSuitsBySetOrder[s]},
                       r, s, bit, 0});
    }
  }
  std::size_t index = 0;
  for (const char rank : kRankSymbols) {
    for (const Suit suit : {CLUB, DIAMOND, HEART, SPADE}) {
      for (NumberedCard& c : cards) {
        if (c.card == Card{Rank{rank}, suit}) c.cardIndex = index;
      }
      ++index;
    }
  }
  return cards;
}

static_assert(SetBitOf(Card{ACE, SPADE}) == 12 && SetBitOf(Card{KING, HEART}) == 27 &&
              SetBitOf(Card{DEUCE, CLUB}) == 48);
static_assert(CardIndexOf(Card{DEUCE, CLUB}) == 0 && CardIndexOf(Card{ACE, SPADE}) == 51);
static_assert(CardIndexOf(Card{KING, HEART}) == 46 && CardOfCardIndex(46) == Card{KING, HEART});

TEST(StandardCards, EveryNumberingRoundTripsForAllFiftyTwoCards) {
  const std::vector<NumberedCard> cards = numberedCards();
  ASSERT_EQ(cards.size(), kStandardCardCount);
  for (const NumberedCard& c : cards) {
    SCOPED_TRACE(c.card.String());
    EXPECT_TRUE(c.card.IsStandard());
    EXPECT_EQ(RankIndex(c.card.Rank), c.rankIndex);
    EXPECT_EQ(SuitIndex(c.card.Suit), c.suitIndex);
    EXPECT_EQ(RankOfIndex(c.rankIndex), c.card.Rank);
    EXPECT_EQ(SuitOfIndex(c.suitIndex), c.card.Suit);
    EXPECT_EQ(SetBitOf(c.card), c.setBit);
    EXPECT_EQ(CardOfSetBit(c.setBit), c.card);
    EXPECT_EQ(CardIndexOf(c.card), c.cardIndex);
    EXPECT_EQ(CardOfCardIndex(c.cardIndex), c.card);
    EXPECT_EQ(SetBitOfCardIndex(c.cardIndex), c.setBit);
    EXPECT_EQ(CardIndexOfSetBit(c.setBit), c.cardIndex);
    // The public types number the cards alike.
    EXPECT_EQ(CardSet::BitOf(c.card), c.setBit);
    EXPECT_EQ(CardSet::CardOfBit(c.setBit), c.card);
    EXPECT_EQ(HoleCards::CardIndex(c.card), c.cardIndex);
    EXPECT_EQ(HoleCards::CardAt(c.cardIndex), c.card);
  }
}

TEST(StandardCards, NumbersThatNameNoCardAreRefused) {
  const std::vector<NumberedCard> cards = numberedCards();
  // Every bit of a 64-bit word and a few beyond: those that the 52 leave unused are refused,
  // each conversion with the value that names nothing.
  for (int bit = -2; bit < 70; ++bit) {
    const bool names = std::any_of(cards.begin(), cards.end(),
                                   [&](const NumberedCard& c) { return c.setBit == bit; });
    if (names) continue;
    SCOPED_TRACE("bit " + std::to_string(bit));
    EXPECT_EQ(CardOfSetBit(bit), Card{});
    EXPECT_EQ(CardIndexOfSetBit(bit), kStandardCardCount);
    EXPECT_EQ(CardSet::CardOfBit(bit), std::nullopt);
  }
  for (const int bit : {INT_MIN, INT_MAX}) {
    EXPECT_EQ(CardOfSetBit(bit), Card{});
    EXPECT_EQ(CardIndexOfSetBit(bit), kStandardCardCount);
  }
  for (const int index : {-1, 13, 14, INT_MIN, INT_MAX}) {
    SCOPED_TRACE("rank index " + std::to_string(index));
    EXPECT_EQ(RankOfIndex(index), Rank{});
  }
  for (const int index : {-1, 4, 5, 13, INT_MIN, INT_MAX}) {
    SCOPED_TRACE("suit index " + std::to_string(index));
    EXPECT_EQ(SuitOfIndex(index), Suit{});
  }
  for (const std::size_t index :
       {std::size_t{52}, std::size_t{53}, std::size_t{63}, std::size_t{64}, SIZE_MAX}) {
    SCOPED_TRACE("card index " + std::to_string(index));
    EXPECT_EQ(CardOfCardIndex(index), Card{});
    EXPECT_EQ(SetBitOfCardIndex(index), -1);
    EXPECT_EQ(HoleCards::CardAt(index), std::nullopt);
  }
}

// Cards that are not standard, chosen to reach each way the fast paths see it: a slot of no
// card (a rank or suit value in the slot's bits but of no standard card), and bits outside the
// slot (a value that shares a standard one's low bits, a suit below or above U+2660..U+2667).
const struct {
  Card card;
  const char* why;
} kNotStandard[] = {
    {Card{}, "no rank and no suit"},
    {Card{Rank{}, SPADE}, "rank 0"},
    {Card{Rank{'1'}, SPADE}, "a digit of no rank"},
    {Card{Rank{'a'}, HEART}, "a lower-case ace"},
    {Card{Rank{'A' + 128}, SPADE}, "the ace's low seven bits and one more"},
    {Card{Rank{static_cast<std::int32_t>(0x8000'0041)}, SPADE}, "a negative value"},
    {Card{ACE, Suit{}}, "suit 0"},
    {Card{ACE, Suit{0x2661}}, "the white heart"},
    {Card{ACE, Suit{0x2664}}, "the white spade"},
    {Card{ACE, Suit{0x2667}}, "the white club"},
    {Card{ACE, Suit{0x265F}}, "the code point below the spade"},
    {Card{ACE, Suit{0x2668}}, "the code point above the suits"},
    {Card{ACE, Suit{0x2660 + 0x10000}}, "the spade's low bits and one more"},
    {Card{ACE, Suit{'s'}}, "a letter for a suit"},
};

TEST(StandardCards, EveryEntryPointRefusesWhatTheRuleRefuses) {
  const Card aceOfSpades{ACE, SPADE};
  const Cards fourOthers = cardsOf("K♠ Q♥ 7♦ 2♣");
  for (const auto& c : kNotStandard) {
    SCOPED_TRACE(c.why);
    const Card card = c.card;
    // The rule and its numbers.
    EXPECT_FALSE(card.IsStandard());
    EXPECT_EQ(SetBitOf(card), -1);
    EXPECT_EQ(CardIndexOf(card), kStandardCardCount);

    // Card sets and the fast score's accumulator.
    EXPECT_EQ(CardSet::BitOf(card), std::nullopt);
    CardSet set;
    EXPECT_FALSE(set.insert(card));
    EXPECT_FALSE(CardSet::All().contains(card));
    EXPECT_FALSE(CardSet::All().erase(card));
    const auto fromCards = CardSet::FromCards(Cards{aceOfSpades, card});
    ASSERT_FALSE(fromCards.has_value());
    EXPECT_EQ(fromCards.error(), Error::NotAStandardCard);
    EXPECT_EQ(fromCards.error().message(), "a card set holds only the 52 standard cards");
    HandAccumulator accumulator;
    EXPECT_FALSE(accumulator.Add(card));
    EXPECT_EQ(accumulator.Held(), CardSet{});

    // Combos.
    EXPECT_EQ(HoleCards::CardIndex(card), kStandardCardCount);
    EXPECT_EQ(HoleCards::Of(card, aceOfSpades), std::nullopt);
    EXPECT_EQ((HoleCards{aceOfSpades, card}.Index()), HoleCards::kCount);
    EXPECT_FALSE(HandRange::All().contains(HoleCards{aceOfSpades, card}));
    EXPECT_EQ(HandRange::All().WithoutCards(Cards{card}), HandRange::All());

    // The fast path's tables: the card's word fits no slot, or its slot has no mark.
    const std::uint64_t word = internal::wordOfCard(card);
    EXPECT_TRUE(internal::outsideBitsOfWord(word) != 0 ||
                internal::kCardTables.mark[internal::slotOfWord(word)] == 0);
    const Cards five = Cards{card}.Append(fourOthers);
    EXPECT_EQ(internal::verdictOfCards(five.data(), five.size()),
              internal::CardsVerdict::OtherCard);
    EXPECT_EQ(internal::scoreFiveCards(std::span<const Card, 5>{five.data(), 5}).verdict,
              internal::CardsVerdict::OtherCard);

    // The showdown, by its fast Hold'em path and by the Omaha one.
    const std::string text = card.String();
    const auto holdem = Showdown(Game::Holdem, Cards{card}.Append(cardsOf("2♥ 3♥")),
                                 {cardsOf("A♠ K♠"), cardsOf("Q♠ J♠")});
    ASSERT_FALSE(holdem.has_value());
    EXPECT_EQ(holdem.error().errc(), ShowdownErrc::NotAStandardCard);
    EXPECT_EQ(holdem.error().message(),
              "card " + text + " on the board is not one of the 52 standard cards");
    const auto omaha = Showdown(Game::Omaha, cardsOf("2♥ 3♥ 4♥"),
                                {cardsOf("A♠ K♠ Q♠ J♠"), Cards{card}.Append(cardsOf("T♠ 9♠ 8♠"))});
    ASSERT_FALSE(omaha.has_value());
    EXPECT_EQ(omaha.error().errc(), ShowdownErrc::NotAStandardCard);
    EXPECT_EQ(omaha.error().message(),
              "card " + text + " in player 2's hand is not one of the 52 standard cards");

    // The equity engines, for a card held, on the board and dead.
    EquityRequest held;
    held.Players = {HoleCards{aceOfSpades, card}, HoleCards{{KING, HEART}, {KING, CLUB}}};
    EquityRequest onBoard;
    onBoard.Players = {HoleCards{aceOfSpades, {ACE, HEART}},
                       HoleCards{{KING, HEART}, {KING, CLUB}}};
    onBoard.Board = Cards{card}.Append(cardsOf("2♥ 3♥"));
    EquityRequest dead = onBoard;
    dead.Board = Cards{};
    dead.Dead = Cards{card};
    const struct {
      const EquityRequest& request;
      std::string message;
    } requests[] = {
        {held, "card " + text + " held by player 1 is not one of the 52 standard cards"},
        {onBoard, "card " + text + " on the board is not one of the 52 standard cards"},
        {dead, "card " + text + " dead is not one of the 52 standard cards"},
    };
    for (const auto& r : requests) {
      SCOPED_TRACE(r.message);
      MonteCarloOptions options;
      options.MaxSamples = 100;
      for (const auto& result : {ExactEquity(r.request), MonteCarloEquity(r.request, options)}) {
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().errc(), EquityErrc::NotACard);
        EXPECT_EQ(result.error().message(), r.message);
      }
    }
  }
}

// Every slot of the fast path's tables against the rule: a slot has entries exactly when the
// card its words read is standard, and they are that card's numbers.
TEST(StandardCards, TheSlotTablesHoldTheNumbersOfExactlyTheStandardCards) {
  std::size_t standard = 0;
  for (unsigned slot = 0; slot < internal::kSlots; ++slot) {
    const Card card = internal::cardOfSlot(slot);
    SCOPED_TRACE("slot " + std::to_string(slot));
    const std::uint64_t word = internal::wordOfCard(card);
    ASSERT_EQ(internal::outsideBitsOfWord(word), 0u);
    ASSERT_EQ(internal::slotOfWord(word), slot);
    const std::uint64_t mark = internal::kCardTables.mark[slot];
    ASSERT_EQ(mark != 0, card.IsStandard()) << card;
    if (!card.IsStandard()) {
      EXPECT_EQ(internal::kCardTables.counts[slot], 0u);
      continue;
    }
    ++standard;
    EXPECT_EQ(mark, std::uint64_t{1} << SetBitOf(card));
    EXPECT_EQ(internal::kSlotIndices.rank[slot], RankIndex(card.Rank));
    EXPECT_EQ(internal::kSlotIndices.suit[slot], SuitIndex(card.Suit));
  }
  EXPECT_EQ(standard, kStandardCardCount);
}

}  // namespace
}  // namespace cardwright
