// The Omaha and Omaha hi-lo engines' inner parts, which the exact and Monte Carlo drivers run
// as they run Hold'em's: a walker of the exact enumeration's chunks and a sampler of deals.
//
// An Omaha player holds specific cards or a random hand of the deal's hole-card count; random
// hands come from the cards left after the board, so each deal (a board completion and the
// random players' hands, each a set of cards disjoint from the others) is equally likely and
// weighed once, and Monte Carlo needs no weights.
#pragma once

#include <cardwright/equity.hpp>
#include <cardwright/scoring.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <vector>

#include "binomial.hpp"
#include "equitydeal.hpp"
#include "equitythreads.hpp"
#include "omahachoices.hpp"
#include "omahascore.hpp"
#include "random.hpp"

namespace cardwright::internal {

/// What the Omaha engines know of the players: the specific hands added up, and which seats are
/// random.
class OmahaSeats {
 public:
  explicit OmahaSeats(const PreparedDeal& deal) : deal_(deal) {
    for (std::size_t p = 0; p < deal.players; ++p) {
      if (deal.holeMask[p] != 0) {
        holes_[p] = OmahaHole{deal.holeMask[p]};
      } else {
        randomSeats_[randomCount_++] = p;
      }
    }
  }

  [[nodiscard]] const PreparedDeal& deal() const noexcept { return deal_; }
  [[nodiscard]] bool hiLo() const noexcept { return deal_.game == Game::OmahaHiLo; }
  [[nodiscard]] std::size_t randomCount() const noexcept { return randomCount_; }
  [[nodiscard]] std::size_t randomSeat(std::size_t i) const noexcept { return randomSeats_[i]; }
  [[nodiscard]] const OmahaHole& hole(std::size_t seat) const noexcept { return holes_[seat]; }

  /// Scores the specific players on `board` into highs and lows.
  void scoreSpecific(const OmahaBoard& board, std::span<HandScore> highs,
                     std::span<LowMask> lows) const noexcept {
    for (std::size_t p = 0; p < deal_.players; ++p) {
      if (deal_.holeMask[p] == 0) continue;
      highs[p] = board.high(holes_[p]);
      if (hiLo()) lows[p] = board.low(holes_[p]);
    }
  }

  /// Counts one showdown in `tally`.
  void count(std::span<const HandScore> highs, std::span<const LowMask> lows,
             EquityTally& tally) const noexcept {
    if (hiLo()) {
      tally.addHiLo(highs, lows);
    } else {
      tally.add(highs);
    }
  }

 private:
  const PreparedDeal& deal_;
  std::array<OmahaHole, kMaxEquityPlayers> holes_{};
  std::array<std::size_t, kMaxEquityPlayers> randomSeats_{};
  std::size_t randomCount_ = 0;
};

/// The exact enumeration's chunks: a prefix of the board's completion (its first two cards, in
/// the deck's order, when two or more are to come) and, when there are few prefixes, a slice of
/// the first random player's hands, in the order of their cards' deck positions.
///
/// On each board the hands of the cards left are scored once for all the random players and
/// kept, when there are two random players or more and the hands fit in kMostKeptHands (about
/// 3 MB); a walker that takes another chunk of the same board keeps them. Otherwise each random
/// player's hands are dealt and scored as the walk comes to them, so that memory does not grow
/// with the hands: two random six-card hands (8.1 million hands of 45 cards) take no more than
/// one.
///
/// `Pace` is what the walk reports its steps to: `pace.step(n)` after n units of work returns
/// false once the calculation is to stop, and `place()` tells the share of the chunk done.
class OmahaExactWalker {
 public:
  /// The most hands kept for a board.
  static constexpr std::size_t kMostKeptHands = std::size_t{1} << 17;

  explicit OmahaExactWalker(const PreparedDeal& deal) : seats_(deal) {
    toCome_ = 5 - deal.boardSize;
    prefixLength_ = std::min<std::size_t>(toCome_, 2);
    const std::size_t m = deal.deck.size();
    prefixes_ = binomial(m, prefixLength_);
    if (seats_.randomCount() != 0) {
      const auto hands = binomial(m - toCome_, deal.holeCount);
      const std::size_t wanted = (kTargetChunks + prefixes_ - 1) / prefixes_;
      slices_ = static_cast<std::size_t>(std::clamp<std::uint64_t>(wanted, 1, hands));
    }
    for (std::size_t i = 0; i < deal.boardSize; ++i) board_[i] = deal.board[i];
  }

  [[nodiscard]] std::size_t chunks() const noexcept { return prefixes_ * slices_; }

  /// The boards of chunk `chunk`, as a measure of its work.
  [[nodiscard]] double units(std::size_t chunk) const noexcept {
    const PreparedDeal& deal = seats_.deal();
    const auto positions = boardPrefixPositions(chunk / slices_, prefixLength_, deal.deck.size());
    const std::size_t next = prefixLength_ == 0 ? 0 : positions[prefixLength_ - 1] + 1;
    return static_cast<double>(binomial(deal.deck.size() - next, toCome_ - prefixLength_)) /
           static_cast<double>(slices_);
  }

  /// The share of the chunk being walked that is done.
  [[nodiscard]] double place() const noexcept {
    // The random seats' places, innermost first, each a share of the one outside it.
    double inBoard = 0;
    for (std::size_t r = seats_.randomCount(); r-- > 0;) {
      if (of_[r] == 0) continue;
      inBoard = (static_cast<double>(at_[r]) + inBoard) / static_cast<double>(of_[r]);
    }
    // Kept hands are scored first, a share of the board's work of its own.
    if (keeping_ != 0) {
      inBoard = keptShare_ * static_cast<double>(hands_.size()) / static_cast<double>(keeping_);
    } else {
      inBoard = keptShare_ + (1 - keptShare_) * inBoard;
    }
    return std::min((static_cast<double>(boardsDone_) + inBoard) / boardsOfChunk_, 1.0);
  }

  // Tallies chunk `chunk`; false (and a tally to drop) when `pace` asked to stop midway.
  template <typename Pace>
  bool run(std::size_t chunk, EquityTally& tally, Pace& pace) {
    const PreparedDeal& deal = seats_.deal();
    slice_ = chunk % slices_;
    boardsDone_ = 0;
    at_.fill(0);
    of_.fill(0);
    boardsOfChunk_ = std::max(units(chunk) * static_cast<double>(slices_), 1.0);
    std::size_t next = 0;
    std::uint64_t used = 0;
    std::size_t filled = deal.boardSize;
    const auto positions = boardPrefixPositions(chunk / slices_, prefixLength_, deal.deck.size());
    for (std::size_t k = 0; k < prefixLength_; ++k) {
      const std::uint8_t card = deal.deck[positions[k]];
      board_[filled++] = card;
      used |= std::uint64_t{1} << card;
      next = positions[k] + 1;
    }
    return complete(filled, next, used, tally, pace);
  }

 private:
  struct RandomHand {
    std::uint64_t mask;
    HandScore high;
    LowMask low;
  };

  template <typename Pace>
  bool complete(std::size_t filled, std::size_t next, std::uint64_t used, EquityTally& tally,
                Pace& pace) {
    const PreparedDeal& deal = seats_.deal();
    if (filled == 5) {
      if (!pace.step(1)) return false;
      if (!showdowns(used, tally, pace)) return false;
      ++boardsDone_;
      at_.fill(0);
      return true;
    }
    for (std::size_t i = next; i < deal.deck.size(); ++i) {
      board_[filled] = deal.deck[i];
      if (!complete(filled + 1, i + 1, used | (std::uint64_t{1} << deal.deck[i]), tally, pace)) {
        return false;
      }
    }
    return true;
  }

  // The hand of the cards at `positions` of `cards`, scored on the board.
  [[nodiscard]] RandomHand handOf(std::span<const std::uint8_t> cards,
                                  const std::array<std::size_t, 6>& positions) const noexcept {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < seats_.deal().holeCount; ++i) {
      mask |= std::uint64_t{1} << cards[positions[i]];
    }
    const OmahaHole hole{mask};
    return {mask, scorer_.high(hole), seats_.hiLo() ? scorer_.low(hole) : LowMask{0}};
  }

  // Every deal of random hands on the board now in board_, whose dealt cards are `dealt`.
  template <typename Pace>
  bool showdowns(std::uint64_t dealt, EquityTally& tally, Pace& pace) {
    const PreparedDeal& deal = seats_.deal();
    scorer_.setBoard(board_);
    seats_.scoreSpecific(scorer_, highs_, lows_);
    if (seats_.randomCount() == 0) {
      seats_.count({highs_.data(), deal.players}, {lows_.data(), deal.players}, tally);
      return true;
    }
    left_.clear();
    for (const std::uint8_t card : deal.deck) {
      if (((dealt >> card) & 1U) == 0) left_.push_back(card);
    }
    const std::size_t all = binomial(left_.size(), deal.holeCount);
    const std::size_t begin = slice_ * all / slices_;
    const std::size_t end = (slice_ + 1) * all / slices_;
    if (seats_.randomCount() >= 2 && all <= kMostKeptHands) {
      // The hands' scoring against the showdowns that follow, a step for each.
      keptShare_ = static_cast<double>(kStepsPerHand) /
                   (static_cast<double>(kStepsPerHand) + static_cast<double>(end - begin));
      if (keptFor_ != dealt || hands_.empty()) {
        keptFor_ = dealt;
        hands_.clear();
        hands_.reserve(all);
        keeping_ = all;
        const bool scored = forEachHand(left_, 0, all, [&](const RandomHand& hand) {
          hands_.push_back(hand);
          return pace.step(kStepsPerHand);
        });
        keeping_ = 0;
        if (!scored) {
          hands_.clear();
          return false;
        }
      }
      const bool done = walk<Hands::Kept>(0, 0, begin, end, tally, pace);
      keptShare_ = 0;
      return done;
    }
    return walk<Hands::Dealt>(0, 0, begin, end, tally, pace);
  }

  // Calls visit(hand) for hands number `begin` to `end` of `cards` in the order of their
  // positions, scored on the board, until it returns false; false then.
  template <typename Visit>
  [[nodiscard]] bool forEachHand(std::span<const std::uint8_t> cards, std::size_t begin,
                                 std::size_t end, const Visit& visit) const {
    const std::size_t n = seats_.deal().holeCount;
    if (begin >= end || cards.size() < n) return true;
    // The positions of hand number `begin`, found a card at a time.
    std::array<std::size_t, 6> positions{};
    std::size_t rank = begin;
    std::size_t from = 0;
    for (std::size_t i = 0; i < n; ++i) {
      for (;; ++from) {
        const std::size_t after = binomial(cards.size() - from - 1, n - i - 1);
        if (rank < after) break;
        rank -= after;
      }
      positions[i] = from++;
    }
    for (std::size_t number = begin; number < end; ++number) {
      if (!visit(handOf(cards, positions))) return false;
      std::size_t i = n;
      while (i > 0 && positions[i - 1] == cards.size() - n + i - 1) --i;
      if (i == 0) break;
      ++positions[i - 1];
      for (std::size_t j = i; j < n; ++j) positions[j] = positions[j - 1] + 1;
    }
    return true;
  }

  // Where the walk of the random seats takes each seat's hands from.
  enum class Hands : std::uint8_t {
    Kept,   // hands_, scored once for the board
    Dealt,  // the cards left, dealt and scored as the walk comes to them
  };

  // Seat r on: its hands from `from` that hold none of `held`, the first seat's from `begin` to
  // `end` (each other seat's all), each with the seats after it in turn.
  template <Hands from, typename Pace>
  bool walk(std::size_t r, std::uint64_t held, std::size_t begin, std::size_t end,
            EquityTally& tally, Pace& pace) {
    const std::size_t seat = seats_.randomSeat(r);
    const bool last = r + 1 == seats_.randomCount();
    const std::size_t players = seats_.deal().players;
    if constexpr (from == Hands::Kept) {
      if (r != 0) end = hands_.size();
      of_[r] = end - begin;
      if (last) {
        // The innermost loop, of at most kMostKeptHands showdowns (a few milliseconds), looks at
        // the pace once it is done: a call inside it would cost its loads of the members.
        std::uint64_t counted = 0;
        for (std::size_t k = begin; k < end; ++k) {
          const RandomHand& hand = hands_[k];
          if ((hand.mask & held) != 0) continue;
          highs_[seat] = hand.high;
          lows_[seat] = hand.low;
          seats_.count({highs_.data(), players}, {lows_.data(), players}, tally);
          ++counted;
        }
        at_[r] = end - begin;
        return pace.step(static_cast<unsigned>(counted + 1));
      }
      for (std::size_t k = begin; k < end; ++k) {
        const RandomHand& hand = hands_[k];
        at_[r] = k - begin;
        if ((hand.mask & held) != 0) continue;
        highs_[seat] = hand.high;
        lows_[seat] = hand.low;
        if (!walk<from>(r + 1, held | hand.mask, 0, 0, tally, pace)) return false;
      }
      return true;
    } else {
      // Each hand dealt is scored, a few steps of work before its showdowns.
      std::vector<std::uint8_t>& cards = free_[r];
      cards.clear();
      for (const std::uint8_t card : left_) {
        if (((held >> card) & 1U) == 0) cards.push_back(card);
      }
      if (r != 0) end = binomial(cards.size(), seats_.deal().holeCount);
      of_[r] = end - begin;
      at_[r] = 0;
      return forEachHand(cards, begin, end, [&](const RandomHand& hand) {
        ++at_[r];
        highs_[seat] = hand.high;
        lows_[seat] = hand.low;
        if (!pace.step(kStepsPerHand)) return false;
        if (last) {
          seats_.count({highs_.data(), players}, {lows_.data(), players}, tally);
          return true;
        }
        return walk<from>(r + 1, held | hand.mask, 0, 0, tally, pace);
      });
    }
  }

  // A hand scored takes about as long as four showdowns counted.
  static constexpr unsigned kStepsPerHand = 4;

  OmahaSeats seats_;
  std::size_t toCome_ = 0;
  std::size_t prefixLength_ = 0;
  std::size_t prefixes_ = 1;
  std::size_t slices_ = 1;
  std::size_t slice_ = 0;
  std::array<std::uint8_t, 5> board_{};
  OmahaBoard scorer_;
  std::array<HandScore, kMaxEquityPlayers> highs_{};
  std::array<LowMask, kMaxEquityPlayers> lows_{};
  std::vector<std::uint8_t> left_;
  // The hands kept for the board of the dealt cards keptFor_.
  std::vector<RandomHand> hands_;
  std::uint64_t keptFor_ = 0;
  // Each random seat's cards to deal from, when the hands are dealt.
  std::array<std::vector<std::uint8_t>, kMaxEquityPlayers> free_;
  // Where the walk is: boards done in the chunk, and each random seat's hands done on this one,
  // of how many.
  std::size_t boardsDone_ = 0;
  std::array<std::size_t, kMaxEquityPlayers> at_{};
  std::array<std::size_t, kMaxEquityPlayers> of_{};
  // While hands are being kept, how many there will be; the share of a board their scoring is.
  std::size_t keeping_ = 0;
  double keptShare_ = 0;
  double boardsOfChunk_ = 1;
};

/// Monte Carlo deals: the board completed and the random hands dealt by a partial shuffle of the
/// cards left, every deal equally likely, so every sample weighs 1.
class OmahaSampler {
 public:
  OmahaSampler(const PreparedDeal& deal, const RunControl& control)
      : seats_(deal), control_(control) {
    for (std::size_t i = 0; i < deal.boardSize; ++i) board_[i] = deal.board[i];
  }

  // Draws `samples` samples into `tally` (a Monte Carlo tally: integer counts and the sums of
  // each seat's share x and x², weight 1); always true, as the cards left always make a deal.
  template <typename Tally>
  bool run(std::uint64_t samples, SeededGenerator& generator, Tally& tally) {
    const PreparedDeal& deal = seats_.deal();
    // From the same order in every batch, so that a batch's samples depend on its seed alone.
    std::copy(deal.deck.begin(), deal.deck.end(), deck_.begin());
    const std::size_t size = deal.deck.size();
    const std::size_t players = deal.players;
    for (std::uint64_t s = 0; s < samples; ++s) {
      // A sample of ten six-card hands takes microseconds: a batch, a few milliseconds.
      if (s % kSamplesPerStopCheck == kSamplesPerStopCheck - 1 && control_.stopping()) return true;
      std::size_t drawn = 0;
      const auto draw = [&] {
        const auto j = drawn + static_cast<std::size_t>(generator.below(size - drawn));
        std::swap(deck_[drawn], deck_[j]);
        return deck_[drawn++];
      };
      for (std::size_t filled = deal.boardSize; filled < 5; ++filled) board_[filled] = draw();
      scorer_.setBoard(board_);
      seats_.scoreSpecific(scorer_, highs_, lows_);
      for (std::size_t r = 0; r < seats_.randomCount(); ++r) {
        std::uint64_t mask = 0;
        for (std::size_t c = 0; c < deal.holeCount; ++c) mask |= std::uint64_t{1} << draw();
        const OmahaHole hole{mask};
        const std::size_t seat = seats_.randomSeat(r);
        highs_[seat] = scorer_.high(hole);
        if (seats_.hiLo()) lows_[seat] = scorer_.low(hole);
      }
      const std::span<const HandScore> seatHighs{highs_.data(), players};
      std::array<std::uint64_t, kMaxEquityPlayers> shares{};
      if (seats_.hiLo()) {
        tally.counts.addHiLo(seatHighs, {lows_.data(), players}, shares);
      } else {
        tally.counts.add(seatHighs);
      }
      const HandScore best = *std::max_element(seatHighs.begin(), seatHighs.end());
      const auto highWinners =
          static_cast<std::uint64_t>(std::count(seatHighs.begin(), seatHighs.end(), best));
      tally.sumW += 1;
      tally.sumW2 += 1;
      for (std::size_t p = 0; p < players; ++p) {
        const bool high = highs_[p] == best;
        if (!seats_.hiLo()) shares[p] = high ? kPotShareUnits / highWinners : 0;
        const double x = static_cast<double>(shares[p]) / static_cast<double>(kPotShareUnits);
        tally.sumWX[p] += x;
        tally.sumW2X[p] += x;
        tally.sumW2X2[p] += x * x;
        if (high) (highWinners == 1 ? tally.sumWWin[p] : tally.sumWTie[p]) += 1;
      }
    }
    return true;
  }

 private:
  static constexpr std::uint64_t kSamplesPerStopCheck = 256;

  OmahaSeats seats_;
  const RunControl& control_;
  std::array<std::uint8_t, 52> deck_{};
  std::array<std::uint8_t, 5> board_{};
  OmahaBoard scorer_;
  std::array<HandScore, kMaxEquityPlayers> highs_{};
  std::array<LowMask, kMaxEquityPlayers> lows_{};
};

}  // namespace cardwright::internal
