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
  internal::HandValue value;
  if (const auto error = internal::validateAndEvaluate(*this, value)) {
    return std::unexpected{make_error_code(*error)};
  }
  return value.score;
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

HandValue evaluate(const Cards& hand) {
  HandValue value;
  if (evaluateFiveCards(hand.data(), value) == Encoding::Standard) return value;
  return evaluateByChecks(hand);
}

std::optional<Error> validateAndEvaluate(const Cards& hand, HandValue& value) {
  if (hand.size() != 5) return Error::HandNotFiveCards;
  switch (evaluateFiveCards(hand.data(), value)) {
    case Encoding::Standard: return std::nullopt;
    case Encoding::Duplicate: break;
    case Encoding::NotStandard:
      if (containsDuplicates(hand)) break;
      value = evaluateByChecks(hand);
      return std::nullopt;
  }
  return Error::HandHasDuplicates;
}

}  // namespace internal
}  // namespace cardwright
