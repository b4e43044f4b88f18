// The Monte Carlo estimate.
//
// The exact result weighs every deal once: each combination of the players' combos that share no
// card, times each completion of the board. However the ranges' combos fall, the random hands and
// the board are then dealt from the same number of cards, so the exact result draws each such
// combination of the ranges' combos equally often.
//
// The plain sampler draws exactly that. The ranges (players with neither one combo nor every
// hand) fall into sets that share no card with each other once the players with one combo have
// theirs; within a set, ranges are linked by cards they could both hold. Each set draws one entry
// of a table of its combinations of combos that share no card (one range: its combos), each
// equally likely; sets that cannot collide need no joint table, and a combination of all the
// ranges' combos shares no card exactly when each set's part does. Sets whose tables together
// are small are drawn as one. Then the random hands and the board come by a partial
// Fisher-Yates shuffle of a small deck, several draws from each output of the generator. It
// counts each showdown by the set of players who share the pot, and the estimates and their
// standard errors come from those integer counts (a player's share x is 1, 1/k or 0, so
// Σ x² = wins + Σ_k ties_k / k²). A set's combinations are listed up to kMostListedCombinations
// within kMostListingSteps of a walk; at first only for sets whose ranges' sizes multiply to at
// most kMostProductListedFirst, and for larger ones too where a pilot of draws in turn (below)
// seldom ends in a deal.
//
// Otherwise (a set of wide ranges that can collide), the weighted sampler draws the players one
// after another, the narrowest range first, each uniformly from the combos of their range that
// hold no card taken before (none: a dead end, and the draw starts again). That draw favours
// some combinations: one reached through steps with few choices comes up more often. Its
// probability is the product of 1 / available_i over the steps, so each sample carries the
// weight Π available_i / live_i (live_i: the player's combos off the board and dead cards; the
// denominator only keeps the weight within (0, 1]), and the estimates are weighted means,
// Σ w·x / Σ w, which converge to the uniform weighting of the exact result. The number
// available to a player is counted without a scan, by inclusion and exclusion over the cards
// taken: their live combos, less those holding a taken card, plus those holding two. The board
// is then completed uniformly from the cards left. Where the pilot seldom found a deal, or
// after kMaxDeadEnds dead ends in a row, an exact search (dealExists()) decides whether any deal
// exists: if none does the answer is no deal, and otherwise the draws go on, however long, until
// a stop rule or the stop token ends them, so that a request with a deal is never answered with
// none.
//
// The standard error of a weighted mean θ = Σ w x / Σ w is, to first order,
// sqrt(Σ w² (x − θ)²) / Σ w (the delta method), which for equal weights is the usual
// sqrt(Var(x) / n).
//
// Samples come in batches of kBatch, batch b drawn from a generator seeded from the seed and b
// alone. Threads take batches in turn and the results are merged in batch order, checking the
// stop rules after each batch, so that a run stopped by the margin or the sample count gives the
// same result for any number of threads; only a time limit depends on the machine. A batch of
// the weighted sampler also looks at the time limit while it meets dead ends, and one cut short
// by it is left out.
#include "montecarlo.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>
#include <stop_token>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "equitythreads.hpp"
#include "omahaequity.hpp"
#include "omahascore.hpp"
#include "random.hpp"

#if defined(__SSE4_1__)
#include <immintrin.h>
#endif

// GCC's specialised clones of a function (IPA-SRA's .isra) may allocate the registers of its hot
// loop worse than the function itself: the uniform sampler's loop took 3.5 instructions more per
// sample in one. Clang makes no such clones and knows no such attribute.
#if defined(__GNUC__) && !defined(__clang__)
#define CARDWRIGHT_NO_CLONE [[gnu::noclone]]
#else
#define CARDWRIGHT_NO_CLONE
#endif

namespace cardwright::internal {
namespace {

constexpr std::uint64_t kBatch = 4096;
// The margin is not trusted below this many samples: a lopsided case can show no loss at first.
constexpr std::uint64_t kMinSamplesForMargin = 4 * kBatch;
// Draws in a row that end with a player left no combo, after which the ranges are taken to leave
// no deal (it would be rarer than one in a million).
constexpr std::uint64_t kMaxDeadEnds = 1'000'000;
// The draws between two looks at a stop request inside a batch.
constexpr std::uint64_t kDrawsPerStopCheck = 4096;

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

  // Where every sample weighs the same the sums are not kept, and the standard error comes from
  // the counts: a share x is 1 for a win and 1/k for a k-way split, so Σx² = wins + Σ ties_k / k².
  [[nodiscard]] double standardError(std::size_t i, bool weighted) const noexcept {
    if (!weighted) return plainStandardError(i);
    if (sumW <= 0) return 1;
    const double theta = sumWX[i] / sumW;
    const double spread = sumW2X2[i] - 2 * theta * sumW2X[i] + theta * theta * sumW2;
    return std::sqrt(std::max(spread, 0.0)) / sumW;
  }

  [[nodiscard]] double plainStandardError(std::size_t i) const noexcept {
    if (counts.deals == 0) return 1;
    const PlayerTally& player = counts.players[i];
    auto sumX = static_cast<double>(player.wins);
    double sumX2 = sumX;
    for (std::size_t k = 2; k <= kMaxEquityPlayers; ++k) {
      const auto ties = static_cast<double>(player.ties[k]);
      const auto ways = static_cast<double>(k);
      sumX += ties / ways;
      sumX2 += ties / (ways * ways);
    }
    const auto n = static_cast<double>(counts.deals);
    return std::sqrt(std::max(sumX2 - sumX * sumX / n, 0.0)) / n;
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

// What a sampler looks at to stop inside a batch: the run's stop, and its time limit, which a
// batch that could take long (draws that seldom end in a deal) must not overrun. A sampler that
// stops a batch at the time limit says so in `timeUp`, and the batch is left out.
struct BatchControl {
  const RunControl& run;
  std::chrono::steady_clock::time_point start;
  std::chrono::milliseconds timeLimit{0};  // 0 for none
  mutable std::atomic<bool> timeUp{false};

  [[nodiscard]] bool pastTimeLimit() const noexcept {
    return timeLimit.count() > 0 && reached(std::chrono::steady_clock::now() - start, timeLimit);
  }
};

// A branch of the search for a deal: the players left, and which of the cards they could hold
// are taken.
struct Branch {
  std::uint64_t taken;
  std::uint32_t players;
  friend bool operator==(const Branch&, const Branch&) = default;
};
struct BranchHash {
  std::size_t operator()(const Branch& branch) const noexcept {
    return static_cast<std::size_t>((branch.taken ^ (std::uint64_t{branch.players} << 52)) *
                                    0x9e3779b97f4a7c15ULL);
  }
};
// The failed branches remembered at most, and the steps between two looks at a stop request.
constexpr std::size_t kMostRemembered = std::size_t{1} << 20;
constexpr std::uint64_t kStepsPerStopCheck = 4096;

}  // namespace

// The search takes next the player left with the fewest combos free of the cards taken, and a
// branch where one has none fails at once. A branch that fails is remembered by what the rest of
// the search depends on, the players left and which of their cards are taken, so that a branch
// that differs only in cards no player left could hold is not searched again.
std::optional<bool> dealExists(const PreparedDeal& deal, const RunControl& control) {
  std::array<std::uint64_t, kMaxEquityPlayers> cardsOf{};
  for (std::size_t p = 0; p < deal.players; ++p) {
    for (const LiveCombo& combo : deal.live[p]) cardsOf[p] |= combo.mask;
  }
  std::unordered_set<Branch, BranchHash> failed;
  std::uint64_t steps = 0;
  bool stopped = false;
  const auto fails = [&](const Branch& branch) {
    if (failed.size() < kMostRemembered) failed.insert(branch);
    return false;
  };
  const auto step = [&](const auto& self, std::uint64_t taken, std::uint32_t left) -> bool {
    if (left == 0) return true;
    if (steps++ % kStepsPerStopCheck == 0 && control.stopping()) {
      stopped = true;
      return false;
    }
    std::uint64_t cards = 0;
    for (std::uint32_t rest = left; rest != 0; rest &= rest - 1) {
      cards |= cardsOf[static_cast<std::size_t>(std::countr_zero(rest))];
    }
    const Branch branch{taken & cards, left};
    if (failed.contains(branch)) return false;
    std::size_t next = 0;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (std::uint32_t rest = left; rest != 0; rest &= rest - 1) {
      const auto p = static_cast<std::size_t>(std::countr_zero(rest));
      std::size_t free = 0;
      for (const LiveCombo& combo : deal.live[p]) free += (combo.mask & taken) == 0 ? 1 : 0;
      if (free == 0) return fails(branch);
      if (free < fewest) {
        fewest = free;
        next = p;
      }
    }
    const std::uint32_t after = left & ~(std::uint32_t{1} << next);
    for (const LiveCombo& combo : deal.live[next]) {
      if ((combo.mask & taken) != 0) continue;
      if (self(self, taken | combo.mask, after)) return true;
      if (stopped) return false;
    }
    return fails(branch);
  };
  const bool found = step(step, deal.boardMask | deal.deadMask,
                          static_cast<std::uint32_t>((std::uint32_t{1} << deal.players) - 1));
  if (stopped) return std::nullopt;
  return found;
}

namespace {

// Decides once, for the samplers of a calculation, whether a deal exists (dealExists()).
class DealSearch {
 public:
  explicit DealSearch(const PreparedDeal& deal) : deal_(deal) {}

  /// Whether a deal exists, searched for once; true as well when `control` stops the search
  /// (the caller then stops too, and the next caller searches again).
  bool exists(const RunControl& control) {
    const std::scoped_lock guard{lock_};
    if (!known_) {
      const std::optional<bool> found = dealExists(deal_, control);
      if (!found) return true;
      known_ = true;
      exists_ = *found;
    }
    return exists_;
  }

 private:
  const PreparedDeal& deal_;
  std::mutex lock_;
  bool known_ = false;
  bool exists_ = false;
};

class Sampler {
 public:
  // Draws players in `order`; `search` tells whether a deal exists when draws keep failing.
  Sampler(const PreparedDeal& deal, const std::vector<SampledPlayer>& order,
          const BatchControl& control, DealSearch& search)
      : deal_(deal), order_(order), control_(control), search_(search) {
    for (std::size_t i = 0; i < deal.boardSize; ++i) board_[i] = deal.board[i];
  }

  // Of `draws` draws of the players' combos, those that end in a deal.
  std::size_t dealsOf(std::size_t draws, SeededGenerator& generator) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < draws; ++i) {
      std::uint64_t used = deal_.boardMask | deal_.deadMask;
      double weight = 1;
      found += drawCombos(generator, used, weight) ? 1 : 0;
    }
    return found;
  }

  // Draws `samples` samples into `tally`; false when the ranges leave no deal. After
  // kMaxDeadEnds dead ends in a row, whether a deal exists is searched for; when one does, the
  // draws go on until the samples are drawn, the run stops or its time limit passes. The search
  // takes nothing from the generator, so the samples are the same whether it runs or not.
  bool run(std::uint64_t samples, SeededGenerator& generator, MonteCarloTally& tally) {
    std::uint64_t deadEnds = 0;
    for (std::uint64_t s = 0; s < samples;) {
      if (drawOne(generator, tally)) {
        ++s;
        deadEnds = 0;
        continue;
      }
      ++deadEnds;
      if (deadEnds == kMaxDeadEnds && !search_.exists(control_.run)) return false;
      if (deadEnds % kDrawsPerStopCheck == 0) {
        if (control_.run.stopping()) return true;
        if (control_.pastTimeLimit()) {
          control_.timeUp = true;
          return true;
        }
      }
    }
    return true;
  }

 private:
  // Draws each player's combo into seatCombos_, and its weight; false at a dead end.
  bool drawCombos(SeededGenerator& generator, std::uint64_t& used, double& weight) {
    std::array<std::uint8_t, 2 * kMaxEquityPlayers> taken{};
    std::size_t takenCount = 0;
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
    return true;
  }

  bool drawOne(SeededGenerator& generator, MonteCarloTally& tally) {
    std::uint64_t used = deal_.boardMask | deal_.deadMask;
    double weight = 1;
    if (!drawCombos(generator, used, weight)) return false;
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
  const BatchControl& control_;
  DealSearch& search_;
  std::array<std::uint8_t, 5> board_{};
  std::array<const LiveCombo*, kMaxEquityPlayers> seatCombos_{};
  SevenCardScorer scorer_;
};

// Monte Carlo deals: the board completed and the random hands dealt by a partial shuffle of the
// cards left, every deal equally likely, so every sample weighs 1.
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

// How the draws of a sample, each uniform below a bound that is the same in every sample (n_1,
// n_2, ...), share the outputs of the generator. Multiplying an output r by n_1 gives the first
// draw in the high word, and the low word, multiplied by n_2, the second, and so on: together the
// draws are the digits of ⌊r × N / 2^64⌋ in the mixed radix of the bounds (N their product), and
// the last low word is r × N mod 2^64. Rejecting the low words below 2^64 mod N (Lemire's test)
// then makes every combination of draws equally likely. Draws are grouped while N stays below
// 2^54, so that a group is drawn again less than once in a thousand times.
class DrawGroups {
 public:
  static constexpr std::size_t kMaxDraws = 2 * kMaxEquityPlayers + 5 + 1;

  /// Adds a draw below `bound`, at least 1.
  void add(std::uint64_t bound) noexcept {
    if (groups_ == 0 || product_ > kMaxProduct / bound) {
      ++groups_;
      product_ = 1;
    }
    product_ *= bound;
    ++draws_;
    end_[groups_ - 1] = draws_;
    threshold_[groups_ - 1] = (0 - product_) % product_;
  }

  /// The number of groups.
  [[nodiscard]] std::size_t groups() const noexcept { return groups_; }
  /// The index after the last draw of group g.
  [[nodiscard]] std::size_t end(std::size_t g) const noexcept { return end_[g]; }
  /// The least low word that group g accepts.
  [[nodiscard]] std::uint64_t threshold(std::size_t g) const noexcept { return threshold_[g]; }

 private:
  static constexpr std::uint64_t kMaxProduct = std::uint64_t{1} << 54;
  std::array<std::size_t, kMaxDraws> end_{};
  std::array<std::uint64_t, kMaxDraws> threshold_{};
  std::size_t draws_ = 0;
  std::size_t groups_ = 0;
  std::uint64_t product_ = 1;
};

// A deal whose samples all weigh the same, so that plain counts make the estimate: each player
// holds one combo, or is dealt two cards at random, or draws from a range. The players with
// ranges fall into sets that can share a card only within the set (ranges linked through shared
// cards, after the cards of the players with one combo have left them); each set draws one entry
// from a table of its players' combinations of combos that share no card, every entry equally
// likely. A combination of all the ranges' combos shares no card exactly when each set's part
// does, so the sets' independent draws pick every such combination equally often, as the exact
// result weighs them; and however they fall, the random hands and the board are then dealt from
// the same number of cards. A set of one range has a table of its combos. The table draws come
// first, then the random hands and the board, so every sample has the same probability.
//
// The sampler sees the players in slots: those with one combo first, then the ranges, set by
// set, then those dealt at random. The deck holds the cards to deal from and after them the
// cards of the players with one combo, in reverse slot order. Dealing moves each card drawn to
// the end of the part still to deal from, so once a sample is dealt the deck's last
// 2 × players + 5 cards hold, from its end, each slot's two cards and then the board's, at the
// same places in every sample.
struct UniformPlan {
  // The combinations of combos of one set of ranges: `width` cards an entry, two for each of the
  // set's slots in slot order, each slot's as its combo's high card and then its low card.
  struct ComboTable {
    std::vector<std::uint8_t> cards;
    std::size_t width = 0;
    [[nodiscard]] std::size_t size() const noexcept { return cards.size() / width; }
  };

  std::size_t players = 0;
  std::array<std::size_t, kMaxEquityPlayers> seatOfSlot{};
  std::size_t fixedCount = 0;
  // The tables of the sets of ranges, in slot order after the players with one combo.
  std::vector<ComboTable> tables;
  // The cards that random hands and the board are dealt from (the deal's deck less the cards of
  // players with one combo), then the cards of players with one combo.
  std::array<std::uint8_t, 52> deck{};
  std::size_t deckSize = 0;  // the cards to deal from
  // The known board cards' accumulator word (on top of kSuitCountsStart) and CardSet bits.
  std::uint64_t knownBoardWords = detail::kSuitCountsStart;
  std::uint64_t knownBoardBits = 0;
  std::size_t boardToDeal = 0;
  // Each table's entry, then each card dealt.
  DrawGroups draws;
};

// The players' combos listed for the planner and the fallback sampler: each seat's live combos
// (its index in the seat's list) of one combination that shares no card.
using ComboTuple = std::array<std::uint16_t, kMaxEquityPlayers>;

// The most combinations of combos listed, and the most steps of a listing's walk.
constexpr std::size_t kMostListedCombinations = std::size_t{1} << 16;
constexpr std::uint64_t kMostListingSteps = std::uint64_t{1} << 22;
// A set of ranges is listed before any draw when the product of its ranges' sizes, which bounds
// the walk's steps by about twice as many, is at most this: a millisecond or two.
constexpr std::uint64_t kMostProductListedFirst = std::uint64_t{1} << 20;

// Every combination of the live combos of the seats `seats` that shares no card with each other
// or `held`, into `tuples`, walked in the order of `seats`; false when there are more than
// kMostListedCombinations or the walk takes more than kMostListingSteps.
bool combinationsOf(const PreparedDeal& deal, std::span<const std::size_t> seats,
                    std::uint64_t held, std::vector<ComboTuple>& tuples) {
  ComboTuple tuple{};
  std::uint64_t steps = 0;
  const auto walk = [&](const auto& self, std::size_t depth, std::uint64_t taken) -> bool {
    if (depth == seats.size()) {
      if (tuples.size() == kMostListedCombinations) return false;
      tuples.push_back(tuple);
      return true;
    }
    const std::vector<LiveCombo>& live = deal.live[seats[depth]];
    for (std::size_t k = 0; k < live.size(); ++k) {
      if (++steps > kMostListingSteps) return false;
      if ((live[k].mask & taken) != 0) continue;
      tuple[seats[depth]] = static_cast<std::uint16_t>(k);
      if (!self(self, depth + 1, taken | live[k].mask)) return false;
    }
    return true;
  };
  return walk(walk, 0, held);
}

// What the planner found: a plan, no deal at all, or a set of ranges whose combinations it could
// not list (`skipped`: because it was not asked to list sets of ranges that large).
struct PlanAttempt {
  std::optional<UniformPlan> plan;
  bool noDeal = false;
  bool skipped = false;
};

// The plan for `deal`; with `listLarge`, the sets of ranges of more than
// kMostProductListedFirst combinations of combos are listed too.
PlanAttempt uniformPlanOf(const PreparedDeal& deal, bool listLarge) {
  PlanAttempt attempt;
  UniformPlan plan;
  plan.players = deal.players;
  const std::size_t deckCombos = deal.deck.size() * (deal.deck.size() - 1) / 2;
  std::uint64_t fixedMask = 0;
  std::vector<std::size_t> random;
  std::vector<std::size_t> ranged;
  std::vector<std::size_t> fixed;
  for (std::size_t seat = 0; seat < deal.players; ++seat) {
    const std::vector<LiveCombo>& live = deal.live[seat];
    if (live.size() == 1) {
      if ((fixedMask & live.front().mask) != 0) {
        attempt.noDeal = true;
        return attempt;
      }
      fixedMask |= live.front().mask;
      fixed.push_back(seat);
    } else if (live.size() == deckCombos) {
      // Live combos hold only deck cards, so a range with all their combos is every hand.
      random.push_back(seat);
    } else {
      ranged.push_back(seat);
    }
  }
  // The cards each range may hold once the players with one combo have theirs, and the sets of
  // ranges linked by them (each range joins the first set it shares a card with, and sets that
  // it links merge), in seat order.
  std::array<std::uint64_t, kMaxEquityPlayers> cardsOf{};
  std::array<std::size_t, kMaxEquityPlayers> sizeOf{};
  for (const std::size_t seat : ranged) {
    for (const LiveCombo& combo : deal.live[seat]) {
      if ((combo.mask & fixedMask) != 0) continue;
      cardsOf[seat] |= combo.mask;
      ++sizeOf[seat];
    }
    if (sizeOf[seat] == 0) {
      attempt.noDeal = true;
      return attempt;
    }
  }
  std::vector<std::vector<std::size_t>> sets;
  std::vector<std::uint64_t> setCards;
  for (const std::size_t seat : ranged) {
    std::vector<std::size_t> joined{seat};
    std::uint64_t cards = cardsOf[seat];
    for (std::size_t s = 0; s < sets.size();) {
      if ((setCards[s] & cardsOf[seat]) == 0) {
        ++s;
        continue;
      }
      joined.insert(joined.end(), sets[s].begin(), sets[s].end());
      cards |= setCards[s];
      sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(s));
      setCards.erase(setCards.begin() + static_cast<std::ptrdiff_t>(s));
    }
    std::sort(joined.begin(), joined.end());
    sets.push_back(std::move(joined));
    setCards.push_back(cards);
  }
  std::sort(sets.begin(), sets.end());

  for (const std::uint8_t card : deal.deck) {
    if (((fixedMask >> card) & 1U) == 0) plan.deck[plan.deckSize++] = card;
  }
  std::size_t slot = 0;
  plan.fixedCount = fixed.size();
  for (const std::size_t seat : fixed) {
    const LiveCombo& combo = deal.live[seat].front();
    const std::size_t at = plan.deckSize + 2 * (plan.fixedCount - 1 - slot);
    plan.deck[at] = combo.high;
    plan.deck[at + 1] = combo.low;
    plan.seatOfSlot[slot++] = seat;
  }
  for (const std::vector<std::size_t>& set : sets) {
    UniformPlan::ComboTable& table = plan.tables.emplace_back();
    table.width = 2 * set.size();
    for (const std::size_t seat : set) plan.seatOfSlot[slot++] = seat;
    if (set.size() == 1) {
      for (const LiveCombo& combo : deal.live[set.front()]) {
        if ((combo.mask & fixedMask) != 0) continue;
        table.cards.push_back(combo.high);
        table.cards.push_back(combo.low);
      }
      continue;
    }
    double product = 1;
    for (const std::size_t seat : set) product *= static_cast<double>(sizeOf[seat]);
    if (!listLarge && product > static_cast<double>(kMostProductListedFirst)) {
      attempt.skipped = true;
      return attempt;
    }
    // Walked narrowest first, which meets a shared card soonest.
    std::vector<std::size_t> order = set;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizeOf[a] < sizeOf[b]; });
    std::vector<ComboTuple> tuples;
    if (!combinationsOf(deal, order, deal.boardMask | deal.deadMask | fixedMask, tuples)) {
      return attempt;
    }
    if (tuples.empty()) {
      attempt.noDeal = true;
      return attempt;
    }
    table.cards.reserve(tuples.size() * table.width);
    for (const ComboTuple& tuple : tuples) {
      for (const std::size_t seat : set) {
        const LiveCombo& combo = deal.live[seat][tuple[seat]];
        table.cards.push_back(combo.high);
        table.cards.push_back(combo.low);
      }
    }
  }
  for (const std::size_t seat : random) plan.seatOfSlot[slot++] = seat;
  // Sets next to each other in slot order are drawn as one where their combinations together are
  // few enough to list: a draw and a table read fewer each sample.
  std::vector<UniformPlan::ComboTable> tables;
  for (UniformPlan::ComboTable& table : plan.tables) {
    if (tables.empty() || tables.back().size() * table.size() > kMostListedCombinations) {
      tables.push_back(std::move(table));
      continue;
    }
    const UniformPlan::ComboTable& before = tables.back();
    UniformPlan::ComboTable both;
    both.width = before.width + table.width;
    both.cards.reserve(before.size() * table.size() * both.width);
    for (std::size_t i = 0; i < before.size(); ++i) {
      for (std::size_t j = 0; j < table.size(); ++j) {
        const auto from = [](const UniformPlan::ComboTable& t, std::size_t entry) {
          return t.cards.begin() + static_cast<std::ptrdiff_t>(entry * t.width);
        };
        both.cards.insert(both.cards.end(), from(before, i), from(before, i + 1));
        both.cards.insert(both.cards.end(), from(table, j), from(table, j + 1));
      }
    }
    tables.back() = std::move(both);
  }
  plan.tables = std::move(tables);
  std::size_t left = plan.deckSize;
  for (const UniformPlan::ComboTable& table : plan.tables) {
    plan.draws.add(table.size());
    left -= table.width;
  }
  for (std::size_t i = 0; i < deal.boardSize; ++i) {
    plan.knownBoardWords += kIndexCards[deal.board[i]].word;
    plan.knownBoardBits |= kIndexCards[deal.board[i]].bit;
  }
  plan.boardToDeal = 5 - deal.boardSize;
  for (std::size_t i = 0; i < 2 * random.size() + plan.boardToDeal; ++i) plan.draws.add(left--);
  attempt.plan = std::move(plan);
  return attempt;
}

// kIndexCards' words and bits as tables of their own: the sampler copies the words to its stack
// and reads both with an index scaled by 8, where pairs would take a shift more.
constexpr std::array<std::uint64_t, 52> kWordOfCard = [] {
  std::array<std::uint64_t, 52> words{};
  for (std::size_t i = 0; i < 52; ++i) words[i] = kIndexCards[i].word;
  return words;
}();
constexpr std::array<std::uint64_t, 52> kBitsOfCard = [] {
  std::array<std::uint64_t, 52> bits{};
  for (std::size_t i = 0; i < 52; ++i) bits[i] = kIndexCards[i].bit;
  return bits;
}();

// detail::strengthOfWord() with the flush suit's shift as a quotient: called, or written out with
// flushSuitShift(), it leaves GCC 12 allocating the sampler's registers worse, for 1.6 to 6
// instructions more per sample of six players.
template <typename BitsOf>
[[nodiscard]] std::uint32_t sampledStrength(const detail::ScoreTables& tables, std::uint64_t word,
                                            const BitsOf& bitsOf) noexcept {
  const std::uint64_t flush = word & detail::kFlushCounts;
  if (flush != 0) [[unlikely]] {
    const auto suit =
        static_cast<unsigned>(std::countr_zero(flush) - static_cast<int>(detail::kFirstFlushBit)) /
        detail::kSuitCountBits;
    return tables.flushStrength((bitsOf() >> (CardSet::kBitsPerSuit * suit)) & CardSet::kSuitRanks);
  }
  return tables.rankKeyStrengths[tables.slotOfRankKey(static_cast<std::uint32_t>(word))];
}

// The slots that hold the greatest of some strengths (below 2^16), bit p for slot p. With
// SSE4.1 it takes no branch that would guess at which slot wins: each strength goes into a
// 16-bit lane as it comes; complemented, one instruction finds their least (the greatest
// strength) and one comparison the slots that hold it. Lanes that no slot fills, complemented to
// 0xFFFF, can match only a strength of 0, and are masked off. Otherwise, a scalar maximum.
template <std::size_t kSlots>
class Strongest {
 public:
  /// Sets the strength of slot kSlot.
  template <std::size_t kSlot>
  void set(std::uint32_t strength) noexcept {
#if defined(__SSE4_1__)
    lanes_[kSlot / 8] = _mm_insert_epi16(lanes_[kSlot / 8], static_cast<int>(strength), kSlot % 8);
#else
    strengths_[kSlot] = strength;
#endif
  }

  /// The slots whose strength is the greatest.
  [[nodiscard]] std::size_t slots() const noexcept {
#if defined(__SSE4_1__)
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i low = _mm_xor_si128(lanes_[0], ones);
    __m128i least = _mm_minpos_epu16(low);
    __m128i high = _mm_setzero_si128();
    if constexpr (kVectors == 2) {
      high = _mm_xor_si128(lanes_[1], ones);
      least = _mm_min_epu16(least, _mm_minpos_epu16(high));
    }
    least = _mm_shuffle_epi32(_mm_shufflelo_epi16(least, 0), 0);
    const __m128i lowMatches = _mm_cmpeq_epi16(low, least);
    const __m128i highMatches = kVectors == 2 ? _mm_cmpeq_epi16(high, least) : high;
    const auto matches =
        static_cast<std::size_t>(_mm_movemask_epi8(_mm_packs_epi16(lowMatches, highMatches)));
    return matches & ((std::size_t{1} << kSlots) - 1);
#else
    std::uint32_t best = 0;
    for (const std::uint32_t strength : strengths_) best = std::max(best, strength);
    std::size_t slots = 0;
    for (std::size_t p = 0; p < kSlots; ++p) slots |= std::size_t{strengths_[p] == best} << p;
    return slots;
#endif
  }

 private:
#if defined(__SSE4_1__)
  static constexpr std::size_t kVectors = (kSlots + 7) / 8;
  static_assert(kVectors <= 2);
  __m128i lanes_[kVectors]{};  // not a std::array, which would drop the vector type's attributes
#else
  std::array<std::uint32_t, kSlots> strengths_{};
#endif
};

// Draws the samples of a uniform plan: the range's combo first, then random hands and the board
// by a partial Fisher-Yates shuffle of the deck, which moves each card dealt to the end of the
// part still to deal from. The deck's order carries over from sample to sample (any order serves
// a uniform draw) and starts afresh with each batch, so that a batch gives the same samples on
// any thread. Each showdown is counted by the set of slots that share the pot, and the sets are
// turned into wins and splits once a batch.
class UniformSampler {
 public:
  explicit UniformSampler(const UniformPlan& plan) noexcept : plan_(plan) {}

  bool run(std::uint64_t samples, SeededGenerator& generator, MonteCarloTally& tally) const {
    // An instance for each player count, so that the loops over the players unroll.
    TableDraws draws = TableDraws::None;
    if (!plan_.tables.empty()) {
      draws = plan_.tables.size() == 1 && plan_.tables.front().width == 2 ? TableDraws::OneRange
                                                                          : TableDraws::Several;
    }
    const auto runFor = [&]<std::size_t... kFromTwo>(std::index_sequence<kFromTwo...>) {
      const auto runIf = [&]<std::size_t kPlayers>() {
        if (plan_.players != kPlayers) return false;
        switch (draws) {
          case TableDraws::None:
            runWith<TableDraws::None, kPlayers>(samples, generator, tally.counts);
            break;
          case TableDraws::OneRange:
            runWith<TableDraws::OneRange, kPlayers>(samples, generator, tally.counts);
            break;
          case TableDraws::Several:
            runWith<TableDraws::Several, kPlayers>(samples, generator, tally.counts);
            break;
        }
        return true;
      };
      (runIf.template operator()<kFromTwo + 2>() || ...);
    };
    runFor(std::make_index_sequence<kMaxEquityPlayers - 1>{});
    return true;
  }

 private:
  // With ranges, the positions of the cards are kept so that their combos can leave the deck.
  // Each instance stays a function of its own: inlined together into the caller, they share
  // one register allocation and the hot loop spills more. (Instances for more kinds of table
  // draws cost the others' loops an instruction or two a sample in GCC 12's allocation.)
  // How the ranges' combos are drawn: not at all, from one range's table (the first draw of the
  // first group), or from tables of any width (the first one's draw opens the first group).
  enum class TableDraws : std::uint8_t { None, OneRange, Several };

  template <TableDraws kTables, std::size_t kPlayers>
  [[gnu::noinline]] CARDWRIGHT_NO_CLONE void runWith(std::uint64_t samples,
                                                     SeededGenerator& sharedGenerator,
                                                     EquityTally& counts) const {
    SeededGenerator generator = sharedGenerator;
    // Locals rather than members: the deck's byte stores could otherwise alias any of them.
    const std::size_t deckSize = plan_.deckSize;
    const std::size_t boardToDeal = plan_.boardToDeal;
    __extension__ using Wide = unsigned __int128;
    constexpr bool kWithRange = kTables != TableDraws::None;
    const std::uint64_t knownBoardWords = plan_.knownBoardWords;
    const std::uint64_t knownBoardBits = plan_.knownBoardBits;
    const detail::ScoreTables& tables = detail::scoreTables();
    // A sample's cards, copied from the deck's end once it is dealt: slot p's two cards at
    // kRow − 1 − 2p and kRow − 2 − 2p, then the board's (the first dealt last).
    constexpr std::size_t kRow = 2 * kPlayers + 5 <= 16 ? 16 : 32;
    constexpr std::size_t kBoardFrom = kRow - 2 * kPlayers - 5;
    // The deck from kRow on, after room for a row, so that the copy stays inside with a short
    // deck. Indexed on the stack rather than through a pointer, it needs no register of its own.
    std::array<std::uint8_t, kRow + 52> deck{};
    const std::size_t cardsEnd = deckSize + 2 * plan_.fixedCount;
    std::copy_n(plan_.deck.begin(), cardsEnd, deck.begin() + kRow);
    std::array<std::uint8_t, 52> position{};
    if constexpr (kWithRange) {
      for (std::size_t i = 0; i < deckSize; ++i) {
        position[deck[kRow + i]] = static_cast<std::uint8_t>(i);
      }
    }
    // A copy on the stack too, which needs no address loaded to read.
    const std::array<std::uint64_t, 52> wordOfCard = kWordOfCard;
    // The showdowns won by each set of slots, bit j for slot j.
    std::array<std::uint32_t, std::size_t{1} << kPlayers> outcomes{};

    // Moves the card at `at` of the first `left` to the last of them.
    const auto moveToEnd = [&](std::size_t at, std::size_t left) noexcept {
      const std::uint8_t card = deck[kRow + at];
      const std::uint8_t last = deck[kRow + left - 1];
      deck[kRow + at] = last;
      deck[kRow + left - 1] = card;
      if constexpr (kWithRange) {
        position[last] = static_cast<std::uint8_t>(at);
        position[card] = static_cast<std::uint8_t>(left - 1);
      }
    };
    // Each group's end: the number of cards left to deal from after it, and the least low word
    // it accepts.
    struct GroupEnd {
      std::size_t left;
      std::uint64_t threshold;
    };
    const DrawGroups& draws = plan_.draws;
    const std::size_t groups = draws.groups();
    std::array<GroupEnd, DrawGroups::kMaxDraws> ends{};
    // Each table's entries, their number and their width; and the tables after the first that
    // each group draws from (the first draws are the tables', the first table's the first).
    struct Table {
      const std::uint8_t* cards;
      std::uint64_t size;
      std::size_t width;
    };
    struct GroupTables {
      std::size_t first;
      std::size_t end;
    };
    std::array<Table, kMaxEquityPlayers> comboTables{};
    std::array<GroupTables, DrawGroups::kMaxDraws> laterTables{};
    for (std::size_t t = 0; t < plan_.tables.size(); ++t) {
      const UniformPlan::ComboTable& table = plan_.tables[t];
      comboTables[t] = {table.cards.data(), table.size(), table.width};
    }
    const Table firstTable = comboTables[0];
    if constexpr (kWithRange) {
      for (std::size_t g = 0, dealt = 0, drawn = 0; g < groups; ++g) {
        const std::size_t from = drawn;
        drawn = draws.end(g);
        const std::size_t first = std::min(from, plan_.tables.size());
        const std::size_t last = std::min(drawn, plan_.tables.size());
        for (std::size_t t = first; t < last; ++t) dealt += comboTables[t].width;
        dealt += (drawn - from) - (last - first);  // a card each
        ends[g] = {deckSize - dealt, draws.threshold(g)};
        laterTables[g] = {std::max<std::size_t>(first, 1), std::max<std::size_t>(last, 1)};
      }
    } else {
      for (std::size_t g = 0; g < groups; ++g) {
        ends[g] = {deckSize - draws.end(g), draws.threshold(g)};
      }
    }
    // Samples go in blocks, dealt first and then scored, so that the table reads of many
    // evaluations overlap rather than each wait behind the deal before it.
    constexpr std::size_t kBlock = 32;
    std::array<std::array<std::uint8_t, kRow>, kBlock> rows;
    for (std::uint64_t done = 0; done < samples;) {
      const auto blockSize =
          static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, samples - done));
      done += blockSize;
      for (std::size_t b = 0; b < blockSize; ++b) {
        std::size_t left = deckSize;
        for (std::size_t g = 0; g < groups;) {
          std::uint64_t low = generator.next();
          if constexpr (kTables == TableDraws::OneRange) {
            if (g == 0) {
              const Wide product = Wide{low} * firstTable.size;
              low = static_cast<std::uint64_t>(product);
              const std::uint8_t* const combo =
                  firstTable.cards + 2 * static_cast<std::size_t>(product >> 64);
              moveToEnd(position[combo[0]], left--);
              moveToEnd(position[combo[1]], left--);
            }
          } else if constexpr (kTables == TableDraws::Several) {
            // An entry's combos, the first of them written out: most tables are one range's.
            const auto moveEntry = [&](const Table& table) {
              const Wide product = Wide{low} * table.size;
              low = static_cast<std::uint64_t>(product);
              const std::uint8_t* const entry =
                  table.cards + static_cast<std::size_t>(product >> 64) * table.width;
              moveToEnd(position[entry[0]], left--);
              moveToEnd(position[entry[1]], left--);
              for (std::size_t i = 2; i != table.width; i += 2) {
                moveToEnd(position[entry[i]], left--);
                moveToEnd(position[entry[i + 1]], left--);
              }
            };
            // The first table's draw opens the first group; the others follow.
            if (g == 0) moveEntry(firstTable);
            for (std::size_t t = laterTables[g].first; t != laterTables[g].end; ++t) {
              moveEntry(comboTables[t]);
            }
          }
          for (const std::size_t stop = ends[g].left; left != stop;) {
            // The high word of low × left is the draw, the low word what is left of r.
            const auto at = static_cast<std::size_t>((Wide{low} * left) >> 64);
            low *= left;
            moveToEnd(at, left--);
          }
          if (low >= ends[g].threshold) [[likely]] {
            ++g;
          } else {
            left = g == 0 ? deckSize : ends[g - 1].left;
          }
        }
        std::copy_n(deck.begin() + cardsEnd, kRow, rows[b].begin());
      }
      for (std::size_t b = 0; b < blockSize; ++b) {
        const std::array<std::uint8_t, kRow>& row = rows[b];
        // The board's cards by their count, which a loop would spend more on than they cost.
        std::uint64_t board = knownBoardWords;
        switch (boardToDeal) {
          case 5: board += wordOfCard[row[kBoardFrom]]; [[fallthrough]];
          case 4: board += wordOfCard[row[kBoardFrom + 1]]; [[fallthrough]];
          case 3: board += wordOfCard[row[kBoardFrom + 2]]; [[fallthrough]];
          case 2: board += wordOfCard[row[kBoardFrom + 3]]; [[fallthrough]];
          case 1: board += wordOfCard[row[kBoardFrom + 4]]; [[fallthrough]];
          default: break;
        }
        const auto boardBits = [&] {
          std::uint64_t bits = knownBoardBits;
          for (std::size_t i = 0; i < boardToDeal; ++i)
            bits |= kBitsOfCard[row[kBoardFrom + 4 - i]];
          return bits;
        };
        const auto strengthOfSlot = [&](std::size_t p) {
          const std::uint8_t first = row[kRow - 1 - 2 * p];
          const std::uint8_t second = row[kRow - 2 - 2 * p];
          return sampledStrength(tables, board + wordOfCard[first] + wordOfCard[second], [&] {
            return boardBits() | kBitsOfCard[first] | kBitsOfCard[second];
          });
        };
        Strongest<kPlayers> strongest;
        // Unrolled by expansion, which the compiler would not do for a loop body this long.
        [&]<std::size_t... kSlots>(std::index_sequence<kSlots...>) {
          (strongest.template set<kSlots>(strengthOfSlot(kSlots)), ...);
        }(std::make_index_sequence<kPlayers>{});
        ++outcomes[strongest.slots()];
      }
    }
    sharedGenerator = generator;
    counts.deals += samples;
    for (std::size_t sharing = 1; sharing < outcomes.size(); ++sharing) {
      const std::uint32_t times = outcomes[sharing];
      if (times == 0) continue;
      const auto ways = static_cast<std::size_t>(std::popcount(sharing));
      for (std::size_t slot = 0; slot < kPlayers; ++slot) {
        if (((sharing >> slot) & 1U) == 0) continue;
        PlayerTally& player = counts.players[plan_.seatOfSlot[slot]];
        (ways == 1 ? player.wins : player.ties[ways]) += times;
      }
    }
  }

  const UniformPlan& plan_;
};

// The draws of the players' combos that test whether draws in turn find deals often enough, and
// the deals they must find: fewer (a deal in a thousand draws) makes the planner list the sets
// of ranges too large to list before, for the plain counts, where their combinations are few
// enough.
constexpr std::size_t kPilotDraws = 4096;
constexpr std::size_t kPilotDealsWanted = 4;
constexpr std::uint64_t kPilotSeed = 0x9e3779b97f4a7c15ULL;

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
// batch order and checking the stop rules after each. `weighted`: whether the sampler keeps the
// weighted sums, from which the estimates then come (else from the integer counts alone).
template <typename MakeSampler>
std::optional<EquityResult> sampleBatches(const PreparedDeal& deal,
                                          const MonteCarloOptions& options, bool weighted,
                                          const MakeSampler& makeSampler) {
  // Rounded up without the overflow of MaxSamples + kBatch - 1.
  const std::uint64_t maxBatches =
      options.MaxSamples / kBatch + (options.MaxSamples % kBatch != 0 ? 1 : 0);
  const auto samplesOf = [&](std::uint64_t batch) {
    return maxBatches != 0 && batch + 1 == maxBatches ? options.MaxSamples - batch * kBatch
                                                      : kBatch;
  };
  const bool useMargin = options.Margin > 0;
  const bool useTime = options.TimeLimit.count() > 0;
  const auto start = std::chrono::steady_clock::now();
  const std::size_t threads =
      threadCount(options.Threads, maxBatches == 0 ? std::size_t{1} << 20 : maxBatches);

  // A finished batch waits to be merged in the ring, at its number modulo the ring's size, or, if
  // the ring is full behind a batch still being drawn, among the overflow. A thread never waits
  // for another to merge: one that finds the merge taken leaves its batch to the merging thread
  // or to the next that comes, and goes on sampling. (A thread put to sleep on a lock can take
  // milliseconds to wake on a virtual machine, and spinning on a full ring starves the thread
  // that would empty it.)
  struct FinishedBatch {
    std::atomic<std::uint64_t> batch{std::numeric_limits<std::uint64_t>::max()};
    bool found = false;
    MonteCarloTally tally;
  };
  std::vector<FinishedBatch> ring(4 * threads);
  std::mutex mergeLock;  // held while merging, for the overflow, and by a cancellation
  std::map<std::uint64_t, std::pair<bool, MonteCarloTally>> overflow;
  std::atomic<std::uint64_t> merged{0};  // batches merged into total, in order
  MonteCarloTally total;
  std::atomic<bool> stopped{false};
  bool noDeal = false;
  EquityEnd end = EquityEnd::Samples;
  auto lastProgress = start;
  std::atomic<std::uint64_t> nextBatch{0};
  RunControl control{options.Stop};
  const BatchControl batchControl{control, start, options.TimeLimit};

  const auto snapshot = [&](bool partial) {
    EquityResult result = resultOfTally(total.counts, deal.players, deal.game == Game::OmahaHiLo);
    result.Exact = false;
    result.Partial = partial;
    double worst = 0;
    for (std::size_t i = 0; i < deal.players; ++i) {
      PlayerEquity& p = result.Players[i];
      if (weighted && total.sumW > 0) {
        p.Equity = total.sumWX[i] / total.sumW;
        p.Win = total.sumWWin[i] / total.sumW;
        p.Tie = total.sumWTie[i] / total.sumW;
      }
      if (total.counts.deals == 0) continue;  // NaN, from resultOfTally
      p.StandardError = total.standardError(i, weighted);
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
    if (maxBatches != 0 && merged.load(std::memory_order_relaxed) == maxBatches) {
      end = EquityEnd::Samples;
      return true;
    }
    if (useMargin && total.counts.deals >= kMinSamplesForMargin) {
      bool below = true;
      for (std::size_t i = 0; i < deal.players; ++i)
        below &= total.standardError(i, weighted) < options.Margin;
      if (below) {
        end = EquityEnd::Margin;
        return true;
      }
    }
    if (useTime && reached(std::chrono::steady_clock::now() - start, options.TimeLimit)) {
      end = EquityEnd::TimeLimit;
      return true;
    }
    return false;
  };

  // Merges the finished batches that come next in order, checking the stop rules after each;
  // with mergeLock held.
  const auto mergeInOrder = [&] {
    while (!stopped.load(std::memory_order_relaxed)) {
      const std::uint64_t next = merged.load(std::memory_order_relaxed);
      FinishedBatch& inRing = ring[next % ring.size()];
      bool found = false;
      if (inRing.batch.load(std::memory_order_acquire) == next) {
        found = inRing.found;
        if (found) total.merge(inRing.tally);
      } else if (const auto spilled = overflow.find(next); spilled != overflow.end()) {
        found = spilled->second.first;
        if (found) total.merge(spilled->second.second);
        overflow.erase(spilled);
      } else {
        break;
      }
      if (!found) {
        noDeal = true;
        stopped = true;
        break;
      }
      merged.store(next + 1, std::memory_order_release);  // the ring's slot is free again
      if (stopRuleHolds()) stopped = true;
    }
    if (options.Progress && !stopped.load(std::memory_order_relaxed) && !control.stopping()) {
      const auto now = std::chrono::steady_clock::now();
      if (reached(now - lastProgress, options.ProgressInterval)) {
        lastProgress = now;
        control.report(options.Progress, snapshot(true));
      }
    }
  };
  const auto tryMerge = [&] {
    const std::unique_lock guard{mergeLock, std::try_to_lock};
    if (guard.owns_lock()) mergeInOrder();
  };

  runThreads(threads, [&] {
    auto sampler = makeSampler(batchControl);
    while (!stopped.load(std::memory_order_relaxed)) {
      if (control.stopping() || batchControl.timeUp.load(std::memory_order_relaxed)) {
        const std::scoped_lock guard{mergeLock};
        if (!stopped.load()) end = control.stopping() ? EquityEnd::Cancelled : EquityEnd::TimeLimit;
        stopped = true;
        return;
      }
      const std::uint64_t batch = nextBatch.fetch_add(1, std::memory_order_relaxed);
      if (maxBatches != 0 && batch >= maxBatches) return;
      SeededGenerator generator{batchSeed(options.Seed, batch)};
      // The slot of `batch` is free once the batch a ring's length before it is merged.
      if (batch < merged.load(std::memory_order_acquire) + ring.size()) {
        FinishedBatch& finished = ring[batch % ring.size()];
        finished.tally = MonteCarloTally{};
        finished.found = sampler.run(samplesOf(batch), generator, finished.tally);
        // The batch may be cut short: dropped.
        if (control.stopping() || batchControl.timeUp.load(std::memory_order_relaxed)) continue;
        finished.batch.store(batch, std::memory_order_release);
        tryMerge();
      } else {
        MonteCarloTally tally;
        const bool found = sampler.run(samplesOf(batch), generator, tally);
        if (control.stopping() || batchControl.timeUp.load(std::memory_order_relaxed)) continue;
        const std::scoped_lock guard{mergeLock};
        overflow.emplace(batch, std::pair{found, tally});
        mergeInOrder();
      }
    }
  });
  control.rethrow();
  // A batch left by a thread that found the merge taken, as the merging thread finished.
  tryMerge();
  if (noDeal && total.counts.deals == 0) return std::nullopt;
  EquityResult result = snapshot(end == EquityEnd::Cancelled);
  if (end != EquityEnd::Cancelled) result.FractionDone = 1;
  return result;
}

}  // namespace

std::optional<EquityResult> monteCarloEquityOf(const PreparedDeal& deal,
                                               const MonteCarloOptions& options) {
  return monteCarloEquityOf(deal, options, MonteCarloSampler::Fastest);
}

std::optional<EquityResult> monteCarloEquityOf(const PreparedDeal& deal,
                                               const MonteCarloOptions& options,
                                               MonteCarloSampler sampling) {
  if (deal.game != Game::Holdem) {
    return sampleBatches(deal, options, true, [&](const BatchControl& control) {
      return OmahaSampler{deal, control.run};
    });
  }
  const auto uniformly = [&](const UniformPlan& plan) {
    return sampleBatches(deal, options, false,
                         [&](const BatchControl&) { return UniformSampler{plan}; });
  };
  PlanAttempt attempt;
  if (sampling == MonteCarloSampler::Fastest) {
    attempt = uniformPlanOf(deal, false);
    if (attempt.noDeal) return std::nullopt;
    if (attempt.plan) return uniformly(*attempt.plan);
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
  DealSearch search{deal};

  // Where the draws in turn seldom end in a deal, the larger sets of ranges are listed too, and
  // failing that, whether there is a deal at all is decided before any draw.
  if (attempt.skipped) {
    const RunControl pilotControl{options.Stop};
    const BatchControl pilotBatches{pilotControl, std::chrono::steady_clock::now()};
    SeededGenerator pilot{kPilotSeed};
    if (Sampler{deal, order, pilotBatches, search}.dealsOf(kPilotDraws, pilot) <
        kPilotDealsWanted) {
      attempt = uniformPlanOf(deal, true);
      if (attempt.noDeal) return std::nullopt;
      if (attempt.plan) return uniformly(*attempt.plan);
      if (!search.exists(pilotControl)) return std::nullopt;
    }
  }
  return sampleBatches(deal, options, true, [&](const BatchControl& control) {
    return Sampler{deal, order, control, search};
  });
}

}  // namespace cardwright::internal
