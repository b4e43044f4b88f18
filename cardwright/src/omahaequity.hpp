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

#include "equitydeal.hpp"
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
class OmahaExactWalker {
 public:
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

  // Tallies chunk `chunk`; false (and a tally to drop) when `stop` asked to stop midway.
  bool run(std::size_t chunk, EquityTally& tally, const std::stop_token& stop) {
    const PreparedDeal& deal = seats_.deal();
    slice_ = chunk % slices_;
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
    return complete(filled, next, used, tally, stop);
  }

 private:
  struct RandomHand {
    std::uint64_t mask;
    HandScore high;
    LowMask low;
  };

  bool complete(std::size_t filled, std::size_t next, std::uint64_t used, EquityTally& tally,
                const std::stop_token& stop) {
    const PreparedDeal& deal = seats_.deal();
    if (filled == 5) {
      if (stop.stop_requested()) return false;
      showdowns(used, tally);
      return true;
    }
    for (std::size_t i = next; i < deal.deck.size(); ++i) {
      board_[filled] = deal.deck[i];
      if (!complete(filled + 1, i + 1, used | (std::uint64_t{1} << deal.deck[i]), tally, stop)) {
        return false;
      }
    }
    return true;
  }

  // Every deal of random hands on the board now in board_, whose dealt cards are `dealt`.
  void showdowns(std::uint64_t dealt, EquityTally& tally) {
    const PreparedDeal& deal = seats_.deal();
    scorer_.setBoard(board_);
    seats_.scoreSpecific(scorer_, highs_, lows_);
    if (seats_.randomCount() == 0) {
      seats_.count({highs_.data(), deal.players}, {lows_.data(), deal.players}, tally);
      return;
    }
    // Every hand of the cards left, scored once for all the random players.
    left_.clear();
    for (const std::uint8_t card : deal.deck) {
      if (((dealt >> card) & 1U) == 0) left_.push_back(card);
    }
    hands_.clear();
    std::array<std::size_t, 6> positions{};
    for (std::size_t i = 0; i < deal.holeCount; ++i) positions[i] = i;
    const std::size_t n = deal.holeCount;
    for (;;) {
      std::uint64_t mask = 0;
      for (std::size_t i = 0; i < n; ++i) mask |= std::uint64_t{1} << left_[positions[i]];
      const OmahaHole hole{mask};
      hands_.push_back({mask, scorer_.high(hole), seats_.hiLo() ? scorer_.low(hole) : LowMask{0}});
      std::size_t i = n;
      while (i > 0 && positions[i - 1] == left_.size() - n + i - 1) --i;
      if (i == 0) break;
      ++positions[i - 1];
      for (std::size_t j = i; j < n; ++j) positions[j] = positions[j - 1] + 1;
    }
    const std::size_t begin = slice_ * hands_.size() / slices_;
    const std::size_t end = (slice_ + 1) * hands_.size() / slices_;
    walk(0, 0, begin, end, tally);
  }

  void walk(std::size_t r, std::uint64_t held, std::size_t begin, std::size_t end,
            EquityTally& tally) {
    const std::size_t seat = seats_.randomSeat(r);
    for (std::size_t k = begin; k < end; ++k) {
      const RandomHand& hand = hands_[k];
      if ((hand.mask & held) != 0) continue;
      highs_[seat] = hand.high;
      lows_[seat] = hand.low;
      if (r + 1 == seats_.randomCount()) {
        const std::size_t players = seats_.deal().players;
        seats_.count({highs_.data(), players}, {lows_.data(), players}, tally);
      } else {
        walk(r + 1, held | hand.mask, 0, hands_.size(), tally);
      }
    }
  }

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
  std::vector<RandomHand> hands_;
};

/// Monte Carlo deals: the board completed and the random hands dealt by a partial shuffle of the
/// cards left, every deal equally likely, so every sample weighs 1.
class OmahaSampler {
 public:
  explicit OmahaSampler(const PreparedDeal& deal) : seats_(deal) {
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
  OmahaSeats seats_;
  std::array<std::uint8_t, 52> deck_{};
  std::array<std::uint8_t, 5> board_{};
  OmahaBoard scorer_;
  std::array<HandScore, kMaxEquityPlayers> highs_{};
  std::array<LowMask, kMaxEquityPlayers> lows_{};
};

}  // namespace cardwright::internal
