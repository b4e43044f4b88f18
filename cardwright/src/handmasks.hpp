// The fast path of hand evaluation, for the 52 standard cards: rank bit masks and rank counts
// give the category and the deciding ranks together, in one pass and without sorting.
//
// Its answers are exactly those of the check-by-check evaluation (evaluateByChecks); cards with
// a rank or suit outside the standard ones never come here.
#pragma once

#include <cardwright/card.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>

#include "evaluation.hpp"

namespace cardwright::internal {

/// A standard card as small numbers: rank 0 (deuce) to 12 (ace), suit 0 to 3.
struct CardCode {
  std::uint8_t rank;
  std::uint8_t suit;
};

namespace detail {

// Rank index by the rank's value, suit index by the offset of its code point from U+2660; an
// entry of kNoCode marks a value outside the standard ones.
inline constexpr std::uint8_t kNoCode = 0x80;

inline constexpr std::array<std::uint8_t, 128> kRankIndexByValue = [] {
  std::array<std::uint8_t, 128> table{};
  table.fill(kNoCode);
  constexpr char kSymbols[] = "23456789TJQKA";
  for (std::uint8_t i = 0; i < 13; ++i) table[static_cast<unsigned char>(kSymbols[i])] = i;
  return table;
}();

inline constexpr std::array<std::uint8_t, 8> kSuitIndexByOffset{0,       kNoCode, kNoCode, 3,
                                                                kNoCode, 1,       2,       kNoCode};

// The code of a card, with any value outside the standard ones noted in `outside`; the code's
// fields then stay in range but mean nothing.
[[nodiscard]] constexpr CardCode encodeOne(const Card& card, unsigned& outside) noexcept {
  const auto rankValue = static_cast<std::uint32_t>(card.Rank.Value());
  const auto suitOffset = static_cast<std::uint32_t>(card.Suit.Value()) - 0x2660u;
  const std::uint8_t rank = kRankIndexByValue[rankValue & 127];
  const std::uint8_t suit = kSuitIndexByOffset[suitOffset & 7];
  outside |= (rankValue >> 7) | (suitOffset >> 3) | ((rank | suit) & kNoCode);
  return CardCode{static_cast<std::uint8_t>(rank & 15u), static_cast<std::uint8_t>(suit & 3u)};
}

}  // namespace detail

/// What encoding a list of cards for the fast path found.
enum class Encoding { Standard, Duplicate, NotStandard };

/// Encodes `count` cards into `codes` and says whether they are all different standard cards,
/// hold a standard card twice, or hold a card outside the standard ones (whose codes are then
/// meaningless). Branch-free per card, so that a caller with a constant count gets it unrolled.
[[nodiscard]] inline Encoding encodeCards(const Card* cards, std::size_t count,
                                          CardCode* codes) noexcept {
  std::uint64_t seen = 0;  // one bit per standard card
  unsigned outside = 0;
  for (std::size_t i = 0; i < count; ++i) {
    codes[i] = detail::encodeOne(cards[i], outside);
    seen |= std::uint64_t{1} << (codes[i].suit * 13u + codes[i].rank);
  }
  if (outside != 0) return Encoding::NotStandard;
  return static_cast<std::size_t>(std::popcount(seen)) == count ? Encoding::Standard
                                                                : Encoding::Duplicate;
}

/// The code of one card, if it is a standard card.
[[nodiscard]] inline std::optional<CardCode> encode(const Card& card) noexcept {
  CardCode code;
  if (encodeCards(&card, 1, &code) != Encoding::Standard) return std::nullopt;
  return code;
}

/// The category and score of five different standard cards, from their rank masks.
[[nodiscard]] HandValue evaluateFiveCodes(std::span<const CardCode, 5> cards) noexcept;

/// The score of five cards, if they are five different standard cards.
struct FiveCardScore {
  Encoding encoding;
  HandScore score;  // for Encoding::Standard only
};

/// Validates and scores five cards in one pass, through a per-card table and a perfect hash of
/// the rank counts.
[[nodiscard]] FiveCardScore scoreFiveCards(const Card* cards) noexcept;

/// The best five of a set of cards: the positions kept, as bits of a mask, and their score.
struct BestFive {
  std::uint64_t kept;
  HandScore score;
};

/// Validates `n` cards (at most 52) and, for at least five different standard cards, finds the
/// best five into `best`: among equal scores, the subset whose increasing list of left-out
/// positions is lexicographically smallest.
[[nodiscard]] Encoding bestFiveOfCards(const Card* cards, std::size_t n, BestFive& best) noexcept;

}  // namespace cardwright::internal
