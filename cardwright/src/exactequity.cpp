// The exact enumeration.
//
// Boards come first: for each completion of the board, every live combo that holds none of its
// cards is scored once (a combo in several players' ranges once for all of them), and then the
// combinations of the players' combos that share no card are walked, each a comparison of
// scores already known. Each (completion, combination) pair with no card in common is counted
// exactly once, which is the deal the result weighs.
//
// The work is cut into chunks fixed by the request alone: a chunk is a prefix of the board's
// completion (its first two cards, in the deck's order, when two or more are to come) and, when
// there are few prefixes, a slice of the live combos of the player with the most. Threads take
// chunks in turn and add their integer tallies into the total, so the counts are the same for
// any number of threads; a cancelled run returns the chunks finished.
#include "exactequity.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "equitythreads.hpp"
#include "omahaequity.hpp"

namespace cardwright::internal {
namespace {

// Chunks enough for an even spread over the cores of a large machine.
constexpr std::size_t kTargetChunks = 256;

struct Scored {
  std::uint64_t mask;
  HandScore score;
};

class ExactWalker {
 public:
  explicit ExactWalker(const PreparedDeal& deal) : deal_(deal) {
    for (std::size_t p = 0; p < deal.players; ++p) {
      if (deal.live[p].size() > deal.live[slicePlayer_].size()) slicePlayer_ = p;
    }
    toCome_ = 5 - deal.boardSize;
    prefixLength_ = std::min<std::size_t>(toCome_, 2);
    const std::size_t m = deal.deck.size();
    prefixes_ = prefixLength_ == 0 ? 1 : prefixLength_ == 1 ? m : m * (m - 1) / 2;
    const std::size_t wanted = (kTargetChunks + prefixes_ - 1) / prefixes_;
    slices_ = std::clamp<std::size_t>(wanted, 1, deal.live[slicePlayer_].size());
    for (std::size_t i = 0; i < deal.boardSize; ++i) board_[i] = deal.board[i];
  }

  [[nodiscard]] std::size_t chunks() const noexcept { return prefixes_ * slices_; }

  // Tallies chunk `chunk`; false (and a tally to drop) when `stop` asked to stop midway.
  bool run(std::size_t chunk, EquityTally& tally, const std::stop_token& stop) {
    const std::size_t prefix = chunk / slices_;
    const std::size_t slice = chunk % slices_;
    const std::size_t live = deal_.live[slicePlayer_].size();
    sliceBegin_ = slice * live / slices_;
    sliceEnd_ = (slice + 1) * live / slices_;
    // The prefix's deck positions: the pairs i < j in the order (0,1), (0,2) .. (1,2) ...
    std::size_t next = 0;
    std::uint64_t used = 0;
    std::size_t filled = deal_.boardSize;
    if (prefixLength_ >= 1) {
      std::size_t i = prefix;
      std::size_t j = 0;
      if (prefixLength_ == 2) {
        const std::size_t m = deal_.deck.size();
        i = 0;
        std::size_t rest = prefix;
        while (rest >= m - 1 - i) rest -= m - 1 - i++;
        j = i + 1 + rest;
      }
      board_[filled++] = deal_.deck[i];
      used |= std::uint64_t{1} << deal_.deck[i];
      next = i + 1;
      if (prefixLength_ == 2) {
        board_[filled++] = deal_.deck[j];
        used |= std::uint64_t{1} << deal_.deck[j];
        next = j + 1;
      }
    }
    return complete(filled, next, used, tally, stop);
  }

 private:
  bool complete(std::size_t filled, std::size_t next, std::uint64_t used, EquityTally& tally,
                const std::stop_token& stop) {
    if (filled == 5) {
      if (stop.stop_requested()) return false;
      showdowns(used, tally);
      return true;
    }
    for (std::size_t i = next; i < deal_.deck.size(); ++i) {
      board_[filled] = deal_.deck[i];
      if (!complete(filled + 1, i + 1, used | (std::uint64_t{1} << deal_.deck[i]), tally, stop)) {
        return false;
      }
    }
    return true;
  }

  // Every combination of combos on the board now in board_, whose dealt cards are `dealt`.
  void showdowns(std::uint64_t dealt, EquityTally& tally) {
    scorer_.setBoard(board_);
    ++stamp_;
    for (std::size_t p = 0; p < deal_.players; ++p) {
      const std::vector<LiveCombo>& live = deal_.live[p];
      const bool sliced = p == slicePlayer_;
      const std::size_t begin = sliced ? sliceBegin_ : 0;
      const std::size_t end = sliced ? sliceEnd_ : live.size();
      std::vector<Scored>& scored = scored_[p];
      scored.clear();
      for (std::size_t k = begin; k < end; ++k) {
        const LiveCombo& combo = live[k];
        if ((combo.mask & dealt) != 0) continue;
        if (stamps_[combo.index] != stamp_) {
          stamps_[combo.index] = stamp_;
          scores_[combo.index] = scorer_.score(combo.high, combo.low);
        }
        scored.push_back({combo.mask, scores_[combo.index]});
      }
    }
    walk(0, 0, tally);
  }

  void walk(std::size_t player, std::uint64_t held, EquityTally& tally) {
    for (const Scored& combo : scored_[player]) {
      if ((combo.mask & held) != 0) continue;
      seatScores_[player] = combo.score;
      if (player + 1 == deal_.players) {
        tally.add({seatScores_.data(), deal_.players});
      } else {
        walk(player + 1, held | combo.mask, tally);
      }
    }
  }

  const PreparedDeal& deal_;
  std::size_t slicePlayer_ = 0;
  std::size_t toCome_ = 0;
  std::size_t prefixLength_ = 0;
  std::size_t prefixes_ = 1;
  std::size_t slices_ = 1;
  std::size_t sliceBegin_ = 0;
  std::size_t sliceEnd_ = 0;
  std::array<std::uint8_t, 5> board_{};
  SevenCardScorer scorer_;
  std::array<std::vector<Scored>, kMaxEquityPlayers> scored_;
  std::array<HandScore, kMaxEquityPlayers> seatScores_{};
  // Scores by combo index, valid where the stamp is this board's.
  std::vector<HandScore> scores_ = std::vector<HandScore>(HoleCards::kCount);
  std::vector<std::uint32_t> stamps_ = std::vector<std::uint32_t>(HoleCards::kCount);
  std::uint32_t stamp_ = 0;
};

// Runs the chunks of a Walker (ExactWalker's interface) on the threads, merging as they finish.
template <typename Walker>
EquityResult enumerate(const PreparedDeal& deal, const EquityOptions& options) {
  const std::size_t chunks = Walker{deal}.chunks();
  const std::size_t threads = threadCount(options.Threads, chunks);

  std::mutex lock;
  EquityTally total;
  std::size_t chunksDone = 0;
  bool cancelled = false;
  auto lastProgress = std::chrono::steady_clock::now();
  std::atomic<std::size_t> nextChunk{0};

  const auto snapshot = [&](bool partial) {
    EquityResult result = resultOfTally(total, deal.players, deal.game == Game::OmahaHiLo);
    result.Exact = true;
    result.Partial = partial;
    result.FractionDone = static_cast<double>(chunksDone) / static_cast<double>(chunks);
    result.End = partial ? EquityEnd::Cancelled : EquityEnd::Complete;
    return result;
  };

  runThreads(threads, [&] {
    Walker walker{deal};
    EquityTally tally;
    for (;;) {
      const std::size_t chunk = nextChunk.fetch_add(1);
      if (chunk >= chunks) return;
      tally = EquityTally{};
      const bool finished = walker.run(chunk, tally, options.Stop);
      const std::scoped_lock guard{lock};
      if (!finished) {
        cancelled = true;
        return;
      }
      total.merge(tally);
      ++chunksDone;
      if (options.Stop.stop_requested()) cancelled = true;
      if (options.Progress && chunksDone < chunks) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastProgress >= options.ProgressInterval) {
          lastProgress = now;
          EquityResult soFar = snapshot(true);
          soFar.End = EquityEnd::Complete;
          options.Progress(soFar);
        }
      }
      if (cancelled) return;
    }
  });
  return snapshot(cancelled && chunksDone < chunks);
}

}  // namespace

EquityResult exactEquityOf(const PreparedDeal& deal, const EquityOptions& options) {
  return deal.game == Game::Holdem ? enumerate<ExactWalker>(deal, options)
                                   : enumerate<OmahaExactWalker>(deal, options);
}

}  // namespace cardwright::internal
