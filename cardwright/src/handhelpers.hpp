// The yes-or-no checks of five-card hands and the extractors of the ranks and kickers that
// decide between hands of one category.
//
// Every check but containsDuplicates requires exactly five different cards, and every extractor
// requires its category's check as well; a caller that breaks this meets a fault. The checks
// overlap (a full house also contains a pair): a hand's one category comes from applying them
// from the royal flush down.
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/scoring.hpp>

#include <array>

namespace cardwright::internal {

/// Five cards in ascending rank score, cards of one score by rank value, so that equal ranks
/// stand together; cards of one rank keep their order.
using SortedHand = std::array<Card, 5>;

/// The cards of a hand that a check has already found to be five different cards, sorted.
[[nodiscard]] SortedHand sortFive(const Cards& hand);

/// True when some card occurs twice in the list; any length, never faults.
[[nodiscard]] bool containsDuplicates(const Cards& hand);

[[nodiscard]] bool containsFlush(const Cards& hand);
/// Five ranks in a run, the ace high (ten to ace) or low (ace to five); never around the ace.
[[nodiscard]] bool containsStraight(const Cards& hand);
[[nodiscard]] bool containsStraightFlush(const Cards& hand);
/// A straight flush of ten to ace; the ace-to-five straight flush is not royal.
[[nodiscard]] bool containsRoyalFlush(const Cards& hand);
[[nodiscard]] bool containsFourOfAKind(const Cards& hand);
[[nodiscard]] bool containsFullHouse(const Cards& hand);
/// At least three cards of one rank: also true for a full house and four of a kind.
[[nodiscard]] bool containsThreeOfAKind(const Cards& hand);
/// Two pairs, a full house or four of a kind.
[[nodiscard]] bool containsTwoPair(const Cards& hand);
/// At least two cards of one rank.
[[nodiscard]] bool containsPair(const Cards& hand);
/// No repeated rank, no straight and no flush.
[[nodiscard]] bool isUnmadeHand(const Cards& hand);

[[nodiscard]] Rank pairRank(const Cards& hand);
/// The highest card outside the pair.
[[nodiscard]] Card pairFirstKicker(const Cards& hand);
[[nodiscard]] Card pairSecondKicker(const Cards& hand);
/// The lowest card outside the pair.
[[nodiscard]] Card pairThirdKicker(const Cards& hand);

[[nodiscard]] Rank twoPairBiggestPair(const Cards& hand);
[[nodiscard]] Rank twoPairSmallestPair(const Cards& hand);
[[nodiscard]] Card twoPairKicker(const Cards& hand);

[[nodiscard]] Rank threeOfAKindTripsRank(const Cards& hand);
/// The two cards beside the three of a kind, the higher first.
[[nodiscard]] Cards threeOfAKindKickers(const Cards& hand);
[[nodiscard]] Card threeOfAKindFirstKicker(const Cards& hand);
[[nodiscard]] Card threeOfAKindSecondKicker(const Cards& hand);

[[nodiscard]] Rank fourOfAKindRank(const Cards& hand);
[[nodiscard]] Card fourOfAKindKicker(const Cards& hand);

[[nodiscard]] Rank fullHouseTripsRank(const Cards& hand);
[[nodiscard]] Rank fullHousePairRank(const Cards& hand);

/// ScoreStraightFlush + 1000 × the score of straightHighRank().
[[nodiscard]] HandScore scoreStraightFlush(const Cards& hand);
/// ScoreFlush + the five rank scores as two-digit fields, highest first.
[[nodiscard]] HandScore scoreFlush(const Cards& hand);
/// The five rank scores as two-digit fields, highest first (ScoreHighCard is 0).
[[nodiscard]] HandScore scoreHighCard(const Cards& hand);

/// The high card of a straight: the five for ace to five, else the highest rank. Makes no check
/// of its own; meant for hands that containsStraight accepts.
[[nodiscard]] Rank straightHighRank(const Cards& hand);

}  // namespace cardwright::internal
