#include <cardwright/pokerhand.hpp>

#include <ostream>

#include "evaluate.hpp"
#include "handhelpers.hpp"
#include "scorefields.hpp"

namespace cardwright {

// Forced into its callers wherever the optimiser sees them with this unit (link-time
// optimisation), as PokerHandScore() is when it has one caller: the call, its saved registers and
// its frame cost about as much as storing the record. Elsewhere it is an ordinary call, which is
// why GCC warns that a function not declared inline might not be inlinable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
[[gnu::always_inline]] std::expected<PokerHand, std::error_code> Cards::PokerHand() const {
  return internal::evaluateHand(*this);
}
#pragma GCC diagnostic pop

Rank PokerHand::HighestRank() const { return Hand.HighestRank(); }

namespace {

// How ranks enter a description: as words ("an ace", "aces") or as symbols ("an A", "Aces").
enum class Form { Words, Symbols };

// A rank outside the thirteen has no word: it is written as its symbol in quotes, "'t'", with
// the article "a" and the plural "'t's", so that such a hand still describes itself.
bool hasWords(Rank rank) { return rank.Score() != 0; }

std::string bare(Rank rank, Form form) {
  if (!hasWords(rank)) {
    std::string quoted{"'"};
    quoted += rank.Symbol();
    quoted += '\'';
    return quoted;
  }
  return form == Form::Words ? std::string{rank.String()} : rank.Symbol();
}

std::string withArticle(Rank rank, Form form) {
  if (form == Form::Words && hasWords(rank)) return rank.WithArticle();
  return std::string{rank.Article()} + ' ' + bare(rank, form);
}

std::string plural(Rank rank, Form form) {
  if (!hasWords(rank)) return bare(rank, form) + 's';
  std::string text{rank.Pluralize()};
  if (form == Form::Symbols) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string describe(const PokerHand& hand, Form form) {
  using namespace internal;
  const Cards& cards = hand.Hand;
  if (hand.Type == PokerHandType::RoyalFlush) {
    return cards.empty() ? "a royal flush" : "a royal flush in " + cards[0].Suit.String();
  }
  // The first check faults on anything but five different cards; then the hand is sorted by
  // score and rank value, so that the words depend only on which cards are held.
  const bool straightFlush = containsStraightFlush(cards);
  const SortedHand sorted = sortFive(cards);
  const auto rankWithArticle = [form](Rank rank) { return withArticle(rank, form); };
  if (straightFlush) {
    return rankWithArticle(straightHighRank(cards)) + " high straight flush in " +
           sorted[4].Suit.String();
  }
  if (containsFourOfAKind(cards)) {
    return "four " + plural(fourOfAKindRank(cards), form) + " with " +
           rankWithArticle(fourOfAKindKicker(cards).Rank);
  }
  if (containsFullHouse(cards)) {
    return "a full house, " + plural(fullHouseTripsRank(cards), form) + " full of " +
           plural(fullHousePairRank(cards), form);
  }
  if (containsFlush(cards)) {
    return rankWithArticle(sorted[4].Rank) + " high flush in " + sorted[4].Suit.String();
  }
  if (containsStraight(cards)) return rankWithArticle(straightHighRank(cards)) + " high straight";
  if (containsThreeOfAKind(cards)) {
    return "three " + plural(threeOfAKindTripsRank(cards), form) + " with " +
           rankWithArticle(threeOfAKindFirstKicker(cards).Rank) + " and " +
           rankWithArticle(threeOfAKindSecondKicker(cards).Rank);
  }
  if (containsTwoPair(cards)) {
    return "two pair, " + plural(twoPairBiggestPair(cards), form) + " and " +
           plural(twoPairSmallestPair(cards), form) + " with " +
           rankWithArticle(twoPairKicker(cards).Rank);
  }
  if (containsPair(cards)) {
    return "a pair of " + plural(pairRank(cards), form) + " with " +
           rankWithArticle(pairFirstKicker(cards).Rank) + ", " +
           rankWithArticle(pairSecondKicker(cards).Rank) + ", and " +
           rankWithArticle(pairThirdKicker(cards).Rank);
  }
  return bare(sorted[4].Rank, form) + " high with " + rankWithArticle(sorted[3].Rank) + ", " +
         rankWithArticle(sorted[2].Rank) + ", " + rankWithArticle(sorted[1].Rank) + ", and " +
         rankWithArticle(sorted[0].Rank);
}

}  // namespace

std::string PokerHand::Description() const { return describe(*this, Form::Words); }

std::string PokerHand::String() const { return describe(*this, Form::Symbols); }

std::ostream& operator<<(std::ostream& out, const PokerHand& hand) {
  return out << '{' << hand.Hand << ' ' << hand.Type << ' ' << hand.Score << '}';
}

}  // namespace cardwright
