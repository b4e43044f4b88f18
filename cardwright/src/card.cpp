#include <cardwright/card.hpp>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "terminal.hpp"

namespace cardwright {
namespace {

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
  std::vector<Card> sorted = cards_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Card& a, const Card& b) { return a.Score() < b.Score(); });
  return Cards{std::move(sorted)};
}

std::string Cards::FormatForTerminalSorted(SortOrder order) const {
  std::vector<Card> sorted = SortByRank().cards_;
  if (order == SortOrder::AceHighDescending) std::reverse(sorted.begin(), sorted.end());
  return Cards{std::move(sorted)}.FormatForTerminal();
}

Rank Cards::HighestRank() const {
  if (cards_.empty()) return cardwright::Rank{};
  // The last of a stable ascending sort is the last card of the highest score.
  auto highest = cards_.begin();
  for (auto it = cards_.begin(); it != cards_.end(); ++it) {
    if (it->Score() >= highest->Score()) highest = it;
  }
  return highest->Rank;
}

Cards Cards::Append(const Cards& other) const {
  std::vector<Card> joined;
  joined.reserve(cards_.size() + other.cards_.size());
  joined.insert(joined.end(), cards_.begin(), cards_.end());
  joined.insert(joined.end(), other.cards_.begin(), other.cards_.end());
  return Cards{std::move(joined)};
}

void Cards::PrintToTerminal() const {
  const std::string line = FormatForTerminal() + '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

std::ostream& operator<<(std::ostream& out, const Cards& cards) {
  return out << '[' << cards.String() << ']';
}

}  // namespace cardwright
