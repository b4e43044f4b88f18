// Every subset of the best score holds the same ranks: the category and its deciding ranks
// follow from which ranks the set holds how often and in which suits. So the search finds the
// category from the masks, highest first, and then only chooses the cards: a rank held more often
// than the hand needs keeps its latest cards, which leaves out the earliest positions, and that
// is the tie rule. Only flushes can tie across suits; there the kept masks are compared.
#include "bestfive.hpp"

#include <bit>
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

// The masks of one pass over the cards. The two position tables are read only where a card was
// written, so they are left unset: clearing them costs more than the rest of a small set.
struct SetMasks {
  unsigned ranksInSuit[4] = {};
  unsigned atLeast[4] = {};  // atLeast[k]: the ranks held more than k times
};
using PositionsInSuit = std::uint8_t[4][13];  // [suit][rank], for the cards present
using LatestFirst = std::uint8_t[13][4];  // the positions of each rank's cards, the latest first

std::uint64_t bestOfMasks(const SetMasks& masks, const PositionsInSuit& positionOf,
                          const LatestFirst& latestFirst) noexcept {
  const unsigned ranks = masks.atLeast[0];
  const unsigned exactly[5] = {0, masks.atLeast[0] & ~masks.atLeast[1],
                               masks.atLeast[1] & ~masks.atLeast[2],
                               masks.atLeast[2] & ~masks.atLeast[3], masks.atLeast[3]};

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
  const auto keepInSuit = [&](unsigned suitRanks, unsigned suit) {
    std::uint64_t kept = 0;
    for (; suitRanks != 0; suitRanks &= suitRanks - 1) {
      kept |= std::uint64_t{1} << positionOf[suit][std::countr_zero(suitRanks)];
    }
    return kept;
  };
  // The best of the suits by a key that `rankOfSuit` gives (negative: no hand in that suit);
  // of tied suits, the one that leaves out the earlier cards.
  const auto bestOfSuits = [&](auto rankOfSuit) {
    std::int64_t bestKey = -1;
    std::uint64_t bestKept = 0;
    for (unsigned suit = 0; suit < 4; ++suit) {
      const auto [key, suitRanks] = rankOfSuit(masks.ranksInSuit[suit]);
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
  bool fiveOfASuit = false;
  for (const unsigned suitRanks : masks.ranksInSuit) fiveOfASuit |= std::popcount(suitRanks) >= 5;
  if (fiveOfASuit) {
    const auto [high, kept] = bestOfSuits([](unsigned suitRanks) {
      const int h = std::popcount(suitRanks) >= 5 ? highestStraight(suitRanks) : -1;
      return std::pair{std::int64_t{h}, h < 0 ? 0u : straightRanks(h)};
    });
    if (high >= 0) return kept;
  }
  if (exactly[4] != 0) {
    const int four = highestRank(exactly[4]);
    const int kicker = highestRank(ranks & ~(1u << four));
    return keepLatest(four, 4) | keepLatest(kicker, 1);
  }
  if (exactly[3] != 0) {
    const int three = highestRank(exactly[3]);
    const unsigned pairable = (exactly[3] | exactly[2]) & ~(1u << three);
    if (pairable != 0) return keepLatest(three, 3) | keepLatest(highestRank(pairable), 2);
  }
  if (fiveOfASuit) {
    return bestOfSuits([](unsigned suitRanks) {
             if (std::popcount(suitRanks) < 5) return std::pair{std::int64_t{-1}, 0u};
             const unsigned top = topRanks(suitRanks, 5);
             return std::pair{rankFieldsOfMask(top), top};
           })
        .second;
  }
  if (const int high = highestStraight(ranks); high >= 0) {
    return keepEachLatest(straightRanks(high));
  }
  if (exactly[3] != 0) {  // one three of a kind, every other rank held once
    const int three = highestRank(exactly[3]);
    return keepLatest(three, 3) | keepEachLatest(topRanks(ranks & ~(1u << three), 2));
  }
  if (std::popcount(exactly[2]) >= 2) {
    const unsigned pairs = topRanks(exactly[2], 2);
    const int kicker = highestRank(ranks & ~pairs);  // may be of a third pair: it gives one card
    std::uint64_t kept = keepLatest(kicker, 1);
    for (unsigned p = pairs; p != 0; p &= p - 1) kept |= keepLatest(std::countr_zero(p), 2);
    return kept;
  }
  if (exactly[2] != 0) {
    const int pair = highestRank(exactly[2]);
    return keepLatest(pair, 2) | keepEachLatest(topRanks(ranks & ~(1u << pair), 3));
  }
  return keepEachLatest(topRanks(ranks, 5));
}

}  // namespace

MaskedBestFive bestFiveOfStandardCards(std::span<const Card> cards) noexcept {
  SetMasks masks;
  PositionsInSuit positionOf;
  LatestFirst latestFirst;
  std::uint8_t count[13] = {};
  std::uint64_t outside = 0;
  std::uint64_t marks = 0;
  // From the last card to the first, so that each rank's list starts with its latest card.
  for (std::size_t i = cards.size(); i-- > 0;) {
    const std::uint64_t mark = kCardTables.mark[readCardSlot(cards[i], outside)];
    marks |= mark;
    const unsigned rank = rankIndexOfMark(mark);
    const unsigned suit = suitIndexOfMark(mark);
    const unsigned bit = 1u << rank;
    masks.ranksInSuit[suit] |= bit;
    positionOf[suit][rank] = static_cast<std::uint8_t>(i);
    latestFirst[rank][count[rank] & 3u] = static_cast<std::uint8_t>(i);  // & 3: repeats
    ++count[rank];
    masks.atLeast[3] |= masks.atLeast[2] & bit;
    masks.atLeast[2] |= masks.atLeast[1] & bit;
    masks.atLeast[1] |= masks.atLeast[0] & bit;
    masks.atLeast[0] |= bit;
  }
  const CardsVerdict verdict = verdictOf(outside, marks, cards.size());
  const bool searched = verdict == CardsVerdict::AllStandard && cards.size() >= 5;
  return {verdict, searched ? bestOfMasks(masks, positionOf, latestFirst) : 0};
}

}  // namespace cardwright::internal
