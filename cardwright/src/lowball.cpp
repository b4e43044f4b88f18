// Implementation notes. A hand is read in one pass, as the high hand's fast path reads it
// (cardtables.hpp): each card's mark, its set bit 16 × suit index + rank index as CardSet has
// it, or-ed into one word, which holds the rank masks of the four suits side by side when the cards are standard
// and different (the word then has a bit per card). Turning the four ace-high masks into
// ace-low ones is one rotation of the whole word, each suit's ace bit moving to the bottom of
// its mask. The masks give the rank groups and the groups the low word (lowcore.hpp).
//
// The cards of a razz hand follow from its low word: the word names each rank the hand holds and
// how often. A rank held more often than the hand needs keeps its latest cards, which leaves out
// the earliest positions; that is the tie rule, since cards of different ranks never tie.
#include <cardwright/lowball.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cardtables.hpp"
#include "errorcategory.hpp"
#include "fault.hpp"
#include "lowcore.hpp"

namespace cardwright {
namespace {

using internal::kTopWord;

// The texts of the category "cardwright.lowball".
struct LowballTexts {
  static constexpr const char* kName = "cardwright.lowball";

  static std::string_view text(int value) noexcept {
    switch (static_cast<LowballErrc>(value)) {
      case LowballErrc::WrongCardCount:
        return "a hand holds a number of cards that the game does not play";
      case LowballErrc::NotAStandardCard: return "a card is not one of the 52 standard cards";
      case LowballErrc::DuplicateCard: return "a card is held twice";
    }
    return {};
  }
};

constinit const internal::ErrorCategoryOf<LowballTexts> kLowballCategory;

// The games' names and the numbers of cards they take, for the count's error.
struct GameCards {
  const char* name;
  std::size_t fewest;
  std::size_t most;
};
constexpr GameCards kAceToFiveCards{"ace-to-five lowball", 5, 5};
constexpr GameCards kDeuceToSevenCards{"deuce-to-seven lowball", 5, 5};
constexpr GameCards kRazzCards{"razz", 5, 7};
constexpr GameCards kBadugiCards{"badugi", 4, 4};

[[gnu::cold]] LowballError countError(const GameCards& game, std::size_t count) {
  std::string text = std::string{game.name} + " takes " + std::to_string(game.fewest);
  if (game.most != game.fewest) text += " to " + std::to_string(game.most);
  return {LowballErrc::WrongCardCount, text + " cards, not " + std::to_string(count)};
}

// The error of the first card outside the 52 or held before, for cards the pass turned down.
[[gnu::cold, gnu::noinline]] LowballError cardError(const Cards& cards) {
  CardSet seen;
  for (const Card& card : cards) {
    if (!CardSet::BitOf(card)) {
      return {LowballErrc::NotAStandardCard,
              "card " + card.String() + " in the hand is not one of the 52 standard cards"};
    }
    if (!seen.insert(card)) {
      return {LowballErrc::DuplicateCard, "card " + card.String() + " is twice in the hand"};
    }
  }
  internal::fault("a hand of standard, different cards was turned down");
}

// The cards' marks (their set bits, 16 × suit index + rank index) or-ed, once the count is checked; nullopt-like
// false for a card outside the 52 or held twice.
[[gnu::always_inline]] inline bool readMarks(const Cards& cards, std::uint64_t& marks) noexcept {
  std::uint64_t all = 0;
  for (const Card& card : cards) {
    all |= internal::kCardTables.mark[internal::slotOfWord(internal::wordOfCard(card))];
  }
  marks = all;
  return internal::wordsFitSlots(std::span<const Card>{cards.data(), cards.size()}) &&
         static_cast<std::size_t>(std::popcount(all)) == cards.size();
}

// The suits' marks rotated so that each suit's ace (its bit 12) comes to its bit 0.
constexpr int kSuitShift = kSetBitsPerSuit;
constexpr std::uint64_t kSuitStarts = 0x0001'0001'0001'0001ULL;
static_assert(kSuitShift == 16, "kSuitStarts holds bit 0 of each suit's 16");
// The suits are 16 bits apart, so the shift moves nothing into the next suit, and each ace's
// copy above bit 12 is left for groupsOfMarks's masks to drop.
[[nodiscard]] constexpr std::uint64_t aceLowMarks(std::uint64_t marks) noexcept {
  return (marks << 1) | ((marks >> 12) & kSuitStarts);
}

[[nodiscard]] constexpr internal::RankGroups groupsOfMarks(std::uint64_t marks) noexcept {
  constexpr unsigned kMask = internal::kRankMaskBits;
  return internal::groupsOfSuits(static_cast<unsigned>(marks) & kMask,
                                 static_cast<unsigned>(marks >> kSuitShift) & kMask,
                                 static_cast<unsigned>(marks >> (2 * kSuitShift)) & kMask,
                                 static_cast<unsigned>(marks >> (3 * kSuitShift)) & kMask);
}

[[nodiscard]] constexpr LowballScore scoreOfWord(std::uint32_t word) noexcept {
  return LowballScore{static_cast<std::int32_t>(kTopWord - word)};
}

// The low word of five to seven checked cards, the ace low.
[[nodiscard, gnu::always_inline]] inline std::uint32_t aceToFiveWord(std::uint64_t marks) noexcept {
  return internal::bestLowWord(groupsOfMarks(aceLowMarks(marks)));
}

// The low word of five checked cards in deuce-to-seven.
[[nodiscard]] std::uint32_t deuceToSevenWord(std::uint64_t marks) noexcept {
  constexpr unsigned kMask = internal::kRankMaskBits;
  return internal::deuceToSevenWord(static_cast<unsigned>(marks) & kMask,
                                    static_cast<unsigned>(marks >> kSuitShift) & kMask,
                                    static_cast<unsigned>(marks >> (2 * kSuitShift)) & kMask,
                                    static_cast<unsigned>(marks >> (3 * kSuitShift)) & kMask);
}

// What `made` makes of the low word of checked cards whose count `game` takes, or the error.
template <typename WordOf, typename Made>
[[gnu::always_inline]] inline auto evaluate(const Cards& cards, const GameCards& game,
                                            WordOf wordOfMarks, Made made)
    -> std::expected<decltype(made(std::uint32_t{})), LowballError> {
  if (cards.size() < game.fewest || cards.size() > game.most) [[unlikely]] {
    return std::unexpected{countError(game, cards.size())};
  }
  std::uint64_t marks = 0;
  if (!readMarks(cards, marks)) [[unlikely]] {
    return std::unexpected{cardError(cards)};
  }
  return made(wordOfMarks(marks));
}

// The ace-low rank bit of a standard card.
unsigned aceLowBitOf(const Card& card) noexcept {
  std::uint64_t outside = 0;  // the cards are checked
  const unsigned rank = internal::kSlotIndices.rank[internal::readCardSlot(card, outside)];
  return rank == 12 ? 0 : rank + 1;
}

// The cards of checked cards that make the hand of an ace-to-five low word: of each rank, the
// latest cards it needs, listed in the order given.
Cards razzCards(const Cards& cards, std::uint32_t word) {
  std::array<std::uint8_t, 13> needed = internal::rankCountsOfWord(word);
  std::uint64_t kept = 0;
  for (std::size_t i = cards.size(); i-- > 0;) {
    std::uint8_t& count = needed[aceLowBitOf(cards[i])];
    if (count == 0) continue;
    --count;
    kept |= std::uint64_t{1} << i;
  }
  std::array<Card, 5> five{};
  std::size_t n = 0;
  for (; kept != 0 && n < five.size(); kept &= kept - 1) {
    five[n++] = cards[static_cast<std::size_t>(std::countr_zero(kept))];
  }
  if (n != five.size() || kept != 0) [[unlikely]] {
    internal::fault("a low word names other cards than the hand holds");
  }
  return Cards{five[0], five[1], five[2], five[3], five[4]};
}

// How ranks enter a description of a hand with a pair or more: as words ("an ace", "aces") or
// as symbols ("an A", "Aces"), as PokerHand writes them.
std::string bare(Rank rank, internal::LowRankForm form) {
  return form == internal::LowRankForm::Words ? std::string{rank.String()} : rank.Symbol();
}

std::string withArticle(Rank rank, internal::LowRankForm form) {
  return std::string{rank.Article()} + ' ' + bare(rank, form);
}

std::string plural(Rank rank, internal::LowRankForm form) {
  std::string text{rank.Pluralize()};
  if (form == internal::LowRankForm::Symbols) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The ranks of a mask, highest first.
std::vector<Rank> ranksOf(unsigned mask, const std::array<Rank, 13>& ranks) {
  std::vector<Rank> found;
  for (int bit = 12; bit >= 0; --bit) {
    if ((mask >> bit) & 1u) found.push_back(ranks[static_cast<std::size_t>(bit)]);
  }
  return found;
}

// Whether a low word is one that a hand of the rule makes.
bool isWordOfRule(std::uint32_t word, LowballRule rule) {
  const PokerHandType type = internal::typeOfWord(word);
  const unsigned primary = internal::primaryOfWord(word);
  const unsigned secondary = internal::secondaryOfWord(word);
  if ((primary & secondary) != 0) return false;
  const int high = std::popcount(primary);
  const int low = std::popcount(secondary);
  const bool run = high == 5 && (primary >> std::countr_zero(primary)) == 0x1F;
  const bool deuceToSeven = rule == LowballRule::DeuceToSeven;
  switch (type) {
    case PokerHandType::HighCard: return high == 5 && low == 0 && !(deuceToSeven && run);
    case PokerHandType::Pair: return high == 1 && low == 3;
    case PokerHandType::TwoPair: return high == 2 && low == 1;
    case PokerHandType::ThreeOfAKind: return high == 1 && low == 2;
    case PokerHandType::FullHouse:
    case PokerHandType::FourOfAKind: return high == 1 && low == 1;
    case PokerHandType::Straight:
    case PokerHandType::StraightFlush: return deuceToSeven && run && low == 0 && primary != 0x1F00;
    case PokerHandType::Flush: return deuceToSeven && high == 5 && low == 0 && !run;
    case PokerHandType::RoyalFlush: return deuceToSeven && primary == 0x1F00 && low == 0;
  }
  return false;
}

std::string describe(const LowballHand& hand, internal::LowRankForm form) {
  const std::int32_t value = hand.Score.Value();
  if (value <= 0 || static_cast<std::uint32_t>(value) > kTopWord ||
      (hand.Rule != LowballRule::AceToFive && hand.Rule != LowballRule::DeuceToSeven)) {
    return "no hand";
  }
  const std::uint32_t word = kTopWord - static_cast<std::uint32_t>(value);
  if (!isWordOfRule(word, hand.Rule)) return "no hand";
  const auto& ranks =
      hand.Rule == LowballRule::AceToFive ? internal::kAceLowRanks : internal::kAceHighRanks;
  const unsigned primary = internal::primaryOfWord(word);
  const std::vector<Rank> main = ranksOf(primary, ranks);
  const std::vector<Rank> rest = ranksOf(internal::secondaryOfWord(word), ranks);
  const std::string suit = hand.Hand.empty() ? "" : " in " + hand.Hand[0].Suit.String();
  switch (internal::typeOfWord(word)) {
    case PokerHandType::HighCard: return internal::describeUnpairedLow(primary, ranks, form);
    case PokerHandType::Pair:
      return "a pair of " + plural(main[0], form) + " with " + withArticle(rest[0], form) + ", " +
             withArticle(rest[1], form) + ", and " + withArticle(rest[2], form);
    case PokerHandType::TwoPair:
      return "two pair, " + plural(main[0], form) + " and " + plural(main[1], form) + " with " +
             withArticle(rest[0], form);
    case PokerHandType::ThreeOfAKind:
      return "three " + plural(main[0], form) + " with " + withArticle(rest[0], form) + " and " +
             withArticle(rest[1], form);
    case PokerHandType::Straight: return withArticle(main[0], form) + " high straight";
    case PokerHandType::Flush: return withArticle(main[0], form) + " high flush" + suit;
    case PokerHandType::FullHouse:
      return "a full house, " + plural(main[0], form) + " full of " + plural(rest[0], form);
    case PokerHandType::FourOfAKind:
      return "four " + plural(main[0], form) + " with " + withArticle(rest[0], form);
    case PokerHandType::StraightFlush:
      return withArticle(main[0], form) + " high straight flush" + suit;
    case PokerHandType::RoyalFlush: return "a royal flush" + suit;
  }
  return "no hand";
}

// The best badugi of four checked cards.
internal::BadugiChoice badugiOf(const Cards& cards) noexcept {
  std::array<unsigned, 4> rankBits{};
  std::array<unsigned, 4> suitBits{};
  for (std::size_t i = 0; i < 4; ++i) {
    std::uint64_t outside = 0;  // the cards are checked
    const unsigned slot = internal::readCardSlot(cards[i], outside);
    const unsigned rank = internal::kSlotIndices.rank[slot];
    rankBits[i] = 1u << (rank == 12 ? 0 : rank + 1);
    suitBits[i] = 1u << internal::kSlotIndices.suit[slot];
  }
  return internal::bestBadugi(rankBits, suitBits);
}

// The badugi of four cards, or the error.
std::expected<internal::BadugiChoice, LowballError> checkedBadugiOf(const Cards& cards) {
  if (cards.size() != 4) [[unlikely]] {
    return std::unexpected{countError(kBadugiCards, cards.size())};
  }
  std::uint64_t marks = 0;
  if (!readMarks(cards, marks)) [[unlikely]] {
    return std::unexpected{cardError(cards)};
  }
  return badugiOf(cards);
}

BadugiScore scoreOfBadugi(const internal::BadugiChoice& choice) noexcept {
  return BadugiScore{choice.cards, static_cast<std::uint16_t>(choice.ranks)};
}

// Whether a badugi score is one that a hand makes.
bool isBadugiHand(BadugiScore score) noexcept {
  return score.Value() > 0 && score.Cards() >= 1 && score.Cards() <= 4 &&
         std::popcount(score.RankMask()) == score.Cards() &&
         score == BadugiScore{score.Cards(), score.RankMask()};
}

std::string describeBadugi(BadugiScore score, internal::LowRankForm form) {
  if (!isBadugiHand(score)) return "no badugi";
  static constexpr std::array<const char*, 5> kCounts = {"", "one", "two", "three", "four"};
  return std::string{"a "} + kCounts[static_cast<std::size_t>(score.Cards())] + "-card badugi: " +
         internal::joinedLowRanks(score.RankMask(), internal::kAceLowRanks, form);
}

}  // namespace

std::string Name(LowballRule rule) {
  switch (rule) {
    case LowballRule::AceToFive: return "ace-to-five";
    case LowballRule::DeuceToSeven: return "deuce-to-seven";
  }
  return "LowballRule(" + std::to_string(static_cast<int>(rule)) + ")";
}

std::ostream& operator<<(std::ostream& out, LowballRule rule) { return out << Name(rule); }

std::string LowballScore::String() const { return "<LowballScore " + std::to_string(value_) + ">"; }

std::ostream& operator<<(std::ostream& out, LowballScore score) { return out << score.String(); }

std::string LowballHand::Description() const {
  return describe(*this, internal::LowRankForm::Words);
}

std::string LowballHand::String() const { return describe(*this, internal::LowRankForm::Symbols); }

std::ostream& operator<<(std::ostream& out, const LowballHand& hand) {
  return out << '{' << hand.Rule << ' ' << hand.Hand << ' ' << hand.Type << ' ' << hand.Score
             << '}';
}

const std::error_category& LowballErrorCategory() noexcept { return kLowballCategory; }

std::error_code make_error_code(LowballErrc errc) noexcept {
  return {static_cast<int>(errc), LowballErrorCategory()};
}

std::ostream& operator<<(std::ostream& out, const LowballError& error) {
  return out << error.message();
}

std::expected<LowballScore, LowballError> AceToFiveLowScore(const Cards& hand) {
  return evaluate(hand, kAceToFiveCards, aceToFiveWord, scoreOfWord);
}

std::expected<LowballScore, LowballError> DeuceToSevenLowScore(const Cards& hand) {
  return evaluate(hand, kDeuceToSevenCards, deuceToSevenWord, scoreOfWord);
}

std::expected<LowballScore, LowballError> RazzLowScore(const Cards& cards) {
  return evaluate(cards, kRazzCards, aceToFiveWord, scoreOfWord);
}

std::expected<LowballHand, LowballError> AceToFiveLow(const Cards& hand) {
  return evaluate(hand, kAceToFiveCards, aceToFiveWord, [&hand](std::uint32_t word) {
    return LowballHand{LowballRule::AceToFive, hand, internal::typeOfWord(word), scoreOfWord(word)};
  });
}

std::expected<LowballHand, LowballError> DeuceToSevenLow(const Cards& hand) {
  return evaluate(hand, kDeuceToSevenCards, deuceToSevenWord, [&hand](std::uint32_t word) {
    return LowballHand{LowballRule::DeuceToSeven, hand, internal::typeOfWord(word),
                       scoreOfWord(word)};
  });
}

std::expected<LowballHand, LowballError> RazzLow(const Cards& cards) {
  return evaluate(cards, kRazzCards, aceToFiveWord, [&cards](std::uint32_t word) {
    return LowballHand{LowballRule::AceToFive, cards.size() == 5 ? cards : razzCards(cards, word),
                       internal::typeOfWord(word), scoreOfWord(word)};
  });
}

LowballScore BestAceToFiveScore(CardSet cards) noexcept {
  // A set's bits are the cards' marks.
  return scoreOfWord(aceToFiveWord(cards.Bits()));
}

std::string BadugiScore::String() const {
  if (!isBadugiHand(*this)) return "<BadugiScore " + std::to_string(value_) + ">";
  return "<BadugiScore " +
         internal::joinedLowRanks(RankMask(), internal::kAceLowRanks,
                                  internal::LowRankForm::Symbols) +
         ">";
}

std::ostream& operator<<(std::ostream& out, BadugiScore score) { return out << score.String(); }

std::string BadugiHand::Description() const {
  return describeBadugi(Score, internal::LowRankForm::Words);
}

std::string BadugiHand::String() const {
  return describeBadugi(Score, internal::LowRankForm::Symbols);
}

std::ostream& operator<<(std::ostream& out, const BadugiHand& hand) {
  return out << '{' << hand.Hand << ' ' << hand.Score << '}';
}

std::expected<BadugiScore, LowballError> BadugiLowScore(const Cards& hand) {
  const auto choice = checkedBadugiOf(hand);
  if (!choice) return std::unexpected{choice.error()};
  return scoreOfBadugi(*choice);
}

std::expected<BadugiHand, LowballError> BadugiLow(const Cards& hand) {
  const auto choice = checkedBadugiOf(hand);
  if (!choice) return std::unexpected{choice.error()};
  std::vector<Card> cards;
  for (unsigned kept = choice->kept; kept != 0; kept &= kept - 1) {
    cards.push_back(hand[static_cast<std::size_t>(std::countr_zero(kept))]);
  }
  return BadugiHand{Cards{std::move(cards)}, scoreOfBadugi(*choice)};
}

}  // namespace cardwright
