// The inner loops of batch scoring, compiled twice in their own unit: for the x86-64 baseline
// that a wheel targets, and for the x86-64-v3 level (AVX2, BMI1/2, FMA, POPCNT), chosen when
// the module is loaded on a processor that has it. They only score and find the first row they
// cannot score; batch.cpp says why that row fails.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cardwright::python {

/// Scores rows [first, last) of `width` (5 to 7) card indexes of `itemSize` bytes (1, 2, 4 or 8;
/// a signed array read as unsigned, so that a negative index is outside the 52) into `out`;
/// the first row holding an index outside 0..51 or an index twice, or `last`.
[[nodiscard]] std::size_t ScoreIndexRows(const void* cards, std::size_t itemSize, std::size_t width,
                                         std::int64_t* out, std::size_t first, std::size_t last);

/// Scores the CardSet words [first, last) into `out`; the first word with a bit that names no
/// card or with fewer than 5 or more than 7 cards, or `last`.
[[nodiscard]] std::size_t ScoreWordRows(const std::uint64_t* words, std::int64_t* out,
                                        std::size_t first, std::size_t last);

/// True when the module runs the x86-64-v3 loops on this processor.
[[nodiscard]] bool BatchKernelIsV3() noexcept;

/// Runs the x86-64-v3 loops (`v3`, where the processor has them: false if not) or the baseline
/// ones from now on, so that the tests can check each against the other.
bool SetBatchKernel(bool v3) noexcept;

}  // namespace cardwright::python
