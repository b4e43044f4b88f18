/*
 * Tests the lowball evaluators (ace-to-five, deuce-to-seven, razz and badugi) against slow, plain
 * versions of the same rules written here. A reference turns a hand into a key where less is
 * better; the exhaustive tests collect pairs of key and library score, and expectScoresFollowKeys
 * checks that the two orders are exact opposites. Razz and badugi references also pick the cards
 * that play, including which of equal choices wins. Later tests use small tables for single rules,
 * ties, texts, errors and the mask helpers shared with the Omaha low. The tests keep no common
 * state, so each can run alone.
 */
#include <cardwright/cardwright.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "card_sets.hpp"
#include "cards_literal.hpp"
#include "lowcore.hpp"
#include "lowhand.hpp"

namespace cardwright {
namespace {

using testing::cardOf;
using testing::cardsOf;

// The 52 cards, in CardSet's order.
std::vector<Card> deck() {
  std::vector<Card> cards;
  for (const Card card : CardSet::All()) cards.push_back(card);
  return cards;
}

// Calls `visit` with every choice of `k` of the 52 cards, in the deck's order.
template <typename Visit>
void forEachHand(int k, Visit visit) {
  // Steps through the choices like an odometer: `at` holds k strictly rising positions in the
  // deck, starting at 0, 1, 2 and so on. The `hand` buffer is refilled for each choice, and the
  // visitor gets its own Cards built from it.
  const std::vector<Card> cards = deck();
  std::vector<int> at(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) at[static_cast<std::size_t>(i)] = i;
  std::vector<Card> hand(static_cast<std::size_t>(k));
  while (true) {
    for (int i = 0; i < k; ++i) {
      hand[static_cast<std::size_t>(i)] =
          cards[static_cast<std::size_t>(at[static_cast<std::size_t>(i)])];
    }
    // A fatal assertion inside a visitor returns from that one call only; the walk goes on with
    // the next hand.
    visit(Cards{hand.begin(), hand.end()});
    // Finds the rightmost position that can still move; position i may go no further than 52 - k +
    // i, or the ones after it would run out of cards. With k = 5, {0, 1, 2, 3, 51} has its last
    // position at the limit, so the fourth moves to 4 and the last restarts at 5. When no position
    // can move, the choices are exhausted.
    int i = k - 1;
    while (i >= 0 && at[static_cast<std::size_t>(i)] == 52 - k + i) --i;
    if (i < 0) return;
    ++at[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < k; ++j)
      at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
  }
}

// --- Plain references: a hand's key, the lesser key the better hand. ---------------------------

// The rank's number with the ace low (1 to 13) or high (2 to 14).
int numberOf(Rank rank, bool aceLow) {
  // Only the ace changes between the two numberings. Every number stays at 14 or below, which
  // keyOf needs to fit a rank into one base-16 digit.
  const int score = static_cast<int>(rank.Score());
  return aceLow && score == 14 ? 1 : score;
}

// The distinct rank numbers of a hand, the most often held first and of as many the highest
// first, and how often each is held.
std::vector<std::pair<int, int>> groupsOf(const Cards& hand, bool aceLow) {
  // Sorting through reverse iterators gives descending order by count and then by number. With the
  // ace low, A♠ A♥ 2♦ 3♣ 4♠ becomes (2,1), (1,4), (1,3), (1,2): the pair leads although its rank
  // is the lowest, because the pair is compared before the side cards.
  std::map<int, int> counts;
  for (const Card& card : hand) ++counts[numberOf(card.Rank, aceLow)];
  std::vector<std::pair<int, int>> groups;  // (count, number)
  groups.reserve(counts.size());
  for (const auto& [number, count] : counts) groups.emplace_back(count, number);
  std::sort(groups.rbegin(), groups.rend());
  return groups;
}

// A key of the category's place and the ranks as base-16 digits, most significant first.
std::int64_t keyOf(int place, const std::vector<std::pair<int, int>>& groups) {
  // Missing groups are filled with 0, so the place always sits above exactly five rank digits and
  // outweighs them. The ace-to-five wheel gives 0x054321, and a pair of aces with 4-3-2 gives
  // 0x114320, which is greater and so worse.
  std::int64_t key = place;
  for (std::size_t i = 0; i < 5; ++i) key = key * 16 + (i < groups.size() ? groups[i].second : 0);
  return key;
}

// The category of a hand by its pattern of repeats, as the high hand names them.
PokerHandType patternOf(const std::vector<std::pair<int, int>>& groups) {
  // Expects the groups of five cards: three of a kind or a pair in front then leaves cards over,
  // so groups[1] exists. Straights and flushes are not seen here; a hand without repeats comes
  // back as HighCard, and the deuce-to-seven reference refines it.
  if (groups[0].first == 4) return PokerHandType::FourOfAKind;
  if (groups[0].first == 3) {
    return groups[1].first == 2 ? PokerHandType::FullHouse : PokerHandType::ThreeOfAKind;
  }
  if (groups[0].first == 2) {
    return groups[1].first == 2 ? PokerHandType::TwoPair : PokerHandType::Pair;
  }
  return PokerHandType::HighCard;
}

// The key carries the order to compare with the library's scores; the type is compared directly
// with the category that the library reports.
struct Reference {
  std::int64_t key;
  PokerHandType type;
};

// Ace-to-five: the ace low; no straights or flushes; the fewer repeats the better, a full house
// better than four of a kind; then the ranks, highest first.
Reference aceToFiveReference(const Cards& hand) {
  const auto groups = groupsOf(hand, true);
  const PokerHandType type = patternOf(groups);
  const std::map<PokerHandType, int> places = {
      {PokerHandType::HighCard, 0},  {PokerHandType::Pair, 1},
      {PokerHandType::TwoPair, 2},   {PokerHandType::ThreeOfAKind, 3},
      {PokerHandType::FullHouse, 4}, {PokerHandType::FourOfAKind, 5}};
  // The map covers the six categories that patternOf can return, so at() finds an entry for each
  // of them.
  return {keyOf(places.at(type), groups), type};
}

// Deuce-to-seven: the high hand with the ace high only, the weaker the better.
Reference deuceToSevenReference(const Cards& hand) {
  const auto groups = groupsOf(hand, false);
  PokerHandType type = patternOf(groups);
  // Five unpaired cards have five groups, highest first, so a spread of 4 between first and last
  // means five ranks in a row. With the ace at 14, A-2-3-4-5 spreads over 14 - 2 = 12 and stays an
  // ace-high hand, or a flush when suited.
  if (type == PokerHandType::HighCard) {
    bool flush = true;
    for (const Card& card : hand) flush = flush && card.Suit == hand[0].Suit;
    const bool straight = groups[0].second - groups[4].second == 4;
    if (straight && flush) {
      type = groups[0].second == 14 ? PokerHandType::RoyalFlush : PokerHandType::StraightFlush;
    } else if (flush) {
      type = PokerHandType::Flush;
    } else if (straight) {
      type = PokerHandType::Straight;
    }
  }
  // The royal flush is the highest straight flush: one place.
  const int place = type == PokerHandType::RoyalFlush ? 8 : static_cast<int>(type);
  // Outside the royal flush the place is the enumerator's own number, so this order depends on
  // PokerHandType's values rising with the strength of the high hand. A greater place makes a
  // worse low.
  return {keyOf(place, groups), type};
}

// Checks that the scores order the hands as the keys do: equal keys, equal scores; a greater
// (worse) key, a lesser score. Returns the number of distinct keys.
std::size_t expectScoresFollowKeys(std::vector<std::pair<std::int64_t, std::int32_t>> pairs) {
  // Sorting and removing repeats leaves one entry for each combination of key and score, so
  // neighbours are all that need comparing. If a key was given two scores, both entries survive
  // next to each other and the first expectation fails.
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  // Counts the first pair in advance, so the list must not be empty.
  std::size_t distinct = 1;
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    const auto& [key, score] = pairs[i];
    const auto& [lastKey, lastScore] = pairs[i - 1];
    EXPECT_NE(key, lastKey) << "one hand strength with two scores: " << score << " " << lastScore;
    if (key == lastKey) continue;
    ++distinct;
    // Strictly less, so two different keys that share a score fail here too, not only those in the
    // wrong order.
    EXPECT_LT(score, lastScore) << "key " << std::hex << key << " against " << lastKey;
  }
  return distinct;
}

TEST(AceToFive, EveryFiveCardHandScoresInTheOrderOfThePlainRule) {
  // Holds one entry for each of the C(52,5) = 2,598,960 hands; the strengths are counted only
  // after expectScoresFollowKeys has removed the repeats.
  std::vector<std::pair<std::int64_t, std::int32_t>> pairs;
  std::map<PokerHandType, std::size_t> hands;
  forEachHand(5, [&](const Cards& hand) {
    const Reference reference = aceToFiveReference(hand);
    const auto low = AceToFiveLow(hand);
    ASSERT_TRUE(low.has_value()) << hand;
    ASSERT_EQ(low->Type, reference.type) << hand;
    ASSERT_EQ(low->Hand, hand);
    // The ways of scoring must agree on the same five cards: the score alone, razz, which has
    // nothing to leave out at five cards, and the evaluator that takes a CardSet.
    ASSERT_EQ(AceToFiveLowScore(hand).value(), low->Score) << hand;
    ASSERT_EQ(RazzLowScore(hand).value(), low->Score) << hand;
    ASSERT_EQ(BestAceToFiveScore(CardSet::FromCards(hand).value()), low->Score) << hand;
    // Zero is the value of a score without a hand, so a real hand has to stay above it.
    ASSERT_GT(low->Score.Value(), 0);
    pairs.emplace_back(reference.key, low->Score.Value());
    ++hands[reference.type];
  });
  // Of 13 ranks: C(13,5) unpaired, 13 × C(12,3) pairs, C(13,2) × 11 two pair, 13 × C(12,2)
  // trips, 13 × 12 full houses and as many fours of a kind.
  EXPECT_EQ(expectScoresFollowKeys(std::move(pairs)), 1287u + 2860 + 858 + 858 + 156 + 156);
  // Straights and flushes count as unpaired hands: every unpaired rank set in every suit.
  EXPECT_EQ(hands[PokerHandType::HighCard], 1287u * 1024);
  // 13 ranks × 6 suit pairs × C(12,3) = 220 sets of side ranks × 64 suit choices for them.
  EXPECT_EQ(hands[PokerHandType::Pair], 1'098'240u);
  // 13 ranks × the 48 other cards.
  EXPECT_EQ(hands[PokerHandType::FourOfAKind], 624u);
}

TEST(DeuceToSeven, EveryFiveCardHandScoresInTheOrderOfThePlainRule) {
  std::vector<std::pair<std::int64_t, std::int32_t>> pairs;
  std::map<PokerHandType, std::size_t> hands;
  forEachHand(5, [&](const Cards& hand) {
    const Reference reference = deuceToSevenReference(hand);
    // The same walk as for ace-to-five, but straights and flushes now count, so hands of equal
    // ranks can fall into different categories and take different keys.
    const auto low = DeuceToSevenLow(hand);
    ASSERT_TRUE(low.has_value()) << hand;
    ASSERT_EQ(low->Type, reference.type) << hand;
    ASSERT_EQ(low->Hand, hand);
    ASSERT_EQ(DeuceToSevenLowScore(hand).value(), low->Score) << hand;
    ASSERT_GT(low->Score.Value(), 0);
    pairs.emplace_back(reference.key, low->Score.Value());
    ++hands[reference.type];
  });
  // As many strengths as the high hand has: the five-high straight is an ace-high hand instead,
  // and its straight flush an ace-high flush.
  EXPECT_EQ(expectScoresFollowKeys(std::move(pairs)), 7462u);
  // Nine runs, deuce-to-six up to ten-to-ace, and 1,278 other unpaired rank sets.
  EXPECT_EQ(hands[PokerHandType::HighCard], 1278u * 1020);
  // 1020 is the 4 × 4 × 4 × 4 × 4 = 1024 suit choices for five different ranks, less the 4 that
  // make a flush. Those 4 appear in the flush counts below.
  EXPECT_EQ(hands[PokerHandType::Straight], 9u * 1020);
  EXPECT_EQ(hands[PokerHandType::Flush], 1278u * 4);
  // Eight of the nine runs; the ninth, ten to ace, is counted as the royal flush.
  EXPECT_EQ(hands[PokerHandType::StraightFlush], 8u * 4);
  EXPECT_EQ(hands[PokerHandType::RoyalFlush], 4u);
}

// --- Razz: the best five of seven, tried plainly. ----------------------------------------------

// Of every five of the cards, the one of the least key; of equal ones, the first in the order of
// the left-out positions' lists.
Cards referenceRazzFive(const Cards& cards) {
  // Lists the ways to leave out n - 5 cards, then rates the five that remain each time. Seven
  // cards give C(7,2) = 21 ways; five cards give one, the empty list. It takes five cards or more.
  const std::size_t n = cards.size();
  std::vector<std::vector<std::size_t>> leftOuts;
  for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
    if (std::popcount(mask) != static_cast<int>(n) - 5) continue;
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < n; ++i) {
      if ((mask >> i) & 1u) out.push_back(i);
    }
    leftOuts.push_back(out);
  }
  // The order of the masks is not the order of the lists: leaving out positions {1, 2} is mask 6
  // and {0, 3} is mask 9, yet {0, 3} comes first as a list. Without this sort, equal hands would
  // be settled differently.
  std::sort(leftOuts.begin(), leftOuts.end());
  Cards best;
  std::int64_t bestKey = 0;
  for (const auto& out : leftOuts) {
    std::vector<Card> five;
    for (std::size_t i = 0; i < n; ++i) {
      // The cards that stay keep the order in which they were dealt.
      if (std::find(out.begin(), out.end(), i) == out.end()) five.push_back(cards[i]);
    }
    const Cards hand{std::move(five)};
    const std::int64_t key = aceToFiveReference(hand).key;
    // The strict comparison keeps the first of equal hands. In A♠ 2♥ 3♦ 4♣ 5♠ A♥ K♣, leaving out
    // positions {0, 6} or {5, 6} gives a wheel; {0, 6} comes first, so A♥ plays and A♠ does not.
    if (best.empty() || key < bestKey) {
      best = hand;
      bestKey = key;
    }
  }
  return best;
}

void expectRazzAsTriedPlainly(const Cards& cards) {
  const Cards five = referenceRazzFive(cards);
  // Razz must return the same record as plain ace-to-five on the five cards chosen by the
  // reference. The assertions here return from this helper only, which is why its callers look at
  // HasFatalFailure after each call.
  const auto razz = RazzLow(cards);
  ASSERT_TRUE(razz.has_value()) << cards;
  const auto low = AceToFiveLow(five);
  ASSERT_EQ(*razz, *low) << cards;
  ASSERT_EQ(RazzLowScore(cards).value(), low->Score) << cards;
  ASSERT_EQ(BestAceToFiveScore(CardSet::FromCards(cards).value()), low->Score) << cards;
}

TEST(Razz, TheBestFiveOfSetsRichInPairsAreThoseTriedPlainly) {
  // Every seven of the cards of four ranks, and of five: pairs, trips and quads of every kind.
  for (const std::string ranks : {"A23K", "2345A", "9TJQK"}) {
    SCOPED_TRACE(ranks);
    std::vector<Card> pool;
    for (const char rank : ranks) {
      for (const Suit suit : {SPADE, HEART, DIAMOND, CLUB}) pool.push_back(Card{Rank{rank}, suit});
    }
    // Sixteen cards give C(16,7) = 11,440 hands and twenty give C(20,7) = 77,520. With only four
    // ranks no five cards can be unpaired, so those hands test the choice among repeats.
    const std::size_t n = pool.size();
    for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
      if (std::popcount(mask) != 7) continue;
      std::vector<Card> cards;
      for (std::size_t i = 0; i < n; ++i) {
        if ((mask >> i) & 1u) cards.push_back(pool[i]);
      }
      expectRazzAsTriedPlainly(Cards{std::move(cards)});
      // Stops at the first failing hand; otherwise one mistake could be reported thousands of
      // times.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(Razz, TheBestFiveOfRandomSetsAreThoseTriedPlainly) {
  testing::CardSets sets{7};
  // The fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
  std::mt19937 random{11};
  for (int deal = 0; deal < 60'000; ++deal) {
    // Asks for 5, 6 and 7 cards in turn. Every fourth deal is then replaced by the first seven
    // cards of a shuffled deck, 15,000 deals in all.
    Cards cards = sets.any(5 + static_cast<std::size_t>(deal % 3));
    // The whole deck as well, in a random order, so that the positions' order matters.
    if (deal % 4 == 0) {
      std::vector<Card> all = deck();
      std::shuffle(all.begin(), all.end(), random);
      cards = Cards{all.begin(), all.begin() + 7};
    }
    expectRazzAsTriedPlainly(cards);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// --- Badugi: every hand of four, tried plainly. ------------------------------------------------

struct BadugiReference {
  Cards hand;
  std::vector<int> ranks;  // highest first, the ace 1
};

// Of every choice of cards of different ranks and suits, the most cards, then the least list of
// ranks from the highest; of equal ones, the first in the order of the left-out positions' lists.
BadugiReference referenceBadugi(const Cards& cards) {
  BadugiReference best;
  std::vector<std::size_t> bestOut;
  // Starts at 1 to skip the empty choice. A single card never clashes with itself, so at least
  // four choices pass and the result is never empty.
  for (std::uint32_t mask = 1; mask < 16; ++mask) {
    std::set<int> ranks;
    std::set<std::int32_t> suits;
    std::vector<Card> kept;
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < 4; ++i) {
      if ((mask >> i) & 1u) {
        ranks.insert(numberOf(cards[i].Rank, true));
        suits.insert(cards[i].Suit.Value());
        kept.push_back(cards[i]);
      } else {
        out.push_back(i);
      }
    }
    if (ranks.size() != kept.size() || suits.size() != kept.size()) continue;
    // The set is in rising order, so reading it backwards gives the highest rank first, as badugi
    // compares hands.
    const std::vector<int> list(ranks.rbegin(), ranks.rend());
    // More cards win outright, whatever their ranks. With as many cards the lesser list wins, and
    // only equal lists fall to the positions: in A♠ A♥ 2♦ 3♣ leaving out {0} comes before {1}, so
    // A♥ plays.
    const bool better = best.hand.empty() || kept.size() > best.hand.size() ||
                        (kept.size() == best.hand.size() &&
                         (list < best.ranks || (list == best.ranks && out < bestOut)));
    if (better) {
      best = {Cards{std::move(kept)}, list};
      bestOut = out;
    }
  }
  return best;
}

TEST(Badugi, EveryFourCardHandIsItsBestBadugiAndScoresInTheOrderOfThePlainRule) {
  std::vector<std::pair<std::int64_t, std::int32_t>> pairs;
  std::map<std::size_t, std::size_t> hands;
  forEachHand(4, [&](const Cards& cards) {
    // Runs over all C(52,4) = 270,725 hands, and the library must choose the very cards that the
    // reference does, not merely an equal badugi.
    const BadugiReference reference = referenceBadugi(cards);
    const auto badugi = BadugiLow(cards);
    ASSERT_TRUE(badugi.has_value()) << cards;
    ASSERT_EQ(badugi->Hand, reference.hand) << cards;
    ASSERT_EQ(badugi->Score.Cards(), static_cast<int>(reference.hand.size()));
    ASSERT_EQ(BadugiLowScore(cards).value(), badugi->Score);
    // More cards first (a lesser key), then the ranks from the highest.
    std::int64_t key = 4 - static_cast<std::int64_t>(reference.ranks.size());
    // Four digits follow the place, padded with 0 for missing cards. 7-4-3-A gives 0x07431 and the
    // three-card K-5-2 gives 0x1D520, so any four-card hand has a lesser key than any three-card
    // one.
    for (std::size_t i = 0; i < 4; ++i) {
      key = key * 16 + (i < reference.ranks.size() ? reference.ranks[i] : 0);
    }
    pairs.emplace_back(key, badugi->Score.Value());
    ++hands[reference.hand.size()];
  });
  // Every set of one to four of the 13 ranks is some hand's badugi.
  EXPECT_EQ(expectScoresFollowKeys(std::move(pairs)), 715u + 286 + 78 + 13);
  // Four different ranks in four different suits: C(13,4) rank sets × 4! suit orders.
  EXPECT_EQ(hands[4], 715u * 24);
  // One card plays only where the four cards share a suit or a rank.
  EXPECT_EQ(hands[1], 4u * 715 + 13);
}

// --- The deciding rules, one hand against another. ---------------------------------------------

TEST(Lowball, TheDecidingRulesOfEachGame) {
  using Score = std::expected<LowballScore, LowballError> (*)(const Cards&);
  // Each row names the scoring function it needs; the games share one signature, so a plain
  // function pointer serves for all. In the last row, the seven cards have only the ranks A, 2, 3
  // and 4, so a pair of aces is the best they can do, and even a king-high hand beats it.
  const struct {
    const char* rule;
    Score score;
    const char* better;
    const char* worse;
  } cases[] = {
      {"the wheel is the best ace-to-five hand", AceToFiveLowScore, "5♠ 4♥ 3♦ 2♣ A♠",
       "6♠ 4♥ 3♦ 2♣ A♠"},
      {"a flush does not count in ace-to-five", AceToFiveLowScore, "5♠ 4♠ 3♠ 2♠ A♠",
       "6♠ 4♥ 3♦ 2♣ A♠"},
      {"the highest card decides first", AceToFiveLowScore, "7♠ 6♥ 5♦ 4♣ 3♠", "8♠ 4♥ 3♦ 2♣ A♠"},
      {"then the next", AceToFiveLowScore, "8♠ 5♥ 4♦ 3♣ 2♠", "8♠ 6♥ 3♦ 2♣ A♠"},
      {"an unpaired king beats a pair", AceToFiveLowScore, "K♠ Q♥ J♦ T♣ 9♠", "A♠ A♥ 2♦ 3♣ 4♠"},
      {"a pair of aces is the lowest pair", AceToFiveLowScore, "A♠ A♥ 7♦ 6♣ 5♠", "2♠ 2♥ 5♦ 4♣ 3♠"},
      {"three of a kind beats a full house", AceToFiveLowScore, "K♠ K♥ K♦ Q♣ J♠", "A♠ A♥ A♦ 2♣ 2♠"},
      {"a full house beats four of a kind", AceToFiveLowScore, "K♠ K♥ K♦ Q♣ Q♠", "A♠ A♥ A♦ A♣ 2♠"},
      {"7-5-4-3-2 of two suits is the best deuce-to-seven hand", DeuceToSevenLowScore,
       "7♠ 5♥ 4♦ 3♣ 2♠", "7♠ 6♥ 4♦ 3♣ 2♠"},
      {"the wheel is no deuce-to-seven hand but an ace high", DeuceToSevenLowScore,
       "K♠ Q♥ J♦ T♣ 8♠", "A♠ 2♥ 3♦ 4♣ 5♠"},
      {"a straight counts against the hand", DeuceToSevenLowScore, "K♠ Q♥ J♦ T♣ 8♠",
       "6♠ 5♥ 4♦ 3♣ 2♠"},
      {"a flush counts against the hand, below a pair", DeuceToSevenLowScore, "2♠ 2♥ 3♦ 4♣ 5♠",
       "7♠ 5♠ 4♠ 3♠ 2♠"},
      {"the suited wheel is an ace-high flush, below a straight", DeuceToSevenLowScore,
       "6♠ 5♥ 4♦ 3♣ 2♠", "A♠ 2♠ 3♠ 4♠ 5♠"},
      {"a full house beats four of a kind in deuce-to-seven too", DeuceToSevenLowScore,
       "A♠ A♥ A♦ K♣ K♠", "2♠ 2♥ 2♦ 2♣ 3♠"},
      {"razz plays the five lowest ranks", RazzLowScore, "K♠ Q♥ 5♦ 4♣ 3♠ 2♠ A♦",
       "6♠ 4♥ 3♦ 2♣ A♠ A♥ A♦"},
      {"razz counts a pair it cannot avoid", RazzLowScore, "K♠ Q♥ J♦ T♣ 9♠ 9♥ 9♦",
       "A♠ A♥ 2♦ 2♣ 3♠ 3♥ 4♦"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const auto better = c.score(cardsOf(c.better));
    const auto worse = c.score(cardsOf(c.worse));
    ASSERT_TRUE(better.has_value() && worse.has_value());
    // A better low has the greater score. Both results must hold a value before they are
    // dereferenced, hence the fatal assertion above.
    EXPECT_GT(*better, *worse);
  }
  // The better hand often has the higher ranks, to show that the number of cards comes first: K♠
  // Q♥ J♦ J♣ plays three cards, while A♠ 2♥ A♦ 2♣ has only two ranks and so plays two.
  const struct {
    const char* rule;
    const char* better;
    const char* worse;
  } badugis[] = {
      {"four cards beat any three", "K♠ Q♥ J♦ T♣", "A♠ 2♥ 3♦ 3♣"},
      {"a pair plays one of its cards: a three-card hand", "A♠ 2♥ 3♦ 3♣", "A♠ 2♥ 4♦ 4♣"},
      {"two cards of a suit play one of them", "A♠ 2♠ 3♦ 4♣", "A♠ 2♠ 3♦ 5♣"},
      {"three cards beat any two", "K♠ Q♥ J♦ J♣", "A♠ 2♥ A♦ 2♣"},
      {"two cards beat one", "K♠ Q♥ K♦ Q♣", "A♠ 2♠ 3♠ 4♠"},
      {"hands of as many cards compare from the highest rank", "7♠ 4♥ 3♦ 2♣", "7♠ 5♥ 2♦ A♣"},
  };
  for (const auto& c : badugis) {
    SCOPED_TRACE(c.rule);
    // value() throws when a hand was rejected, so a bad row ends the test instead of comparing
    // nothing.
    EXPECT_GT(BadugiLowScore(cardsOf(c.better)).value(), BadugiLowScore(cardsOf(c.worse)).value());
  }
}

TEST(Lowball, HandsOfTheSameRanksTie) {
  EXPECT_EQ(AceToFiveLowScore(cardsOf("5♠ 4♥ 3♦ 2♣ A♠")).value(),
            AceToFiveLowScore(cardsOf("A♦ 2♦ 3♦ 4♦ 5♦")).value());
  // The order of the cards and their suits do not matter as long as no flush arises; 7♣ keeps the
  // second hand from being one.
  EXPECT_EQ(DeuceToSevenLowScore(cardsOf("7♠ 5♥ 4♦ 3♣ 2♠")).value(),
            DeuceToSevenLowScore(cardsOf("2♥ 3♥ 4♥ 5♥ 7♣")).value());
  // Razz drops both kings, and the wheel that remains scores as it would alone.
  EXPECT_EQ(RazzLowScore(cardsOf("K♠ K♥ 5♦ 4♣ 3♠ 2♠ A♦")).value(),
            AceToFiveLowScore(cardsOf("5♦ 4♣ 3♠ 2♠ A♦")).value());
  EXPECT_EQ(BadugiLowScore(cardsOf("7♠ 4♥ 3♦ A♣")).value(),
            BadugiLowScore(cardsOf("A♥ 3♣ 4♠ 7♦")).value());
  // A pair, or two cards of a suit, leave a three-card hand like any other.
  EXPECT_EQ(BadugiLowScore(cardsOf("A♠ 2♥ 3♦ 3♣")).value(),
            BadugiLowScore(cardsOf("A♠ 2♥ 3♦ K♦")).value());
  EXPECT_EQ(BadugiLowScore(cardsOf("A♠ 2♥ 3♦ 3♣"))->Cards(), 3);
}

TEST(Lowball, OfEqualChoicesTheLatestCardsOfARankPlay) {
  // The expected hands keep the dealt order and leave out the earliest cards that can be spared.
  // From four nines and three eights, eights full of nines beats nines full of eights; the first
  // two nines go, so 9♦ and 9♣ play.
  const struct {
    const char* cards;
    const char* hand;
  } razz[] = {
      {"A♠ 2♥ 3♦ 4♣ 5♠ A♥ K♣", "2♥ 3♦ 4♣ 5♠ A♥"},
      {"A♠ A♥ A♦ 2♣ 2♠ 3♥ 3♦", "A♥ A♦ 2♣ 2♠ 3♦"},
      {"K♠ K♥ Q♦ Q♣ J♠ J♥ T♦", "K♥ Q♣ J♠ J♥ T♦"},
      {"9♠ 9♥ 9♦ 9♣ 8♠ 8♥ 8♦", "9♦ 9♣ 8♠ 8♥ 8♦"},
  };
  for (const auto& c : razz) {
    SCOPED_TRACE(c.cards);
    EXPECT_EQ(RazzLow(cardsOf(c.cards))->Hand, cardsOf(c.hand));
  }
  EXPECT_EQ(BadugiLow(cardsOf("A♠ A♥ 2♦ 3♣"))->Hand, cardsOf("A♥ 2♦ 3♣"));
  // Here the rank decides, not the position: 4-3-A is lower than 4-3-2, so the earlier A♠ plays
  // and 2♠ does not.
  EXPECT_EQ(BadugiLow(cardsOf("A♠ 2♠ 3♦ 4♣"))->Hand, cardsOf("A♠ 3♦ 4♣"));
  // Any of the fives would do; leaving out positions {0, 1, 2} comes first, which keeps the last
  // card.
  EXPECT_EQ(BadugiLow(cardsOf("5♠ 5♥ 5♦ 5♣"))->Hand, cardsOf("5♣"));
}

// --- Texts. ------------------------------------------------------------------------------------

TEST(Lowball, HandsDescribeThemselvesInWordsAndSymbols) {
  using Low = std::expected<LowballHand, LowballError> (*)(const Cards&);
  // The ace's place shows in the texts. Ace-to-five calls 4-4-A-A "fours and aces", with the ace
  // below the four, while deuce-to-seven calls A-A-2-2 "aces and deuces". The razz rows describe
  // only the five cards that play.
  const struct {
    Low low;
    const char* cards;
    const char* description;
    const char* symbols;
  } cases[] = {
      {AceToFiveLow, "A♠ 2♥ 3♦ 4♣ 5♠", "a wheel: five-four-three-two-ace", "a wheel: 5-4-3-2-A"},
      {AceToFiveLow, "7♠ 5♥ 4♦ 3♣ 2♠", "a seven-five low: seven-five-four-three-two",
       "a 7-5 low: 7-5-4-3-2"},
      {AceToFiveLow, "8♠ 6♥ 4♦ 3♣ A♠", "an eight-six low: eight-six-four-three-ace",
       "an 8-6 low: 8-6-4-3-A"},
      {AceToFiveLow, "K♠ Q♥ J♦ T♣ 9♠", "a king-queen low: king-queen-jack-ten-nine",
       "a K-Q low: K-Q-J-T-9"},
      {AceToFiveLow, "4♠ 4♥ K♦ 3♣ A♠", "a pair of fours with a king, a three, and an ace",
       "a pair of Fours with a K, a 3, and an A"},
      {AceToFiveLow, "A♠ A♥ 4♦ 4♣ 6♠", "two pair, fours and aces with a six",
       "two pair, Fours and Aces with a 6"},
      {AceToFiveLow, "2♠ 2♥ 2♦ A♣ K♠", "three deuces with a king and an ace",
       "three Deuces with a K and an A"},
      {AceToFiveLow, "A♠ A♥ A♦ K♣ K♠", "a full house, aces full of kings",
       "a full house, Aces full of Kings"},
      {AceToFiveLow, "A♠ A♥ A♦ A♣ 2♠", "four aces with a deuce", "four Aces with a 2"},
      {DeuceToSevenLow, "7♠ 5♥ 4♦ 3♣ 2♠", "a seven-five low: seven-five-four-three-two",
       "a 7-5 low: 7-5-4-3-2"},
      {DeuceToSevenLow, "A♠ 2♥ 3♦ 4♣ 5♠", "an ace-five low: ace-five-four-three-two",
       "an A-5 low: A-5-4-3-2"},
      {DeuceToSevenLow, "6♠ 5♥ 4♦ 3♣ 2♠", "a six high straight", "a 6 high straight"},
      {DeuceToSevenLow, "7♥ 5♥ 4♥ 3♥ 2♥", "a seven high flush in ♥", "a 7 high flush in ♥"},
      {DeuceToSevenLow, "A♦ 2♦ 3♦ 4♦ 5♦", "an ace high flush in ♦", "an A high flush in ♦"},
      {DeuceToSevenLow, "2♣ 3♣ 4♣ 5♣ 6♣", "a six high straight flush in ♣",
       "a 6 high straight flush in ♣"},
      {DeuceToSevenLow, "T♠ J♠ Q♠ K♠ A♠", "a royal flush in ♠", "a royal flush in ♠"},
      {DeuceToSevenLow, "2♠ 2♥ 7♦ 4♣ 3♠", "a pair of deuces with a seven, a four, and a three",
       "a pair of Deuces with a 7, a 4, and a 3"},
      {DeuceToSevenLow, "A♠ A♥ 2♦ 2♣ K♠", "two pair, aces and deuces with a king",
       "two pair, Aces and Deuces with a K"},
      {DeuceToSevenLow, "8♠ 8♥ 8♦ 3♣ 3♠", "a full house, eights full of threes",
       "a full house, Eights full of Threes"},
      {RazzLow, "K♠ K♥ Q♦ Q♣ J♠ J♥ T♦", "a pair of jacks with a king, a queen, and a ten",
       "a pair of Jacks with a K, a Q, and a T"},
      {RazzLow, "A♠ A♥ A♦ 2♣ 2♠ 2♥ 3♦", "two pair, deuces and aces with a three",
       "two pair, Deuces and Aces with a 3"},
      {RazzLow, "4♠ 4♥ 4♦ 4♣ 5♠ 5♥ 5♦", "a full house, fours full of fives",
       "a full house, Fours full of Fives"},
      {RazzLow, "9♠ 8♥ 7♦ 6♣ 5♠ 4♥ 3♦", "a seven-six low: seven-six-five-four-three",
       "a 7-6 low: 7-6-5-4-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    const auto hand = c.low(cardsOf(c.cards));
    ASSERT_TRUE(hand.has_value());
    // Description() spells the ranks out, and String() gives the short form with rank symbols.
    EXPECT_EQ(hand->Description(), c.description);
    EXPECT_EQ(hand->String(), c.symbols);
  }
  // 8♠ 8♥ 2♠ 2♥ has two ranks and two suits, so at most two cards play: an eight and a deuce of
  // different suits.
  const struct {
    const char* cards;
    const char* description;
    const char* symbols;
  } badugis[] = {
      {"7♠ 4♥ 3♦ A♣", "a four-card badugi: seven-four-three-ace", "a four-card badugi: 7-4-3-A"},
      {"K♠ 5♥ 2♦ 2♣", "a three-card badugi: king-five-two", "a three-card badugi: K-5-2"},
      {"8♠ 8♥ 2♠ 2♥", "a two-card badugi: eight-two", "a two-card badugi: 8-2"},
      {"A♠ 2♠ 3♠ 4♠", "a one-card badugi: ace", "a one-card badugi: A"},
  };
  for (const auto& c : badugis) {
    SCOPED_TRACE(c.cards);
    const auto hand = BadugiLow(cardsOf(c.cards));
    ASSERT_TRUE(hand.has_value());
    EXPECT_EQ(hand->Description(), c.description);
    EXPECT_EQ(hand->String(), c.symbols);
  }
}

TEST(Lowball, RecordsOfNoHandSaySo) {
  EXPECT_EQ(LowballHand{}.Description(), "no hand");
  EXPECT_EQ(BadugiHand{}.Description(), "no badugi");
  // A score of the other rule's categories, or of no hand at all.
  const LowballHand straight = DeuceToSevenLow(cardsOf("6♠ 5♥ 4♦ 3♣ 2♠")).value();
  LowballHand aceToFive = straight;
  // A straight has no category in ace-to-five, so the same score read under the other rule
  // describes no hand.
  aceToFive.Rule = LowballRule::AceToFive;
  EXPECT_EQ(aceToFive.Description(), "no hand");
  // Values below, at and far above the range of real scores must give the fallback text.
  for (const std::int32_t value : {-1, 0, std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ((LowballHand{LowballRule::DeuceToSeven, {}, {}, LowballScore{value}}.String()),
              "no hand");
    EXPECT_EQ((BadugiHand{{}, BadugiScore{}}.String()), "no badugi");
  }
  LowballHand rule = straight;
  // A rule outside the enumeration gives the fallback as well, even though the score and cards are
  // those of a real hand.
  rule.Rule = static_cast<LowballRule>(7);
  EXPECT_EQ(rule.String(), "no hand");
  // A flush without cards names no suit.
  LowballHand flush = DeuceToSevenLow(cardsOf("7♥ 5♥ 4♥ 3♥ 2♥")).value();
  // The rank in the text comes from the score but the suit from the cards, so emptying the hand
  // loses "in ♥" and keeps "seven high".
  flush.Hand = Cards{};
  EXPECT_EQ(flush.Description(), "a seven high flush");
}

TEST(Lowball, ValuesPrintThemselvesForTheTests) {
  std::ostringstream out;
  // In the badugi mask the ace is bit 0 and the king bit 12, so bits 12, 1 and 0 print as K-2-A.
  // Unknown rules print their number, and a score without cards prints 0.
  out << LowballRule::AceToFive << '|' << LowballRule::DeuceToSeven << '|'
      << static_cast<LowballRule>(7) << '|' << LowballScore{12} << '|'
      << BadugiScore{3, 0b1'0000'0000'0011} << '|' << BadugiScore{} << '|'
      << AceToFiveLow(cardsOf("7♠ 5♥ 4♦ 3♣ 2♠")).value() << '|'
      << BadugiLow(cardsOf("7♠ 4♥ 3♦ A♣")).value();
  // The ace-to-five score is written out as a number, so a change in how scores are encoded fails
  // here even when the order of hands stays the same.
  EXPECT_EQ(out.str(),
            "ace-to-five|deuce-to-seven|LowballRule(7)|<LowballScore 12>|<BadugiScore K-2-A>|"
            "<BadugiScore 0>|{ace-to-five [7♠,5♥,4♦,3♣,2♠] HighCard <LowballScore 670318592>}|"
            "{[7♠,4♥,3♦,A♣] <BadugiScore 7-4-3-A>}");
}

TEST(Lowball, ScoresReadAsDocumented) {
  // The wheel has the greatest ace-to-five score, four kings with a queen the least.
  const auto wheel = AceToFiveLowScore(cardsOf("5♠ 4♥ 3♦ 2♣ A♠")).value();
  const auto worst = AceToFiveLowScore(cardsOf("K♠ K♥ K♦ K♣ Q♠")).value();
  // Tries every hand against both bounds rather than relying on the two examples.
  forEachHand(5, [&](const Cards& hand) {
    const LowballScore score = AceToFiveLowScore(hand).value();
    ASSERT_LE(score, wheel);
    ASSERT_GE(score, worst);
  });
  EXPECT_GT(worst, LowballScore{});
  // A badugi's value: 8192 × its cards plus 8191 less its rank mask.
  const BadugiScore badugi = BadugiLowScore(cardsOf("7♠ 4♥ 3♦ A♣")).value();
  // The mask has bits 0, 2, 3 and 6 for A, 3, 4 and 7, which is 77, so the value is 32768 + 8191 -
  // 77 = 40882. Subtracting the mask makes lower ranks score higher, and since 13 rank bits never
  // exceed 8191, one more card always outweighs the ranks.
  EXPECT_EQ(badugi.Value(), 4 * 8192 + 8191 - 0b100'1101);
  EXPECT_EQ(badugi.Cards(), 4);
  EXPECT_EQ(badugi.RankMask(), 0b100'1101);
}

TEST(Lowball, TheHeadersExampleHoldsAsWritten) {
  const auto low = DeuceToSevenLow(
      Cards{{SEVEN, SPADE}, {FIVE, HEART}, {FOUR, DIAMOND}, {THREE, CLUB}, {DEUCE, SPADE}});
  ASSERT_TRUE(low.has_value());
  EXPECT_EQ(low->Description(), "a seven-five low: seven-five-four-three-two");
  EXPECT_EQ(low->String(), "a 7-5 low: 7-5-4-3-2");
}

// --- Errors. -----------------------------------------------------------------------------------

TEST(Lowball, BadHandsAreErrorsNamingWhatIsWrong) {
  using Check = std::function<std::optional<LowballError>(const Cards&)>;
  // The functions return different value types, so each is wrapped into one that yields just the
  // error. Success becomes an empty optional, which the loop below reports as a failure because
  // every row must be rejected.
  const auto errorOf = [](auto operation) -> Check {
    return [operation](const Cards& cards) -> std::optional<LowballError> {
      const auto result = operation(cards);
      if (result) return std::nullopt;
      return result.error();
    };
  };
  const Card outside{Rank{'1'}, SPADE};
  const Card ace = cardOf("A♠");
  // The rows also fix which error wins. The count comes before the cards, and then the cards are
  // taken in order: 2♥ 1♠ A♠ A♠ 3♦ reports the foreign card, while 2♥ A♠ A♠ 1♠ 3♦ reports the ace,
  // whose second copy is met first.
  const struct {
    Check check;
    Cards cards;
    LowballErrc errc;
    const char* message;
  } cases[] = {
      {errorOf(AceToFiveLow), cardsOf("A♠ 2♥ 3♦ 4♣"), LowballErrc::WrongCardCount,
       "ace-to-five lowball takes 5 cards, not 4"},
      {errorOf(AceToFiveLowScore), cardsOf("A♠ 2♥ 3♦ 4♣ 5♠ 6♠"), LowballErrc::WrongCardCount,
       "ace-to-five lowball takes 5 cards, not 6"},
      {errorOf(DeuceToSevenLow), Cards{}, LowballErrc::WrongCardCount,
       "deuce-to-seven lowball takes 5 cards, not 0"},
      {errorOf(DeuceToSevenLowScore), cardsOf("A♠ 2♥ 3♦ 4♣ 5♠ 6♠"), LowballErrc::WrongCardCount,
       "deuce-to-seven lowball takes 5 cards, not 6"},
      {errorOf(RazzLow), cardsOf("A♠ 2♥ 3♦ 4♣ 5♠ 6♠ 7♠ 8♠"), LowballErrc::WrongCardCount,
       "razz takes 5 to 7 cards, not 8"},
      {errorOf(RazzLowScore), cardsOf("A♠ 2♥ 3♦ 4♣"), LowballErrc::WrongCardCount,
       "razz takes 5 to 7 cards, not 4"},
      {errorOf(BadugiLow), cardsOf("A♠ 2♥ 3♦"), LowballErrc::WrongCardCount,
       "badugi takes 4 cards, not 3"},
      {errorOf(BadugiLowScore), cardsOf("A♠ 2♥ 3♦ 4♣ 5♠"), LowballErrc::WrongCardCount,
       "badugi takes 4 cards, not 5"},
      // A count is checked before the cards.
      {errorOf(BadugiLow), Cards{ace, ace, ace}, LowballErrc::WrongCardCount,
       "badugi takes 4 cards, not 3"},
      {errorOf(AceToFiveLow), Cards{cardOf("2♥"), outside, ace, ace, cardOf("3♦")},
       LowballErrc::NotAStandardCard, "card 1♠ in the hand is not one of the 52 standard cards"},
      {errorOf(DeuceToSevenLow), Cards{cardOf("2♥"), ace, ace, outside, cardOf("3♦")},
       LowballErrc::DuplicateCard, "card A♠ is twice in the hand"},
      {errorOf(RazzLowScore),
       Cards{cardOf("2♥"), cardOf("3♥"), cardOf("4♥"), cardOf("5♥"), cardOf("6♥"), cardOf("7♥"),
             Card{ACE, Suit{'x'}}},
       LowballErrc::NotAStandardCard, "card Ax in the hand is not one of the 52 standard cards"},
      {errorOf(RazzLow), cardsOf("K♥ 2♥ 3♥ 4♥ 5♥ 6♥ K♥"), LowballErrc::DuplicateCard,
       "card K♥ is twice in the hand"},
      {errorOf(BadugiLowScore), Cards{ace, cardOf("2♥"), Card{Rank{}, HEART}, ace},
       LowballErrc::NotAStandardCard,
       "card \xef\xbf\xbd♥ in the hand is not one of the 52 standard cards"},
      {errorOf(BadugiLow), Cards{ace, cardOf("2♥"), cardOf("3♦"), ace}, LowballErrc::DuplicateCard,
       "card A♠ is twice in the hand"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::optional<LowballError> error = c.check(c.cards);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errc(), c.errc);
    // The error must carry the same code as the bare enumerator, so callers can compare either
    // one.
    EXPECT_EQ(error->code(), make_error_code(c.errc));
    EXPECT_EQ(error->message(), c.message);
  }
}

TEST(Lowball, ErrorsAreErrorCodesOfTheirOwnCategory) {
  // This trait is what allows the implicit conversion from the enumerator to std::error_code on
  // the next line.
  static_assert(std::is_error_code_enum_v<LowballErrc>);
  const std::error_code code = LowballErrc::DuplicateCard;
  EXPECT_EQ(code.category(), LowballErrorCategory());
  EXPECT_STREQ(LowballErrorCategory().name(), "cardwright.lowball");
  // Error codes are equal only when both number and category match, so the two enumerators named
  // DuplicateCard stay apart even if their numbers are the same.
  EXPECT_NE(code, make_error_code(ShowdownErrc::DuplicateCard));
  const struct {
    LowballErrc errc;
    const char* text;
  } cases[] = {
      {LowballErrc::WrongCardCount, "a hand holds a number of cards that the game does not play"},
      {LowballErrc::NotAStandardCard, "a card is not one of the 52 standard cards"},
      {LowballErrc::DuplicateCard, "a card is held twice"},
      {static_cast<LowballErrc>(0), "unknown cardwright.lowball error 0"},
  };
  // The last row is a number with no enumerator, which must still give a readable text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(make_error_code(c.errc).message(), c.text);
  }
  std::ostringstream out;
  // Streaming an error writes its own message, which names the card, not the general text of its
  // category.
  out << LowballError{LowballErrc::DuplicateCard, "card K♥ is twice in the hand"};
  EXPECT_EQ(out.str(), "card K♥ is twice in the hand");
}

// --- The shared core. --------------------------------------------------------------------------

TEST(LowCore, TheOmahaLowIsTheAceToFiveLowOfItsRanksInMaskAndText) {
  // The eight-or-better low's mask (ace bit 0 … eight bit 7) is the ace-to-five mask of the
  // same ranks, so that its order and its text are the ace-to-five ones.
  for (unsigned rank = 0; rank < 13; ++rank) {
    // Takes one rank at a time from the ace-high mask to the ace-low one and back. The two rank
    // tables must also name the same rank at the two bit positions, or texts made from the masks
    // would disagree.
    const unsigned aceLow = internal::aceLowOfAceHigh(1u << rank);
    EXPECT_EQ(internal::aceHighOfAceLow(aceLow), 1u << rank);
    EXPECT_EQ(internal::kAceLowRanks[static_cast<std::size_t>(std::countr_zero(aceLow))],
              internal::kAceHighRanks[rank]);
  }
  // Bits 7, 4, 3, 1 and 0 are eight, five, four, deuce and ace.
  EXPECT_EQ(internal::describeUnpairedLow(0b1001'1011, internal::kAceLowRanks,
                                          internal::LowRankForm::Words),
            "an eight-five low: eight-five-four-two-ace");
  // Every Omaha low reads as the ace-to-five hand of its ranks.
  for (unsigned mask = 0; mask < 256; ++mask) {
    // Leaves the C(8,5) = 56 masks of five different ranks from ace to eight, the whole range of
    // an Omaha low.
    if (std::popcount(mask) != 5) continue;
    SCOPED_TRACE(mask);
    EXPECT_EQ(
        internal::describeUnpairedLow(mask, internal::kAceLowRanks, internal::LowRankForm::Words),
        internal::describeLow(static_cast<std::uint8_t>(mask), internal::LowForm::Words));
    EXPECT_EQ(
        internal::describeUnpairedLow(mask, internal::kAceLowRanks, internal::LowRankForm::Symbols),
        internal::describeLow(static_cast<std::uint8_t>(mask), internal::LowForm::Symbols));
    EXPECT_EQ(
        internal::joinedLowRanks(mask, internal::kAceLowRanks, internal::LowRankForm::Symbols),
        internal::lowRankSymbols(static_cast<std::uint8_t>(mask)));
    // Rebuilds the mask by another way: each rank found in the ace-high form adds its bit from the
    // table. Getting the same mask back shows that the table and the conversion number the ranks
    // alike.
    std::uint8_t fromTable = 0;
    for (unsigned rank = 0; rank < 13; ++rank) {
      if ((internal::aceHighOfAceLow(mask) >> rank) & 1u) {
        fromTable = static_cast<std::uint8_t>(fromTable | internal::kLowBitOfRankIndex[rank]);
      }
    }
    EXPECT_EQ(fromTable, mask);
  }
}

}  // namespace
}  // namespace cardwright
