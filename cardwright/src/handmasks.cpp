#include "handmasks.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#if defined(__BMI2__)
#include <immintrin.h>
#endif

#include "handhelpers.hpp"
#include "random.hpp"

namespace cardwright::internal {
namespace {

// ---- Rank masks: bit r stands for rank r, 0 (deuce) to 12 (ace).

// Rank index i scores i + 2: the deuce 2, the ace 14.
constexpr std::int64_t scoreOf(int rankIndex) noexcept { return rankIndex + 2; }

constexpr int highest(unsigned ranks) noexcept {
  return static_cast<int>(std::bit_width(ranks)) - 1;
}

// The ranks of a mask of up to five ranks as two-digit fields, highest first: the part of a
// score that kickers, flushes and high cards add. 32 KiB, built at compile time.
constexpr std::array<std::uint32_t, 8192> kPackedRanks = [] {
  std::array<std::uint32_t, 8192> table{};
  for (unsigned mask = 0; mask < table.size(); ++mask) {
    if (std::popcount(mask) > 5) continue;
    std::uint32_t packed = 0;
    for (int rank = 12; rank >= 0; --rank) {
      if ((mask >> rank) & 1u) packed = packed * 100 + static_cast<std::uint32_t>(scoreOf(rank));
    }
    table[mask] = packed;
  }
  return table;
}();

constexpr std::int64_t packed(unsigned ranks) noexcept { return kPackedRanks[ranks]; }

// The high rank of the highest straight in a rank mask, or -1. Bit 0 of `wide` stands for the
// ace playing low, bit i + 1 for rank i; a run of five set bits starting at bit b is a straight
// whose high card is rank b + 3.
constexpr int highestStraight(unsigned ranks) noexcept {
  const unsigned wide = (ranks << 1) | ((ranks >> 12) & 1u);
  const unsigned runs = wide & (wide >> 1) & (wide >> 2) & (wide >> 3) & (wide >> 4);
  return runs == 0 ? -1 : highest(runs) + 3;
}

constexpr unsigned straightRanks(int high) noexcept {
  return high == 3 ? 0x100Fu : 0x1Fu << (high - 4);  // the five to ace run holds the ace
}

// The `count` highest ranks of a mask.
constexpr unsigned topRanks(unsigned ranks, int count) noexcept {
  unsigned top = 0;
  for (; count > 0 && ranks != 0; --count) {
    const unsigned bit = 1u << highest(ranks);
    top |= bit;
    ranks &= ~bit;
  }
  return top;
}

// The score of five cards with repeated ranks (or none) is the pattern's base plus each group of
// equally often held ranks, packed, times the pattern's weight for that group; single ranks
// weigh 1. Indexed by (ranks held twice) + 3 × (ranks held three times) + 7 × (four times).
struct RankPattern {
  std::int64_t base;
  std::int64_t weightOfFours;
  std::int64_t weightOfThrees;
  std::int64_t weightOfPairs;
};
constexpr RankPattern kPatterns[8] = {
    {ScoreHighCard.Value(), 0, 0, 0},           // five different ranks
    {ScorePair.Value(), 0, 0, 1'000'000},       // a pair and three kickers
    {ScoreTwoPair.Value(), 0, 0, 100},          // two pairs (packed as two fields) and a kicker
    {ScoreThreeOfAKind.Value(), 0, 10'000, 0},  // three and two kickers
    {ScoreFullHouse.Value(), 0, 1000, 1},       // three and two
    {0, 0, 0, 0},                               // (no five cards hold this)
    {0, 0, 0, 0},                               // (no five cards hold this)
    {ScoreFourOfAKind.Value(), 1000, 0, 0},     // four and a kicker
};

// The score of the high card of a straight by its rank mask, 0 for a mask that is no straight.
constexpr std::array<std::uint8_t, 8192> kStraightHighScore = [] {
  std::array<std::uint8_t, 8192> table{};
  for (int high = 3; high <= 12; ++high) {
    table[straightRanks(high)] = static_cast<std::uint8_t>(scoreOf(high));
  }
  return table;
}();

// Of two kept-position masks of equal score, whether `a` leaves out the lexicographically
// smaller list of positions: the lowest position where they differ is left out by `a`.
constexpr bool leavesOutEarlier(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t differ = a ^ b;
  return (a & differ & (0 - differ)) == 0;
}

// ---- The score of five cards from their rank counts: the formula that the perfect hash below
// is built from.

// The rank masks of a five-card hand, counted bit-sliced: every rank's count, 0 to 4, is held
// in the bits of that rank in `ones`, `twos` and `fours`.
struct RankCounts {
  unsigned ones;
  unsigned twos;
  unsigned fours;
};

constexpr RankCounts countRanks(unsigned a, unsigned b, unsigned c, unsigned d,
                                unsigned e) noexcept {
  // Two full adders, then the carries added: no rank is held more than four times.
  const unsigned sumAbc = a ^ b ^ c;
  const unsigned carryAbc = (a & b) | (c & (a ^ b));
  const unsigned ones = sumAbc ^ d ^ e;
  const unsigned carryRest = (sumAbc & d) | (e & (sumAbc ^ d));
  return {ones, carryAbc ^ carryRest, carryAbc & carryRest};
}

constexpr HandValue evaluateCounts(const RankCounts& counts, bool flush) noexcept {
  const unsigned heldOnce = counts.ones & ~counts.twos;
  const unsigned heldTwice = counts.twos & ~counts.ones;
  const unsigned heldThrice = counts.ones & counts.twos;
  const unsigned heldFourTimes = counts.fours;
  const unsigned ranks = heldOnce | heldTwice | heldThrice | heldFourTimes;
  const RankPattern& pattern = kPatterns[std::popcount(heldTwice) + 3 * std::popcount(heldThrice) +
                                         7 * std::popcount(heldFourTimes)];
  const std::int64_t grouped = pattern.base + pattern.weightOfFours * packed(heldFourTimes) +
                               pattern.weightOfThrees * packed(heldThrice) +
                               pattern.weightOfPairs * packed(heldTwice) + packed(heldOnce);
  const std::int64_t straightHigh = kStraightHighScore[ranks];  // 0 unless a straight
  const std::int64_t straight =
      (flush ? ScoreStraightFlush : ScoreStraight).Value() + 1000 * straightHigh +
      (flush && straightHigh == 14 ? ScoreRoyalFlush.Value() - ScoreStraightFlush.Value() - 14000
                                   : 0);
  // Only five different ranks can be a flush, and those have a grouped score below ScorePair.
  const std::int64_t score =
      straightHigh != 0 ? straight : grouped + (flush ? ScoreFlush.Value() : 0);
  return {static_cast<PokerHandType>(score / ScorePair.Value()), HandScore{score}};
}

// ---- One table entry per card.

// The fast path's view of one card, in two tables indexed by the card's slot: its rank value's
// low seven bits and its suit's offset from U+2660 (`cardSlot`). Five cards' `counts` are added
// up to kCountsStart: they then hold each rank's count in three bits (bits 3r to 3r + 2) and
// each suit's count plus 3 in four bits from bit 40 on, so that the top bit of a suit's field is
// set exactly for a flush. A card's `mark` sets its bit among the 52 in the low 52 bits, holds
// its rank and suit index above them, and has kNotACard set for the slots that name no
// standard card. (Two tables of 8-byte entries, not one of 16, so that a slot indexes both.)
struct CardTables {
  std::array<std::uint64_t, 1024> counts{};
  std::array<std::uint64_t, 1024> mark{};
};
constexpr std::uint64_t kCardBits = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kNotACard = std::uint64_t{1} << 62;

constexpr unsigned rankOfMark(std::uint64_t mark) noexcept { return (mark >> 56) & 15u; }
constexpr unsigned suitOfMark(std::uint64_t mark) noexcept { return (mark >> 60) & 3u; }

constexpr unsigned kSuitCountShift = 40;
constexpr std::uint64_t kCountsStart = std::uint64_t{0x3333} << kSuitCountShift;
// What of the counts tells hands apart: the rank counts and whether, and in which suit, the
// five cards are a flush.
constexpr std::uint64_t kHandKeyMask =
    ((std::uint64_t{1} << 39) - 1) | (std::uint64_t{0x8888} << kSuitCountShift);

constexpr unsigned cardSlot(std::uint32_t rankValue, std::uint32_t suitOffset) noexcept {
  return (rankValue & 127u) | ((suitOffset & 7u) << 7);
}

// 16 KiB.
constexpr CardTables kCards = [] {
  CardTables tables;
  tables.mark.fill(kNotACard);
  constexpr char kSymbols[] = "23456789TJQKA";
  constexpr unsigned kSuitOffsets[4] = {0, 5, 6, 3};  // spade, heart, diamond, club
  for (unsigned rank = 0; rank < 13; ++rank) {
    for (unsigned suit = 0; suit < 4; ++suit) {
      const unsigned slot =
          cardSlot(static_cast<std::uint32_t>(kSymbols[rank]), kSuitOffsets[suit]);
      tables.counts[slot] =
          (std::uint64_t{1} << (3 * rank)) | (std::uint64_t{1} << (kSuitCountShift + 4 * suit));
      tables.mark[slot] = (std::uint64_t{1} << (13 * suit + rank)) | (std::uint64_t{rank} << 56) |
                          (std::uint64_t{suit} << 60);
    }
  }
  return tables;
}();

// Five cards' worth of table lookups vectorised cost more in moves between vector and scalar
// registers than they save; an empty asm statement keeps each card's word scalar.
inline void keepScalar(std::uint64_t& word) noexcept {
#if defined(__GNUC__)
  asm("" : "+r"(word));
#endif
}

// The slot of a card in kCards. The card is read as one word, the rank in its low half; the rank's
// value and the suit's offset from U+2660 must fit their bits of the table index, and any bit
// outside them is noted in `outside`.
inline unsigned slotOf(const Card& card, std::uint64_t& outside) noexcept {
  std::uint64_t word;
  static_assert(sizeof(Card) == sizeof word && std::is_trivially_copyable_v<Card>);
  std::memcpy(&word, &card, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = std::rotl(word, 32);
  keepScalar(word);
  word -= std::uint64_t{0x2660} << 32;
  constexpr std::uint64_t kSlotBits = (std::uint64_t{7} << 32) | 127;
  outside |= word & ~kSlotBits;
#if defined(__BMI2__) && !defined(__znver1__) && !defined(__znver2__)
  // One instruction gathers the slot's bits, where it is fast (not on the first Zen cores).
  return static_cast<unsigned>(_pext_u64(word, kSlotBits));
#else
  return cardSlot(static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32));
#endif
}

// What the entries of `count` cards say: all standard and different, a repeat, or a card
// outside the standard ones.
constexpr Encoding encodingOf(std::uint64_t outside, std::uint64_t seen,
                              std::size_t count) noexcept {
  if (outside != 0 || (seen & kNotACard) != 0) return Encoding::NotStandard;
  return static_cast<std::size_t>(std::popcount(seen & kCardBits)) == count ? Encoding::Standard
                                                                            : Encoding::Duplicate;
}

// ---- Five cards: a perfect hash of their key.

// A perfect hash of the keys of five different cards (their counts under kHandKeyMask) onto
// their scores, built at compile time: the 6,175 ways five cards can hold ranks, and the 1,287
// sets of five different ranks once more as a flush in each suit. Hash and displace, with 4,096
// buckets of displacements (8 KiB) and 16,384 score slots (128 KiB).
class HandKeyScores {
 public:
  static constexpr std::size_t kKeys = 6175 + 4 * 1287;

  [[nodiscard]] constexpr std::int64_t operator()(std::uint64_t key) const noexcept {
    return scores_[slotOf(key, displacements_[bucketOf(key)])];
  }

  static constexpr HandKeyScores build() {
    const Patterns patterns = collectPatterns();
    SeededGenerator multipliers{0x5eed};
    for (;;) {
      HandKeyScores table;
      table.bucketMultiplier_ = multipliers.next() | 1;
      table.slotMultiplier_ = multipliers.next() | 1;
      if (table.place(patterns)) return table;
    }
  }

 private:
  static constexpr unsigned kBucketBits = 12;
  static constexpr unsigned kSlotBits = 14;
  static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

  [[nodiscard]] constexpr unsigned bucketOf(std::uint64_t key) const noexcept {
    return static_cast<unsigned>((key * bucketMultiplier_) >> (64 - kBucketBits));
  }
  // The bucket's hash and the slot's come from two multiplications that run side by side; the
  // multipliers are tried until no two keys of one bucket share a slot hash, which no
  // displacement could part.
  [[nodiscard]] constexpr unsigned slotOf(std::uint64_t key, unsigned displacement) const noexcept {
    return static_cast<unsigned>((key * slotMultiplier_) >> (64 - kSlotBits)) ^ displacement;
  }

  struct Patterns {
    std::array<std::uint64_t, kKeys> key{};
    std::array<std::int64_t, kKeys> score{};
  };

  // Every multiset of five ranks held at most four times each, with its score without a flush,
  // and those of five different ranks again with their score as a flush of each suit.
  static constexpr Patterns collectPatterns() {
    Patterns patterns;
    std::size_t found = 0;
    unsigned count[13] = {};
    const auto visit = [&](auto&& self, unsigned rank, unsigned left) -> void {
      if (rank == 13) {
        if (left != 0) return;
        unsigned bits[5] = {};
        std::size_t n = 0;
        std::uint64_t key = 0;
        for (unsigned r = 0; r < 13; ++r) {
          for (unsigned k = 0; k < count[r]; ++k) bits[n++] = 1u << r;
          key += std::uint64_t{count[r]} << (3 * r);
        }
        const RankCounts counts = countRanks(bits[0], bits[1], bits[2], bits[3], bits[4]);
        patterns.key[found] = key;
        patterns.score[found++] = evaluateCounts(counts, false).score.Value();
        if (std::popcount(counts.ones) == 5) {
          for (unsigned suit = 0; suit < 4; ++suit) {
            patterns.key[found] = key | (std::uint64_t{8} << (kSuitCountShift + 4 * suit));
            patterns.score[found++] = evaluateCounts(counts, true).score.Value();
          }
        }
        return;
      }
      for (count[rank] = 0; count[rank] <= std::min(4u, left); ++count[rank]) {
        self(self, rank + 1, left - count[rank]);
      }
      count[rank] = 0;
    };
    visit(visit, 0, 5);
    return patterns;
  }

  // Places the patterns bucket by bucket, the largest buckets first, each at the smallest
  // displacement that lands all of its keys on free slots.
  constexpr bool place(const Patterns& patterns) {
    // The patterns grouped by bucket: bucket b's are members[start[b]] to members[start[b + 1]].
    std::array<std::uint16_t, kBuckets + 1> start{};
    for (const std::uint64_t key : patterns.key) ++start[bucketOf(key) + 1];
    for (std::size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
    std::array<std::uint16_t, kKeys> members{};
    std::array<std::uint16_t, kBuckets> filled{};
    for (std::size_t i = 0; i < kKeys; ++i) {
      const unsigned b = bucketOf(patterns.key[i]);
      members[start[b] + filled[b]++] = static_cast<std::uint16_t>(i);
    }
    std::array<bool, kSlots> taken{};
    for (std::size_t size = 16; size > 0; --size) {
      for (std::size_t b = 0; b < kBuckets; ++b) {
        if (static_cast<std::size_t>(start[b + 1] - start[b]) != size) continue;
        const auto keyOf = [&](std::size_t k) { return patterns.key[members[start[b] + k]]; };
        unsigned d = 0;
        for (; d < kSlots; ++d) {
          bool fits = true;
          for (std::size_t k = 0; k < size && fits; ++k) {
            const unsigned slot = slotOf(keyOf(k), d);
            fits = !taken[slot];
            for (std::size_t j = 0; j < k && fits; ++j) fits = slotOf(keyOf(j), d) != slot;
          }
          if (fits) break;
        }
        if (d == kSlots) return false;
        displacements_[b] = static_cast<std::uint16_t>(d);
        for (std::size_t k = 0; k < size; ++k) {
          const unsigned slot = slotOf(keyOf(k), d);
          taken[slot] = true;
          scores_[slot] = patterns.score[members[start[b] + k]];
        }
      }
    }
    return true;
  }

  std::uint64_t bucketMultiplier_ = 0;
  std::uint64_t slotMultiplier_ = 0;
  std::array<std::uint16_t, kBuckets> displacements_{};
  std::array<std::int64_t, kSlots> scores_{};
};

constexpr HandKeyScores kHandKeyScores = HandKeyScores::build();

[[gnu::always_inline]] inline FiveCardScore scoreFive(const Card* cards) noexcept {
  std::uint64_t counts = kCountsStart;
  std::uint64_t seen = 0;
  std::uint64_t outside = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    const unsigned slot = slotOf(cards[i], outside);
    counts += kCards.counts[slot];
    seen |= kCards.mark[slot];
  }
  // A card outside the standard ones has no mark, so five marks are five different cards.
  if (outside != 0 || std::popcount(seen & kCardBits) != 5)
    return {encodingOf(outside, seen, 5), {}};
  return {Encoding::Standard, HandScore{kHandKeyScores(counts & kHandKeyMask)}};
}

// ---- More cards: the best five from the masks.

std::uint64_t bestOfMasks(const unsigned (&ranksInSuit)[4], const std::uint8_t (&positionOf)[4][13],
                          const std::uint8_t (&latestFirst)[13][4],
                          const unsigned (&atLeast)[4]) noexcept {
  const unsigned ranks = atLeast[0];
  const unsigned exactly[5] = {0, atLeast[0] & ~atLeast[1], atLeast[1] & ~atLeast[2],
                               atLeast[2] & ~atLeast[3], atLeast[3]};

  // Every subset of the best score holds the same ranks; a rank held more often than the hand
  // needs keeps its latest cards, which leaves out the earliest positions.
  const auto keepLatest = [&](int rank, int cardsNeeded) {
    std::uint64_t kept = 0;
    for (int j = 0; j < cardsNeeded; ++j) kept |= std::uint64_t{1} << latestFirst[rank][j];
    return kept;
  };
  const auto keepEachLatest = [&](unsigned singles) {
    std::uint64_t kept = 0;
    for (; singles != 0; singles &= singles - 1) kept |= keepLatest(std::countr_zero(singles), 1);
    return kept;
  };
  // Flushes tie only across suits; of the tied suits, keep the one leaving out earlier cards.
  const auto keepInSuit = [&](unsigned suitRanks, unsigned suit) {
    std::uint64_t kept = 0;
    for (; suitRanks != 0; suitRanks &= suitRanks - 1) {
      kept |= std::uint64_t{1} << positionOf[suit][std::countr_zero(suitRanks)];
    }
    return kept;
  };
  const auto bestOfSuits = [&](auto rankOfSuit) {
    int bestKey = -1;
    std::uint64_t bestKept = 0;
    for (unsigned suit = 0; suit < 4; ++suit) {
      const auto [key, suitRanks] = rankOfSuit(ranksInSuit[suit]);
      if (key < 0 || key < bestKey) continue;
      const std::uint64_t kept = keepInSuit(suitRanks, suit);
      if (key > bestKey || leavesOutEarlier(kept, bestKept)) {
        bestKey = key;
        bestKept = kept;
      }
    }
    return std::pair{bestKey, bestKept};
  };

  // Most sets hold no five cards of one suit, and then neither flush kind needs a look.
  const bool fiveOfASuit = std::popcount(ranksInSuit[0]) >= 5 ||
                           std::popcount(ranksInSuit[1]) >= 5 ||
                           std::popcount(ranksInSuit[2]) >= 5 || std::popcount(ranksInSuit[3]) >= 5;
  if (fiveOfASuit) {
    const auto [high, kept] = bestOfSuits([](unsigned suitRanks) {
      const int h = std::popcount(suitRanks) >= 5 ? highestStraight(suitRanks) : -1;
      return std::pair{h, h < 0 ? 0u : straightRanks(h)};
    });
    if (high >= 0) return kept;
  }
  if (exactly[4] != 0) {
    const int four = highest(exactly[4]);
    const int kicker = highest(ranks & ~(1u << four));
    return keepLatest(four, 4) | keepLatest(kicker, 1);
  }
  if (exactly[3] != 0) {
    const int three = highest(exactly[3]);
    const unsigned pairable = (exactly[3] | exactly[2]) & ~(1u << three);
    if (pairable != 0) {
      return keepLatest(three, 3) | keepLatest(highest(pairable), 2);
    }
  }
  if (fiveOfASuit) {
    return bestOfSuits([](unsigned suitRanks) {
             if (std::popcount(suitRanks) < 5) return std::pair{-1, 0u};
             const unsigned top = topRanks(suitRanks, 5);
             return std::pair{static_cast<int>(packed(top)), top};
           })
        .second;
  }
  if (const int high = highestStraight(ranks); high >= 0) {
    return keepEachLatest(straightRanks(high));
  }
  if (exactly[3] != 0) {  // one three of a kind, every other rank held once
    const int three = highest(exactly[3]);
    const unsigned kickers = topRanks(ranks & ~(1u << three), 2);
    return keepLatest(three, 3) | keepEachLatest(kickers);
  }
  if (std::popcount(exactly[2]) >= 2) {
    const unsigned pairs = topRanks(exactly[2], 2);
    const int kicker = highest(ranks & ~pairs);  // may be a third pair: it gives one card
    std::uint64_t kept = keepLatest(kicker, 1);
    for (unsigned p = pairs; p != 0; p &= p - 1) kept |= keepLatest(std::countr_zero(p), 2);
    return kept;
  }
  if (exactly[2] != 0) {
    const int pair = highest(exactly[2]);
    const unsigned kickers = topRanks(ranks & ~(1u << pair), 3);
    return keepLatest(pair, 2) | keepEachLatest(kickers);
  }
  return keepEachLatest(topRanks(ranks, 5));
}

}  // namespace

FiveCardScore scoreFiveCards(const Card* cards) noexcept { return scoreFive(cards); }

namespace {

// Out of line: hands that are not five different standard cards are rare.
[[gnu::noinline]] Error scoreOtherCards(const Cards& hand, Encoding encoding, HandScore& score) {
  if (encoding == Encoding::NotStandard && !containsDuplicates(hand)) {
    score = evaluateByChecks(hand).score;
    return kNoError;
  }
  return Error::HandHasDuplicates;
}

}  // namespace

// Here rather than beside the public operations, so that the fast path is inlined into it.
Error validateAndScore(const Cards& hand, HandScore& score) {
  if (hand.size() != 5) return Error::HandNotFiveCards;
  const FiveCardScore fast = scoreFive(hand.data());
  if (fast.encoding != Encoding::Standard) return scoreOtherCards(hand, fast.encoding, score);
  score = fast.score;
  return kNoError;
}

Encoding bestFiveOfCards(const Card* cards, std::size_t n, std::uint64_t& kept) noexcept {
  unsigned ranksInSuit[4] = {};
  std::uint8_t positionOf[4][13];  // [suit][rank], for the cards present
  std::uint8_t count[13] = {};
  std::uint8_t latestFirst[13][4];  // positions of each rank's cards, the latest first
  unsigned atLeast[4] = {};         // atLeast[k]: the ranks held more than k times
  std::uint64_t outside = 0;
  std::uint64_t seen = 0;
  for (std::size_t i = n; i-- > 0;) {
    const std::uint64_t mark = kCards.mark[slotOf(cards[i], outside)];
    seen |= mark;
    const unsigned rank = rankOfMark(mark);
    const unsigned suit = suitOfMark(mark);
    const unsigned bit = 1u << rank;
    ranksInSuit[suit] |= bit;
    positionOf[suit][rank] = static_cast<std::uint8_t>(i);
    latestFirst[rank][count[rank] & 3u] = static_cast<std::uint8_t>(i);  // & 3: for repeats
    ++count[rank];
    atLeast[3] |= atLeast[2] & bit;
    atLeast[2] |= atLeast[1] & bit;
    atLeast[1] |= atLeast[0] & bit;
    atLeast[0] |= bit;
  }
  const Encoding encoding = encodingOf(outside, seen, n);
  if (encoding == Encoding::Standard && n >= 5) {
    kept = bestOfMasks(ranksInSuit, positionOf, latestFirst, atLeast);
  }
  return encoding;
}

}  // namespace cardwright::internal
