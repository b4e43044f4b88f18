// Two-card hands: the 1,326 combos of two different standard cards, each with a canonical index
// from 0 to 1,325, for the ranges of range.hpp, the hole cards that ParseHoleCards reads and the
// players of an equity.
//
//   auto combo = cardwright::HoleCards::Of({KING, DIAMOND}, {ACE, SPADE});  // A♠ first
//   combo->String();  // "AsKd"
//   combo->Index();   // 1320, its place in the canonical order
#pragma once

#include <cardwright/card.hpp>

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

namespace cardwright {

/// Two different standard cards, the higher first: a combo. High has the greater CardIndex().
struct HoleCards {
  /// The number of combos: 52 × 51 / 2.
  static constexpr std::size_t kCount = 1326;

  /// The higher card (by CardIndex()).
  Card High;
  /// The lower card.
  Card Low;

  /// A standard card's place in the order combos are built on, its card index (card.hpp's
  /// CardIndexOf): 4 × rank index + 3 − suit index, so 2♣ is 0 and A♠ 51; 52 for any other card.
  [[nodiscard]] static constexpr std::size_t CardIndex(Card card) noexcept {
    return CardIndexOf(card);
  }

  /// The standard card of CardIndex() `index` (CardOfCardIndex); nullopt from 52 on.
  [[nodiscard]] static constexpr std::optional<Card> CardAt(std::size_t index) noexcept {
    if (index >= kStandardCardCount) return std::nullopt;
    return CardOfCardIndex(index);
  }

  /// `a` and `b` in canonical order, or nullopt unless they are two different standard cards.
  [[nodiscard]] static constexpr std::optional<HoleCards> Of(Card a, Card b) noexcept {
    const std::size_t ia = CardIndex(a);
    const std::size_t ib = CardIndex(b);
    if (ia == kStandardCardCount || ib == kStandardCardCount || ia == ib) return std::nullopt;
    return ia > ib ? HoleCards{a, b} : HoleCards{b, a};
  }

  /// The combo of canonical index `index`; nullopt from kCount on.
  [[nodiscard]] static constexpr std::optional<HoleCards> FromIndex(std::size_t index) noexcept {
    if (index >= kCount) return std::nullopt;
    return combo(index);
  }

  /// The canonical index, 0 to kCount − 1: h(h − 1)/2 + l for the CardIndex() values h > l of
  /// the two cards, whichever field holds which; kCount unless two different standard cards.
  [[nodiscard]] constexpr std::size_t Index() const noexcept {
    std::size_t h = CardIndex(High);
    std::size_t l = CardIndex(Low);
    if (h < l) std::swap(h, l);
    return h == kStandardCardCount || h == l ? kCount : h * (h - 1) / 2 + l;
  }

  /// Both cards in the two-character ASCII form, High first: "AsKd" (a card outside the
  /// standard ones as its String()).
  [[nodiscard]] std::string String() const;

  /// Combos are equal when both fields are.
  friend constexpr bool operator==(const HoleCards&, const HoleCards&) noexcept = default;

 private:
  friend class HandRange;

  // The combo of an index below kCount. Its higher card h is the largest with
  // h(h − 1)/2 <= index, found bit by bit.
  static constexpr HoleCards combo(std::size_t index) noexcept {
    std::size_t high = 1;
    for (std::size_t step = 32; step != 0; step /= 2) {
      const std::size_t h = high + step;
      if (h < kStandardCardCount && h * (h - 1) / 2 <= index) high = h;
    }
    return HoleCards{CardOfCardIndex(high), CardOfCardIndex(index - high * (high - 1) / 2)};
  }
};

/// Writes HoleCards::String().
std::ostream& operator<<(std::ostream& out, const HoleCards& combo);

}  // namespace cardwright
