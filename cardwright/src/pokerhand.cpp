#include <cardwright/pokerhand.hpp>

#include <ostream>

#include "evaluation.hpp"
#include "handhelpers.hpp"

namespace cardwright {

std::expected<PokerHand, std::error_code> Cards::PokerHand() const {
  HandScore score;
  if (const Error error = internal::validateAndScore(*this, score); error != internal::kNoError) {
    return std::unexpected{make_error_code(error)};
  }
  return cardwright::PokerHand{*this, internal::typeOf(score), score};
}

Rank PokerHand::HighestRank() const { return Hand.HighestRank(); }

namespace {

// How ranks enter a description: as words ("an ace", "aces") or as symbols ("an A", "Aces").
enum class Form { Words, Symbols };

std::string withArticle(Rank rank, Form form) {
  std::string text{rank.Article()};
  text += ' ';
  text += form == Form::Words ? std::string{rank.String()} : rank.Symbol();
  return text;
}

std::string bare(Rank rank, Form form) {
  return form == Form::Words ? std::string{rank.String()} : rank.Symbol();
}

std::string plural(Rank rank, Form form) {
  std::string text{rank.Pluralize()};  // "nope" for a rank outside the thirteen
  if (form == Form::Symbols) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string describe(const PokerHand& hand, Form form) {
  using namespace internal;
  const Cards& cards = hand.Hand;
  if (hand.Type == PokerHandType::RoyalFlush) {
    return cards.empty() ? "a royal flush" : "a royal flush in " + cards[0].Suit.String();
  }
  const Cards sorted = cards.SortByRank();
  const auto rankWithArticle = [form](Rank rank) { return withArticle(rank, form); };
  if (containsStraightFlush(cards)) {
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
    return rankWithArticle(hand.HighestRank()) + " high flush in " + sorted[4].Suit.String();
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
