// The one low evaluator of the lowball games: ace-to-five lowball, razz, deuce-to-seven lowball
// and badugi rank their hands from the same rank masks, and the eight-or-better low of Omaha
// hi-lo is the ace-to-five low of five cards no higher than an eight.
//
// Rank masks (13 bits). A mask holds one bit per rank, in the order of the game: ace-low (bit 0
// the ace, bit 1 the deuce, … bit 12 the king; its low eight bits are lowhand.hpp's low mask) or
// ace-high (bit 0 the deuce … bit 12 the ace, CardSet's order of ranks within a suit).
//
// Low word. Every lowball hand of five cards is one 32-bit word, and the lesser word is the
// better hand:
//
//   | bits   | field                                                                    |
//   |--------|--------------------------------------------------------------------------|
//   | 26..29 | the category, as a PokerHandType value                                   |
//   | 13..25 | the primary ranks: the five ranks of a hand without a pair; else the     |
//   |        | pair, both pairs, the trips (also of a full house) or the four of a kind  |
//   | 0..12  | the secondary ranks: the kickers, or the pair of a full house            |
//
// Why the order of the words is the order of the hands: a category that is better for the low is
// a lesser PokerHandType value (ace-to-five knows no straights and flushes, and its full house
// and four of a kind keep their places above three of a kind), and within a category two hands
// compare by their primary ranks, highest first, and then by the secondary ones. Two masks with
// the same number of bits compare as integers exactly that way: the highest bit where they
// differ is the highest rank that only the greater mask holds. A score is kTopWord less the word,
// so that a greater score wins; no hand has the score 0.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#if defined(__BMI2__)
#include <immintrin.h>
#endif

namespace cardwright::internal {

/// The ranks of a mask of either order.
inline constexpr unsigned kRankMaskBits = 0x1FFF;
/// Where the fields of a low word start.
inline constexpr unsigned kPrimaryShift = 13;
inline constexpr unsigned kCategoryShift = 26;
/// Above every low word: a score is kTopWord less the word.
inline constexpr std::uint32_t kTopWord = 10u << kCategoryShift;

/// The ace-high mask of a rank mask in the ace-low order, and back.
[[nodiscard]] constexpr unsigned aceLowOfAceHigh(unsigned ranks) noexcept {
  return ((ranks << 1) | (ranks >> 12)) & kRankMaskBits;
}
[[nodiscard]] constexpr unsigned aceHighOfAceLow(unsigned ranks) noexcept {
  return ((ranks >> 1) | (ranks << 12)) & kRankMaskBits;
}

/// The low word of a category and its two rank masks.
[[nodiscard]] constexpr std::uint32_t lowWord(PokerHandType type, unsigned primary,
                                              unsigned secondary) noexcept {
  return (static_cast<std::uint32_t>(type) << kCategoryShift) | (primary << kPrimaryShift) |
         secondary;
}

/// The fields of a low word.
[[nodiscard]] constexpr PokerHandType typeOfWord(std::uint32_t word) noexcept {
  return static_cast<PokerHandType>(word >> kCategoryShift);
}
[[nodiscard]] constexpr unsigned primaryOfWord(std::uint32_t word) noexcept {
  return (word >> kPrimaryShift) & kRankMaskBits;
}
[[nodiscard]] constexpr unsigned secondaryOfWord(std::uint32_t word) noexcept {
  return word & kRankMaskBits;
}

/// The `count` lowest set bits of a mask (all of them if it has fewer).
[[nodiscard]] inline unsigned lowestBits(unsigned mask, int count) noexcept {
#if defined(__BMI2__) && !defined(__znver1__) && !defined(__znver2__)
  return _pdep_u32((1u << count) - 1, mask);
#else
  unsigned rest = mask;
  for (int i = 0; i < count; ++i) rest &= rest - 1;
  return mask ^ rest;
#endif
}

/// The ranks held at least once, twice, three and four times, from the rank masks of the four
/// suits (in one order, which the groups keep).
struct RankGroups {
  unsigned any;
  unsigned two;
  unsigned three;
  unsigned four;
};

[[nodiscard]] constexpr RankGroups groupsOfSuits(unsigned a, unsigned b, unsigned c,
                                                 unsigned d) noexcept {
  // A rank in two suits is in both of one half, or in each half; in three, in both of one half
  // and in the other half.
  return {a | b | c | d, (a & b) | (c & d) | ((a | b) & (c | d)),
          (a & b & (c | d)) | (c & d & (a | b)), a & b & c & d};
}

/// The low word of the best five cards, for the low, of cards whose rank groups are `groups`,
/// straights and flushes not counted: the lowest five ranks if there are five; else the fewest
/// repeats, each as low as it can be. Ranks are low in the masks' order. Meant for five or more
/// cards; fewer give some word.
[[nodiscard]] inline std::uint32_t bestLowWord(RankGroups groups) noexcept {
  const int ranks = std::popcount(groups.any);
  if (ranks >= 5) [[likely]] {
    return lowWord(PokerHandType::HighCard, lowestBits(groups.any, 5), 0);
  }
  if (ranks == 4) {
    const unsigned pair = groups.two & (0u - groups.two);
    return lowWord(PokerHandType::Pair, pair, groups.any & ~pair);
  }
  if (ranks == 3) {
    // Two pair are better than three of a kind; the lowest two pairs are the best two.
    if (std::popcount(groups.two) >= 2) {
      const unsigned pairs = lowestBits(groups.two, 2);
      return lowWord(PokerHandType::TwoPair, pairs, groups.any & ~pairs);
    }
    return lowWord(PokerHandType::ThreeOfAKind, groups.two, groups.any & ~groups.two);
  }
  // Two ranks: a full house, whose trips are the lowest rank that leaves a pair of the other,
  // is better than four of a kind.
  if (std::popcount(groups.three) == 2) {
    const unsigned trips = groups.three & (0u - groups.three);
    return lowWord(PokerHandType::FullHouse, trips, groups.any & ~trips);
  }
  if (std::popcount(groups.two) == 2) {
    return lowWord(PokerHandType::FullHouse, groups.three, groups.any & ~groups.three);
  }
  return lowWord(PokerHandType::FourOfAKind, groups.four, groups.any & ~groups.four);
}

/// The low word of five different cards in deuce-to-seven, from their suits' rank masks in the
/// ace-high order: the categories of the high hand, with the ace high only (A-2-3-4-5 is no
/// straight), and the lesser word the better hand.
[[nodiscard]] inline std::uint32_t deuceToSevenWord(unsigned a, unsigned b, unsigned c,
                                                    unsigned d) noexcept {
  const RankGroups groups = groupsOfSuits(a, b, c, d);
  const unsigned ranks = groups.any;
  if (std::popcount(ranks) == 5) [[likely]] {
    const bool straight = (ranks >> std::countr_zero(ranks)) == 0x1F;
    const bool flush = a == ranks || b == ranks || c == ranks || d == ranks;
    PokerHandType type = PokerHandType::HighCard;
    if (straight && flush) {
      type = ranks == 0x1F00 ? PokerHandType::RoyalFlush : PokerHandType::StraightFlush;
    } else if (flush) {
      type = PokerHandType::Flush;
    } else if (straight) {
      type = PokerHandType::Straight;
    }
    return lowWord(type, ranks, 0);
  }
  // Five cards with a pair leave no choice: the best five is the hand.
  return bestLowWord(groups);
}

/// How many cards of each rank (by its bit in the word's order) the hand of a low word holds.
[[nodiscard]] constexpr std::array<std::uint8_t, 13> rankCountsOfWord(std::uint32_t word) noexcept {
  std::array<std::uint8_t, 13> counts{};
  const unsigned primary = primaryOfWord(word);
  const unsigned secondary = secondaryOfWord(word);
  unsigned primaryCount = 1;
  unsigned secondaryCount = 1;
  switch (typeOfWord(word)) {
    case PokerHandType::Pair:
    case PokerHandType::TwoPair: primaryCount = 2; break;
    case PokerHandType::ThreeOfAKind: primaryCount = 3; break;
    case PokerHandType::FullHouse:
      primaryCount = 3;
      secondaryCount = 2;
      break;
    case PokerHandType::FourOfAKind: primaryCount = 4; break;
    default: break;
  }
  for (unsigned bit = 0; bit < 13; ++bit) {
    if ((primary >> bit) & 1u) counts[bit] = static_cast<std::uint8_t>(primaryCount);
    if ((secondary >> bit) & 1u) counts[bit] = static_cast<std::uint8_t>(secondaryCount);
  }
  return counts;
}

/// The best badugi of four cards: how many cards play, their ace-low rank mask and the
/// positions of the cards (bit i for card i).
struct BadugiChoice {
  int cards;
  unsigned ranks;
  unsigned kept;
};

/// The pairs of four positions, in the order of the bits of a conflict pattern.
inline constexpr std::array<std::array<unsigned, 2>, 6> kBadugiPairs = {
    {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

/// The choices of cards that may play, for one pattern of conflicts among four cards (bit p set
/// when the cards of kBadugiPairs[p] share a rank or a suit): every choice of the most cards of
/// which no two conflict, as sets of positions, in the tie order (the one that leaves out the
/// lexicographically smaller increasing list of positions first).
struct BadugiChoices {
  std::uint8_t count;
  std::array<std::uint8_t, 6> kept;
};

inline constexpr std::array<BadugiChoices, 64> kBadugiChoices = [] {
  std::array<BadugiChoices, 64> table{};
  for (unsigned pattern = 0; pattern < 64; ++pattern) {
    BadugiChoices& choices = table[pattern];
    int most = 0;
    for (unsigned subset = 1; subset < 16; ++subset) {
      bool free = true;
      for (unsigned p = 0; p < 6; ++p) {
        const unsigned both = (1u << kBadugiPairs[p][0]) | (1u << kBadugiPairs[p][1]);
        free = free && !(((pattern >> p) & 1u) != 0 && (subset & both) == both);
      }
      if (!free || std::popcount(subset) < most) continue;
      if (std::popcount(subset) > most) {
        most = std::popcount(subset);
        choices.count = 0;
      }
      choices.kept[choices.count++] = static_cast<std::uint8_t>(subset);
    }
    // Of two choices of as many cards, the first leaves out the lowest position where they
    // differ.
    const auto first = [](unsigned a, unsigned b) {
      const unsigned differ = a ^ b;
      return differ != 0 && (a & differ & (0u - differ)) == 0;
    };
    for (std::size_t i = 1; i < choices.count; ++i) {
      for (std::size_t j = i; j > 0 && first(choices.kept[j], choices.kept[j - 1]); --j) {
        std::swap(choices.kept[j], choices.kept[j - 1]);
      }
    }
  }
  return table;
}();

/// The best badugi of four cards, given by their ace-low rank bits and their suit bits: of the
/// choices of the most cards of different ranks and different suits, the one of the least rank
/// mask, and of equal ones the first in the tie order.
[[nodiscard]] constexpr BadugiChoice bestBadugi(const std::array<unsigned, 4>& rankBits,
                                                const std::array<unsigned, 4>& suitBits) noexcept {
  unsigned pattern = 0;
  for (unsigned p = 0; p < 6; ++p) {
    const unsigned i = kBadugiPairs[p][0];
    const unsigned j = kBadugiPairs[p][1];
    pattern |= static_cast<unsigned>(rankBits[i] == rankBits[j] || suitBits[i] == suitBits[j]) << p;
  }
  const BadugiChoices& choices = kBadugiChoices[pattern];
  const auto ranksOf = [&rankBits](unsigned kept) {
    unsigned ranks = 0;
    for (unsigned i = 0; i < 4; ++i) ranks |= (kept >> i) & 1u ? rankBits[i] : 0;
    return ranks;
  };
  unsigned kept = choices.kept[0];
  unsigned ranks = ranksOf(kept);
  for (std::size_t c = 1; c < choices.count; ++c) {
    const unsigned other = ranksOf(choices.kept[c]);
    if (other < ranks) {
      ranks = other;
      kept = choices.kept[c];
    }
  }
  return {std::popcount(kept), ranks, kept};
}

/// The ranks of the ace-low order by bit, and of the ace-high order.
inline constexpr std::array<Rank, 13> kAceLowRanks = {ACE,   DEUCE, THREE, FOUR, FIVE,  SIX, SEVEN,
                                                      EIGHT, NINE,  TEN,   JACK, QUEEN, KING};
inline constexpr std::array<Rank, 13> kAceHighRanks = {
    DEUCE, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, JACK, QUEEN, KING, ACE};

/// How the ranks of a low are written: as the low words ("eight", "two", "ace") or as symbols.
enum class LowRankForm { Words, Symbols };

/// The ranks of a mask, highest first in the mask's order, joined by "-": "eight-six-four-three-
/// two", "8-6-4-3-2". `ranks` names the rank of each bit (kAceLowRanks or kAceHighRanks).
[[nodiscard]] std::string joinedLowRanks(unsigned mask, const std::array<Rank, 13>& ranks,
                                         LowRankForm form);

/// A low of five ranks without a pair: "an eight-six low: eight-six-four-three-two" (the two
/// highest ranks and then all five), and with symbols "an 8-6 low: 8-6-4-3-2"; in the ace-low
/// order the five-high low is "a wheel: five-four-three-two-ace". The Omaha low's text is this
/// one for masks of ranks up to the eight.
[[nodiscard]] std::string describeUnpairedLow(unsigned mask, const std::array<Rank, 13>& ranks,
                                              LowRankForm form);

}  // namespace cardwright::internal
