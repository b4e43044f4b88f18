/*
 * Tries the category checks from strongest to weakest, and the first that holds decides the score.
 * The category's base value is raised by the ranks that settle ties inside it, so the order of the
 * checks is part of the result.
 */
#include "checkscore.hpp"

#include "handhelpers.hpp"
#include "scorefields.hpp"

namespace cardwright::internal {

HandScore scoreByChecks(const Cards& hand) {
  const auto s = [](Rank rank) { return rank.Score(); };
  if (containsRoyalFlush(hand)) return ScoreRoyalFlush;
  if (containsStraightFlush(hand)) return scoreStraightFlush(hand);
  if (containsFourOfAKind(hand)) {
    // The rank of the four weighs 1000 times its kicker: a rank score of 9 and a kicker score of 4
    // add 9004 to the base.
    return HandScore{ScoreFourOfAKind.Value() + 1000 * s(fourOfAKindRank(hand)) +
                     fourOfAKindKicker(hand).Score()};
  }
  if (containsFullHouse(hand)) {
    return HandScore{ScoreFullHouse.Value() + 1000 * s(fullHouseTripsRank(hand)) +
                     s(fullHousePairRank(hand))};
  }
  if (containsFlush(hand)) return scoreFlush(hand);
  if (containsStraight(hand)) {
    // The high rank alone is enough, since it fixes the other four ranks of a straight.
    return HandScore{ScoreStraight.Value() + 1000 * s(straightHighRank(hand))};
  }
  if (containsThreeOfAKind(hand)) {
    return HandScore{ScoreThreeOfAKind.Value() +
                     rankFields({threeOfAKindTripsRank(hand), threeOfAKindFirstKicker(hand).Rank,
                                 threeOfAKindSecondKicker(hand).Rank})};
  }
  if (containsTwoPair(hand)) {
    return HandScore{ScoreTwoPair.Value() +
                     rankFields({twoPairBiggestPair(hand), twoPairSmallestPair(hand),
                                 twoPairKicker(hand).Rank})};
  }
  if (containsPair(hand)) {
    return HandScore{ScorePair.Value() +
                     rankFields({pairRank(hand), pairFirstKicker(hand).Rank,
                                 pairSecondKicker(hand).Rank, pairThirdKicker(hand).Rank})};
  }
  return scoreHighCard(hand);
}

}  // namespace cardwright::internal
