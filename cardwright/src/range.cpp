// Ranges of two-card hands: the bit set, its canonical text, and the reading of range notation.
//
// Implementation notes
// --------------------
// A combo of the standard cards h > l (HoleCards::CardIndex) has the index h(h − 1)/2 + l: the
// combos are ordered by their higher card, then by their lower one, and those of higher card h
// fill the run [h(h − 1)/2, h(h + 1)/2). The combos that hold card c are one run of c bits
// (c the higher card) and one bit for each card above c; a table built at compile time holds
// them as a mask for each card, so removing a card takes 21 word operations.
//
// A hand class is two ranks and a shape: a pair (6 combos), suited (4), offsuit (12), or both
// suited and offsuit (16). Entries of the notation are classes, runs of classes that share a
// top rank ("K9s-K6s", "A2s+") or are pairs ("22-66", "QQ+"), single combos, or everything.
#include <cardwright/range.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <ostream>

#include "text_reader.hpp"

namespace cardwright {
namespace internal {
namespace {

constexpr std::size_t kRanks = 13;
constexpr std::size_t kAce = 12;

static_assert(
    [] {
      for (std::size_t i = 0; i < kStandardCards; ++i) {
        if (HoleCards::CardIndex(cardAt(i)) != i || HoleCards::CardAt(i) != cardAt(i)) return false;
      }
      return true;
    }(),
    "the reader and HoleCards number the cards alike");

static_assert(
    [] {
      for (std::size_t i = 0; i < HoleCards::kCount; ++i) {
        if (HoleCards::FromIndex(i)->Index() != i) return false;
      }
      return !HoleCards::FromIndex(HoleCards::kCount).has_value();
    }(),
    "every combo index names the combo of that index");

constexpr std::size_t comboIndex(std::size_t high, std::size_t low) noexcept {
  return high * (high - 1) / 2 + low;
}

constexpr std::size_t cardIndex(std::size_t rank, std::size_t suit) noexcept {
  return 4 * rank + suit;
}

enum class Shape : std::uint8_t { Pair, Suited, Offsuit, Both };

// Two ranks, the higher first (equal for a pair), and a shape.
struct HandClass {
  std::size_t high = 0;
  std::size_t low = 0;
  Shape shape = Shape::Pair;
};

// For each card, the combos that hold it.
constexpr std::size_t kWords = (HoleCards::kCount + 63) / 64;
constexpr auto kCombosHolding = [] {
  std::array<std::array<std::uint64_t, kWords>, kStandardCards> masks{};
  for (std::size_t c = 0; c < kStandardCards; ++c) {
    for (std::size_t other = 0; other < kStandardCards; ++other) {
      if (other == c) continue;
      const std::size_t index = comboIndex(std::max(c, other), std::min(c, other));
      masks[c][index / 64] |= std::uint64_t{1} << (index % 64);
    }
  }
  return masks;
}();

static_assert(
    [] {
      for (const auto& mask : kCombosHolding) {
        std::size_t count = 0;
        for (const std::uint64_t word : mask)
          count += static_cast<std::size_t>(std::popcount(word));
        if (count != kStandardCards - 1 || mask[kWords - 1] >> (HoleCards::kCount % 64) != 0) {
          return false;
        }
      }
      return true;
    }(),
    "each card is in 51 combos, and no bit stands past the last combo");

// Calls `visit` with the index of each combo of the class.
template <typename Visit>
constexpr void forEachCombo(const HandClass& hand, Visit visit) {
  if (hand.shape == Shape::Pair) {
    for (std::size_t a = 0; a < 4; ++a) {
      for (std::size_t b = a + 1; b < 4; ++b) {
        visit(comboIndex(cardIndex(hand.high, b), cardIndex(hand.high, a)));
      }
    }
    return;
  }
  for (std::size_t s = 0; s < 4; ++s) {
    for (std::size_t t = 0; t < 4; ++t) {
      const bool suited = s == t;
      if ((suited && hand.shape == Shape::Offsuit) || (!suited && hand.shape == Shape::Suited)) {
        continue;
      }
      visit(comboIndex(cardIndex(hand.high, s), cardIndex(hand.low, t)));
    }
  }
}

}  // namespace

// The bit operations on a range, for the reader and the writer below.
struct HandRangeAccess {
  static constexpr void insert(HandRange& range, std::size_t index) noexcept {
    range.bits_[index / 64] |= std::uint64_t{1} << (index % 64);
  }
  static constexpr void erase(HandRange& range, std::size_t index) noexcept {
    range.bits_[index / 64] &= ~(std::uint64_t{1} << (index % 64));
  }
  static constexpr bool holds(const HandRange& range, std::size_t index) noexcept {
    return ((range.bits_[index / 64] >> (index % 64)) & 1U) != 0;
  }
  static void insertClass(HandRange& range, const HandClass& hand) {
    forEachCombo(hand, [&](std::size_t index) { insert(range, index); });
  }
  static void eraseClass(HandRange& range, const HandClass& hand) {
    forEachCombo(hand, [&](std::size_t index) { erase(range, index); });
  }
  static bool holdsClass(const HandRange& range, const HandClass& hand) {
    bool all = true;
    forEachCombo(hand, [&](std::size_t index) { all = all && holds(range, index); });
    return all;
  }
};

namespace {

using Access = HandRangeAccess;

// ---- Writing ----

void appendRank(std::string& out, std::size_t rank) { out += kRankSymbols[rank]; }

// The class text: "QQ", "AKs", "AKo", or "AK" for both shapes.
void appendClass(std::string& out, const HandClass& hand) {
  appendRank(out, hand.high);
  appendRank(out, hand.low);
  if (hand.shape == Shape::Suited) out += 's';
  if (hand.shape == Shape::Offsuit) out += 'o';
}

// A run of classes from `top` down to `bottom` (the same class for a run of one): "QQ+" or
// "A2s+" when the run reaches as high as it can, else "TT-77" or "K9s-K6s".
void appendRun(std::string& out, const HandClass& top, const HandClass& bottom) {
  if (!out.empty()) out += ',';
  const bool highest = top.shape == Shape::Pair ? top.high == kAce : top.low + 1 == top.high;
  appendClass(out, highest ? bottom : top);
  if (top.high == bottom.high && top.low == bottom.low) return;
  if (highest) {
    out += '+';
  } else {
    out += '-';
    appendClass(out, bottom);
  }
}

// Writes and takes out of `rest` the runs of classes that `range` holds whole, classes from
// `classAt(0)` to `classAt(count − 1)` in writing order.
template <typename ClassAt, typename Wanted>
void appendRuns(std::string& out, HandRange& rest, std::size_t count, ClassAt classAt,
                Wanted wanted) {
  for (std::size_t i = 0; i < count;) {
    if (!wanted(classAt(i))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < count && wanted(classAt(j + 1))) ++j;
    appendRun(out, classAt(i), classAt(j));
    for (std::size_t k = i; k <= j; ++k) Access::eraseClass(rest, classAt(k));
    i = j + 1;
  }
}

// ---- Reading ----

// The end of a keyword for all combos ("random", "any", "xx" in either case) at `pos`, or 0.
std::size_t keywordEnd(std::string_view text, std::size_t pos) noexcept {
  for (const std::string_view keyword : {"random", "any", "xx"}) {
    if (text.size() - pos < keyword.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < keyword.size() && same; ++i) {
      const char c = text[pos + i];
      same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == keyword[i];
    }
    const std::size_t end = pos + keyword.size();
    if (same && (atBoundary(text, end) || text[end] == kEscape)) return end;
  }
  return 0;
}

// The shape letter at `pos` ("s", "o", either case), or Both where none is.
Shape shapeAt(std::string_view text, std::size_t pos, std::size_t& end) noexcept {
  if (pos < text.size()) {
    const char c = text[pos];
    if (c == 's' || c == 'S' || c == 'o' || c == 'O') {
      end = pos + 1;
      return c == 's' || c == 'S' ? Shape::Suited : Shape::Offsuit;
    }
  }
  return Shape::Both;
}

// A class read: the class and the position after its last letter.
struct ClassRead {
  HandClass hand;
  std::size_t end = 0;
};

// The class of the ranks `first` and `second` (read at `secondAt`) and the shape after them.
ClassRead finishClass(std::string_view text, RankRead first, RankRead second,
                      std::size_t secondAt) noexcept {
  ClassRead read;
  read.hand.high = std::max(first.index, second.index);
  read.hand.low = std::min(first.index, second.index);
  read.end = secondAt + second.size;
  if (read.hand.high != read.hand.low) {
    read.hand.shape = shapeAt(text, skipColours(text, read.end), read.end);
  }
  return read;
}

// The class that ends a span, after its "-" at `dash`; `start` is where the entry began.
std::expected<ClassRead, ParseError> readSpanEnd(std::string_view text, std::size_t start,
                                                 std::size_t dash) noexcept {
  const auto incomplete = [&](std::size_t end) {
    return std::unexpected(ParseError{ParseErrc::IncompleteEntry, text, start, end - start});
  };
  const std::size_t firstAt = skipColours(text, dash + 1);
  const RankRead first = readRank(text, firstAt);
  if (first.size == 0) {
    if (atBoundary(text, firstAt)) return incomplete(dash + 1);
    return std::unexpected(unexpectedCharacterAt(ParseErrc::UnknownRank, text, firstAt));
  }
  const std::size_t secondAt = skipColours(text, firstAt + first.size);
  const RankRead second = readRank(text, secondAt);
  if (second.size == 0) {
    if (atBoundary(text, secondAt)) return incomplete(firstAt + first.size);
    return std::unexpected(unexpectedCharacterAt(ParseErrc::UnknownRank, text, secondAt));
  }
  return finishClass(text, first, second, secondAt);
}

// Reads the combo whose first card has the rank `rank` at `start` and the suit `suit` at
// `suitAt` into `range`; returns the position after it.
std::expected<std::size_t, ParseError> readCombo(std::string_view text, std::size_t start,
                                                 RankRead rank, std::size_t suitAt, SuitRead suit,
                                                 HandRange& range) noexcept {
  const std::size_t first = cardIndex(rank.index, suit.index);
  const std::size_t firstEnd = suitAt + suit.size;
  const std::size_t secondAt = skipColours(text, firstEnd);
  if (atBoundary(text, secondAt)) {
    return std::unexpected(ParseError{ParseErrc::IncompleteEntry, text, start, firstEnd - start});
  }
  const auto second = readCard(text, secondAt);
  if (!second) return std::unexpected(second.error());
  if (second->index == first) {
    return std::unexpected(ParseError::Repeated(cardAt(first), secondAt, start));
  }
  Access::insert(range, comboIndex(std::max<std::size_t>(first, second->index),
                                   std::min<std::size_t>(first, second->index)));
  return second->end;
}

// Reads the entry that starts at `start` into `range`; returns the position after it.
std::expected<std::size_t, ParseError> readEntry(std::string_view text, std::size_t start,
                                                 HandRange& range) {
  if (const std::size_t end = keywordEnd(text, start); end != 0) {
    range = HandRange::All();
    return end;
  }
  const auto unknownToken = [&](std::size_t fault) {
    if (auto malformed = malformedAt(text, fault)) return std::unexpected(*malformed);
    return std::unexpected(
        ParseError{ParseErrc::UnknownToken, text, start, tokenSize(text, start)});
  };
  const RankRead first = readRank(text, start);
  if (first.size == 0) return unknownToken(start);
  const std::size_t next = skipColours(text, start + first.size);
  if (const SuitRead suit = readSuit(text, next); suit.size != 0) {
    return readCombo(text, start, first, next, suit, range);
  }
  const RankRead second = readRank(text, next);
  if (second.size == 0) {
    if (atBoundary(text, next)) {
      return std::unexpected(ParseError{ParseErrc::IncompleteEntry, text, start, first.size});
    }
    return unknownToken(next);
  }
  const ClassRead top = finishClass(text, first, second, next);
  const std::size_t after = skipColours(text, top.end);
  const char mark = after < text.size() ? text[after] : '\0';
  if (mark == '+') {
    HandClass hand = top.hand;
    if (hand.shape == Shape::Pair) {
      for (; hand.high < kRanks; hand.low = ++hand.high) Access::insertClass(range, hand);
    } else {
      for (; hand.low < hand.high; ++hand.low) Access::insertClass(range, hand);
    }
    return after + 1;
  }
  if (mark != '-') {
    Access::insertClass(range, top.hand);
    return top.end;
  }
  const auto bottom = readSpanEnd(text, start, after);
  if (!bottom) return std::unexpected(bottom.error());
  const HandClass& a = top.hand;
  const HandClass& b = bottom->hand;
  const auto spanError = [&](ParseErrc kind) {
    return std::unexpected(ParseError{kind, text, start, bottom->end - start});
  };
  if ((a.shape == Shape::Pair) != (b.shape == Shape::Pair)) {
    return spanError(ParseErrc::SpanKindsDiffer);
  }
  if (a.shape == Shape::Pair) {
    for (std::size_t r = std::min(a.high, b.high); r <= std::max(a.high, b.high); ++r) {
      Access::insertClass(range, HandClass{r, r, Shape::Pair});
    }
    return bottom->end;
  }
  if (a.high != b.high) return spanError(ParseErrc::SpanTopRanksDiffer);
  if (a.shape != b.shape) return spanError(ParseErrc::SpanKindsDiffer);
  for (std::size_t k = std::min(a.low, b.low); k <= std::max(a.low, b.low); ++k) {
    Access::insertClass(range, HandClass{a.high, k, a.shape});
  }
  return bottom->end;
}

}  // namespace
}  // namespace internal

std::vector<HoleCards> HandRange::Combos() const {
  std::vector<HoleCards> combos(size());
  HoleCards* out = combos.data();
  // The indices come in ascending order, so the higher card only ever moves up.
  std::size_t high = 1;
  for (std::size_t w = 0; w < kWords; ++w) {
    for (std::uint64_t word = bits_[w]; word != 0; word &= word - 1) {
      const std::size_t index = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
      while (internal::comboIndex(high + 1, 0) <= index) ++high;
      *out++ = HoleCards{internal::cardAt(high),
                         internal::cardAt(index - internal::comboIndex(high, 0))};
    }
  }
  return combos;
}

HandRange HandRange::WithoutCards(const Cards& cards) const noexcept {
  HandRange rest = *this;
  for (const Card& card : cards) {
    const std::size_t c = HoleCards::CardIndex(card);
    if (c >= internal::kStandardCards) continue;
    for (std::size_t w = 0; w < kWords; ++w) rest.bits_[w] &= ~internal::kCombosHolding[c][w];
  }
  return rest;
}

std::string HandRange::String() const {
  using internal::HandClass;
  using internal::Shape;
  if (*this == All()) return "random";
  std::string out;
  HandRange rest = *this;
  const auto holds = [this](const HandClass& hand) {
    return internal::HandRangeAccess::holdsClass(*this, hand);
  };

  // Pairs from aces down, then for each top rank its kickers from the highest down.
  internal::appendRuns(
      out, rest, internal::kRanks,
      [](std::size_t i) {
        const std::size_t rank = internal::kAce - i;
        return HandClass{rank, rank, Shape::Pair};
      },
      holds);
  for (std::size_t high = internal::kAce; high >= 1; --high) {
    const auto classes = [high](Shape shape) {
      return [high, shape](std::size_t i) { return HandClass{high, high - 1 - i, shape}; };
    };
    const auto withShape = [](const HandClass& hand, Shape shape) {
      return HandClass{hand.high, hand.low, shape};
    };
    // Classes held in both shapes are written once, without a shape letter.
    const auto bothHeld = [&](const HandClass& hand) {
      return holds(withShape(hand, Shape::Suited)) && holds(withShape(hand, Shape::Offsuit));
    };
    internal::appendRuns(out, rest, high, classes(Shape::Both), bothHeld);
    for (const Shape shape : {Shape::Suited, Shape::Offsuit}) {
      internal::appendRuns(out, rest, high, classes(shape),
                           [&](const HandClass& hand) { return holds(hand) && !bothHeld(hand); });
    }
  }

  for (std::size_t index = HoleCards::kCount; index-- > 0;) {
    if (!internal::HandRangeAccess::holds(rest, index)) continue;
    if (!out.empty()) out += ',';
    out += HoleCards::FromIndex(index)->String();
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const HandRange& range) {
  return out << '[' << range.String() << ']';
}

std::expected<HandRange, ParseError> ParseRange(std::string_view text) {
  HandRange range;
  std::size_t pos = internal::skipBlanks(text, 0);
  if (pos == text.size()) return std::unexpected(ParseError{ParseErrc::EmptyInput, text, 0});
  for (;;) {
    if (text[pos] == ',') return std::unexpected(ParseError{ParseErrc::EmptyEntry, text, pos});
    const auto end = internal::readEntry(text, pos, range);
    if (!end) return std::unexpected(end.error());
    pos = internal::skipBlanks(text, *end);
    if (pos == text.size()) return range;
    if (text[pos] != ',') return std::unexpected(internal::unexpectedTextAt(text, pos));
    pos = internal::skipBlanks(text, pos + 1);
    if (pos == text.size()) {
      return std::unexpected(ParseError{ParseErrc::EmptyEntry, text, pos});
    }
  }
}

}  // namespace cardwright
