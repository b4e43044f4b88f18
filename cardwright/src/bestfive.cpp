// Every subset of the best score holds the same ranks: the category and its deciding ranks
// follow from which ranks the set holds how often and in which suits. So the search finds the
// category from the masks, highest first, and then only chooses the cards: a rank held more often
// than the hand needs keeps its latest cards, which leaves out the earliest positions, and that
// is the tie rule. Only flushes can tie across suits; there the kept masks are compared.
//
// One pass over the cards gives the marks of the cards held (whose 13-bit groups are the ranks
// held in each suit) and, for each rank, the mask of the positions that hold it; a flush needs
// the positions of each suit as well, which a second pass gives in the few sets that hold five
// cards of one suit.
#include "bestfive.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "rankmasks.hpp"
#include "scorefields.hpp"

namespace cardwright::internal {
namespace {

// Of two kept-position masks of equal score, whether `a` leaves out the lexicographically
// smaller list of positions: the lowest position where they differ is left out by `a`.
constexpr bool leavesOutEarlier(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t differ = a ^ b;
  return (a & differ & (0 - differ)) == 0;
}

// The highest set bit of a non-empty mask.
constexpr std::uint64_t highestBit(std::uint64_t mask) noexcept {
  return std::uint64_t{1} << (63 - std::countl_zero(mask));
}

// The `count` highest set bits of a mask (all of them if it has fewer).
std::uint64_t highestBits(std::uint64_t mask, int count) noexcept {
#if defined(__BMI2__) && !defined(__znver1__) && !defined(__znver2__)
  // One deposit of `count` ones into the top of the mask's bits, where it is fast.
  const int dropped = std::popcount(mask) - count;
  return _pdep_u64(~std::uint64_t{0} << (dropped < 0 ? 0 : dropped), mask);
#else
  std::uint64_t kept = 0;
  for (; count > 0 && mask != 0; --count) {
    const std::uint64_t top = highestBit(mask);
    kept |= top;
    mask ^= top;
  }
  return kept;
#endif
}

// The `count` highest ranks of a mask.
unsigned highestRanks(unsigned ranks, int count) noexcept {
  return static_cast<unsigned>(highestBits(ranks, count));
}

// The masks of the pass over the cards, and the choices of cards made from them.
class StandardSet {
 public:
  explicit StandardSet(std::span<const Card> cards) noexcept : cards_(cards) {
    // A zero the compiler cannot see: it would clear the table with `rep stos`, whose start-up
    // costs more than a few vector stores.
    std::uint64_t zero = 0;
    keepScalar(zero);
    for (std::uint64_t& positions : ofRank_) positions = zero;
  }

  // The pass: false for a set with a card outside the standard ones or held twice.
  bool read() noexcept {
    std::uint64_t position = 1;
    for (const Card& card : cards_) {
      const std::size_t slot = slotOfWord(wordOfCard(card));
      marks_ |= kCardTables.mark[slot];
      ofRank_[kSlotIndices.rank[slot]] |= position;
      position <<= 1;
    }
    return wordsFitSlots<4>(cards_) &&
           static_cast<std::size_t>(std::popcount(marks_)) == cards_.size();
  }

  // The positions of the best five, of a set of at least five cards that read() accepted.
  std::uint64_t best() noexcept;

 private:
  [[nodiscard]] unsigned ranksInSuit(unsigned suit) const noexcept {
    return static_cast<unsigned>(marks_ >> (CardSet::kBitsPerSuit * suit)) & kAllRanks;
  }
  // The positions of a rank (an index below 16, so that no index is out of bounds).
  [[nodiscard]] std::uint64_t positionsOf(int rank) const noexcept {
    return ofRank_[static_cast<unsigned>(rank) & 15u];
  }
  // The latest `count` cards of a rank.
  [[nodiscard]] std::uint64_t latest(int rank, int count) const noexcept {
    return highestBits(positionsOf(rank), count);
  }
  // The latest card of each rank of a mask.
  [[nodiscard]] std::uint64_t latestOfEach(unsigned ranks) const noexcept {
    std::uint64_t kept = 0;
    for (; ranks != 0; ranks &= ranks - 1) kept |= highestBit(positionsOf(std::countr_zero(ranks)));
    return kept;
  }
  // Every card of the ranks of a mask.
  [[nodiscard]] std::uint64_t allOf(unsigned ranks) const noexcept {
    std::uint64_t held = 0;
    for (; ranks != 0; ranks &= ranks - 1) held |= positionsOf(std::countr_zero(ranks));
    return held;
  }
  // The best of the suits by a key that `keyOfSuit` gives with the ranks it keeps (negative: no
  // hand in that suit); of tied suits, the one that leaves out the earlier cards. The second pass
  // over the cards, for the positions of each suit.
  template <typename KeyOfSuit>
  std::pair<std::int64_t, std::uint64_t> bestOfSuits(KeyOfSuit keyOfSuit) noexcept;

  std::span<const Card> cards_;
  std::uint64_t marks_ = 0;
  std::uint64_t ofRank_[16];
};

template <typename KeyOfSuit>
std::pair<std::int64_t, std::uint64_t> StandardSet::bestOfSuits(KeyOfSuit keyOfSuit) noexcept {
  std::uint64_t ofSuit[4] = {};
  std::uint64_t position = 1;
  for (const Card& card : cards_) {
    ofSuit[kSlotIndices.suit[slotOfWord(wordOfCard(card))] & 3u] |= position;
    position <<= 1;
  }
  std::int64_t bestKey = -1;
  std::uint64_t bestKept = 0;
  for (unsigned suit = 0; suit < 4; ++suit) {
    const unsigned suitRanks = ranksInSuit(suit);
    if (std::popcount(suitRanks) < 5) continue;
    const auto [key, kept] = keyOfSuit(suitRanks);
    if (key < 0 || key < bestKey) continue;
    const std::uint64_t keptInSuit = ofSuit[suit] & allOf(kept);
    if (key > bestKey || leavesOutEarlier(keptInSuit, bestKept)) {
      bestKey = key;
      bestKept = keptInSuit;
    }
  }
  return {bestKey, bestKept};
}

std::uint64_t StandardSet::best() noexcept {
  // Each rank's count, bit-sliced from the four suits' rank masks.
  const unsigned a = ranksInSuit(0), b = ranksInSuit(1), c = ranksInSuit(2), d = ranksInSuit(3);
  const unsigned ranks = a | b | c | d;
  const unsigned twiceOrMore = (a & b) | (c & d) | ((a | b) & (c | d));
  const unsigned thriceOrMore = (a & b & (c | d)) | (c & d & (a | b));
  const unsigned fourTimes = a & b & c & d;

  // Most sets hold no five cards of one suit, and then neither flush kind needs a look.
  const bool fiveOfASuit = std::max(std::max(std::popcount(a), std::popcount(b)),
                                    std::max(std::popcount(c), std::popcount(d))) >= 5;
  if (fiveOfASuit) {
    const auto [high, kept] = bestOfSuits([](unsigned suitRanks) {
      const int h = highestStraight(suitRanks);
      return std::pair{std::int64_t{h}, h < 0 ? 0u : straightRanks(h)};
    });
    if (high >= 0) return kept;
  }
  if (fourTimes != 0) {
    const int four = highestRank(fourTimes);
    return positionsOf(four) | latestOfEach(1u << highestRank(ranks & ~(1u << four)));
  }
  if (thriceOrMore != 0) {
    const int three = highestRank(thriceOrMore);
    const unsigned pairable = twiceOrMore & ~(1u << three);
    if (pairable != 0) return latest(three, 3) | latest(highestRank(pairable), 2);
  }
  if (fiveOfASuit) {
    return bestOfSuits([](unsigned suitRanks) {
             const unsigned top = highestRanks(suitRanks, 5);
             return std::pair{rankFieldsOfMask(top), top};
           })
        .second;
  }
  if (const int high = highestStraight(ranks); high >= 0) return latestOfEach(straightRanks(high));
  if (thriceOrMore != 0) {  // one three of a kind, every other rank held once
    const int three = highestRank(thriceOrMore);
    return latest(three, 3) | latestOfEach(highestRanks(ranks & ~(1u << three), 2));
  }
  if (std::popcount(twiceOrMore) >= 2) {
    const unsigned pairs = highestRanks(twiceOrMore, 2);
    // The kicker may be of a third pair: it gives one card.
    return latest(std::countr_zero(pairs), 2) | latest(highestRank(pairs), 2) |
           latestOfEach(1u << highestRank(ranks & ~pairs));
  }
  if (twiceOrMore != 0) {
    const int pair = highestRank(twiceOrMore);
    return latest(pair, 2) | latestOfEach(highestRanks(ranks & ~(1u << pair), 3));
  }
  return latestOfEach(highestRanks(ranks, 5));
}

}  // namespace

MaskedBestFive bestFiveOfStandardCards(std::span<const Card> cards) noexcept {
  StandardSet set{cards};
  if (!set.read()) [[unlikely]] {
    return {verdictOfCards(cards.data(), cards.size()), 0};
  }
  return {CardsVerdict::AllStandard, cards.size() >= 5 ? set.best() : 0};
}

}  // namespace cardwright::internal
