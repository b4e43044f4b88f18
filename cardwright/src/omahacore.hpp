// The core of the Omaha high score, which the showdown's hand (omaha.cpp) and the equity engines'
// hand (omahascore.hpp) both run: the greatest strength of the choices of two hole cards and
// three board cards, given each pair's row of the table and each triple's index, and the flush
// check beside it.
//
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
// from memory), and one maximum of eight lanes serves eight choices
// (omahatables.hpp lists the tables, 164 KiB in all).
//
// A choice of five cards of one suit is a flush as well: then its flush strength (from the rank
// mask of its five) is the greater. Only a board with three cards of a suit and hole cards with
// two of it make one, which one test of the suit counts shows (a board of at most five holds
// one such suit); then the suited choices are looked up too.
//
// The pairs and triples are listed in the tie rule's order (omahachoices.hpp), pair-major, so
// that a choice's place in the list is its place in the tie order. The table generator builds
// the tables from the library's five-card score formula and checks them against the score tables
// of 5 to 7 cards (cardwright/generate/omahabuilder.cpp).
#pragma once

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
#include "omahachoices.hpp"
#include "omahatables.hpp"

namespace cardwright::internal {

/// The tables through a pointer the optimiser cannot see through: one base register serves them.
[[nodiscard]] inline const OmahaTables& omahaTables() noexcept {
  const OmahaTables* tables = &kOmahaTables;
#if defined(__GNUC__)
  asm("" : "+r"(tables));
#endif
  return *tables;
}

/// The row of the table of the pair of rank indices (0 the deuce .. 12 the ace) x and y.
[[nodiscard]] inline const std::uint16_t* pairRowOf(const OmahaTables& tables, unsigned x,
                                                    unsigned y) noexcept {
  return tables.ofChoice.data() + tables.pairRows[x * 16u + y];
}

/// The index in a row of the triple of rank indices x, y and z.
[[nodiscard]] inline std::size_t tripleColumnOf(const OmahaTables& tables, unsigned x, unsigned y,
                                                unsigned z) noexcept {
  return tables.tripleIndices[(x * 16u + y) * 16u + z];
}

/// The rank index (0 the deuce .. 12 the ace) and suit index (0..3) of each card of a list.
struct CardIndices {
  std::array<std::uint8_t, kMaxHoleCards> rank{};
  std::array<std::uint8_t, kMaxHoleCards> suit{};
};
static_assert(kMaxHoleCards >= kMaxBoardCards);

/// Each suit's count of the first `Cards` cards, in the four bits from 4 × suit index.
template <std::size_t Cards>
[[nodiscard]] unsigned suitCounts(const CardIndices& cards) noexcept {
  unsigned counts = 0;
  for (std::size_t i = 0; i < Cards; ++i) counts += 1u << (4 * cards.suit[i]);
  return counts;
}

/// A choice's place in the tie order, inverted, in a byte: up to 15 pairs and 10 triples.
inline constexpr unsigned kChoicePlaceBits = 8;
inline constexpr std::uint32_t kLastChoicePlace = (1u << kChoicePlaceBits) - 1;
static_assert(binomial(kMaxHoleCards, 2) <= 16 && binomial(kMaxBoardCards, 3) <= 16);

/// A choice's strength, and with WithPlace its place: (strength << 8) | (255 − (pair × 16 +
/// triple)), so that of equal strengths the first choice is the greatest.
template <bool WithPlace>
[[nodiscard]] constexpr std::uint32_t choiceWordOf(std::uint32_t strength, std::size_t pair,
                                                   std::size_t triple) {
  if constexpr (WithPlace) {
    return (strength << kChoicePlaceBits) |
           (kLastChoicePlace - static_cast<std::uint32_t>((pair << 4) | triple));
  } else {
    return strength;
  }
}

/// The best of the flushes of suit `suit`, as choiceWordOf, or 0 for none.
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
      const auto word = choiceWordOf<WithPlace>(tables.flush[first | second | a | b | c], p, t);
      best = std::max(best, word);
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
/// The lanes of eight choices each, kept for the second pass of the showdown, and none else.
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
  const auto keepLanes = [&](std::size_t group, __m128i eight) {
    if constexpr (Keep) kept.lanes[group] = eight;
    return eight;
  };
  ((most = _mm_max_epi16(
        most, keepLanes(Group, eightStrengths<Choices, Triples, Group * 8>(rows, columns, lanes)))),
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

/// The best choice of two of `HoleCards` hole cards and three of `BoardCards` board cards, as
/// choiceWordOf: the strength, and with WithPlace the place of the first choice of that strength
/// in the tie order. `rows` holds each pair's row (pairRowOf) and `columns` each triple's index
/// (tripleColumnOf), in the tie order of kHolePairs and kBoardTriples; `hole` and `board` the
/// cards, and `holeSuits` and `boardSuits` their suitCounts. Counts known at compile time, so
/// that the loops unroll without a bound to test.
template <std::size_t HoleCards, std::size_t BoardCards, bool WithPlace>
[[gnu::always_inline]] inline std::uint32_t bestChoiceWord(
    const OmahaTables& tables, const std::uint16_t* const* rows, const std::size_t* columns,
    const CardIndices& hole, const CardIndices& board, unsigned holeSuits,
    unsigned boardSuits) noexcept {
  constexpr auto& pairs = kHolePairs[HoleCards];
  constexpr auto& triples = kBoardTriples[BoardCards];
  // The strengths alone, with nothing to add to each.
  constexpr std::size_t choices = pairs.size * triples.size;
  constexpr std::size_t groups = (choices + 7) / 8;
  KeptLanes<groups> kept{};
  std::uint32_t best = greatestStrength<choices, triples.size, WithPlace>(
      rows, columns, std::make_index_sequence<groups>{}, kept);
  // Each suit's count plus 5 on the board and plus 6 in the hole sets the count's top bit for
  // three and for two cards of the suit; the sums stay below 16.
  const unsigned flushSuits = (boardSuits + 0x5555u) & (holeSuits + 0x6666u) & 0x8888u;
  if (flushSuits != 0) [[unlikely]] {
    const auto suit = static_cast<unsigned>(std::countr_zero(flushSuits)) / 4;
    const std::uint32_t flush =
        bestFlush<HoleCards, BoardCards, WithPlace>(tables, hole, board, suit);
    // Flushes and other hands never share a strength: the greater of the two is the best.
    if (flush >> (WithPlace ? kChoicePlaceBits : 0) > best) return flush;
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
        return choiceWordOf<true>(best, choice / triples.size, choice % triples.size);
      }
    }
#else
    // A second pass over loads that the first left in the cache, which ends where it finds it.
    for (std::size_t p = 0; p < pairs.size; ++p) {
      for (std::size_t t = 0; t < triples.size; ++t) {
        if (rows[p][columns[t]] == best) return choiceWordOf<true>(best, p, t);
      }
    }
#endif
  }
  return best;
}

}  // namespace cardwright::internal
