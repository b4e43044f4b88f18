// The Monte Carlo estimate.
//
// The exact result weighs every deal once: each combination of the players' combos that share no
// card, times each completion of the board. Drawing each player's combo independently from their
// range and rejecting combinations that share a card gives that weighting, but with narrow,
// overlapping ranges almost every draw is rejected. So the players are drawn one after another,
// the narrowest range first, each uniformly from the combos of their range that hold no card
// taken before (none: the draw starts again). That draw favours some combinations: one reached
// through steps with few choices comes up more often. Its probability is the product of
// 1 / available_i over the steps, so each sample carries the weight Π available_i / live_i
// (live_i: the player's combos off the board and dead cards; the denominator only keeps the
// weight within (0, 1]), and the estimates are weighted means, Σ w·x / Σ w, which converge to the
// uniform weighting of the exact result. The number available to a player is counted without a
// scan, by inclusion and exclusion over the cards taken: their live combos, less those holding a
// taken card, plus those holding two. Where every weight is the same (specific hands, one range,
// or random hands) this is the plain mean. The board is then completed uniformly from the cards
// left.
//
// The standard error of a weighted mean θ = Σ w x / Σ w is, to first order,
// sqrt(Σ w² (x − θ)²) / Σ w (the delta method), which for equal weights is the usual
// sqrt(Var(x) / n).
//
// Samples come in batches of kBatch, batch b drawn from a generator seeded from the seed and b
// alone. Threads take batches in turn and the results are merged in batch order, checking the
// stop rules after each batch, so that a run stopped by the margin or the sample count gives the
// same result for any number of threads; only a time limit depends on the machine.
#include "montecarlo.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include "equitythreads.hpp"
#include "omahaequity.hpp"
#include "random.hpp"

namespace cardwright::internal {
namespace {

constexpr std::uint64_t kBatch = 4096;
// The margin is not trusted below this many samples: a lopsided case can show no loss at first.
constexpr std::uint64_t kMinSamplesForMargin = 4 * kBatch;
// Draws in a row that end with a player left no combo, after which the ranges are taken to leave
// no deal (it would be rarer than one in a million).
constexpr std::uint64_t kMaxDeadEnds = 1'000'000;

struct MonteCarloTally {
  EquityTally counts;
  double sumW = 0;
  double sumW2 = 0;
  std::array<double, kMaxEquityPlayers> sumWX{};
  std::array<double, kMaxEquityPlayers> sumW2X{};
  std::array<double, kMaxEquityPlayers> sumW2X2{};
  std::array<double, kMaxEquityPlayers> sumWWin{};
  std::array<double, kMaxEquityPlayers> sumWTie{};

  void merge(const MonteCarloTally& other) noexcept {
    counts.merge(other.counts);
    sumW += other.sumW;
    sumW2 += other.sumW2;
    for (std::size_t i = 0; i < kMaxEquityPlayers; ++i) {
      sumWX[i] += other.sumWX[i];
      sumW2X[i] += other.sumW2X[i];
      sumW2X2[i] += other.sumW2X2[i];
      sumWWin[i] += other.sumWWin[i];
      sumWTie[i] += other.sumWTie[i];
    }
  }

  [[nodiscard]] double standardError(std::size_t i) const noexcept {
    if (sumW <= 0) return 1;
    const double theta = sumWX[i] / sumW;
    const double spread = sumW2X2[i] - 2 * theta * sumW2X[i] + theta * theta * sumW2;
    return std::sqrt(std::max(spread, 0.0)) / sumW;
  }
};

// A player as the sampler sees them.
struct SampledPlayer {
  std::size_t seat = 0;
  const std::vector<LiveCombo>* live = nullptr;
  std::array<std::uint32_t, 52> holding{};  // live combos holding each card
  std::array<std::uint64_t, (HoleCards::kCount + 63) / 64> member{};

  [[nodiscard]] bool holds(std::size_t a, std::size_t b) const noexcept {
    if (a < b) std::swap(a, b);
    const std::size_t index = a * (a - 1) / 2 + b;
    return ((member[index / 64] >> (index % 64)) & 1U) != 0;
  }
};

class Sampler {
 public:
  Sampler(const PreparedDeal& deal, const std::vector<SampledPlayer>& order)
      : deal_(deal), order_(order) {
    for (std::size_t i = 0; i < deal.boardSize; ++i) board_[i] = deal.board[i];
  }

  // Draws `samples` samples into `tally`; false when the ranges seem to leave no deal.
  bool run(std::uint64_t samples, SeededGenerator& generator, MonteCarloTally& tally) {
    std::uint64_t deadEnds = 0;
    for (std::uint64_t s = 0; s < samples;) {
      if (drawOne(generator, tally)) {
        ++s;
        deadEnds = 0;
      } else if (++deadEnds == kMaxDeadEnds) {
        return false;
      }
    }
    return true;
  }

 private:
  bool drawOne(SeededGenerator& generator, MonteCarloTally& tally) {
    std::uint64_t used = deal_.boardMask | deal_.deadMask;
    std::array<std::uint8_t, 2 * kMaxEquityPlayers> taken{};
    std::size_t takenCount = 0;
    double weight = 1;
    for (const SampledPlayer& player : order_) {
      const std::vector<LiveCombo>& live = *player.live;
      auto available = static_cast<std::int64_t>(live.size());
      for (std::size_t i = 0; i < takenCount; ++i) {
        available -= player.holding[taken[i]];
        for (std::size_t j = 0; j < i; ++j) available += player.holds(taken[i], taken[j]) ? 1 : 0;
      }
      if (available <= 0) return false;
      weight *= static_cast<double>(available) / static_cast<double>(live.size());
      const LiveCombo& combo = pick(live, used, static_cast<std::uint64_t>(available), generator);
      used |= combo.mask;
      taken[takenCount++] = combo.high;
      taken[takenCount++] = combo.low;
      seatCombos_[player.seat] = &combo;
    }
    for (std::size_t filled = deal_.boardSize; filled < 5;) {
      const std::uint8_t card = deal_.deck[generator.below(deal_.deck.size())];
      if ((used >> card) & 1U) continue;
      used |= std::uint64_t{1} << card;
      board_[filled++] = card;
    }
    scorer_.setBoard(board_);
    std::array<HandScore, kMaxEquityPlayers> scores{};
    for (std::size_t p = 0; p < deal_.players; ++p) {
      scores[p] = scorer_.score(seatCombos_[p]->high, seatCombos_[p]->low);
    }
    const std::span<const HandScore> seats{scores.data(), deal_.players};
    tally.counts.add(seats);
    const HandScore best = *std::max_element(seats.begin(), seats.end());
    const auto winners = static_cast<double>(std::count(seats.begin(), seats.end(), best));
    tally.sumW += weight;
    tally.sumW2 += weight * weight;
    for (std::size_t p = 0; p < deal_.players; ++p) {
      if (scores[p] != best) continue;
      const double share = 1 / winners;
      tally.sumWX[p] += weight * share;
      tally.sumW2X[p] += weight * weight * share;
      tally.sumW2X2[p] += weight * weight * share * share;
      (winners == 1 ? tally.sumWWin[p] : tally.sumWTie[p]) += weight;
    }
    return true;
  }

  // A combo drawn uniformly from those of `live` that hold no `used` card, of which there are
  // `available`: a few tries at random, then the k-th by a scan.
  static const LiveCombo& pick(const std::vector<LiveCombo>& live, std::uint64_t used,
                               std::uint64_t available, SeededGenerator& generator) {
    for (int attempt = 0; attempt < 16; ++attempt) {
      const LiveCombo& combo = live[generator.below(live.size())];
      if ((combo.mask & used) == 0) return combo;
    }
    std::uint64_t k = generator.below(available);
    for (const LiveCombo& combo : live) {
      if ((combo.mask & used) == 0 && k-- == 0) return combo;
    }
    return live.front();  // unreachable: `available` counts the combos the scan finds
  }

  const PreparedDeal& deal_;
  const std::vector<SampledPlayer>& order_;
  std::array<std::uint8_t, 5> board_{};
  std::array<const LiveCombo*, kMaxEquityPlayers> seatCombos_{};
  SevenCardScorer scorer_;
};

std::uint64_t batchSeed(std::uint64_t seed, std::uint64_t batch) noexcept {
  // Two rounds of SplitMix64's finaliser keep nearby seeds and batches far apart.
  std::uint64_t z = seed ^ (batch * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL);
  for (int round = 0; round < 2; ++round) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
  }
  return z;
}

// Runs batches of samples from a Sampler (made by `makeSampler`) on the threads, merging them in
// batch order and checking the stop rules after each.
template <typename MakeSampler>
std::optional<EquityResult> sampleBatches(const PreparedDeal& deal,
                                          const MonteCarloOptions& options,
                                          const MakeSampler& makeSampler) {
  const std::uint64_t maxBatches =
      options.MaxSamples == 0 ? 0 : (options.MaxSamples + kBatch - 1) / kBatch;
  const auto samplesOf = [&](std::uint64_t batch) {
    return maxBatches != 0 && batch + 1 == maxBatches ? options.MaxSamples - batch * kBatch
                                                      : kBatch;
  };
  const bool useMargin = options.Margin > 0;
  const bool useTime = options.TimeLimit.count() > 0;
  const auto start = std::chrono::steady_clock::now();
  const std::size_t threads =
      threadCount(options.Threads, maxBatches == 0 ? std::size_t{1} << 20 : maxBatches);

  std::mutex lock;
  std::map<std::uint64_t, MonteCarloTally> pending;
  MonteCarloTally total;
  std::uint64_t merged = 0;  // batches merged into total, in order
  std::atomic<bool> stopped{false};
  bool noDeal = false;
  EquityEnd end = EquityEnd::Samples;
  auto lastProgress = start;
  std::atomic<std::uint64_t> nextBatch{0};

  const auto snapshot = [&](bool partial) {
    EquityResult result = resultOfTally(total.counts, deal.players, deal.game == Game::OmahaHiLo);
    result.Exact = false;
    result.Partial = partial;
    double worst = 0;
    for (std::size_t i = 0; i < deal.players; ++i) {
      PlayerEquity& p = result.Players[i];
      if (total.sumW > 0) {
        p.Equity = total.sumWX[i] / total.sumW;
        p.Win = total.sumWWin[i] / total.sumW;
        p.Tie = total.sumWTie[i] / total.sumW;
      }
      p.StandardError = total.standardError(i);
      worst = std::max(worst, p.StandardError);
    }
    double fraction = 0;
    if (maxBatches != 0) {
      fraction = static_cast<double>(total.counts.deals) / static_cast<double>(options.MaxSamples);
    }
    if (useTime) {
      const std::chrono::duration<double, std::milli> elapsed =
          std::chrono::steady_clock::now() - start;
      fraction =
          std::max(fraction, elapsed.count() / static_cast<double>(options.TimeLimit.count()));
    }
    if (useMargin && worst > 0) {
      fraction = std::max(fraction, (options.Margin / worst) * (options.Margin / worst));
    }
    result.FractionDone = std::min(fraction, 1.0);
    result.End = end;
    return result;
  };

  // After each merged batch: whether a stop rule holds, and which.
  const auto stopRuleHolds = [&] {
    if (maxBatches != 0 && merged == maxBatches) {
      end = EquityEnd::Samples;
      return true;
    }
    if (useMargin && total.counts.deals >= kMinSamplesForMargin) {
      bool below = true;
      for (std::size_t i = 0; i < deal.players; ++i)
        below &= total.standardError(i) < options.Margin;
      if (below) {
        end = EquityEnd::Margin;
        return true;
      }
    }
    if (useTime && std::chrono::steady_clock::now() - start >= options.TimeLimit) {
      end = EquityEnd::TimeLimit;
      return true;
    }
    return false;
  };

  runThreads(threads, [&] {
    auto sampler = makeSampler();
    while (!stopped.load()) {
      if (options.Stop.stop_requested()) {
        const std::scoped_lock guard{lock};
        if (!stopped.load()) end = EquityEnd::Cancelled;
        stopped = true;
        return;
      }
      const std::uint64_t batch = nextBatch.fetch_add(1);
      if (maxBatches != 0 && batch >= maxBatches) return;
      SeededGenerator generator{batchSeed(options.Seed, batch)};
      MonteCarloTally tally;
      const bool found = sampler.run(samplesOf(batch), generator, tally);
      const std::scoped_lock guard{lock};
      if (stopped.load()) return;
      if (!found) {
        noDeal = true;
        stopped = true;
        return;
      }
      pending.emplace(batch, tally);
      while (!pending.empty() && pending.begin()->first == merged) {
        total.merge(pending.begin()->second);
        pending.erase(pending.begin());
        ++merged;
        if (stopRuleHolds()) {
          stopped = true;
          return;
        }
      }
      if (options.Progress) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastProgress >= options.ProgressInterval) {
          lastProgress = now;
          options.Progress(snapshot(true));
        }
      }
    }
  });
  if (noDeal && total.counts.deals == 0) return std::nullopt;
  EquityResult result = snapshot(end == EquityEnd::Cancelled);
  if (end != EquityEnd::Cancelled) result.FractionDone = 1;
  return result;
}

}  // namespace

std::optional<EquityResult> monteCarloEquityOf(const PreparedDeal& deal,
                                               const MonteCarloOptions& options) {
  if (deal.game != Game::Holdem) {
    return sampleBatches(deal, options, [&] { return OmahaSampler{deal}; });
  }
  std::vector<SampledPlayer> order(deal.players);
  for (std::size_t seat = 0; seat < deal.players; ++seat) {
    SampledPlayer& player = order[seat];
    player.seat = seat;
    player.live = &deal.live[seat];
    for (const LiveCombo& combo : deal.live[seat]) {
      ++player.holding[combo.high];
      ++player.holding[combo.low];
      player.member[combo.index / 64] |= std::uint64_t{1} << (combo.index % 64);
    }
  }
  std::stable_sort(order.begin(), order.end(), [](const SampledPlayer& a, const SampledPlayer& b) {
    return a.live->size() < b.live->size();
  });

  return sampleBatches(deal, options, [&] { return Sampler{deal, order}; });
}

}  // namespace cardwright::internal
