// The deck's pseudo-random generator and its bounded draw, written out in full so that one seed
// gives one order with every compiler and standard library.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

namespace cardwright::internal {

/// xoshiro256** (Blackman and Vigna), its state filled from the seed by SplitMix64.
class SeededGenerator {
 public:
  explicit constexpr SeededGenerator(std::uint64_t seed) noexcept {
    for (auto& word : state_) word = splitMix64(seed);
  }

  /// A generator in a given state, for checking the engine against its published outputs.
  static constexpr SeededGenerator fromState(const std::uint64_t (&state)[4]) noexcept {
    SeededGenerator generator{0};
    for (int i = 0; i < 4; ++i) generator.state_[i] = state[i];
    return generator;
  }

  constexpr std::uint64_t next() noexcept {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
  }

  /// A uniform draw from [0, bound), bound > 0, without bias: Lemire's multiply-and-shift with
  /// rejection of the few products that would favour low values.
  constexpr std::uint64_t below(std::uint64_t bound) noexcept {
    __extension__ using Wide = unsigned __int128;
    Wide product = Wide{next()} * bound;
    auto low = static_cast<std::uint64_t>(product);
    if (low < bound) {
      const std::uint64_t threshold = (0 - bound) % bound;
      while (low < threshold) {
        product = Wide{next()} * bound;
        low = static_cast<std::uint64_t>(product);
      }
    }
    return static_cast<std::uint64_t>(product >> 64);
  }

 private:
  static constexpr std::uint64_t rotl(std::uint64_t x, int k) noexcept {
    return (x << k) | (x >> (64 - k));
  }

  static constexpr std::uint64_t splitMix64(std::uint64_t& x) noexcept {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  std::uint64_t state_[4]{};
};

/// Fisher–Yates: for each position i from the last down to 1, swap it with a position drawn
/// uniformly from 0 to i inclusive.
template <typename T>
constexpr void fisherYatesShuffle(std::span<T> items, SeededGenerator& generator) noexcept {
  for (std::size_t i = items.size(); i-- > 1;) {
    const auto j = static_cast<std::size_t>(generator.below(i + 1));
    std::swap(items[i], items[j]);
  }
}

}  // namespace cardwright::internal
