// Implementation notes. A choice of two hole cards and three board cards that is no flush scores
// by its ranks alone, and those are a pair of ranks (91 multisets of 13 ranks) and a triple (455).
// So one table holds the strength of every pair beside every triple, indexed by
//
//   pair row × 455 + triple index
//
// where a multiset's index is its place in the combinatorial order (a ≤ b ≤ c: the pair's index
// is b(b+1)/2 + a, the triple's c(c+1)(c+2)/6 + b(b+1)/2 + a), looked up per pair of hole ranks
// (pairRows, already times 455) and per triple of board ranks (tripleIndices), in any order.
// A strength is the place of a score among the 7,462 different scores of five standard cards,
// weakest first (scores), so it fits 16 bits and orders as the scores do; pairs beside triples
// that would hold a rank five times have strength 0 and no cards make them. Each of the up to
// 150 choices is then one load of 2 bytes (from the pair's row, a pointer, at the triple's index),
// independent of each other; with SSE2 each load goes straight into a lane of a vector (pinsrw
// from memory), and one maximum of eight lanes serves eight choices:
//
// (omahatables.hpp lists the tables, 164 KiB in all).
//
// A choice of five cards of one suit is a flush as well: then its flush strength (from the rank
// mask of its five) is the greater. Only a board with three cards of a suit and hole cards with
// two of it make one, which one test of the suit counts shows (a board of at most five holds
// one such suit); then the suited choices are looked up too.
//
// The showdown needs the best choice's cards as well: the first choice of the best strength in
// the tie order, which a second pass over the same (cached) loads finds, stopping there. A flush
// keeps its place beside its strength, in one word whose maximum is the best flush's first
// choice:
//
//   | bits   | field                                                                |
//   |--------|----------------------------------------------------------------------|
//   | 8..23  | the choice's strength                                                |
//   | 0..7   | 255 − (pair index × 16 + triple index): the place in the tie order,  |
//   |        | inverted, so that of equal strengths the first choice is the greatest|
//
// The pairs and triples are listed in the tie rule's order (omahachoices.hpp), pair-major. The
// table generator builds the tables from the library's five-card score formula and checks them
// against the score tables of 5 to 7 cards (cardwright/generate/omahabuilder.cpp).
#include "omaha.hpp"

#include <cardwright/omahascore.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "binomial.hpp"
#include "cardtables.hpp"
#include "fault.hpp"
#include "omahachoices.hpp"
#include "omahatables.hpp"

namespace cardwright::internal {
namespace {

// The tables through a pointer the optimiser cannot see through: one base register serves them.
const OmahaTables& omahaTables() noexcept {
  const OmahaTables* tables = &kOmahaTables;
#if defined(__GNUC__)
  asm("" : "+r"(tables));
#endif
  return *tables;
}

// The rank index (0 the deuce .. 12 the ace) and suit index (0..3) of each card of a list.
struct CardIndices {
  std::array<std::uint8_t, kMaxHoleCards> rank{};
  std::array<std::uint8_t, kMaxHoleCards> suit{};
};
static_assert(kMaxHoleCards >= kMaxBoardCards);

// The indices of the cards of a set, in the set's order.
CardIndices indicesOfSet(CardSet cards) noexcept {
  CardIndices indices;
  std::size_t i = 0;
  for (std::uint64_t bits = cards.Bits(); bits != 0 && i < kMaxHoleCards; bits &= bits - 1, ++i) {
    const auto bit = static_cast<unsigned>(std::countr_zero(bits));
    indices.rank[i] = static_cast<std::uint8_t>(bit % CardSet::kBitsPerSuit);
    indices.suit[i] = static_cast<std::uint8_t>(bit / CardSet::kBitsPerSuit);
  }
  return indices;
}

// The indices of a list of standard cards, in the list's order.
CardIndices indicesOfCards(std::span<const Card> cards) noexcept {
  CardIndices indices;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    std::uint64_t outside = 0;  // the cards are standard: a precondition
    const unsigned slot = readCardSlot(cards[i], outside);
    indices.rank[i] = kSlotIndices.rank[slot];
    indices.suit[i] = kSlotIndices.suit[slot];
  }
  return indices;
}

// Each suit's count of the cards, in the four bits from 4 × suit index.
template <std::size_t Cards>
unsigned suitCounts(const CardIndices& cards) noexcept {
  unsigned counts = 0;
  for (std::size_t i = 0; i < Cards; ++i) counts += 1u << (4 * cards.suit[i]);
  return counts;
}

// A choice's place in the tie order, inverted, in a byte: up to 15 pairs and 10 triples.
constexpr unsigned kPlaceBits = 8;
constexpr std::uint32_t kLastPlace = (1u << kPlaceBits) - 1;
static_assert(binomial(kMaxHoleCards, 2) <= 16 && binomial(kMaxBoardCards, 3) <= 16);

template <bool WithPlace>
constexpr std::uint32_t wordOf(std::uint32_t strength, std::size_t pair, std::size_t triple) {
  if constexpr (WithPlace) {
    return (strength << kPlaceBits) |
           (kLastPlace - static_cast<std::uint32_t>((pair << 4) | triple));
  } else {
    return strength;
  }
}

// The best of the flushes of suit `suit`, as wordOf, or 0 for none.
template <std::size_t HoleCards, std::size_t BoardCards, bool WithPlace>
[[gnu::noinline]] std::uint32_t bestFlush(const OmahaTables& tables, const CardIndices& hole,
                                          const CardIndices& board, unsigned suit) noexcept {
  constexpr auto& pairs = kHolePairs[HoleCards];
  constexpr auto& triples = kBoardTriples[BoardCards];
  const auto rankBitIf = [suit](const CardIndices& cards, std::size_t i) {
    return cards.suit[i] == suit ? 1u << cards.rank[i] : 0u;
  };
  std::uint32_t best = 0;
  for (std::size_t p = 0; p < pairs.size; ++p) {
    const unsigned first = rankBitIf(hole, pairs.kept[p][0]);
    const unsigned second = rankBitIf(hole, pairs.kept[p][1]);
    if (first == 0 || second == 0) continue;
    for (std::size_t t = 0; t < triples.size; ++t) {
      const auto& kept = triples.kept[t];
      const unsigned a = rankBitIf(board, kept[0]);
      const unsigned b = rankBitIf(board, kept[1]);
      const unsigned c = rankBitIf(board, kept[2]);
      if (a == 0 || b == 0 || c == 0) continue;
      best = std::max(best, wordOf<WithPlace>(tables.flush[first | second | a | b | c], p, t));
    }
  }
  return best;
}

// The greatest of the strengths of `Choices` choices (pair-major, `Triples` triples to a pair):
// eight at a time into the lanes of a vector, each straight from memory, and one maximum of the
// lanes per eight (strengths are below 2^15, so signed lanes order them), where SSE2 has them;
// else one load and one maximum each.
template <std::size_t Choices, std::size_t Triples, std::size_t Choice, int Lane>
[[gnu::always_inline]] inline auto withStrength(auto lanes, const std::uint16_t* const* rows,
                                                const std::size_t* columns) noexcept {
#if defined(__SSE2__)
  if constexpr (Choice < Choices) {
    return _mm_insert_epi16(lanes, rows[Choice / Triples][columns[Choice % Triples]], Lane);
  } else {
    return lanes;
  }
#else
  if constexpr (Choice < Choices) {
    return std::max<std::uint32_t>(lanes, rows[Choice / Triples][columns[Choice % Triples]]);
  } else {
    return lanes;
  }
#endif
}

template <std::size_t Choices, std::size_t Triples, std::size_t First, int... Lane>
[[gnu::always_inline]] inline auto eightStrengths(const std::uint16_t* const* rows,
                                                  const std::size_t* columns,
                                                  std::integer_sequence<int, Lane...>) noexcept {
#if defined(__SSE2__)
  __m128i lanes = _mm_setzero_si128();
#else
  std::uint32_t lanes = 0;
#endif
  ((lanes = withStrength<Choices, Triples, First + Lane, Lane>(lanes, rows, columns)), ...);
  return lanes;
}

#if defined(__SSE2__)
// The lanes of eight choices each, kept for the second pass of the showdown, and none else.
template <std::size_t Groups>
struct KeptLanes {
  __m128i lanes[Groups];
};
#else
template <std::size_t Groups>
struct KeptLanes {};
#endif

template <std::size_t Choices, std::size_t Triples, bool Keep, std::size_t... Group>
[[gnu::always_inline]] inline std::uint32_t greatestStrength(
    const std::uint16_t* const* rows, const std::size_t* columns, std::index_sequence<Group...>,
    [[maybe_unused]] KeptLanes<sizeof...(Group)>& kept) noexcept {
  constexpr auto lanes = std::make_integer_sequence<int, 8>{};
#if defined(__SSE2__)
  __m128i most = _mm_setzero_si128();
  const auto keep = [&](std::size_t group, __m128i eight) {
    if constexpr (Keep) kept.lanes[group] = eight;
    return eight;
  };
  ((most = _mm_max_epi16(
        most, keep(Group, eightStrengths<Choices, Triples, Group * 8>(rows, columns, lanes)))),
   ...);
  most = _mm_max_epi16(most, _mm_srli_si128(most, 8));
  most = _mm_max_epi16(most, _mm_srli_si128(most, 4));
  most = _mm_max_epi16(most, _mm_srli_si128(most, 2));
  return static_cast<std::uint16_t>(_mm_extract_epi16(most, 0));
#else
  std::uint32_t most = 0;
  ((most = std::max(most, eightStrengths<Choices, Triples, Group * 8>(rows, columns, lanes))), ...);
  return most;
#endif
}

// The best choice of two hole cards and three board cards, as wordOf: the strength, and with
// WithPlace the place of the first choice of that strength in the tie order. Counts known at
// compile time, so that the loops unroll without a bound to test.
template <std::size_t HoleCards, std::size_t BoardCards, bool WithPlace>
std::uint32_t bestWord(const CardIndices& hole, const CardIndices& board) noexcept {
  const OmahaTables& tables = omahaTables();
  constexpr auto& pairs = kHolePairs[HoleCards];
  constexpr auto& triples = kBoardTriples[BoardCards];
  // Each pair's row of the table as a pointer and each triple's index as a full word, so that a
  // choice is one load from the two, with no addition or widening of its own.
  std::array<const std::uint16_t*, pairs.size> rows{};
  for (std::size_t p = 0; p < pairs.size; ++p) {
    rows[p] = tables.ofChoice.data() +
              tables.pairRows[hole.rank[pairs.kept[p][0]] * 16u + hole.rank[pairs.kept[p][1]]];
  }
  std::array<std::size_t, triples.size> columns{};
  for (std::size_t t = 0; t < triples.size; ++t) {
    const auto& kept = triples.kept[t];
    columns[t] = tables.tripleIndices[(board.rank[kept[0]] * 16u + board.rank[kept[1]]) * 16u +
                                      board.rank[kept[2]]];
  }
  // The strengths alone, with nothing to add to each.
  constexpr std::size_t choices = pairs.size * triples.size;
  constexpr std::size_t groups = (choices + 7) / 8;
  KeptLanes<groups> kept{};
  std::uint32_t best = greatestStrength<choices, triples.size, WithPlace>(
      rows.data(), columns.data(), std::make_index_sequence<groups>{}, kept);
  // Each suit's count plus 5 on the board and plus 6 in the hole sets the count's top bit for
  // three and for two cards of the suit; the sums stay below 16.
  const unsigned flushSuits =
      (suitCounts<BoardCards>(board) + 0x5555u) & (suitCounts<HoleCards>(hole) + 0x6666u) & 0x8888u;
  if (flushSuits != 0) [[unlikely]] {
    const auto suit = static_cast<unsigned>(std::countr_zero(flushSuits)) / 4;
    const std::uint32_t flush =
        bestFlush<HoleCards, BoardCards, WithPlace>(tables, hole, board, suit);
    // Flushes and other hands never share a strength: the greater of the two is the best.
    if (flush >> (WithPlace ? kPlaceBits : 0) > best) return flush;
  }
  if constexpr (WithPlace) {
    // The first choice of the best strength in the tie order. The lanes past the last choice
    // hold 0, which only a best of 0 matches, and a real choice of it comes before them.
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(best));
    for (std::size_t g = 0; g < groups; ++g) {
      const auto equal =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(kept.lanes[g], wanted)));
      if (equal != 0) {
        const std::size_t choice = g * 8 + static_cast<std::size_t>(std::countr_zero(equal)) / 2;
        return wordOf<true>(best, choice / triples.size, choice % triples.size);
      }
    }
#else
    // A second pass over loads that the first left in the cache, which ends where it finds it.
    for (std::size_t p = 0; p < pairs.size; ++p) {
      for (std::size_t t = 0; t < triples.size; ++t) {
        if (rows[p][columns[t]] == best) return wordOf<true>(best, p, t);
      }
    }
#endif
  }
  return best;
}

template <bool WithPlace>
using BestWord = std::uint32_t (*)(const CardIndices&, const CardIndices&) noexcept;

template <std::size_t HoleCards, bool WithPlace>
constexpr std::array<BestWord<WithPlace>, kMaxBoardCards + 1> kBestWordOfBoards = {
    nullptr,
    nullptr,
    nullptr,
    bestWord<HoleCards, 3, WithPlace>,
    bestWord<HoleCards, 4, WithPlace>,
    bestWord<HoleCards, 5, WithPlace>};

// bestWord by the number of hole cards, then of board cards.
template <bool WithPlace>
constexpr std::array<std::array<BestWord<WithPlace>, kMaxBoardCards + 1>, kMaxHoleCards + 1>
    kBestWord = {{{},
                  {},
                  kBestWordOfBoards<2, WithPlace>,
                  kBestWordOfBoards<3, WithPlace>,
                  kBestWordOfBoards<4, WithPlace>,
                  kBestWordOfBoards<5, WithPlace>,
                  kBestWordOfBoards<6, WithPlace>}};

}  // namespace

OmahaHigh bestOmahaHigh(std::span<const Card> hole, std::span<const Card> board) {
  if (hole.size() < 2 || hole.size() > kMaxHoleCards || board.size() < kMinBoardCards ||
      board.size() > kMaxBoardCards) [[unlikely]] {
    fault("an Omaha hand needs 2 to 6 hole cards and 3 to 5 board cards");
  }
  const std::uint32_t best =
      kBestWord<true>[hole.size()][board.size()](indicesOfCards(hole), indicesOfCards(board));
  const std::uint32_t place = kLastPlace - (best & kLastPlace);
  const auto& pair = kHolePairs[hole.size()].kept[place >> 4];
  const auto& triple = kBoardTriples[board.size()].kept[place & 15];
  return {HandScore{omahaTables().scores[best >> kPlaceBits]},
          {hole[pair[0]], hole[pair[1]], board[triple[0]], board[triple[1]], board[triple[2]]}};
}

}  // namespace cardwright::internal

namespace cardwright {

HandScore BestOmahaScore(CardSet hole, CardSet board) noexcept {
  const std::size_t holeCards = hole.size();
  const std::size_t boardCards = board.size();
  if (holeCards < 4 || holeCards > internal::kMaxHoleCards ||
      boardCards < internal::kMinBoardCards || boardCards > internal::kMaxBoardCards ||
      !(hole & board).empty()) [[unlikely]] {
    return HandScore{};
  }
  const std::uint32_t strength = internal::kBestWord<false>[holeCards][boardCards](
      internal::indicesOfSet(hole), internal::indicesOfSet(board));
  return HandScore{internal::omahaTables().scores[strength]};
}

}  // namespace cardwright
