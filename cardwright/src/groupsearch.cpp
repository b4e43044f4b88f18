// Implementation notes: the best five of any cards, from their groups.
//
// The score of five cards (see scoring.hpp) depends on their rank values, the scores of those
// values and whether the five share one suit value. The 13 standard rank values score 2 to 14;
// every other value scores 0 and is still a rank of its own, so that several values may score
// the same. The search orders the positions twice, by (rank value, position) and by (suit
// value, position), and walks the runs of equal value: the groups. From the groups it finds the
// highest category that some five cards make, and the best five of that category:
//
//   category         exists when                             the five kept
//   straight flush   a suit's standard ranks hold a run      the run's cards in that suit
//   four of a kind   a rank holds 4 or more                  its latest 4, the best other card
//   full house       a rank holds 3, another 2 or more       its 3, the best other's latest 2
//   flush            a suit holds 5 cards                    the suit's 5 best cards
//   straight         the standard ranks hold a run           each rank's latest card
//   three of a kind  a rank holds 3 (all others hold 1)      its 3 and the 2 best others
//   two pair         two ranks hold 2 (none holds more)      the 2 best pairs, the best other
//   pair             a rank holds 2 (all others hold 1)      its 2 and the 3 best others
//   high card        every rank holds 1                      the 5 best cards
//
// Ordering: a key is a value and a position; below 2^32 cards both share one word,
//
//   bits 63..32  the value with its sign bit flipped (unsigned order = signed order)
//   bits 31..0   the position
//
// and wider keys serve larger sets. The 13 standard rank values (and the 4 standard suits) are
// bucketed by a counting sort, in position order; only the keys of other values are sorted. The
// order of the groups themselves does not matter. Time O(n log n), memory O(n): two keys a card,
// on the stack up to 64 cards.
//
// "Best" orders cards by score, then the later position first, and it orders groups of equal
// score by their lowest kept position, the later first. A category lower in the table is the
// best only when none above it exists, which is what leaves so few cards to choose from in the
// lower rows: with a three of a kind and no full house, no other rank holds two cards.
//
// The tie rule. Of two five-card sets of equal score, the one whose increasing list of left-out
// positions is lexicographically smaller wins: at the lowest position where the two differ, the
// winner leaves the card out. Three facts make the table's choices the winners:
//  1. Every five of the best score hold the same multiset of card scores (the score spells
//     them out), and so the same number of cards of each standard rank.
//  2. Exchange within a group: where the category does not look at suits (all but the two
//     flushes), a set that keeps a card of some rank value but leaves out a later card of the
//     same value scores the same with the two exchanged, and the exchanged set wins (the earlier
//     card is the lowest difference). So every rank gives its latest cards. In a flush every
//     card of the suit has a rank value of its own, and the same exchange holds between cards of
//     equal score: among the suit's cards scoring 0, the latest are kept.
//  3. Choice between disjoint groups: where k cards may come from one of several rank values of
//     equal score (the values scoring 0), or five from one of several suits, two candidates
//     differ in two disjoint groups, and the lowest difference is the lower of the two groups'
//     lowest positions: the group whose lowest kept position is later wins. For two pairs of
//     score 0 the two with the latest lowest positions win even when the kicker might come from
//     a third pair of score 0: if a set's kicker came from a pair C that is later in this sense
//     than a pair A that it keeps, keeping C's two latest cards and A's latest card instead
//     scores the same and wins, as it leaves out A's earlier card for C's.
// Where one group's choice changes what the others may be (the kicker of a four of a kind, which
// may be a fifth card of its rank; the pair of a full house beside each three of a kind of score
// 0), each candidate group is completed with its best cards and the whole sets are compared.

#include "groupsearch.hpp"

#include <cardwright/scoring.hpp>

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "fault.hpp"

namespace cardwright::internal {
namespace {

// ---- Grouping keys: a rank or suit value and a position, ordered by value, then position.

// Both in one word, for fewer than 2^32 cards: the value in the high half, its sign bit flipped
// so that the word's unsigned order is the value's signed order.
class PackedKey {
 public:
  PackedKey() noexcept = default;  // left unset: the keys are written before they are read
  PackedKey(std::int32_t value, std::size_t position) noexcept
      : bits_((std::uint64_t{static_cast<std::uint32_t>(value) ^ kSignBit} << 32) |
              static_cast<std::uint64_t>(position)) {}

  [[nodiscard]] std::int32_t value() const noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_ >> 32) ^ kSignBit);
  }
  [[nodiscard]] std::size_t position() const noexcept {
    return static_cast<std::size_t>(bits_ & 0xffff'ffffu);
  }

  friend auto operator<=>(const PackedKey&, const PackedKey&) noexcept = default;

 private:
  static constexpr std::uint32_t kSignBit = 0x8000'0000u;
  std::uint64_t bits_;
};

// For any number of cards.
class WideKey {
 public:
  WideKey() noexcept = default;  // left unset: the keys are written before they are read
  WideKey(std::int32_t value, std::size_t position) noexcept : value_(value), position_(position) {}

  [[nodiscard]] std::int32_t value() const noexcept { return value_; }
  [[nodiscard]] std::size_t position() const noexcept { return position_; }

  friend auto operator<=>(const WideKey&, const WideKey&) noexcept = default;

 private:
  std::int32_t value_;
  std::size_t position_;
};

// A run of sorted keys of one value: the cards of one rank value, or of one suit value, in
// increasing position.
template <typename Key>
class Group {
 public:
  explicit Group(std::span<const Key> keys) noexcept : keys_(keys) {}

  [[nodiscard]] std::int32_t value() const noexcept { return keys_.front().value(); }
  [[nodiscard]] std::size_t count() const noexcept { return keys_.size(); }
  // The position of the group's (j + 1)-th latest card: latest(0) is its last.
  [[nodiscard]] std::size_t latest(std::size_t j) const noexcept {
    return keys_[keys_.size() - 1 - j].position();
  }
  [[nodiscard]] auto begin() const noexcept { return keys_.begin(); }
  [[nodiscard]] auto end() const noexcept { return keys_.end(); }

 private:
  std::span<const Key> keys_;
};

template <typename Key, typename Visit>
void forEachGroup(std::span<const Key> keys, Visit visit) {
  for (std::size_t start = 0; start < keys.size();) {
    const std::int32_t value = keys[start].value();
    std::size_t end = start + 1;
    while (end < keys.size() && keys[end].value() == value) ++end;
    visit(Group<Key>{keys.subspan(start, end - start)});
    start = end;
  }
}

// ---- Cards in order of merit.

struct ScoredCard {
  std::int64_t score;
  std::int32_t rank;
  std::size_t position;
};

// The five best cards fed to it, by score and then the later first. Cards must be fed in
// increasing position, so that a card ranks before every earlier one of equal score.
class TopFive {
 public:
  void add(const ScoredCard& card) noexcept {
    if (size_ == 5 && card.score < cards_[4].score) return;
    std::size_t j = size_ < 5 ? size_++ : 4;
    for (; j > 0 && cards_[j - 1].score <= card.score; --j) cards_[j] = cards_[j - 1];
    cards_[j] = card;
  }
  [[nodiscard]] std::span<const ScoredCard> cards() const noexcept {
    return {cards_.data(), size_};
  }

 private:
  std::array<ScoredCard, 5> cards_{};
  std::size_t size_ = 0;
};

// ---- Candidate fives.

struct Candidate {
  std::int64_t score = -1;  // none yet
  std::array<std::size_t, 5> kept{};
};

// Whether `a` wins over `b`: a higher score or, of equal scores, the increasing kept positions
// that are lexicographically greater (which leave out the lexicographically smaller positions).
bool wins(const Candidate& a, const Candidate& b) noexcept {
  return a.score != b.score ? a.score > b.score : a.kept > b.kept;
}

// Collects five positions in any order.
class Five {
 public:
  void keep(std::size_t position) noexcept {
    if (size_ < 5) kept_[size_++] = position;
  }
  template <typename Key>
  void keepLatest(const Group<Key>& group, std::size_t count) noexcept {
    for (std::size_t j = 0; j < count; ++j) keep(group.latest(j));
  }
  // The first `count` of the best cards whose rank value is none of `excluded`.
  void keepBestOutside(const TopFive& top, std::size_t count,
                       std::initializer_list<std::int32_t> excluded) noexcept {
    for (const ScoredCard& card : top.cards()) {
      if (count == 0) return;
      if (std::find(excluded.begin(), excluded.end(), card.rank) == excluded.end()) {
        keep(card.position);
        --count;
      }
    }
  }
  [[nodiscard]] std::array<std::size_t, 5> sorted() const noexcept {
    std::array<std::size_t, 5> kept = kept_;
    std::sort(kept.begin(), kept.end());
    return kept;
  }
  [[nodiscard]] Candidate scored(std::int64_t score) const noexcept { return {score, sorted()}; }

 private:
  std::array<std::size_t, 5> kept_{};
  std::size_t size_ = 0;
};

// ---- Straights, over masks of standard ranks: bit r stands for the rank that scores r + 2.

constexpr std::int64_t scoreOfRankIndex(int index) noexcept { return index + 2; }

constexpr unsigned rankBit(std::int64_t score) noexcept {
  return 1u << static_cast<unsigned>(score - 2);
}

// The rank index of the high card of the highest run of five ranks, the ace also playing below
// the deuce, or -1. Bit 0 of `wide` is the low ace and bit r + 1 rank r, so that a run of five
// set bits from bit b has its high card at rank b + 3.
constexpr int highestStraight(unsigned ranks) noexcept {
  const unsigned wide = (ranks << 1) | ((ranks >> 12) & 1u);
  const unsigned runs = wide & (wide >> 1) & (wide >> 2) & (wide >> 3) & (wide >> 4);
  return runs == 0 ? -1 : static_cast<int>(std::bit_width(runs)) - 1 + 3;
}

constexpr unsigned straightRanks(int high) noexcept {
  return high == 3 ? 0x100Fu : 0x1Fu << static_cast<unsigned>(high - 4);  // ace to five
}

template <typename Positions>
Five keepStraight(int high, const Positions& positionOfRank) noexcept {
  Five five;
  for (unsigned ranks = straightRanks(high); ranks != 0; ranks &= ranks - 1) {
    five.keep(positionOfRank[static_cast<std::size_t>(std::countr_zero(ranks))]);
  }
  return five;
}

// ---- The search.

// The two best groups of two cards or more, by score and then the later second-latest card.
template <typename Key>
class TopTwoPairable {
 public:
  struct Entry {
    Group<Key> group;
    std::int64_t score;
  };

  void add(const Group<Key>& group, std::int64_t score) noexcept {
    const Entry entry{group, score};
    if (size_ < 2) {
      entries_[size_++] = entry;
      if (size_ == 2 && before(entries_[1], entries_[0])) std::swap(entries_[0], entries_[1]);
    } else if (before(entry, entries_[0])) {
      entries_[1] = entries_[0];
      entries_[0] = entry;
    } else if (before(entry, entries_[1])) {
      entries_[1] = entry;
    }
  }
  [[nodiscard]] const Entry& first() const noexcept { return entries_[0]; }
  [[nodiscard]] const Entry& second() const noexcept { return entries_[1]; }
  // The better of the two that is not of the rank value `value`.
  [[nodiscard]] const Entry& bestOutside(std::int32_t value) const noexcept {
    return entries_[0].group.value() != value ? entries_[0] : entries_[1];
  }

 private:
  static bool before(const Entry& a, const Entry& b) noexcept {
    return a.score != b.score ? a.score > b.score : a.group.latest(1) > b.group.latest(1);
  }
  std::array<Entry, 2> entries_{Entry{Group<Key>{{}}, -1}, Entry{Group<Key>{{}}, -1}};
  std::size_t size_ = 0;
};

// The rank index (card.hpp) of each standard rank, 13 for any other value.
constexpr std::size_t rankBucket(Rank rank) noexcept {
  const int index = RankIndex(rank);
  return index < 0 ? kRankCount : static_cast<std::size_t>(index);
}

// The suit index of each standard suit, 4 for any other value.
constexpr std::size_t suitBucket(Suit suit) noexcept {
  const int index = SuitIndex(suit);
  return index < 0 ? kSuitCount : static_cast<std::size_t>(index);
}

// Writes the cards' keys into `keys` in groups of one value, each in increasing position.
// `classify(card)` gives the card's bucket and value: a bucket below `Buckets` holds one
// standard value, and bucket `Buckets` all other values, which are sorted. A counting sort for
// the standard values keeps sets of mostly standard cards from a comparison sort.
template <std::size_t Buckets, typename Key, typename Classify>
void groupKeys(std::span<const Card> cards, std::span<Key> keys, Classify classify) {
  std::array<std::size_t, Buckets + 2> next{};  // at first the counts, shifted by one
  for (const Card& card : cards) ++next[classify(card).first + 1];
  for (std::size_t b = 1; b < next.size(); ++b) next[b] += next[b - 1];
  const std::size_t othersStart = next[Buckets];
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const auto [bucket, value] = classify(cards[i]);
    keys[next[bucket]++] = Key{value, i};
  }
  std::sort(keys.begin() + static_cast<std::ptrdiff_t>(othersStart), keys.end());
}

template <typename Key>
std::array<std::size_t, 5> search(std::span<const Card> cards, std::span<Key> byRank,
                                  std::span<Key> bySuit) {
  TopFive best;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    best.add({cards[i].Score(), cards[i].Rank.Value(), i});
  }
  groupKeys<kRankCount>(cards, byRank, [](const Card& card) {
    return std::pair{rankBucket(card.Rank), card.Rank.Value()};
  });
  groupKeys<kSuitCount>(cards, bySuit, [](const Card& card) {
    return std::pair{suitBucket(card.Suit), card.Suit.Value()};
  });

  // A suit of five cards or more makes a flush; its standard ranks may make a straight flush.
  Candidate straightFlush;
  Candidate flush;
  forEachGroup<Key>(bySuit, [&](const Group<Key>& suit) {
    if (suit.count() < 5) return;
    unsigned ranks = 0;
    std::array<std::size_t, 13> positionOfRank{};
    TopFive inSuit;
    for (const Key& key : suit) {
      const Card& card = cards[key.position()];
      const std::int64_t score = card.Score();
      if (score != 0) {
        ranks |= rankBit(score);
        positionOfRank[static_cast<std::size_t>(score - 2)] = key.position();
      }
      inSuit.add({score, card.Rank.Value(), key.position()});
    }
    if (const int high = highestStraight(ranks); high >= 0) {
      const std::int64_t score = high == 12
                                     ? ScoreRoyalFlush.Value()
                                     : ScoreStraightFlush.Value() + 1000 * scoreOfRankIndex(high);
      const Candidate candidate = keepStraight(high, positionOfRank).scored(score);
      if (wins(candidate, straightFlush)) straightFlush = candidate;
    }
    Five five;
    std::int64_t packed = 0;
    for (const ScoredCard& card : inSuit.cards()) {
      five.keep(card.position);
      packed = packed * 100 + card.score;
    }
    const Candidate candidate = five.scored(ScoreFlush.Value() + packed);
    if (wins(candidate, flush)) flush = candidate;
  });
  if (straightFlush.score >= 0) return straightFlush.kept;

  std::int64_t bestQuadScore = -1;
  std::int64_t bestTripsScore = -1;
  std::size_t tripsRanks = 0;
  std::size_t pairRanks = 0;
  TopTwoPairable<Key> pairable;
  unsigned standardRanks = 0;
  std::array<std::size_t, 13> latestOfRank{};
  forEachGroup<Key>(byRank, [&](const Group<Key>& group) {
    const std::int64_t score = Rank{group.value()}.Score();
    if (score != 0) {
      standardRanks |= rankBit(score);
      latestOfRank[static_cast<std::size_t>(score - 2)] = group.latest(0);
    }
    if (group.count() >= 4) {
      bestQuadScore = std::max(bestQuadScore, score);
    } else if (group.count() == 3) {
      ++tripsRanks;
      bestTripsScore = std::max(bestTripsScore, score);
    } else if (group.count() == 2) {
      ++pairRanks;
    }
    if (group.count() >= 2) pairable.add(group, score);
  });

  if (bestQuadScore >= 0) {
    // Each rank of the best quad score with its latest four and the best card outside those
    // four, which may be a fifth card of its own rank.
    Candidate quads;
    forEachGroup<Key>(byRank, [&](const Group<Key>& group) {
      if (group.count() < 4 || Rank{group.value()}.Score() != bestQuadScore) return;
      Five five;
      five.keepLatest(group, 4);
      for (const ScoredCard& card : best.cards()) {
        if (card.rank != group.value() || card.position < group.latest(3)) {
          five.keep(card.position);
          const Candidate candidate =
              five.scored(ScoreFourOfAKind.Value() + 1000 * bestQuadScore + card.score);
          if (wins(candidate, quads)) quads = candidate;
          return;
        }
      }
    });
    return quads.kept;
  }

  if (tripsRanks >= 1 && tripsRanks + pairRanks >= 2) {
    // Each three of a kind of the best score with the best other rank of two cards or more.
    Candidate fullHouse;
    forEachGroup<Key>(byRank, [&](const Group<Key>& group) {
      if (group.count() != 3 || Rank{group.value()}.Score() != bestTripsScore) return;
      const auto& pair = pairable.bestOutside(group.value());
      Five five;
      five.keepLatest(group, 3);
      five.keepLatest(pair.group, 2);
      const Candidate candidate =
          five.scored(ScoreFullHouse.Value() + 1000 * bestTripsScore + pair.score);
      if (wins(candidate, fullHouse)) fullHouse = candidate;
    });
    return fullHouse.kept;
  }

  if (flush.score >= 0) return flush.kept;

  if (const int high = highestStraight(standardRanks); high >= 0) {
    return keepStraight(high, latestOfRank).sorted();
  }

  // No rank holds more than three cards, at most one holds three, and if one does, none
  // holds two.
  Five five;
  if (tripsRanks == 1) {
    const auto& trips = pairable.first().group;
    five.keepLatest(trips, 3);
    five.keepBestOutside(best, 2, {trips.value()});
  } else if (pairRanks >= 2) {
    const auto& high = pairable.first().group;
    const auto& low = pairable.second().group;
    five.keepLatest(high, 2);
    five.keepLatest(low, 2);
    five.keepBestOutside(best, 1, {high.value(), low.value()});
  } else if (pairRanks == 1) {
    const auto& pair = pairable.first().group;
    five.keepLatest(pair, 2);
    five.keepBestOutside(best, 3, {pair.value()});
  } else {
    five.keepBestOutside(best, 5, {});
  }
  return five.sorted();
}

template <typename Key>
std::array<std::size_t, 5> searchWithKeys(std::span<const Card> cards) {
  if (cards.size() < 5) fault("the best five need five cards or more");
  // Sets of up to a full deck and a few more sort their keys on the stack.
  constexpr std::size_t kOnStack = 64;
  const std::size_t n = cards.size();
  if (n <= kOnStack) {
    std::array<Key, 2 * kOnStack> keys;
    return search<Key>(cards, std::span{keys}.first(n), std::span{keys}.subspan(n, n));
  }
  std::vector<Key> keys(2 * n);
  return search<Key>(cards, std::span{keys}.first(n), std::span{keys}.subspan(n, n));
}

}  // namespace

std::array<std::size_t, 5> bestFiveByGroups(std::span<const Card> cards) {
  if (cards.size() > std::numeric_limits<std::uint32_t>::max()) {
    return searchWithKeys<WideKey>(cards);
  }
  return searchWithKeys<PackedKey>(cards);
}

std::array<std::size_t, 5> bestFiveByWideGroups(std::span<const Card> cards) {
  return searchWithKeys<WideKey>(cards);
}

}  // namespace cardwright::internal
