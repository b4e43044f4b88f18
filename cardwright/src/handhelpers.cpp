/*
 * Decides which poker categories five cards satisfy and picks out the ranks and kickers that break
 * ties. A hand passes a gate on size and duplicates, is sorted ascending, and is reduced to four
 * bits telling which neighbours share a rank; the checks for repeated ranks compare those bits
 * with fixed layouts. Extractors rerun their category's check, then use the index of the matching
 * layout to find a card position in a parallel list. Straights and flushes are tested on scores
 * and suits instead. No state is kept between calls, so they may come in any order and repeat the
 * gate and the sort.
 */
#include "handhelpers.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "fault.hpp"
#include "scorefields.hpp"

namespace cardwright {

// Tests the size first, so longer lists are never searched for duplicates. Ranks and suits are not
// checked against the standard ones.
bool Cards::IsFiveCardPokerHand() const {
  return size() == 5 && !internal::containsDuplicates(*this);
}

namespace internal {
namespace {

// The gate in front of sortFive, which reads five cards without looking at the size. A repeated
// card faults here too, with the same message.
void requireFiveCardHand(const Cards& hand) {
  if (!hand.IsFiveCardPokerHand()) fault("hand must have 5 cards to be scored");
}

// A strict order that ignores suits: cards of one rank compare as neither before the other, which
// keeps sortFive stable.
bool comesBefore(const Card& a, const Card& b) {
  if (a.Score() != b.Score()) return a.Score() < b.Score();
  return a.Rank.Value() < b.Rank.Value();
}

// Bit i is set when the i-th and (i+1)-th sorted cards have the same rank. Every layout of a
// category is a set of such equalities, so a layout holds when all of its bits are set.
using Layout = unsigned;

// Relies on sorted input, where equal ranks are adjacent. For 2 7 7 K K, cards 1 and 2 match and
// cards 3 and 4 match, giving 0b1010.
unsigned equalNeighbours(const SortedHand& sorted) {
  unsigned bits = 0;
  for (unsigned i = 0; i < 4; ++i) {
    if (sorted[i].Rank == sorted[i + 1].Rank) bits |= 1u << i;
  }
  return bits;
}

// Extra equalities are allowed, which is why categories overlap: 2 2 2 K K gives 0b1011, which
// also holds the pair layout 0b0001.
bool holds(unsigned equal, Layout layout) { return (equal & layout) == layout; }

// The layouts of each category, in the order they are tested.
constexpr std::array<Layout, 4> kPairLayouts{0b0001, 0b0010, 0b0100, 0b1000};
// The order is part of the contract with the extractors: their position lists are matched to these
// arrays index by index, so reordering one means reordering the other.
constexpr std::array<Layout, 3> kTwoPairLayouts{0b0101, 0b1001, 0b1010};
constexpr std::array<Layout, 3> kThreeOfAKindLayouts{0b0011, 0b0110, 0b1100};
constexpr std::array<Layout, 2> kFourOfAKindLayouts{0b0111, 0b1110};
// Three low cards and a higher pair, or a low pair and three higher cards. Bit 1 or bit 2 is clear
// where the rank changes, so four of a kind (0b0111 or 0b1110) matches neither.
constexpr std::array<Layout, 2> kFullHouseLayouts{0b1011, 0b1101};

template <std::size_t N>
bool anyLayoutHolds(const Cards& hand, const std::array<Layout, N>& layouts) {
  requireFiveCardHand(hand);
  const unsigned equal = equalNeighbours(sortFive(hand));
  for (const Layout layout : layouts) {
    if (holds(equal, layout)) return true;
  }
  return false;
}

// The extraction pattern: assert the category, sort, and answer from the fixed position that
// the first matching layout selects. Ranks are never counted.
template <std::size_t N>
Card extract(const Cards& hand, bool (*precondition)(const Cards&), std::string_view message,
             const std::array<Layout, N>& layouts, const std::array<std::size_t, N>& positions) {
  // The precondition has its own gate, so a hand of the wrong size faults there with the five-card
  // message before this one is reached.
  if (!precondition(hand)) fault(message);
  const SortedHand sorted = sortFive(hand);
  const unsigned equal = equalNeighbours(sorted);
  for (std::size_t i = 0; i < N; ++i) {
    // The first match wins. If a hand holds more than its category needs, as 2 2 K K 9 does when
    // asked for its pair, the lower layout answers: the deuces.
    if (holds(equal, layouts[i])) return sorted[positions[i]];
  }
  fault("nope");  // unreachable: the precondition holds one of the layouts
}

std::int64_t fieldsDescending(const SortedHand& sorted) {
  return rankFields(
      {sorted[4].Rank, sorted[3].Rank, sorted[2].Rank, sorted[1].Rank, sorted[0].Rank});
}

constexpr std::string_view kThreeOfAKindKickersMessage =
    "hand must have three of a kind to have kickers";

}  // namespace

SortedHand sortFive(const Cards& hand) {
  const Card* cards = hand.data();
  SortedHand sorted;
  for (std::size_t i = 0; i < 5; ++i) {
    // An insertion sort by score, then by rank value, so that equal ranks stand together even
    // where different ranks share a score (every rank outside the thirteen scores 0).
    std::size_t j = i;
    // Larger cards shift up one place until the new card fits. Stopping at an equal card leaves
    // cards of one rank in their original order.
    for (; j > 0 && comesBefore(cards[i], sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
    sorted[j] = cards[i];
  }
  return sorted;
}

bool containsDuplicates(const Cards& hand) {
  // Short lists, hands among them, are searched pairwise without allocating.
  if (hand.size() <= 16) {
    const Card* cards = hand.data();
    // Starting at 1 lets empty and one-card lists fall through to false.
    for (std::size_t i = 1; i < hand.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (cards[i] == cards[j]) return true;
      }
    }
    return false;
  }
  std::unordered_set<Card> seen;
  for (const Card& card : hand) {
    // The insertion reports false in its second member when an equal card is already in the set.
    if (!seen.insert(card).second) return true;
  }
  return false;
}

bool containsFlush(const Cards& hand) {
  requireFiveCardHand(hand);
  for (std::size_t i = 1; i < 5; ++i) {
    if (hand[i].Suit != hand[0].Suit) return false;
  }
  return true;
}

bool containsStraight(const Cards& hand) {
  requireFiveCardHand(hand);
  const SortedHand s = sortFive(hand);
  // The low ace needs its own case: it sorts last, and the step from five to ace would fail the
  // run test below.
  if (s[4].Rank == ACE && s[3].Rank == FIVE) {
    return s[0].Rank == DEUCE && s[1].Rank == THREE && s[2].Rank == FOUR;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // A repeated rank gives a step of 0 and fails. So does a rank that scores 0, since the deuce
    // already scores 2.
    if (s[i + 1].Score() != s[i].Score() + 1) return false;
  }
  return true;
}

bool containsStraightFlush(const Cards& hand) {
  requireFiveCardHand(hand);
  return containsStraight(hand) && containsFlush(hand);
}

bool containsRoyalFlush(const Cards& hand) {
  requireFiveCardHand(hand);
  if (!containsStraightFlush(hand)) return false;
  const SortedHand s = sortFive(hand);
  // The hand is already known to be a run, so its ends settle it; ace to five starts with the
  // deuce and fails.
  return s[0].Rank == TEN && s[4].Rank == ACE;
}

bool containsFourOfAKind(const Cards& hand) { return anyLayoutHolds(hand, kFourOfAKindLayouts); }
bool containsFullHouse(const Cards& hand) { return anyLayoutHolds(hand, kFullHouseLayouts); }
bool containsThreeOfAKind(const Cards& hand) { return anyLayoutHolds(hand, kThreeOfAKindLayouts); }
bool containsTwoPair(const Cards& hand) { return anyLayoutHolds(hand, kTwoPairLayouts); }
bool containsPair(const Cards& hand) { return anyLayoutHolds(hand, kPairLayouts); }

bool isUnmadeHand(const Cards& hand) {
  requireFiveCardHand(hand);
  // The pair, straight and flush checks alone decide the result, because the other categories each
  // imply one of them.
  return !(containsPair(hand) || containsTwoPair(hand) || containsThreeOfAKind(hand) ||
           containsStraight(hand) || containsFlush(hand) || containsFullHouse(hand) ||
           containsFourOfAKind(hand) || containsStraightFlush(hand) || containsRoyalFlush(hand));
}

Rank pairRank(const Cards& hand) {
  return extract(hand, containsPair, "hand must have a pair to have a pair rank", kPairLayouts,
                 {0, 1, 2, 3})
      .Rank;
}

Card pairFirstKicker(const Cards& hand) {
  // The highest card is at position 4 unless the pair itself takes positions 3 and 4; then the
  // best kicker is at 2.
  return extract(hand, containsPair, "hand must have a pair to have a first kicker", kPairLayouts,
                 {4, 4, 4, 2});
}

Card pairSecondKicker(const Cards& hand) {
  return extract(hand, containsPair, "hand must have a pair to have a second kicker", kPairLayouts,
                 {3, 3, 1, 1});
}

Card pairThirdKicker(const Cards& hand) {
  return extract(hand, containsPair, "hand must have a pair to have a third kicker", kPairLayouts,
                 {2, 0, 0, 0});
}

Rank twoPairBiggestPair(const Cards& hand) {
  // Sorted 2 7 7 K K matches the third layout, so the bigger pair is read at 3, the smaller at 1
  // and the kicker at 0.
  return extract(hand, containsTwoPair, "hand must have two pair to have a biggest pair",
                 kTwoPairLayouts, {2, 3, 3})
      .Rank;
}

Rank twoPairSmallestPair(const Cards& hand) {
  return extract(hand, containsTwoPair, "hand must have two pair to have a smallest pair",
                 kTwoPairLayouts, {0, 0, 1})
      .Rank;
}

Card twoPairKicker(const Cards& hand) {
  return extract(hand, containsTwoPair, "hand must have two pair to have a twoPairKicker",
                 kTwoPairLayouts, {4, 2, 0});
}

Rank threeOfAKindTripsRank(const Cards& hand) {
  return extract(hand, containsThreeOfAKind, "hand must have three of a kind to have a trips rank",
                 kThreeOfAKindLayouts, {0, 1, 2})
      .Rank;
}

Cards threeOfAKindKickers(const Cards& hand) {
  // For 4 9 9 9 Q the second layout matches, so this takes the queen at 4 and the next call the
  // four at 0.
  const Card higher = extract(hand, containsThreeOfAKind, kThreeOfAKindKickersMessage,
                              kThreeOfAKindLayouts, {4, 4, 1});
  const Card lower = extract(hand, containsThreeOfAKind, kThreeOfAKindKickersMessage,
                             kThreeOfAKindLayouts, {3, 0, 0});
  return Cards{higher, lower};
}

Card threeOfAKindFirstKicker(const Cards& hand) { return threeOfAKindKickers(hand)[0]; }
Card threeOfAKindSecondKicker(const Cards& hand) { return threeOfAKindKickers(hand)[1]; }

Rank fourOfAKindRank(const Cards& hand) {
  return extract(hand, containsFourOfAKind,
                 "hand must have four of a kind to have a four of a kind rank", kFourOfAKindLayouts,
                 {0, 1})
      .Rank;
}

Card fourOfAKindKicker(const Cards& hand) {
  return extract(hand, containsFourOfAKind,
                 "hand must have four of a kind to have a four of a kind kicker",
                 kFourOfAKindLayouts, {4, 0});
}

Rank fullHouseTripsRank(const Cards& hand) {
  // Position 2 is always among the three, so the ends tell the groups apart: for 2 2 2 K K the
  // trips are at 0 and the pair at 4.
  return extract(hand, containsFullHouse, "hand must have a full house to have a trips rank",
                 kFullHouseLayouts, {0, 4})
      .Rank;
}

Rank fullHousePairRank(const Cards& hand) {
  return extract(hand, containsFullHouse, "hand must have a full house to have a pair rank",
                 kFullHouseLayouts, {4, 0})
      .Rank;
}

HandScore scoreStraightFlush(const Cards& hand) {
  if (!containsStraightFlush(hand)) fault("hand must be a straight flush to score it");
  // A nine-high hand adds 9000, while ace to five adds 5000 because its high rank is the five.
  return HandScore{ScoreStraightFlush.Value() + 1000 * straightHighRank(hand).Score()};
}

HandScore scoreFlush(const Cards& hand) {
  if (!containsFlush(hand)) fault("hand must be a flush to score it");
  // K J 9 5 2 adds 1311090502. A straight flush passes the check above as well, so the caller has
  // to settle the category first.
  return HandScore{ScoreFlush.Value() + fieldsDescending(sortFive(hand))};
}

HandScore scoreHighCard(const Cards& hand) {
  if (!isUnmadeHand(hand)) fault("hand must be a high card to score it");
  return HandScore{ScoreHighCard.Value() + fieldsDescending(sortFive(hand))};
}

Rank straightHighRank(const Cards& hand) {
  const Cards sorted = hand.SortByRank();
  if (sorted.empty()) return Rank{};
  const Rank highest = sorted[sorted.size() - 1].Rank;
  // In a straight, an ace directly above a five means the ace plays low. The size test keeps the
  // index from wrapping below zero for a single card.
  if (sorted.size() >= 2 && highest == ACE && sorted[sorted.size() - 2].Rank == FIVE) return FIVE;
  return highest;
}

}  // namespace internal
}  // namespace cardwright
