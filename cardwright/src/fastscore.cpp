// The score-only evaluation of 5 to 7 standard cards, from a CardSet or a HandAccumulator.
//
// Both reduce the cards to a rank key (the sum of detail::kRankWeights over the cards' ranks,
// different for every multiset of at most 7 ranks held at most 4 times each) and a flush test:
//
//   From a CardSet: each suit's 13-bit rank mask indexes kSuitRankKeys; the four entries add up
//   to the rank key, with kFiveOfASuit (bit 31) set exactly when some suit holds five or more.
//
//   From an accumulator, whose word was summed card by card:
//
//     | bits           | field                                                  |
//     |----------------|--------------------------------------------------------|
//     | 0..31          | the rank key                                           |
//     | 32+4s .. 35+4s | 3 + the number of cards of suit index s (♠ ♥ ♦ ♣)      |
//
//   so that bit 35 + 4s is set exactly when suit s holds five to twelve cards.
//
// No flush: the rank key's strength from the perfect hash (rankkeytable.hpp). A flush: the
// strength of the flush suit's rank mask, since with at most seven cards five of one suit leave
// no room for a four of a kind or a full house. Then the strength's score (scoretables.hpp).
// Only the flush, about 3% of random seven-card sets, takes a branch.
//
// Any set or accumulator reads inside the tables; one of fewer than 5 or more than 7 cards gets
// some score.
#include <cardwright/fastscore.hpp>

#include <atomic>

#include "scoretables.hpp"

namespace cardwright {
namespace {

constexpr std::uint64_t kFlushBits = std::uint64_t{0x8888} << detail::kSuitCountShift;

// The tables once built, null before: the hot paths load it as they would the tables' address.
constinit std::atomic<const internal::FastScoreTables*> builtTables{nullptr};

// Builds the tables at the first call, by whichever thread comes first (the others wait for it).
[[gnu::cold, gnu::noinline]] const internal::FastScoreTables& buildTables() noexcept {
  static const internal::FastScoreTables built;
  builtTables.store(&built, std::memory_order_release);
  return built;
}

// The rank mask of suit index s.
constexpr std::uint64_t suitRanks(std::uint64_t bits, unsigned suit) noexcept {
  return (bits >> (CardSet::kBitsPerSuit * suit)) & CardSet::kSuitRanks;
}

// Out of line: flushes are rare.
[[gnu::noinline]] HandScore scoreOfSetFlush(const internal::FastScoreTables& tables,
                                            std::uint64_t bits) noexcept {
  for (unsigned suit = 0; suit < 4; ++suit) {
    if (std::popcount(suitRanks(bits, suit)) >= 5)
      return tables.scoreOfFlush(suitRanks(bits, suit));
  }
  return tables.scoreOfFlush(0);  // reached only by sets of ten cards or more
}

// The first calls, out of line, so that the hot paths keep no registers for a call.
template <typename Cards>
[[gnu::cold, gnu::noinline]] HandScore scoreAfterBuilding(Cards cards) noexcept {
  buildTables();
  return BestFiveScore(cards);
}

}  // namespace

HandScore BestFiveScore(CardSet cards) noexcept {
  const internal::FastScoreTables* tables = builtTables.load(std::memory_order_acquire);
  if (tables == nullptr) [[unlikely]] {
    return scoreAfterBuilding(cards);
  }
  const std::uint64_t bits = cards.Bits();
  const std::uint32_t key =
      internal::kSuitRankKeys[suitRanks(bits, 0)] + internal::kSuitRankKeys[suitRanks(bits, 1)] +
      internal::kSuitRankKeys[suitRanks(bits, 2)] + internal::kSuitRankKeys[suitRanks(bits, 3)];
  if ((key & internal::kFiveOfASuit) != 0) [[unlikely]] {
    return scoreOfSetFlush(*tables, bits);
  }
  return tables->scoreOfRankKey(key);
}

HandScore BestFiveScore(HandAccumulator hand) noexcept {
  const internal::FastScoreTables* tables = builtTables.load(std::memory_order_acquire);
  if (tables == nullptr) [[unlikely]] {
    return scoreAfterBuilding(hand);
  }
  const std::uint64_t flush = hand.sums_ & kFlushBits;
  if (flush != 0) [[unlikely]] {
    const auto suit = static_cast<unsigned>(std::countr_zero(flush) - 35) / 4;
    return tables->scoreOfFlush(suitRanks(hand.held_.Bits(), suit));
  }
  return tables->scoreOfRankKey(static_cast<std::uint32_t>(hand.sums_));
}

}  // namespace cardwright
