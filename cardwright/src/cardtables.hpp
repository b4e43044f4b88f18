// The fast path's view of a card: two tables indexed by the card's slot, which give its rank and
// suit counts and its mark among the 52 standard cards, and the one policy that says whether a
// list of cards can take the fast path.
//
// Slot: the rank value's low 7 bits, then the suit's offset from U+2660 in 3 bits (10 bits).
// A standard card's rank value is an ASCII letter or digit and its suit one of U+2660 (spade),
// U+2663 (club), U+2665 (heart), U+2666 (diamond); a card whose values have any other bit set is
// "outside", and every slot that names no standard card is marked kNotACard.
//
// Counts word of one card (five cards' words are added to kCountsStart):
//
//   | bits          | field                                                        |
//   |---------------|--------------------------------------------------------------|
//   | 3r .. 3r+2    | the count of rank index r (0 the deuce .. 12 the ace), 0..4  |
//   | 39            | unused                                                       |
//   | 40+4s .. 43+4s| 3 + the count of suit index s (spade, heart, diamond, club)  |
//
// Starting each suit field at 3 makes its top bit (43 + 4s) set exactly when five cards are of
// that suit, so a flush needs no comparison: kHandKeyMask keeps the rank counts and those bits.
//
// Mark word of one card (five cards' words are or-ed):
//
//   | bits   | field                                                         |
//   |--------|---------------------------------------------------------------|
//   | 0..51  | the card's own bit, 13 × suit index + rank index              |
//   | 56..59 | the rank index, for the best-five search                      |
//   | 60..61 | the suit index, for the best-five search                      |
//   | 62     | kNotACard: the slot names no standard card                    |
//
// Five different standard cards set five bits of 0..51; a repeat sets fewer.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/rank.hpp>
#include <cardwright/suit.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__BMI2__)
#include <immintrin.h>
#endif

namespace cardwright::internal {

/// What a list of cards is to the fast path.
enum class CardsVerdict {
  AllStandard,  ///< different standard cards: the fast path answers
  Repeated,     ///< standard cards, one of them held twice
  OtherCard,    ///< a rank or suit outside the standard ones (this takes precedence)
};

/// The standard ranks by rank index, and the suits by suit index.
inline constexpr Rank kRankOfIndex[13] = {DEUCE, THREE, FOUR, FIVE,  SIX,  SEVEN, EIGHT,
                                          NINE,  TEN,   JACK, QUEEN, KING, ACE};
inline constexpr Suit kSuitOfIndex[4] = {SPADE, HEART, DIAMOND, CLUB};

inline constexpr std::uint64_t kCardBits = (std::uint64_t{1} << 52) - 1;
inline constexpr std::uint64_t kNotACard = std::uint64_t{1} << 62;
inline constexpr unsigned kSuitCountShift = 40;
inline constexpr std::uint64_t kCountsStart = std::uint64_t{0x3333} << kSuitCountShift;
/// What of the counts tells hands apart: the rank counts and the flush bits.
inline constexpr std::uint64_t kHandKeyMask =
    ((std::uint64_t{1} << 39) - 1) | (std::uint64_t{0x8888} << kSuitCountShift);

/// The bits of a card word (rank value in the low half, suit offset in the high) that a slot
/// keeps.
inline constexpr std::uint64_t kCardSlotBits = (std::uint64_t{7} << 32) | 127;

[[nodiscard]] constexpr unsigned rankIndexOfMark(std::uint64_t mark) noexcept {
  return (mark >> 56) & 15u;
}
[[nodiscard]] constexpr unsigned suitIndexOfMark(std::uint64_t mark) noexcept {
  return (mark >> 60) & 3u;
}

/// The slot of a rank value and a suit offset from SPADE that fit their bits.
[[nodiscard]] constexpr unsigned slotOfValues(std::uint32_t rankValue,
                                              std::uint32_t suitOffset) noexcept {
  return (rankValue & 127u) | ((suitOffset & 7u) << 7);
}

/// The two per-card tables, 8 KiB each (two tables of 8-byte entries rather than one of 16, so
/// that one slot indexes both without scaling).
struct CardTables {
  std::array<std::uint64_t, 1024> counts{};
  std::array<std::uint64_t, 1024> mark{};
};

inline constexpr CardTables kCardTables = [] {
  CardTables tables;
  tables.mark.fill(kNotACard);
  for (unsigned rank = 0; rank < 13; ++rank) {
    for (unsigned suit = 0; suit < 4; ++suit) {
      const unsigned slot =
          slotOfValues(static_cast<std::uint32_t>(kRankOfIndex[rank].Value()),
                       static_cast<std::uint32_t>(kSuitOfIndex[suit].Value() - SPADE.Value()));
      tables.counts[slot] =
          (std::uint64_t{1} << (3 * rank)) | (std::uint64_t{1} << (kSuitCountShift + 4 * suit));
      tables.mark[slot] = (std::uint64_t{1} << (13 * suit + rank)) | (std::uint64_t{rank} << 56) |
                          (std::uint64_t{suit} << 60);
    }
  }
  return tables;
}();

/// Five cards' table lookups vectorised cost more in moves between vector and scalar registers
/// than they save; an empty asm statement keeps each card's word scalar.
inline void keepScalar(std::uint64_t& word) noexcept {
#if defined(__GNUC__)
  asm("" : "+r"(word));
#endif
}

/// The slot of a card in kCardTables. The card is read as one word, the rank in its low half;
/// any bit outside the slot's bits is or-ed into `outside`, which marks a card that no slot
/// names.
[[gnu::always_inline]] inline unsigned readCardSlot(const Card& card,
                                                    std::uint64_t& outside) noexcept {
  std::uint64_t word;
  static_assert(sizeof(Card) == sizeof word && std::is_trivially_copyable_v<Card>);
  std::memcpy(&word, &card, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = std::rotl(word, 32);
  keepScalar(word);
  word -= std::uint64_t{static_cast<std::uint32_t>(SPADE.Value())} << 32;
  outside |= word & ~kCardSlotBits;
#if defined(__BMI2__) && !defined(__znver1__) && !defined(__znver2__)
  // One instruction gathers the slot's bits, where it is fast (not on the first Zen cores).
  return static_cast<unsigned>(_pext_u64(word, kCardSlotBits));
#else
  return slotOfValues(static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32));
#endif
}

/// The verdict on `count` cards from what their slots and marks showed.
[[nodiscard]] constexpr CardsVerdict verdictOf(std::uint64_t outside, std::uint64_t marks,
                                               std::size_t count) noexcept {
  if (outside != 0 || (marks & kNotACard) != 0) return CardsVerdict::OtherCard;
  return static_cast<std::size_t>(std::popcount(marks & kCardBits)) == count
             ? CardsVerdict::AllStandard
             : CardsVerdict::Repeated;
}

}  // namespace cardwright::internal
