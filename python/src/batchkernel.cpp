// The batch loops, once for the baseline and once for x86-64-v3's AVX2, BMI1/2 and POPCNT (see
// batchkernel.hpp).
//
// A row of card indexes becomes a CardSet word in the same pass that reads it: each index picks
// its bit from a table of 256 words (indexes 52 to 255 pick 0; a byte reads the table as it is,
// a wider index masked to 6 bits). The row is sound when the OR of its indexes is below 64 (for
// wider indexes) and its word holds as many cards as the row has indexes: an index from 52 on
// adds no card, and one given twice adds it once. Both tests are folded into one branch per row, so
// that the loop has no branch that depends on a card. The rows are gathered a block at a time,
// and then the block's words are scored by the header-inline BestFiveScore.
// The two builds differ only in the instructions the compiler may use: POPCNT for a word's card
// count, and BMI2's shifts and AVX2 for the gathering of a row.
#include "batchkernel.hpp"

#include <cardwright/cardset.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/holecards.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>

namespace cardwright::python {

namespace {

// The CardSet bit of each card index (HoleCards::CardIndex, 2♣ 0 to A♠ 51); 0 from 52 to 255,
// so that a byte reads inside the table as it is, and a wider index masked to 6 bits.
constexpr std::array<std::uint64_t, 256> kIndexBits = [] {
  std::array<std::uint64_t, 256> bits{};
  for (std::size_t i = 0; i < 52; ++i) {
    bits[i] = std::uint64_t{1} << *CardSet::BitOf(*HoleCards::CardAt(i));
  }
  return bits;
}();

// Rows gathered into words before any of them is scored: the words stay in L1.
constexpr std::size_t kBlockRows = 256;

template <typename T, std::size_t Width>
[[gnu::always_inline]] inline std::size_t indexRows(const T* cards, std::int64_t* out,
                                                    std::size_t first, std::size_t last) {
  std::array<std::uint64_t, kBlockRows> words;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  for (std::size_t start = first; start < last; start += kBlockRows) {
    const std::size_t count = std::min(kBlockRows, last - start);
    // Gathered apart from the scoring, so that the processor overlaps the scoring of many rows
    // (a chain of dependent look-ups each) rather than a few rows' gathering and scoring.
    std::size_t sound = count;
    for (std::size_t i = 0; i < count; ++i) {
      const T* cells = cards + (start + i) * Width;
      std::uint64_t set = 0;
      std::uint64_t any = 0;
#pragma GCC unroll 8
      for (std::size_t j = 0; j < Width; ++j) {
        const auto index = static_cast<std::uint64_t>(cells[j]);
        if constexpr (sizeof(T) == 1) {
          set |= kIndexBits[index];
        } else {
          any |= index;
          set |= kIndexBits[index & 63];
        }
      }
      if ((any >> 6) != 0 || std::popcount(set) != static_cast<int>(Width)) [[unlikely]] {
        sound = i;
        break;
      }
      words[i] = set;
    }
    for (std::size_t i = 0; i < sound; ++i) {
      out[start + i] = BestFiveScore(CardSet::FromBits(words[i])).Value();
    }
    if (sound != count) return start + sound;
  }
  return last;
}

template <typename T>
[[gnu::always_inline]] inline std::size_t indexRowsOfWidth(const void* cards, std::size_t width,
                                                           std::int64_t* out, std::size_t first,
                                                           std::size_t last) {
  const auto* cells = static_cast<const T*>(cards);
  switch (width) {
    case 5: return indexRows<T, 5>(cells, out, first, last);
    case 6: return indexRows<T, 6>(cells, out, first, last);
    case 7: return indexRows<T, 7>(cells, out, first, last);
    default: return first;
  }
}

[[gnu::always_inline]] inline std::size_t indexRowsOf(const void* cards, std::size_t itemSize,
                                                      std::size_t width, std::int64_t* out,
                                                      std::size_t first, std::size_t last) {
  switch (itemSize) {
    case 1: return indexRowsOfWidth<std::uint8_t>(cards, width, out, first, last);
    case 2: return indexRowsOfWidth<std::uint16_t>(cards, width, out, first, last);
    case 4: return indexRowsOfWidth<std::uint32_t>(cards, width, out, first, last);
    case 8: return indexRowsOfWidth<std::uint64_t>(cards, width, out, first, last);
    default: return first;
  }
}

[[gnu::always_inline]] inline std::size_t wordRows(const std::uint64_t* words, std::int64_t* out,
                                                   std::size_t first, std::size_t last) {
  for (std::size_t row = first; row < last; ++row) {
    const std::uint64_t word = words[row];
    const auto count = static_cast<unsigned>(std::popcount(word));
    if ((word & ~CardSet::kCardBits) != 0 || count - 5 > 2) [[unlikely]] {
      return row;
    }
    out[row] = BestFiveScore(CardSet::FromBits(word)).Value();
  }
  return last;
}

std::size_t indexRowsBaseline(const void* cards, std::size_t itemSize, std::size_t width,
                              std::int64_t* out, std::size_t first, std::size_t last) {
  return indexRowsOf(cards, itemSize, width, out, first, last);
}

std::size_t wordRowsBaseline(const std::uint64_t* words, std::int64_t* out, std::size_t first,
                             std::size_t last) {
  return wordRows(words, out, first, last);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define CARDWRIGHT_BATCH_V3 1
// The features of x86-64-v3 that the loops can use, named one by one (GCC and Clang both read
// these names, in the attribute and in __builtin_cpu_supports, where Clang 16 knows no
// "x86-64-v3"); the check below asks for each of them.
#define CARDWRIGHT_V3_TARGET __attribute__((target("avx,avx2,bmi,bmi2,fma,popcnt")))

CARDWRIGHT_V3_TARGET std::size_t indexRowsV3(const void* cards, std::size_t itemSize,
                                             std::size_t width, std::int64_t* out,
                                             std::size_t first, std::size_t last) {
  return indexRowsOf(cards, itemSize, width, out, first, last);
}

CARDWRIGHT_V3_TARGET std::size_t wordRowsV3(const std::uint64_t* words, std::int64_t* out,
                                            std::size_t first, std::size_t last) {
  return wordRows(words, out, first, last);
}

bool cpuIsV3() noexcept {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("fma") && __builtin_cpu_supports("popcnt");
}
#else
#define CARDWRIGHT_BATCH_V3 0
constexpr bool cpuIsV3() noexcept { return false; }
#endif

// Whether the v3 loops run: read once when the module loads, and set by SetBatchKernel.
std::atomic<bool> useV3{cpuIsV3()};

}  // namespace

std::size_t ScoreIndexRows(const void* cards, std::size_t itemSize, std::size_t width,
                           std::int64_t* out, std::size_t first, std::size_t last) {
#if CARDWRIGHT_BATCH_V3
  if (useV3.load(std::memory_order_relaxed))
    return indexRowsV3(cards, itemSize, width, out, first, last);
#endif
  return indexRowsBaseline(cards, itemSize, width, out, first, last);
}

std::size_t ScoreWordRows(const std::uint64_t* words, std::int64_t* out, std::size_t first,
                          std::size_t last) {
#if CARDWRIGHT_BATCH_V3
  if (useV3.load(std::memory_order_relaxed)) return wordRowsV3(words, out, first, last);
#endif
  return wordRowsBaseline(words, out, first, last);
}

bool BatchKernelIsV3() noexcept { return useV3.load(std::memory_order_relaxed); }

bool SetBatchKernel(bool v3) noexcept {
  if (v3 && !cpuIsV3()) return false;
  useV3.store(v3, std::memory_order_relaxed);
  return true;
}

}  // namespace cardwright::python
