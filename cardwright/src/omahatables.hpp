// The tables of the Omaha high score (omaha.cpp's notes describe how it reads them), built and
// checked by the table generator (cardwright/generate/omahabuilder.cpp) while the library builds,
// and compiled in as constants: 164 KiB.
//
//   | table          | entries   | bytes  | what                                         |
//   |----------------|-----------|--------|----------------------------------------------|
//   | ofChoice       | 91 × 455  | 81 KiB | strength of a pair of ranks beside a triple  |
//   | tripleIndices  | 16^3      | 8 KiB  | a triple's index, by its three rank indices  |
//   | pairRows       | 16^2      | 1 KiB  | a pair's index × 455, by its two rank indices|
//   | flush          | 2^13      | 16 KiB | strength of five ranks as a flush            |
//   | scores         | 7,462     | 58 KiB | the score of each strength                   |
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace cardwright::internal {

/// The multisets of two and of three of the 13 ranks, and the different scores of five cards.
inline constexpr std::size_t kPairMultisets = 91;
inline constexpr std::size_t kTripleMultisets = 455;
inline constexpr std::size_t kOmahaStrengths = 7462;

/// The index of a multiset of ranks a <= b in the combinatorial order.
[[nodiscard]] constexpr unsigned pairIndexOf(unsigned a, unsigned b) noexcept {
  return b * (b + 1) / 2 + a;
}
/// The index of a multiset of ranks a <= b <= c in the combinatorial order.
[[nodiscard]] constexpr unsigned tripleIndexOf(unsigned a, unsigned b, unsigned c) noexcept {
  return c * (c + 1) * (c + 2) / 6 + b * (b + 1) / 2 + a;
}
static_assert(pairIndexOf(12, 12) + 1 == kPairMultisets);
static_assert(tripleIndexOf(12, 12, 12) + 1 == kTripleMultisets);

/// A strength is the place of a score among the different scores of five standard cards,
/// weakest first, as in detail::ScoreTables.
struct OmahaTables {
  /// By pairIndexOf × kTripleMultisets + tripleIndexOf: the strength of the five ranks as no
  /// flush (0 for five of one rank, which no cards make).
  std::array<std::uint16_t, kPairMultisets * kTripleMultisets> ofChoice;
  /// By (x × 16 + y) × 16 + z for rank indices below 13, in any order: tripleIndexOf of the
  /// three sorted (0 elsewhere).
  std::array<std::uint16_t, 4096> tripleIndices;
  /// By x × 16 + y, in either order: pairIndexOf × kTripleMultisets of the two sorted.
  std::array<std::uint32_t, 256> pairRows;
  /// By a rank mask of five ranks: their strength as a flush (0 for other masks).
  std::array<std::uint16_t, 8192> flush;
  /// The score of each strength.
  std::array<std::int64_t, kOmahaStrengths> scores;
};

/// The tables, constants of the library that its build generates and checks.
extern const OmahaTables kOmahaTables;

}  // namespace cardwright::internal
