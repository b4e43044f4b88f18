// The best Hold'em hands: for each player, the best five of the two hole cards and the board
// together, scored through the score-only evaluation's tables and named by the search's tie
// rule, so that each is the hand of Cards::IdentifyBestFiveCardPokerHand() on hole.Append(board). The board is read once for all
// players:
//
//   HoldemBoard table{board};
//   for (const Cards& hole : holes) use(table.best(hole));  // or keep(hole), and cards()
#pragma once

#include <cardwright/card.hpp>
#include <cardwright/fastscore.hpp>
#include <cardwright/scoring.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace cardwright::internal {

/// A best five's score, category and cards, in their order in the hole cards followed by the
/// board.
struct HoldemHigh {
  HandScore score;
  PokerHandType type = PokerHandType::HighCard;
  std::array<Card, 5> cards;
};

/// What the search takes from a five-card score: the score, its category, and the ranks of its
/// five cards as rank masks (bit i for rank index i, 0 the deuce). Every card of the `allOf`
/// ranks is among the five (a flush's or a straight flush's, of its suit); of the `latestOf`
/// ranks the latest card of each; of the `twoOf` rank (a full house's pair, also in `allOf`) the
/// latest two when it is held three times.
struct HoldemStrength {
  std::int64_t score = 0;
  /// The `allOf` ranks in the low 16 bits and the `latestOf` ranks in the high 16, so that one
  /// shift by a hole card's rank index tests it against both.
  std::uint32_t ranks = 0;
  std::uint16_t twoOf = 0;
  std::uint8_t type = 0;

  [[nodiscard]] unsigned allOf() const noexcept { return ranks & 0xFFFFu; }
  [[nodiscard]] unsigned latestOf() const noexcept { return ranks >> 16; }
};

/// By strength (detail::ScoreTables), what the search takes from it; a power of two of entries,
/// those after the last strength empty, so that any 13-bit index stays in bounds.
using HoldemStrengths = std::array<HoldemStrength, 8192>;
static_assert(detail::ScoreTables::kStrengths <= 8192);

/// A best five's score, category and positions: bits of a mask of places in HoldemBoard::cards().
struct HoldemKept {
  HandScore score;
  PokerHandType type = PokerHandType::HighCard;
  std::uint64_t positions = 0;
};

/// The first step of a search: a player's hole cards as read, and the strength of their best five
/// (a lookup in tables larger than the first-level cache, which many players look up best
/// together, each independent of the others, before any goes on). No field has a default, so
/// that an array of them for every seat starts as no work.
struct HoldemScored {
  std::uint16_t firstSlot;  // of the hole cards (cardtables.hpp)
  std::uint16_t secondSlot;
  std::uint16_t strength;   // detail::ScoreTables's
  std::uint8_t flushShift;  // of the flush suit's ranks in CardSet's bits
  bool flush;
};

/// What the searches have read of a deal's cards, for its check after all are scored: the cards
/// are different standard cards exactly when none has a bit outside its slot's and each sets a
/// bit of its own among the 52.
struct HoldemDealRead {
  std::uint64_t outside = 0;  // the card words' bits outside their slots' (cardtables.hpp)
  std::uint64_t held = 0;     // the cards as CardSet's bits; none for a slot of no card

  /// Whether the `cards` cards read are standard cards and no two are the same.
  [[nodiscard]] bool differentStandardCards(std::size_t cards) const noexcept {
    return outside == 0 && static_cast<std::size_t>(std::popcount(held)) == cards;
  }
};

/// A board of 3 to 5 different standard cards, read once for the hands of all players.
class HoldemBoard {
 public:
  /// The board's cards (other counts are a fault).
  explicit HoldemBoard(std::span<const Card> board) noexcept;

  /// The best five of two hole cards on this board, all different standard cards (other counts,
  /// or cards that are not, are a fault). Not const: the hole cards join the board's in cards()
  /// until the next search.
  [[nodiscard]] HoldemKept keep(const Cards& hole) noexcept;

  /// The same hand with its five cards.
  [[nodiscard]] HoldemHigh best(const Cards& hole) noexcept;

  /// The board's cards as read, for a check of the deal's cards (see HoldemDealRead).
  [[nodiscard]] HoldemDealRead boardRead() const noexcept { return {outside_, boardSet_}; }

  /// The first step for two hole cards (a count the caller has checked) whose cards are not
  /// checked yet and join `read`: any card words give some score, and the caller tests `read`
  /// before keep() turns a score into cards.
  [[nodiscard]] HoldemScored scoreRead(const Cards& hole, HoldemDealRead& read) const noexcept;

  /// The second: the best five of a player's scored hole cards.
  [[nodiscard]] HoldemKept keep(HoldemScored scored) const noexcept;

  /// Puts a player's hole cards in cards(), before the board.
  void hold(const Cards& hole) noexcept {
    const Card* cards = hole.data();
    cards_[0] = cards[0];
    cards_[1] = cards[1];
  }

  /// The hole cards of the last search, then the board.
  [[nodiscard]] std::span<const Card> cards() const noexcept { return {cards_.data(), size_}; }

 private:
  // The first step of a search, of the hole cards of these slots (cardtables.hpp).
  [[nodiscard]] HoldemScored score(unsigned firstSlot, unsigned secondSlot) const noexcept;
  // The positions in cards() of the cards of a set (CardSet's bits) that the hole cards of the
  // search, whose bits are `first` and `second`, join.
  [[nodiscard]] std::uint64_t positionsOf(std::uint64_t set, std::uint64_t first,
                                          std::uint64_t second) const noexcept;
  // The positions in cards() of the board's cards of a set.
  [[nodiscard]] std::uint64_t boardPositionsOf(std::uint64_t set) const noexcept;

  std::array<Card, 7> cards_;  // the hole cards of the search, then the board
  std::size_t size_;           // of cards_ in use
  const detail::ScoreTables* scoreTables_;
  const HoldemStrengths* strengths_;
  std::uint64_t boardSet_ = 0;     // the board's cards as CardSet's bits
  std::uint64_t boardSums_;        // the board's HandAccumulator sums
  std::uint64_t outside_ = 0;      // the board's bits outside the standard cards
  unsigned boardRanks_ = 0;        // the ranks on the board
  std::uint64_t boardLatest_ = 0;  // the positions of the latest board card of each rank
  // By the board's bits of a set gathered in order (pext), their positions; by position, each
  // board card's bit, where the gather is slow.
  std::array<std::uint8_t, 32> positionsOfGathered_{};
  std::array<std::uint64_t, 7> bitOfPosition_{};
};

/// The best hand of each player: best[i] for holes[i], as HoldemBoard::best() finds it (with its
/// faults), and a fault unless there is one place for each player.
void bestHoldemHighs(std::span<const Cards> holes, std::span<const Card> board,
                     std::span<HoldemHigh> best);

}  // namespace cardwright::internal
