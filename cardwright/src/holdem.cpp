// Implementation notes. Each player's hand is scored first, as the score-only evaluation
// (fastscore.hpp) scores it: the board's sums are added up once, and a player's two cards add
// two words, so that the score costs a few lookups. The score's strength then names, from a
// table built once, the ranks of its five cards and how many of each it takes; the cards follow
// from the rule of the best-five search (bestfive.cpp): a rank that the hand needs fewer times
// than it is held gives its latest cards, and only a flush's suit decides more than ranks. In a
// Hold'em hand only three cases need fewer cards than are held: one card of a rank held twice or
// more (a kicker, a straight's card) and two of a rank held thrice (a full house's pair beside a
// second three of a kind); the five cards' positions come from the cards of the ranks needed,
// found on the board at once through a table of the board's positions built with it.
#include "holdem.hpp"

#include <bit>
#include <cstring>

#include "cardtables.hpp"
#include "fault.hpp"
#include "rankmasks.hpp"
#include "scorefields.hpp"

namespace cardwright::internal {
namespace {

// By card slot (cardtables.hpp): the card as CardSet's bit, the word it adds to a
// HandAccumulator's sums, and its rank as a rank mask and as an index; 0 for slots that name no
// standard card.
struct SlotCards {
  std::array<std::uint64_t, 1024> bit{};
  std::array<std::uint64_t, 1024> sums{};
  std::array<std::uint16_t, 1024> rank{};
  std::array<std::uint8_t, 1024> rankIndex{};
};

constexpr SlotCards kSlotCards = [] {
  SlotCards cards;
  forEachStandardSlot([&](unsigned slot, Card card) {
    const int bit = SetBitOf(card);
    const int rank = RankIndex(card.Rank);
    cards.bit[slot] = std::uint64_t{1} << bit;
    cards.sums[slot] = detail::kCardWords[static_cast<std::size_t>(bit)];
    cards.rank[slot] = static_cast<std::uint16_t>(1u << rank);
    cards.rankIndex[slot] = static_cast<std::uint8_t>(rank);
  });
  return cards;
}();

// A rank mask as CardSet's bits of every suit: each of the four 16-bit groups holds the mask.
constexpr std::uint64_t everySuitOf(unsigned ranks) noexcept {
  return std::uint64_t{ranks} * 0x0001'0001'0001'0001u;
}

// The rank masks of a score's two-digit rank fields (scorefields.hpp), `count` of them.
unsigned ranksOfFields(std::int64_t fields, int count) noexcept {
  unsigned ranks = 0;
  for (int i = 0; i < count; ++i, fields /= 100) ranks |= 1u << (fields % 100 - DEUCE.Score());
  return ranks;
}

// The rank mask of the rank whose score is `score`.
unsigned rankOfScore(std::int64_t score) noexcept { return 1u << (score - DEUCE.Score()); }

HoldemStrength strengthOf(HandScore score) noexcept {
  const PokerHandType type = typeOf(score);
  const std::int64_t fields = score.Value() % ScorePair.Value();
  // Only for a straight or a straight flush: their field is 1000 × the high card's score.
  const auto straight = [fields] {
    return straightRanks(static_cast<int>(fields / 1000 - DEUCE.Score()));
  };
  unsigned allOf = 0;
  unsigned latestOf = 0;
  unsigned twoOf = 0;
  switch (type) {
    case PokerHandType::HighCard:
    case PokerHandType::Flush: allOf = ranksOfFields(fields, 5); break;
    case PokerHandType::Pair: allOf = ranksOfFields(fields, 4); break;
    case PokerHandType::TwoPair:
      allOf = ranksOfFields(fields / 100, 2);
      latestOf = ranksOfFields(fields, 1);
      break;
    case PokerHandType::ThreeOfAKind: allOf = ranksOfFields(fields, 3); break;
    case PokerHandType::Straight: latestOf = straight(); break;
    case PokerHandType::FullHouse:
      twoOf = rankOfScore(fields % 1000);
      allOf = rankOfScore(fields / 1000) | twoOf;
      break;
    case PokerHandType::FourOfAKind:
      allOf = rankOfScore(fields / 1000);
      latestOf = rankOfScore(fields % 1000);
      break;
    case PokerHandType::StraightFlush: allOf = straight(); break;
    case PokerHandType::RoyalFlush: allOf = straightRanks(12); break;
  }
  return {score.Value(), allOf | latestOf << 16, static_cast<std::uint16_t>(twoOf),
          static_cast<std::uint8_t>(type)};
}

// Built at the first showdown from the score tables' scores, so that the two cannot differ.
const HoldemStrengths& holdemStrengths() noexcept {
  static const HoldemStrengths strengths = [] {
    const detail::ScoreTables& tables = detail::scoreTables();
    HoldemStrengths all{};
    for (std::size_t i = 0; i < detail::ScoreTables::kStrengths; ++i) {
      all[i] = strengthOf(HandScore{tables.scores[i]});
    }
    return all;
  }();
  return strengths;
}

// Where the gather of bits is fast (as in cardtables.hpp), the board's positions of a set come
// from the board's bits of it, gathered, through a table; elsewhere from each board card's bit.
#if defined(__BMI2__) && !defined(__znver1__) && !defined(__znver2__)
constexpr bool kFastGather = true;
#else
constexpr bool kFastGather = false;
#endif

}  // namespace

HoldemBoard::HoldemBoard(std::span<const Card> board) noexcept
    : size_(2 + board.size()),
      scoreTables_(&detail::scoreTables()),
      strengths_(&holdemStrengths()),
      boardSums_(detail::kSuitCountsStart) {
  if (board.size() < 3 || board.size() > 5) [[unlikely]] {
    fault("a Hold'em hand needs 3 to 5 board cards");
  }
  // Card by card: a loop of at most five becomes a string move, whose start-up costs more.
  cards_ = {Card{}, Card{}, board[0], board[1], board[2]};
  if (board.size() > 3) cards_[5] = board[3];
  if (board.size() > 4) cards_[6] = board[4];
  // Every place of a full board, those after a shorter board's cards left empty (slot 0 names no
  // card, whose words add nothing), so that the loops run a count known here and unroll.
  std::array<unsigned, 7> rankOfPosition{};
  for (std::size_t i = 2; i < cards_.size(); ++i) {
    std::uint64_t outside = 0;
    const unsigned slot = readCardSlot(cards_[i], outside);
    outside_ |= i < size_ ? outside : 0;
    bitOfPosition_[i] = kSlotCards.bit[slot];
    boardSums_ += kSlotCards.sums[slot];
    boardSet_ |= bitOfPosition_[i];
    rankOfPosition[i] = kSlotCards.rank[slot];
  }
  // Latest of its rank: no later board card holds that rank (the hole cards come before). An
  // empty place counts as latest too, and is never among the positions of a set.
  unsigned later = 0;
  for (std::size_t i = cards_.size(); i-- > 2;) {
    boardLatest_ |= std::uint64_t{(later & rankOfPosition[i]) == 0} << i;
    later |= rankOfPosition[i];
  }
  boardRanks_ = later;
  if constexpr (kFastGather) {
    // Each board card's place among the board's bits, lowest first, as its bit in a gather.
    std::array<std::uint8_t, 8> positionOfPlace{};
    for (std::size_t i = 2; i < cards_.size(); ++i) {
      if (bitOfPosition_[i] == 0) continue;  // no standard card: never gathered
      const int place = std::popcount(boardSet_ & (bitOfPosition_[i] - 1));
      positionOfPlace[static_cast<std::size_t>(place) & 7u] = static_cast<std::uint8_t>(1u << i);
    }
    // Entry g is the positions of the places of g's bits: the first eight entries from places
    // 0 to 2 at once, one byte each (bytes whose index holds the place's bit take its position),
    // and each further eight with those of places 3 and 4 (bytes in order: x86 is little-endian).
    constexpr std::uint64_t kEveryByte = 0x0101'0101'0101'0101u;
    const std::uint64_t firstEight = (positionOfPlace[0] * kEveryByte & 0xFF00'FF00'FF00'FF00u) |
                                     (positionOfPlace[1] * kEveryByte & 0xFFFF'0000'FFFF'0000u) |
                                     (positionOfPlace[2] * kEveryByte & 0xFFFF'FFFF'0000'0000u);
    const std::uint64_t fourth = positionOfPlace[3] * kEveryByte;
    const std::uint64_t fifth = positionOfPlace[4] * kEveryByte;
    const std::array<std::uint64_t, 4> eights{firstEight, firstEight | fourth, firstEight | fifth,
                                              firstEight | fourth | fifth};
    std::memcpy(positionsOfGathered_.data(), eights.data(), sizeof eights);
  }
}

std::uint64_t HoldemBoard::positionsOf(std::uint64_t set, std::uint64_t first,
                                       std::uint64_t second) const noexcept {
  return ((set & first) != 0 ? 1u : 0u) | ((set & second) != 0 ? 2u : 0u) | boardPositionsOf(set);
}

std::uint64_t HoldemBoard::boardPositionsOf(std::uint64_t set) const noexcept {
  std::uint64_t positions = 0;
#if defined(__BMI2__) && !defined(__znver1__) && !defined(__znver2__)
  positions |= positionsOfGathered_[_pext_u64(set, boardSet_)];
#else
  for (std::size_t i = 2; i < size_; ++i) {
    positions |= (set & bitOfPosition_[i]) != 0 ? std::uint64_t{1} << i : 0;
  }
#endif
  return positions;
}

HoldemKept HoldemBoard::keep(const Cards& hole) noexcept {
  if (hole.size() != 2) [[unlikely]] {
    fault("a Hold'em hand needs 2 hole cards");
  }
  cards_[0] = hole[0];
  cards_[1] = hole[1];
  std::uint64_t outside = outside_;
  const unsigned firstSlot = readCardSlot(cards_[0], outside);
  const unsigned secondSlot = readCardSlot(cards_[1], outside);
  const std::uint64_t set = boardSet_ | kSlotCards.bit[firstSlot] | kSlotCards.bit[secondSlot];
  // Different standard cards set as many bits as there are cards.
  if (outside != 0 || static_cast<std::size_t>(std::popcount(set)) != size_) [[unlikely]] {
    fault("a Hold'em hand needs different standard cards");
  }
  return keep(score(firstSlot, secondSlot));
}

HoldemScored HoldemBoard::scoreRead(const Cards& hole, HoldemDealRead& read) const noexcept {
  const Card* cards = hole.data();
  const unsigned firstSlot = readCardSlot(cards[0], read.outside);
  const unsigned secondSlot = readCardSlot(cards[1], read.outside);
  read.held |= kSlotCards.bit[firstSlot] | kSlotCards.bit[secondSlot];
  return score(firstSlot, secondSlot);
}

HoldemScored HoldemBoard::score(unsigned firstSlot, unsigned secondSlot) const noexcept {
  const std::uint64_t sums = boardSums_ + kSlotCards.sums[firstSlot] + kSlotCards.sums[secondSlot];
  // The strength, as HandAccumulator::BestFiveScore() finds it: detail::strengthOfWord() written
  // out, to keep the flush suit's shift for keep() (taken from its callback, or found again
  // beside it, the shift cost a showdown of nine 7 to 9 instructions more).
  const std::uint64_t flush = sums & detail::kFlushCounts;
  HoldemScored scored{static_cast<std::uint16_t>(firstSlot), static_cast<std::uint16_t>(secondSlot),
                      0, 0, flush != 0};
  if (flush != 0) [[unlikely]] {
    const unsigned shift = detail::flushSuitShift(flush);
    const std::uint64_t set = boardSet_ | kSlotCards.bit[firstSlot] | kSlotCards.bit[secondSlot];
    scored.flushShift = static_cast<std::uint8_t>(shift);
    scored.strength = static_cast<std::uint16_t>(
        scoreTables_->flushStrength((set >> shift) & CardSet::kSuitRanks));
  } else {
    scored.strength =
        scoreTables_
            ->rankKeyStrengths[scoreTables_->slotOfRankKey(static_cast<std::uint32_t>(sums))];
  }
  return scored;
}

HoldemKept HoldemBoard::keep(HoldemScored scored) const noexcept {
  const unsigned firstSlot = scored.firstSlot;
  const unsigned secondSlot = scored.secondSlot;
  // The hole cards' bits, which only the rare cases below read.
  const auto first = [firstSlot] { return kSlotCards.bit[firstSlot]; };
  const auto second = [secondSlot] { return kSlotCards.bit[secondSlot]; };
  // Any strength of cards not checked stays in bounds.
  const std::size_t strengthIndex = scored.strength & 8191u;
  const HoldemStrength& strength = (*strengths_)[strengthIndex];

  std::uint64_t kept;
  if (scored.flush) [[unlikely]] {
    kept = positionsOf(std::uint64_t{strength.allOf()} << scored.flushShift, first(), second());
  } else {
    // Each hole card against both kinds of ranks: bit 0 (the first card) and 1 (the second) of
    // each half. A hole card is the latest of its rank unless the board or, for the first, the
    // second card holds that rank too.
    const unsigned firstRank = kSlotCards.rankIndex[firstSlot];
    const unsigned secondRank = kSlotCards.rankIndex[secondSlot];
    const std::uint32_t hits = ((strength.ranks >> firstRank) & 0x1'0001u) |
                               ((strength.ranks >> secondRank) & 0x1'0001u) << 1;
    const unsigned offBoard = ~boardRanks_;
    const unsigned latestHole = ((offBoard >> secondRank) & 1u) << 1 |
                                (((offBoard & ~(1u << secondRank)) >> firstRank) & 1u);
    kept = (hits & 3u) | ((hits >> 16) & latestHole) |
           boardPositionsOf(everySuitOf(strength.allOf())) |
           (boardPositionsOf(everySuitOf(strength.latestOf())) & boardLatest_);
    // A full house whose pair is held three times: its pair is its latest two.
    if (std::popcount(kept) > 5) [[unlikely]] {
      const std::uint64_t pair = positionsOf(everySuitOf(strength.twoOf), first(), second());
      kept &= ~(pair & (0 - pair));
    }
  }
  return {HandScore{strength.score}, static_cast<PokerHandType>(strength.type), kept};
}

HoldemHigh HoldemBoard::best(const Cards& hole) noexcept {
  const HoldemKept kept = keep(hole);
  HoldemHigh high{kept.score, kept.type, {}};
  std::size_t n = 0;
  for (std::uint64_t rest = kept.positions; rest != 0; rest &= rest - 1) {
    high.cards[n++] = cards_[static_cast<std::size_t>(std::countr_zero(rest))];
  }
  return high;
}

void bestHoldemHighs(std::span<const Cards> holes, std::span<const Card> board,
                     std::span<HoldemHigh> best) {
  HoldemBoard table{board};
  if (best.size() != holes.size()) [[unlikely]] {
    fault("the best Hold'em hands need one place for each player");
  }
  for (std::size_t player = 0; player < holes.size(); ++player) {
    best[player] = table.best(holes[player]);
  }
}

}  // namespace cardwright::internal
