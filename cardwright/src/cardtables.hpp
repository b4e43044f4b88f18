// The fast path's view of a card: tables indexed by the card's slot, which give its rank and
// suit counts, its mark (its set bit) and its rank and suit indices, and the test that says
// whether a list of cards can take the fast path: every word fits its slot (wordsFitSlots) and
// the marks are all different, or else verdictOfCards says why not.
//
// A card is read as one word, its rank value in the low half and its suit value in the high half.
// Slot: the rank value's low 7 bits, then the suit value's low 3 bits (10 bits). A standard
// card's rank value is an ASCII letter or digit and its suit one of U+2660 (spade), U+2663 (club),
// U+2665 (heart), U+2666 (diamond), whose low 3 bits are their offsets from U+2660; a card whose
// word differs from U+2660 << 32 in any bit outside the slot's is "outside".
//
// The slot is a number of card words, not of standard cards: the numbers of those, and the rule
// of which cards are standard (Card::IsStandard), are card.hpp's, and the tables ask them. A word
// that fits its slot is exactly the card cardOfSlot() gives (its rank value 0 to 127, its suit
// U+2660 to U+2667), so the tables, which give an entry to the slots whose card IsStandard() and
// to no other, make "fits its slot and has a mark" the same test as IsStandard(), read from a
// table.
//
// Counts word of one card (five cards' words are added to kCountsStart, which is 0):
//
//   | bits           | field                                                        |
//   |----------------|--------------------------------------------------------------|
//   | 3r .. 3r+2     | the count of rank index r (0 the deuce .. 12 the ace), 0..4  |
//   | 39             | 0 (a hand key sets it for a flush)                           |
//   | 40+6s .. 45+6s | 7 × the count of suit index s (spade, heart, diamond, club)  |
//
// Seven per card makes the top bit of a suit's field (45 + 6s, worth 32) set exactly when five
// cards are of that suit (35; four make 28), so a flush shows with one test of kFlushBits and
// the sum needs no start. The suit fields fill the top 24 bits, where the hash's multiplier, a
// multiple of 2^24, drops them without a mask.
//
// Mark word of one card (five cards' words are or-ed): the card's own bit, its set bit (16 × suit
// index + rank index, CardSet's), and nothing else. Five different standard cards set five bits; a
// repeat, or a slot that names no standard card, sets fewer.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/cardset.hpp>
#include <cardwright/rank.hpp>
#include <cardwright/suit.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#if defined(__BMI2__) || defined(__AVX2__)
#include <immintrin.h>
#endif

namespace cardwright::internal {

/// What a list of cards is to the fast path.
enum class CardsVerdict {
  AllStandard,  ///< different standard cards: the fast path answers
  Repeated,     ///< standard cards, one of them held twice
  OtherCard,    ///< a rank or suit outside the standard ones (this takes precedence)
};

inline constexpr unsigned kSuitCountShift = 40;
/// What the counts words of five cards are added to.
inline constexpr std::uint64_t kCountsStart = 0;
/// The top bits of the suit fields: one of them is set exactly when five cards share a suit.
inline constexpr std::uint64_t kFlushBits = std::uint64_t{0x820820} << kSuitCountShift;
/// The rank counts of a counts word, and the bit that a hand key sets for a flush.
inline constexpr std::uint64_t kRankCountBits = (std::uint64_t{1} << 39) - 1;
inline constexpr std::uint64_t kFlushKeyBit = std::uint64_t{1} << 39;

/// The bits of a card word that a slot keeps, and the word of the spade of rank value 0, from
/// which a standard card's word differs in those bits only.
inline constexpr std::uint64_t kCardSlotBits = (std::uint64_t{7} << 32) | 127;
inline constexpr std::uint64_t kSpadeWord = std::uint64_t{static_cast<std::uint32_t>(SPADE.Value())}
                                            << 32;
static_assert((kSpadeWord & kCardSlotBits) == 0, "a suit's low bits must be its offset");

/// The slot of a rank value and a suit value that fit their bits.
[[nodiscard]] constexpr unsigned slotOfValues(std::uint32_t rankValue,
                                              std::uint32_t suitValue) noexcept {
  return (rankValue & 127u) | ((suitValue & 7u) << 7);
}

/// The number of slots.
inline constexpr unsigned kSlots = 1024;

/// The card whose word is the slot's bits over kSpadeWord: the card of every word that fits the
/// slot (the rank value of the slot's low 7 bits, the suit U+2660 plus its high 3 bits).
[[nodiscard]] constexpr Card cardOfSlot(unsigned slot) noexcept {
  return Card{Rank{static_cast<std::int32_t>(slot & 127u)},
              Suit{SPADE.Value() + static_cast<std::int32_t>(slot >> 7)}};
}

/// Calls `visit(slot, card)` for each slot whose card is standard: the slots that the tables
/// fill, all others staying 0.
template <typename Visit>
constexpr void forEachStandardSlot(Visit visit) {
  for (unsigned slot = 0; slot < kSlots; ++slot) {
    const Card card = cardOfSlot(slot);
    if (card.IsStandard()) visit(slot, card);
  }
}

/// The two per-card tables, 8 KiB each (two tables of 8-byte entries rather than one of 16, so
/// that one slot indexes both without scaling).
struct CardTables {
  std::array<std::uint64_t, kSlots> counts{};
  std::array<std::uint64_t, kSlots> mark{};
};

inline constexpr CardTables kCardTables = [] {
  CardTables tables;
  forEachStandardSlot([&](unsigned slot, Card card) {
    const auto rank = static_cast<unsigned>(RankIndex(card.Rank));
    const auto suit = static_cast<unsigned>(SuitIndex(card.Suit));
    tables.counts[slot] =
        (std::uint64_t{1} << (3 * rank)) | (std::uint64_t{7} << (kSuitCountShift + 6 * suit));
    tables.mark[slot] = std::uint64_t{1} << SetBitOf(card);
  });
  return tables;
}();

/// The rank index and suit index of each slot, for the best-five search (0 for a slot that
/// names no standard card: such a list is turned down, and the index stays in bounds); 2 KiB.
struct SlotIndices {
  std::array<std::uint8_t, kSlots> rank{};
  std::array<std::uint8_t, kSlots> suit{};
};

inline constexpr SlotIndices kSlotIndices = [] {
  SlotIndices indices;
  forEachStandardSlot([&](unsigned slot, Card card) {
    indices.rank[slot] = static_cast<std::uint8_t>(RankIndex(card.Rank));
    indices.suit[slot] = static_cast<std::uint8_t>(SuitIndex(card.Suit));
  });
  return indices;
}();

static_assert(
    [] {
      std::uint64_t marks = 0;
      for (std::size_t index = 0; index < kStandardCardCount; ++index) {
        const Card card = CardOfCardIndex(index);
        const std::uint64_t word =
            (std::uint64_t{static_cast<std::uint32_t>(card.Suit.Value())} << 32) |
            static_cast<std::uint32_t>(card.Rank.Value());
        const unsigned slot = slotOfValues(static_cast<std::uint32_t>(card.Rank.Value()),
                                           static_cast<std::uint32_t>(card.Suit.Value()));
        if (((word - kSpadeWord) & ~kCardSlotBits) != 0 || cardOfSlot(slot) != card) return false;
        marks |= kCardTables.mark[slot];
      }
      return marks == CardSet::kCardBits;
    }(),
    "every standard card fits its slot, whose mark is its own set bit");

/// An empty asm statement, which hides a value from the optimiser at that point. It keeps each
/// card's word scalar (five cards' table lookups vectorised cost more in moves between vector
/// and scalar registers than they save), and pins the other values where the callers say why.
inline void keepScalar(std::uint64_t& word) noexcept {
#if defined(__GNUC__)
  asm("" : "+r"(word));
#endif
}

/// The card as one word, its rank value in the low half.
[[nodiscard, gnu::always_inline]] inline std::uint64_t wordOfCard(const Card& card) noexcept {
  std::uint64_t word;
  static_assert(sizeof(Card) == sizeof word && std::is_trivially_copyable_v<Card>);
  std::memcpy(&word, &card, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = std::rotl(word, 32);
  keepScalar(word);
  return word;
}

/// The slot of a card word in kCardTables; below 1024 for any word.
[[nodiscard, gnu::always_inline]] inline std::size_t slotOfWord(std::uint64_t word) noexcept {
#if defined(__BMI2__) && !defined(__znver1__) && !defined(__znver2__)
  // One instruction gathers the slot's bits, where it is fast (not on the first Zen cores).
  return _pext_u64(word, kCardSlotBits);
#else
  return slotOfValues(static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32));
#endif
}

/// The bits of a card word that show it outside the standard cards: none for a standard card.
[[nodiscard]] constexpr std::uint64_t outsideBitsOfWord(std::uint64_t word) noexcept {
  return (word - kSpadeWord) & ~kCardSlotBits;
}

/// The slot of a card in kCardTables, for callers that add up counts words themselves (see
/// scoreOfCounts): the bits of its word that show it outside the standard cards are or-ed into
/// `outside`.
[[gnu::always_inline]] inline unsigned readCardSlot(const Card& card,
                                                    std::uint64_t& outside) noexcept {
  const std::uint64_t word = wordOfCard(card);
  outside |= outsideBitsOfWord(word);
  return static_cast<unsigned>(slotOfWord(word));
}

/// Whether no card of a list has a bit outside its slot's bits, `kWords` words at a time where
/// AVX2 allows: each word less kSpadeWord, or-ed, and then the rank half shifted right by 7 and
/// the suit half by 3 leave nothing for standard cards only. Two words (128 bits) by default: a
/// function with 256-bit values realigns its stack frame, which costs a short call more than
/// they save; four for long lists in a function that has a frame anyway.
template <std::size_t kWords = 2>
[[nodiscard, gnu::always_inline]] inline bool wordsFitSlots(std::span<const Card> cards) noexcept {
  static_assert(kWords == 2 || kWords == 4);
#if defined(__AVX2__)
  if (kWords == 4 && cards.size() >= 4) {
    const __m256i toSpade = _mm256_set1_epi64x(static_cast<long long>(0 - kSpadeWord));
    const auto lessSpade = [&](std::size_t first) {
      return _mm256_add_epi64(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cards.data() + first)), toSpade);
    };
    __m256i outside = lessSpade(0);
    std::size_t i = 4;
    for (; i + 4 <= cards.size(); i += 4) outside = _mm256_or_si256(outside, lessSpade(i));
    // The last four words again, for a length that is no multiple of four.
    if (i != cards.size()) outside = _mm256_or_si256(outside, lessSpade(cards.size() - 4));
    const __m256i beyondSlot = _mm256_srlv_epi32(outside, _mm256_set1_epi64x(0x3'0000'0007));
    return _mm256_testz_si256(beyondSlot, beyondSlot) != 0;
  }
  if (cards.size() >= 2) {
    const __m128i toSpade = _mm_set1_epi64x(static_cast<long long>(0 - kSpadeWord));
    const auto lessSpade = [&](std::size_t first) {
      return _mm_add_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cards.data() + first)),
                           toSpade);
    };
    __m128i outside = lessSpade(0);
    std::size_t i = 2;
    for (; i + 2 <= cards.size(); i += 2) outside = _mm_or_si128(outside, lessSpade(i));
    // The last two words again, for an odd length.
    if (i != cards.size()) outside = _mm_or_si128(outside, lessSpade(cards.size() - 2));
    const __m128i beyondSlot = _mm_srlv_epi32(outside, _mm_set1_epi64x(0x3'0000'0007));
    return _mm_testz_si128(beyondSlot, beyondSlot) != 0;
  }
#endif
  std::uint64_t outside = 0;
  for (const Card& card : cards) outside |= outsideBitsOfWord(wordOfCard(card));
  return outside == 0;
}

/// The verdict on a list of cards, in a second look, for a list that the fast check turned down:
/// OtherCard if a card is not standard (Card::IsStandard), else AllStandard if the cards' set
/// bits are all different, else Repeated. Out of line and cold, so that the fast path keeps
/// nothing live for it but the list.
[[nodiscard, gnu::noinline, gnu::cold]] inline CardsVerdict verdictOfCards(
    const Card* first, std::size_t count) noexcept {
  const std::span<const Card> cards{first, count};
  std::uint64_t marks = 0;
  for (const Card& card : cards) {
    if (!card.IsStandard()) return CardsVerdict::OtherCard;
    marks |= std::uint64_t{1} << SetBitOf(card);
  }
  return static_cast<std::size_t>(std::popcount(marks)) == cards.size() ? CardsVerdict::AllStandard
                                                                        : CardsVerdict::Repeated;
}

}  // namespace cardwright::internal
