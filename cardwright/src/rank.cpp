/*
 * Turns a rank into text: the word forms all come from one table lookup that yields null for a
 * rank scoring 0, and each caller decides what that null means.
 */
#include <cardwright/rank.hpp>

#include <ostream>

#include "fault.hpp"
#include "unicode.hpp"

namespace cardwright {
namespace {

struct RankWords {
  std::string_view word;
  std::string_view plural;
};

// Indexed by Score() - 2; ranks outside the thirteen have no words.
constexpr RankWords kWords[] = {
    {"deuce", "deuces"}, {"three", "threes"}, {"four", "fours"},   {"five", "fives"},
    {"six", "sixes"},    {"seven", "sevens"}, {"eight", "eights"}, {"nine", "nines"},
    {"ten", "tens"},     {"jack", "jacks"},   {"queen", "queens"}, {"king", "kings"},
    {"ace", "aces"},
};

// A deuce scores 2 and reads entry 0; an ace scores 14 and reads entry 12.
const RankWords* wordsOf(Rank rank) noexcept {
  const auto score = rank.Score();
  return score == 0 ? nullptr : &kWords[score - 2];
}

}  // namespace

std::string Rank::Symbol() const { return internal::symbolUtf8(value_); }

// Empty when the rank has no word; the view points at a literal, so it never dangles.
std::string_view Rank::String() const noexcept {
  const RankWords* words = wordsOf(*this);
  return words != nullptr ? words->word : std::string_view{};
}

// Unlike String(), treats a rank without words as a fault.
std::string_view Rank::Pluralize() const {
  const RankWords* words = wordsOf(*this);
  if (words == nullptr) internal::fault("nope");
  return words->plural;
}

std::string Rank::WithArticle() const {
  std::string text{Article()};
  text += ' ';
  text += String();
  return text;
}

// Streams the symbol, not the word.
std::ostream& operator<<(std::ostream& out, Rank rank) { return out << rank.Symbol(); }

}  // namespace cardwright
