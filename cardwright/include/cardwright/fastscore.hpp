// The score of the best five of 5 to 7 standard cards, for the inner loops of equity
// calculations: no names, no allocation, no checks beyond what the types guarantee.
// The score is the one that Cards::IdentifyBestFiveCardPokerHand() followed by PokerHandScore()
// gives.
//
//   const HandAccumulator board{flop | turn | river};                 // added up once
//   const HandScore mine = (board + HandAccumulator{hole}).BestFiveScore();
//   const HandScore theirs = BestFiveScore(flop | turn | river | theirHole);  // from a set
//
// Both are inline, so that they join the caller's loop (a call and its return would cost a third
// of the time). They read 314 KiB of constant tables, derived from the library's five-card score
// formula while the library builds: the first evaluation builds and allocates nothing. Sets of
// fewer or more cards get some score, never a fault.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/cardset.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace cardwright {

// What the inline evaluation reads; none of it is part of the API, and all of it may change.
namespace detail {

/// The weight of each rank index in a rank key, the sum of the weights of a multiset of ranks:
/// every multiset of at most 7 ranks held at most 4 times has its own sum, below 2^25.
inline constexpr std::uint32_t kRankWeights[13] = {
    1, 5, 24, 112, 521, 2247, 9244, 30823, 103066, 250154, 667453, 1526359, 3453520};

// The accumulator word: the sum of kCardWords over some cards, on top of kSuitCountsStart.
//
//   | bits           | field                                                        |
//   |----------------|--------------------------------------------------------------|
//   | 0 .. 24        | the rank key: the sum of kRankWeights over the cards' ranks  |
//   | 25 .. 31       | 0                                                            |
//   | 32+4s .. 35+4s | 3 + the count of suit index s (CardSet's suit order), 3..10  |
//
// Counts start at 3, so that five cards of suit s set bit 35 + 4s, the count's top bit
// (kFlushCounts), and seven cards, at most ten, never carry into the next suit's field. Cards
// without a flush score by their rank key; a flush (seven cards hold at most one suit of five)
// by the rank mask of its suit, which the count's top bit names: strengthOfWord() below is the
// one decode of both, which the equity engines and the Hold'em showdown use too.

/// Where the suit counts start, and the bits of each.
inline constexpr unsigned kSuitCountShift = 32;
inline constexpr unsigned kSuitCountBits = 4;
/// The top bit of suit index 0's count, which five cards of the suit set (3 + 5 = 8).
inline constexpr unsigned kFirstFlushBit = kSuitCountShift + kSuitCountBits - 1;
inline constexpr std::uint64_t kSuitCountsStart = std::uint64_t{0x3333} << kSuitCountShift;
inline constexpr std::uint64_t kFlushCounts = std::uint64_t{0x8888} << kSuitCountShift;
static_assert(kFlushCounts == std::uint64_t{0x1111} << kFirstFlushBit);

/// The word that each bit of a CardSet adds to an accumulator; 0 for bits that name no card.
inline constexpr std::array<std::uint64_t, 64> kCardWords = [] {
  std::array<std::uint64_t, 64> words{};
  for (int bit = 0; bit < 64; ++bit) {
    const Card card = CardOfSetBit(bit);
    if (!card.IsStandard()) continue;
    const auto suit = static_cast<unsigned>(SuitIndex(card.Suit));
    words[static_cast<std::size_t>(bit)] =
        kRankWeights[RankIndex(card.Rank)] +
        (std::uint64_t{1} << (kSuitCountShift + kSuitCountBits * suit));
  }
  return words;
}();

/// The tables, generated while the library builds (cardwright/generate/scoretables.cpp) and
/// compiled in as constants. A strength is the rank of a five-card score among the 7,462
/// different ones, 0 the weakest.
struct ScoreTables {
  static constexpr unsigned kRowBits = 14;
  static constexpr unsigned kColumnBits = 12;
  static constexpr std::size_t kRows = std::size_t{1} << kRowBits;
  static constexpr std::uint32_t kColumnMask = (1u << kColumnBits) - 1;
  /// Any odd number that spreads the keys so that the builder places them all; this one is the
  /// first that a fixed random sequence gave.
  static constexpr std::uint32_t kRowMultiplier = 0x5524'4B75;
  static constexpr std::size_t kRankKeySlots = 78'848;
  static constexpr std::size_t kStrengths = 7462;
  /// Set in a suit word whose rank mask holds five ranks or more.
  static constexpr std::uint64_t kFiveOfASuit = std::uint64_t{1} << 31;
  /// Where a suit word holds the strength of its best flush: in the top 13 bits, so that even a
  /// sum of several suits' words (from sets of ten cards or more) reads inside `scores`.
  static constexpr unsigned kFlushStrengthShift = 51;

  /// Per rank mask of one suit: its rank key, kFiveOfASuit for five ranks or more, and then the
  /// strength of the best flush of those ranks (0 for fewer than five). Seven cards have at most
  /// one suit of five, so the words of a set's four suits add up to its rank key, and for a
  /// flush to kFiveOfASuit and the flush's strength.
  std::array<std::uint64_t, 8192> suitWords;
  /// The perfect hash of the rank keys of 5 to 7 cards onto the strength of their best five:
  ///   row  = (key × kRowMultiplier mod 2^32) >> (32 − kRowBits)
  ///   slot = (key mod 2^kColumnBits) + 2 × halfOffsets[row]
  /// Any 32-bit key reads inside the table; one that no cards make gives some strength.
  std::array<std::uint16_t, kRows> halfOffsets;
  std::array<std::uint16_t, kRankKeySlots> rankKeyStrengths;
  /// The score of each strength; 0 after the last.
  std::array<std::int64_t, 8192> scores;

  /// The slot of a rank key in rankKeyStrengths.
  [[nodiscard]] std::size_t slotOfRankKey(std::uint32_t key) const noexcept {
    const std::uint32_t row = (key * kRowMultiplier) >> (32 - kRowBits);
    return (key & kColumnMask) + 2 * std::size_t{halfOffsets[row]};
  }

  /// The score of the best five of cards that make no flush, by their rank key.
  [[nodiscard]] HandScore scoreOfRankKey(std::uint32_t key) const noexcept {
    return HandScore{scores[rankKeyStrengths[slotOfRankKey(key)]]};
  }
  /// The strength of the best flush of one suit's rank mask (0 for fewer than five ranks).
  [[nodiscard]] std::uint32_t flushStrength(std::uint64_t ranks) const noexcept {
    return static_cast<std::uint32_t>(suitWords[ranks] >> kFlushStrengthShift);
  }
  /// The score of the strength of a suit word's flush, or of any sum of them.
  [[nodiscard]] HandScore scoreOfFlush(std::uint64_t flushWord) const noexcept {
    return HandScore{scores[flushWord >> kFlushStrengthShift]};
  }
};

/// The tables, constants of the library that its build generates and checks.
extern const ScoreTables kScoreTables;

/// The tables, through a pointer that the optimiser cannot see through: one base register then
/// serves all four tables, where their known addresses would each take a register of their own
/// (or an instruction to form again) in the callers' loops.
[[nodiscard]] inline const ScoreTables& scoreTables() noexcept {
  const ScoreTables* tables = &kScoreTables;
#if defined(__GNUC__)
  asm("" : "+r"(tables));
#endif
  return *tables;
}

/// The shift in CardSet's bits of the rank mask of the suit whose count's top bit is the lowest
/// set in `flush`, an accumulator word's kFlushCounts bits (not 0). That bit is
/// kFirstFlushBit + kSuitCountBits × s for suit index s, whose ranks are CardSet's kBitsPerSuit
/// bits from kBitsPerSuit × s: the distance from kFirstFlushBit, a multiple of kSuitCountBits,
/// times their ratio.
[[nodiscard]] constexpr unsigned flushSuitShift(std::uint64_t flush) noexcept {
  static_assert(CardSet::kBitsPerSuit % kSuitCountBits == 0);
  return static_cast<unsigned>(std::countr_zero(flush) - static_cast<int>(kFirstFlushBit)) *
         (CardSet::kBitsPerSuit / kSuitCountBits);
}

/// The strength (the index in ScoreTables::scores, which orders as the scores do) of the best five
/// of the 5 to 7 cards of an accumulator word. Only a flush needs the cards' CardSet bits, which
/// `bitsOf()` gives, so that a caller can leave them uncomputed. Any word reads inside the tables.
template <typename BitsOf>
[[nodiscard, gnu::always_inline]] inline std::uint32_t strengthOfWord(
    const ScoreTables& tables, std::uint64_t word, const BitsOf& bitsOf) noexcept {
  const std::uint64_t flush = word & kFlushCounts;
  // The branch is known before the rank key's lookups return (see BestFiveScore below).
  if (flush != 0) [[unlikely]] {
    return tables.flushStrength((bitsOf() >> flushSuitShift(flush)) & CardSet::kSuitRanks);
  }
  return tables.rankKeyStrengths[tables.slotOfRankKey(static_cast<std::uint32_t>(word))];
}

}  // namespace detail

/// The score of the best five of 5 to 7 cards.
[[nodiscard]] inline HandScore BestFiveScore(CardSet cards) noexcept {
  const detail::ScoreTables& tables = detail::scoreTables();
  // A set holds no bit outside its cards, so each suit's 16 bits are its rank mask.
  const std::uint64_t bits = cards.Bits();
  const std::uint64_t sum = tables.suitWords[static_cast<std::uint16_t>(bits)] +
                            tables.suitWords[static_cast<std::uint16_t>(bits >> 16)] +
                            tables.suitWords[static_cast<std::uint16_t>(bits >> 32)] +
                            tables.suitWords[bits >> 48];
  // The branch is known before the rank key's lookups return, so a flush that it mispredicts
  // costs less than reading both ways and choosing would cost every hand.
  if ((sum & detail::ScoreTables::kFiveOfASuit) != 0) [[unlikely]] {
    return tables.scoreOfFlush(sum);
  }
  return tables.scoreOfRankKey(static_cast<std::uint32_t>(sum));
}

/// Cards gathered for scoring: their set and the sums that the evaluation reads, kept up to date
/// as cards are added, so that cards shared by many hands (a board) are added once.
class HandAccumulator {
 public:
  /// No cards.
  constexpr HandAccumulator() noexcept = default;
  /// The cards of a set.
  constexpr explicit HandAccumulator(CardSet cards) noexcept { Add(cards); }

  /// Adds the cards of `cards` that are not held yet.
  constexpr HandAccumulator& Add(CardSet cards) noexcept {
    const CardSet fresh = cards - held_;
    held_ |= fresh;
    for (std::uint64_t bits = fresh.Bits(); bits != 0; bits &= bits - 1) {
      sums_ += detail::kCardWords[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    return *this;
  }
  /// Adds a card; true if it was added, false if it was held already or is outside the 52.
  constexpr bool Add(Card card) noexcept {
    const std::optional<int> bit = CardSet::BitOf(card);
    if (!bit || held_.contains(card)) return false;
    Add(CardSet::OfBit(*bit));
    return true;
  }

  /// The cards of either accumulator, each counted once.
  constexpr HandAccumulator& operator+=(HandAccumulator other) noexcept {
    const CardSet both = held_ & other.held_;
    sums_ += other.sums_ - detail::kSuitCountsStart;
    held_ |= other.held_;
    // Cards held by both were added twice; a board and the hole cards dealt beside it share none.
    for (std::uint64_t bits = both.Bits(); bits != 0; bits &= bits - 1) {
      sums_ -= detail::kCardWords[static_cast<std::size_t>(std::countr_zero(bits))];
    }
    return *this;
  }
  /// The cards of both, each counted once.
  [[nodiscard]] friend constexpr HandAccumulator operator+(HandAccumulator a,
                                                           HandAccumulator b) noexcept {
    return a += b;
  }

  /// The cards held.
  [[nodiscard]] constexpr CardSet Held() const noexcept { return held_; }

  /// The score of the best five of the 5 to 7 cards held, as BestFiveScore(Held()) gives it.
  [[nodiscard]] HandScore BestFiveScore() const noexcept {
    const detail::ScoreTables& tables = detail::scoreTables();
    return HandScore{
        tables.scores[detail::strengthOfWord(tables, sums_, [this] { return held_.Bits(); })]};
  }

  /// Accumulators are equal when they hold the same cards.
  friend constexpr bool operator==(HandAccumulator, HandAccumulator) noexcept = default;

 private:
  // The sums of detail::kCardWords over the cards held, on top of kSuitCountsStart.
  std::uint64_t sums_ = detail::kSuitCountsStart;
  CardSet held_;
};

}  // namespace cardwright
