#include "fivecard.hpp"

#include "handkeyhash.hpp"

namespace cardwright::internal {
namespace {

// 8 KiB of displacements and 128 KiB of scores, built while this file compiles.
constexpr HandKeyScores kHandKeyScores = HandKeyScores::build();
static_assert(kHandKeyScores.placed(), "the perfect hash could not place every hand key");
static_assert(kHandKeyScores.scoresEveryKey(), "a hand key looks up to a score not its own");

}  // namespace

FiveCardScore scoreFiveCards(std::span<const Card, 5> cards) noexcept {
  std::uint64_t counts = kCountsStart;
  std::uint64_t marks = 0;
  std::uint64_t outside = 0;
  for (const Card& card : cards) {
    const unsigned slot = readCardSlot(card, outside);
    counts += kCardTables.counts[slot];
    marks |= kCardTables.mark[slot];
  }
  // A card that no slot names, or one whose slot is marked kNotACard, is not standard; five
  // standard cards set five marks unless one is held twice.
  if (outside != 0 || std::popcount(marks & kCardBits) != 5) {
    return {verdictOf(outside, marks, 5), HandScore{}};
  }
  return {CardsVerdict::AllStandard, HandScore{kHandKeyScores(counts & kHandKeyMask)}};
}

HandScore scoreOfCounts(std::uint64_t countsWord) noexcept {
  return HandScore{kHandKeyScores(countsWord & kHandKeyMask)};
}

}  // namespace cardwright::internal
