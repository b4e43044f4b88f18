#include <cardwright/pokerhand.hpp>
#include <cardwright/scoring.hpp>

#include <ostream>

#include "evaluation.hpp"
#include "handhelpers.hpp"
#include "handmasks.hpp"

namespace cardwright {

std::string Name(PokerHandType type) {
  switch (type) {
    case PokerHandType::HighCard: return "HighCard";
    case PokerHandType::Pair: return "Pair";
    case PokerHandType::TwoPair: return "TwoPair";
    case PokerHandType::ThreeOfAKind: return "ThreeOfAKind";
    case PokerHandType::Straight: return "Straight";
    case PokerHandType::Flush: return "Flush";
    case PokerHandType::FullHouse: return "FullHouse";
    case PokerHandType::FourOfAKind: return "FourOfAKind";
    case PokerHandType::StraightFlush: return "StraightFlush";
    case PokerHandType::RoyalFlush: return "RoyalFlush";
  }
  return "PokerHandType(" + std::to_string(static_cast<std::int64_t>(type)) + ")";
}

std::ostream& operator<<(std::ostream& out, PokerHandType type) { return out << Name(type); }

std::string HandScore::String() const { return "<HandScore " + std::to_string(value_) + ">"; }

std::ostream& operator<<(std::ostream& out, HandScore score) { return out << score.String(); }

std::expected<HandScore, std::error_code> Cards::PokerHandScore() const {
  HandScore score;
  if (const Error error = internal::validateAndScore(*this, score); error != internal::kNoError) {
    return std::unexpected{make_error_code(error)};
  }
  return score;
}

namespace internal {

HandValue evaluateByChecks(const Cards& hand) {
  const auto s = [](Rank rank) { return rank.Score(); };
  if (containsRoyalFlush(hand)) return {PokerHandType::RoyalFlush, ScoreRoyalFlush};
  if (containsStraightFlush(hand)) {
    return {PokerHandType::StraightFlush, scoreStraightFlush(hand)};
  }
  if (containsFourOfAKind(hand)) {
    return {PokerHandType::FourOfAKind,
            HandScore{ScoreFourOfAKind.Value() + 1000 * s(fourOfAKindRank(hand)) +
                      fourOfAKindKicker(hand).Score()}};
  }
  if (containsFullHouse(hand)) {
    return {PokerHandType::FullHouse,
            HandScore{ScoreFullHouse.Value() + 1000 * s(fullHouseTripsRank(hand)) +
                      s(fullHousePairRank(hand))}};
  }
  if (containsFlush(hand)) return {PokerHandType::Flush, scoreFlush(hand)};
  if (containsStraight(hand)) {
    return {PokerHandType::Straight,
            HandScore{ScoreStraight.Value() + 1000 * s(straightHighRank(hand))}};
  }
  if (containsThreeOfAKind(hand)) {
    return {PokerHandType::ThreeOfAKind,
            HandScore{ScoreThreeOfAKind.Value() +
                      packRanks({threeOfAKindTripsRank(hand), threeOfAKindFirstKicker(hand).Rank,
                                 threeOfAKindSecondKicker(hand).Rank})}};
  }
  if (containsTwoPair(hand)) {
    return {PokerHandType::TwoPair,
            HandScore{ScoreTwoPair.Value() +
                      packRanks({twoPairBiggestPair(hand), twoPairSmallestPair(hand),
                                 twoPairKicker(hand).Rank})}};
  }
  if (containsPair(hand)) {
    return {PokerHandType::Pair,
            HandScore{ScorePair.Value() +
                      packRanks({pairRank(hand), pairFirstKicker(hand).Rank,
                                 pairSecondKicker(hand).Rank, pairThirdKicker(hand).Rank})}};
  }
  return {PokerHandType::HighCard, scoreHighCard(hand)};
}

HandScore evaluate(const Cards& hand) {
  const FiveCardScore fast = scoreFiveCards(hand.data());
  return fast.encoding == Encoding::Standard ? fast.score : evaluateByChecks(hand).score;
}

}  // namespace internal
}  // namespace cardwright
