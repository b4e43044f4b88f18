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
// taken card, plus those holding two. The board is then completed uniformly from the cards left.
//
// The standard error of a weighted mean θ = Σ w x / Σ w is, to first order,
// sqrt(Σ w² (x − θ)²) / Σ w (the delta method), which for equal weights is the usual
// sqrt(Var(x) / n).
//
// Where every weight is the same, which holds when at most one player has a range that is
// neither one combo nor every hand, a faster sampler draws the same deals without weights: the
// range's combo, then the random hands and the board by a partial Fisher-Yates shuffle of a small
// deck, several draws from each output of the generator. It counts each showdown by the set of
// players who share the pot, and the estimates and their standard errors come from those
// integer counts (a player's share x is 1, 1/k or 0, so Σ x² = wins + Σ_k ties_k / k²).
//
// Samples come in batches of kBatch, batch b drawn from a generator seeded from the seed and b
// alone. Threads take batches in turn and the results are merged in batch order, checking the
// stop rules after each batch, so that a run stopped by the margin or the sample count gives the
// same result for any number of threads; only a time limit depends on the machine.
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
#include <utility>
#include <vector>

#include "equitythreads.hpp"
#include "omahaequity.hpp"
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

// Each seat's live combo (its index in the seat's list) of one combination that shares no card.
using ComboTuple = std::array<std::uint16_t, kMaxEquityPlayers>;

class Sampler {
 public:
  // Draws players in `order`, or, when `tuples` is not empty, a combination of `tuples`.
  Sampler(const PreparedDeal& deal, const std::vector<SampledPlayer>& order,
          const RunControl& control, std::span<const ComboTuple> tuples = {})
      : deal_(deal), order_(order), control_(control), tuples_(tuples) {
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

  // Draws `samples` samples into `tally`; false when the ranges seem to leave no deal.
  bool run(std::uint64_t samples, SeededGenerator& generator, MonteCarloTally& tally) {
    std::uint64_t deadEnds = 0;
    for (std::uint64_t s = 0; s < samples;) {
      if (drawOne(generator, tally)) {
        ++s;
        deadEnds = 0;
      } else if (++deadEnds == kMaxDeadEnds) {
        return false;
      } else if (deadEnds % kDrawsPerStopCheck == 0 && control_.stopping()) {
        return true;
      }
    }
    return true;
  }

 private:
  // Draws each player's combo into seatCombos_, and its weight; false at a dead end.
  bool drawCombos(SeededGenerator& generator, std::uint64_t& used, double& weight) {
    if (!tuples_.empty()) {
      const ComboTuple& tuple = tuples_[static_cast<std::size_t>(generator.below(tuples_.size()))];
      for (std::size_t p = 0; p < deal_.players; ++p) {
        seatCombos_[p] = &deal_.live[p][tuple[p]];
        used |= seatCombos_[p]->mask;
      }
      return true;
    }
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
  const RunControl& control_;
  std::span<const ComboTuple> tuples_;
  std::array<std::uint8_t, 5> board_{};
  std::array<const LiveCombo*, kMaxEquityPlayers> seatCombos_{};
  SevenCardScorer scorer_;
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
// holds one combo, or is dealt two cards at random, or (one player at most) draws from a range.
// Of the draws in turn, only the first range's has a number of choices that could vary, and it
// comes before any other, so every sample has the same probability.
//
// The sampler sees the players in slots: those with one combo first, then the range, then those
// dealt at random. The deck holds the cards to deal from and after them the cards of the players
// with one combo, in reverse slot order. Dealing moves each card drawn to the end of the part
// still to deal from, so once a sample is dealt the deck's last 2 × players + 5 cards hold, from
// its end, each slot's two cards and then the board's, at the same places in every sample.
struct UniformPlan {
  struct RangeCombo {
    std::uint8_t high;
    std::uint8_t low;
  };

  std::size_t players = 0;
  std::array<std::size_t, kMaxEquityPlayers> seatOfSlot{};
  std::size_t fixedCount = 0;
  // The combos of the range, in the slot after those with one combo, free of their cards.
  std::vector<RangeCombo> rangeCombos;
  // The cards that random hands and the board are dealt from (the deal's deck less the cards of
  // players with one combo), then the cards of players with one combo.
  std::array<std::uint8_t, 52> deck{};
  std::size_t deckSize = 0;  // the cards to deal from
  // The known board cards' accumulator word (on top of kSuitCountsStart) and CardSet bits.
  std::uint64_t knownBoardWords = detail::kSuitCountsStart;
  std::uint64_t knownBoardBits = 0;
  std::size_t boardToDeal = 0;
  // The range's combo, if any, then each card dealt.
  DrawGroups draws;
};

// The plan for `deal`, or nullopt when samples would weigh differently: two ranges or more.
std::optional<UniformPlan> uniformPlanOf(const PreparedDeal& deal) {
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
      if ((fixedMask & live.front().mask) != 0) return std::nullopt;
      fixedMask |= live.front().mask;
      fixed.push_back(seat);
    } else if (live.size() == deckCombos) {
      // Live combos hold only deck cards, so a range with all their combos is every hand.
      random.push_back(seat);
    } else {
      ranged.push_back(seat);
    }
  }
  if (ranged.size() > 1) return std::nullopt;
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
  for (const std::size_t seat : ranged) {
    plan.seatOfSlot[slot++] = seat;
    for (const LiveCombo& combo : deal.live[seat]) {
      if ((combo.mask & fixedMask) == 0) plan.rangeCombos.push_back({combo.high, combo.low});
    }
    if (plan.rangeCombos.empty()) return std::nullopt;
  }
  for (const std::size_t seat : random) plan.seatOfSlot[slot++] = seat;
  std::size_t left = plan.deckSize;
  if (!plan.rangeCombos.empty()) {
    plan.draws.add(plan.rangeCombos.size());
    left -= 2;
  }
  for (std::size_t i = 0; i < deal.boardSize; ++i) {
    plan.knownBoardWords += kIndexCards[deal.board[i]].word;
    plan.knownBoardBits |= kIndexCards[deal.board[i]].bit;
  }
  plan.boardToDeal = 5 - deal.boardSize;
  for (std::size_t i = 0; i < 2 * random.size() + plan.boardToDeal; ++i) plan.draws.add(left--);
  return plan;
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
    const bool withRange = !plan_.rangeCombos.empty();
    const auto runFor = [&]<std::size_t... kFromTwo>(std::index_sequence<kFromTwo...>) {
      const auto runIf = [&]<std::size_t kPlayers>() {
        if (plan_.players != kPlayers) return false;
        withRange ? runWith<true, kPlayers>(samples, generator, tally.counts)
                  : runWith<false, kPlayers>(samples, generator, tally.counts);
        return true;
      };
      (runIf.template operator()<kFromTwo + 2>() || ...);
    };
    runFor(std::make_index_sequence<kMaxEquityPlayers - 1>{});
    return true;
  }

 private:
  // With a range, the positions of the cards are kept so that its combo can leave the deck.
  // Each instance stays a function of its own: inlined together into the caller, they share
  // one register allocation and the hot loop spills more.
  template <bool kWithRange, std::size_t kPlayers>
  [[gnu::noinline]] CARDWRIGHT_NO_CLONE void runWith(std::uint64_t samples,
                                                     SeededGenerator& sharedGenerator,
                                                     EquityTally& counts) const {
    SeededGenerator generator = sharedGenerator;
    // Locals rather than members: the deck's byte stores could otherwise alias any of them.
    const std::size_t deckSize = plan_.deckSize;
    const std::size_t boardToDeal = plan_.boardToDeal;
    __extension__ using Wide = unsigned __int128;
    const UniformPlan::RangeCombo* const combos = plan_.rangeCombos.data();
    const auto comboCount = static_cast<std::uint64_t>(plan_.rangeCombos.size());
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
    for (std::size_t g = 0; g < groups; ++g) {
      ends[g] = {deckSize - draws.end(g) - (kWithRange ? 1 : 0), draws.threshold(g)};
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
          if constexpr (kWithRange) {
            if (g == 0) {
              const Wide product = Wide{low} * comboCount;
              low = static_cast<std::uint64_t>(product);
              const UniformPlan::RangeCombo& combo =
                  combos[static_cast<std::size_t>(product >> 64)];
              moveToEnd(position[combo.high], left--);
              moveToEnd(position[combo.low], left--);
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
// the deals they must find: fewer (a deal in a thousand draws) makes a draw among the
// combinations themselves, when they are few enough to list.
constexpr std::size_t kPilotDraws = 4096;
constexpr std::size_t kPilotDealsWanted = 4;
constexpr std::uint64_t kPilotSeed = 0x9e3779b97f4a7c15ULL;
constexpr std::size_t kMostListedCombinations = std::size_t{1} << 16;
constexpr std::uint64_t kMostListingSteps = std::uint64_t{1} << 22;

// Every combination of the players' live combos that shares no card, into `tuples`, walked in
// `order`; false when there are more than kMostListedCombinations or the walk takes too long.
bool combinationsOf(const PreparedDeal& deal, const std::vector<SampledPlayer>& order,
                    std::vector<ComboTuple>& tuples) {
  ComboTuple tuple{};
  std::uint64_t steps = 0;
  const auto walk = [&](const auto& self, std::size_t depth, std::uint64_t held) -> bool {
    if (depth == order.size()) {
      if (tuples.size() == kMostListedCombinations) return false;
      tuples.push_back(tuple);
      return true;
    }
    const std::vector<LiveCombo>& live = *order[depth].live;
    for (std::size_t k = 0; k < live.size(); ++k) {
      if (++steps > kMostListingSteps) return false;
      if ((live[k].mask & held) != 0) continue;
      tuple[order[depth].seat] = static_cast<std::uint16_t>(k);
      if (!self(self, depth + 1, held | live[k].mask)) return false;
    }
    return true;
  };
  return walk(walk, 0, deal.boardMask | deal.deadMask);
}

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
    auto sampler = makeSampler(control);
    while (!stopped.load(std::memory_order_relaxed)) {
      if (control.stopping()) {
        const std::scoped_lock guard{mergeLock};
        if (!stopped.load()) end = EquityEnd::Cancelled;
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
        if (control.stopping()) continue;  // the batch may be cut short: dropped
        finished.batch.store(batch, std::memory_order_release);
        tryMerge();
      } else {
        MonteCarloTally tally;
        const bool found = sampler.run(samplesOf(batch), generator, tally);
        if (control.stopping()) continue;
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
    return sampleBatches(deal, options, true, [&](const RunControl& control) {
      return OmahaSampler{deal, control};
    });
  }
  if (sampling == MonteCarloSampler::Fastest) {
    if (const std::optional<UniformPlan> uniform = uniformPlanOf(deal)) {
      return sampleBatches(deal, options, false,
                           [&](const RunControl&) { return UniformSampler{*uniform}; });
    }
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

  // Where the draws in turn seldom end in a deal, a draw among the combinations themselves.
  const RunControl pilotControl{std::stop_token{}};
  SeededGenerator pilot{kPilotSeed};
  std::vector<ComboTuple> tuples;
  if (Sampler{deal, order, pilotControl}.dealsOf(kPilotDraws, pilot) < kPilotDealsWanted) {
    if (!combinationsOf(deal, order, tuples))
      tuples.clear();
    else if (tuples.empty())
      return std::nullopt;
  }
  return sampleBatches(deal, options, true, [&](const RunControl& control) {
    return Sampler{deal, order, control, tuples};
  });
}

}  // namespace cardwright::internal
