// The category of a poker hand and its score: one signed 64-bit number per five-card hand, so
// that hands compare with one integer comparison; a higher score is a stronger hand.
//
//   auto score = cardwright::Cards{...}.PokerHandScore();  // std::expected<HandScore, error_code>
//   score->String();                                      // "<HandScore 100012140904>"
//
// How a score reads: each category has a base 100,000,000,000 apart (`ScorePair` is 10^11, up to
// `ScoreRoyalFlush` at 9 × 10^11). Above the base, the ranks that decide within the category
// stand as two-digit decimal fields, most significant first, each the rank's score 02..14:
// a pair of queens with an ace, a nine and a four is 1|00|12|14|09|04 = 100012140904.
// Straights and straight flushes add 1000 × the high card (five for the ace-to-five run), four
// of a kind and full houses 1000 × the main rank plus the other rank.
//
// Ranks outside the thirteen score 0 and make no straight. Five cards of one rank (possible only
// with a suit outside the four) are four of a kind whose kicker has that rank too:
// A♠ A♥ A♦ A♣ and an ace of another suit score 700000014014, "four aces with an ace".
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace cardwright {

/// The category of a five-card hand, weakest first.
enum class PokerHandType : std::int64_t {
  HighCard = 0,
  Pair = 1,
  TwoPair = 2,
  ThreeOfAKind = 3,
  Straight = 4,
  Flush = 5,
  FullHouse = 6,
  FourOfAKind = 7,
  StraightFlush = 8,
  RoyalFlush = 9,
};

/// The constant's name, as in "FullHouse"; "PokerHandType(12)" for any other value.
[[nodiscard]] std::string Name(PokerHandType type);

/// Writes Name(type).
std::ostream& operator<<(std::ostream& out, PokerHandType type);

/// The strength of a five-card hand; a higher score is a stronger hand.
class HandScore {
 public:
  /// The score 0, that of ScoreHighCard.
  constexpr HandScore() noexcept = default;
  /// The score of the given value.
  constexpr explicit HandScore(std::int64_t value) noexcept : value_(value) {}

  /// The score as a number.
  [[nodiscard]] constexpr std::int64_t Value() const noexcept { return value_; }

  /// "<HandScore %d>" with the score in decimal: "<HandScore 900000000000>".
  [[nodiscard]] std::string String() const;

  /// A stronger hand compares greater.
  friend constexpr auto operator<=>(HandScore, HandScore) noexcept = default;

 private:
  std::int64_t value_ = 0;
};

/// Writes HandScore::String().
std::ostream& operator<<(std::ostream& out, HandScore score);

/// The base score of each category; every score of a category lies at or above its base and
/// below the next one.
inline constexpr HandScore ScoreHighCard{0};
inline constexpr HandScore ScorePair{100'000'000'000};
inline constexpr HandScore ScoreTwoPair{200'000'000'000};
inline constexpr HandScore ScoreThreeOfAKind{300'000'000'000};
inline constexpr HandScore ScoreStraight{400'000'000'000};
inline constexpr HandScore ScoreFlush{500'000'000'000};
inline constexpr HandScore ScoreFullHouse{600'000'000'000};
inline constexpr HandScore ScoreFourOfAKind{700'000'000'000};
inline constexpr HandScore ScoreStraightFlush{800'000'000'000};
inline constexpr HandScore ScoreRoyalFlush{900'000'000'000};

}  // namespace cardwright
