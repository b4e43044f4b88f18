// The number of ways to choose k of n things, which the exact enumerations count their boards,
// hands and work by.
#pragma once

#include <cstddef>

namespace cardwright::internal {

/// The number of ways to choose k of n things (0 when k > n); exact while the result times n
/// fits a std::size_t, as it does for every count of cards from one deck.
[[nodiscard]] constexpr std::size_t binomial(std::size_t n, std::size_t k) noexcept {
  std::size_t result = 1;
  for (std::size_t i = 0; i < k; ++i) result = result * (n - i) / (i + 1);
  return result;
}

}  // namespace cardwright::internal
