#include <cardwright/card.hpp>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "terminal.hpp"

namespace cardwright {
namespace {

// Up to this many cards, sorting by insertion is quick and needs no buffer.
constexpr std::size_t kInsertionSortLimit = 16;

internal::TerminalColour colourOf(Suit suit) noexcept {
  if (suit == SPADE) return internal::TerminalColour::Black;
  if (suit == CLUB) return internal::TerminalColour::Green;
  if (suit == DIAMOND) return internal::TerminalColour::Blue;
  return internal::TerminalColour::Red;  // hearts, and any suit outside the four
}

void appendTerminalForm(std::string& out, const Card& card) {
  const auto colour = colourOf(card.Suit);
  internal::appendColoured(out, card.Rank.Symbol(), colour);
  internal::appendColoured(out, card.Suit.Symbol(), colour);
}

template <typename AppendOne>
std::string joinWithCommas(const Cards& cards, AppendOne appendOne) {
  std::string out;
  bool first = true;
  for (const Card& card : cards) {
    if (!first) out += ',';
    first = false;
    appendOne(out, card);
  }
  return out;
}

}  // namespace

std::string Card::String() const { return Rank.Symbol() + Suit.Symbol(); }

std::string Card::FormatForTerminal() const {
  std::string out;
  appendTerminalForm(out, *this);
  return out;
}

std::ostream& operator<<(std::ostream& out, const Card& card) { return out << card.String(); }

std::string Cards::String() const {
  return joinWithCommas(*this, [](std::string& out, const Card& card) { out += card.String(); });
}

std::string Cards::FormatForTerminal() const { return joinWithCommas(*this, appendTerminalForm); }

Cards Cards::SortByRank() const {
  Cards sorted = *this;
  Card* const first = sorted.cards_.data();
  Card* const last = first + sorted.size();
  const auto byScore = [](const Card& a, const Card& b) { return a.Score() < b.Score(); };
  // std::stable_sort asks the heap for a buffer; a short list is sorted in place instead, by a
  // stable insertion sort (a card moves only past cards of a strictly higher score).
  if (sorted.size() > kInsertionSortLimit) {
    std::stable_sort(first, last, byScore);
  } else {
    for (Card* next = first; next != last; ++next) {
      const Card card = *next;
      Card* hole = next;
      for (; hole != first && byScore(card, hole[-1]); --hole) *hole = hole[-1];
      *hole = card;
    }
  }
  return sorted;
}

std::string Cards::FormatForTerminalSorted(SortOrder order) const {
  Cards sorted = SortByRank();
  if (order == SortOrder::AceHighDescending) {
    std::reverse(sorted.cards_.data(), sorted.cards_.data() + sorted.size());
  }
  return sorted.FormatForTerminal();
}

Rank Cards::HighestRank() const {
  if (empty()) return cardwright::Rank{};
  // The last of a stable ascending sort is the last card of the highest score.
  const Card* highest = begin();
  for (const Card& card : *this) {
    if (card.Score() >= highest->Score()) highest = &card;
  }
  return highest->Rank;
}

Cards Cards::Append(const Cards& other) const {
  Cards joined{size() + other.size(), detail::ForOverwrite{}};
  std::copy(other.begin(), other.end(), std::copy(begin(), end(), joined.cards_.data()));
  return joined;
}

void Cards::PrintToTerminal() const {
  const std::string line = FormatForTerminal() + '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

std::ostream& operator<<(std::ostream& out, const Cards& cards) {
  return out << '[' << cards.String() << ']';
}

}  // namespace cardwright
