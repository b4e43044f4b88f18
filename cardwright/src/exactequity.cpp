// The exact enumeration, in one of two walks that give the same counts.
//
// Suit symmetry. Let a map of the four suits take the board, the dead cards and each player's
// live combos onto themselves. It then takes the deals (a combination of combos that share no
// card, with a completion of the board) one to one onto deals, and each player's seven cards
// to seven of the same ranks with the suits renamed, so of the same score: the showdown is the
// same, seat by seat. The deals fall into classes of equal showdowns; the walks evaluate the
// least deal of each class (by its masks) and count it |maps| / |maps that fix it| times, the
// size of its class.
//
// The walk per combination, for few combinations of combos. A player holds two cards, so
// seven cards with five of a suit need three of it on the board, and a board of five holds
// three of at most one suit: at most one suit s gives anyone a flush, and each score depends
// only on the ranks of the seven cards and, for a player holding five of s, their ranks in s.
// So for each class of combinations and each multiset M of ranks to come, the completions with
// M are split into groups of equal showdowns: for each suit s and set T of distinct ranks of M,
// at least as many as the fewest cards of s that give the player holding most of s a flush,
// those with exactly the ranks T in s; and the rest, where no one holds five of a suit. Groups
// of two suits share no completion, as two suits cannot both give flushes. Each group is
// evaluated once, counted as a product over the ranks of M of binomials of the cards left.
//
// The walk per board, for wide ranges: for each completion of the board (the least of its
// class), the live combos are scored once and the combinations of all players but the one with
// the most combos (the last) are walked. The last player's combos are not walked: they are
// sorted by strength once per board, so that the number above, level with and below the best
// of the others is read off in a few steps, and those that share a card with the others are
// taken away by inclusion and exclusion: take away those holding each of the others' cards,
// and add back those holding two of them (a combo holds only two cards, so no more terms).
//
// The work is cut into chunks fixed by the request alone: classes of combinations and slices
// of the rank multisets, or prefixes of the board's completion and slices of a player's combos.
// Threads take chunks in turn and add their integer tallies into the total, so the counts are
// the same for any number of threads, and no more threads start than the work is worth; a
// cancelled run returns the chunks finished.
#include "exactequity.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "binomial.hpp"
#include "equitythreads.hpp"
#include "omahaequity.hpp"
#include "omahascore.hpp"
#include "random.hpp"

namespace cardwright::internal {
namespace {

// A five-card strength: the rank of its score among the 7,462 different ones, 0 the weakest.
using Strength = std::uint16_t;

// The fewest rank multisets in a chunk of the walk per combination.
constexpr std::size_t kMultisetsPerChunk = 48;
// Combinations of combos above this go to the walk per board without a count of their classes.
constexpr std::uint64_t kMostCombinations = 100'000;
// The rough times of the walks on a current core: per rank multiset and seat in the walk
// per combination; per board and live combo, and per board and count of the last seat's combos,
// in the walk per board.
constexpr std::uint64_t kNsPerMultisetAndSeat = 75;
constexpr std::uint64_t kNsPerCombo = 23;
constexpr std::uint64_t kNsPerCount = 60;
// The least work worth a thread of its own. A thread takes a fraction of a millisecond to start
// and warm its caches, and on a busy machine one that waits for a core holds up the end; with
// less work per thread, more threads would take longer than fewer.
constexpr std::uint64_t kNsPerThread = 2'000'000;

constexpr unsigned kSuits = 4;
constexpr unsigned kRanks = 13;
// The cards of suit 0 in a mask of card indices 4 × rank + suit.
constexpr std::uint64_t kFirstSuitCards = 0x1'1111'1111'1111;

constexpr unsigned rankOf(unsigned card) noexcept { return card / kSuits; }
constexpr unsigned suitOf(unsigned card) noexcept { return card % kSuits; }
constexpr std::uint64_t maskOf(unsigned card) noexcept { return std::uint64_t{1} << card; }

// The HoleCards::Index() of the combo of a two-card mask.
constexpr std::size_t comboIndexOf(std::uint64_t mask) noexcept {
  const auto high = static_cast<std::size_t>(63 - std::countl_zero(mask));
  const auto low = static_cast<std::size_t>(std::countr_zero(mask));
  return high * (high - 1) / 2 + low;
}

// ---- Suit symmetry ----

// A map of suit indices: suit s goes to to[s].
using SuitMap = std::array<std::uint8_t, kSuits>;

constexpr std::uint64_t mapped(std::uint64_t cards, const SuitMap& to) noexcept {
  std::uint64_t out = 0;
  for (unsigned s = 0; s < kSuits; ++s) {
    const std::uint64_t part = cards & (kFirstSuitCards << s);
    out |= to[s] >= s ? part << (to[s] - s) : part >> (s - to[s]);
  }
  return out;
}

// The 24 suit maps, the identity first.
constexpr std::array<SuitMap, 24> kSuitMaps = [] {
  std::array<SuitMap, 24> maps{};
  SuitMap to{0, 1, 2, 3};
  for (SuitMap& map : maps) {
    map = to;
    std::next_permutation(to.begin(), to.end());
  }
  return maps;
}();

// The suit maps that take the board, the dead cards and each player's live combos onto
// themselves, the identity first; only the identity when `fold` is false.
std::vector<SuitMap> symmetriesOf(const PreparedDeal& deal, bool fold) {
  std::vector<SuitMap> maps{kSuitMaps[0]};
  if (!fold) return maps;
  std::array<std::vector<bool>, kMaxEquityPlayers> live;
  for (std::size_t p = 0; p < deal.players; ++p) {
    live[p].assign(HoleCards::kCount, false);
    for (const LiveCombo& combo : deal.live[p]) live[p][combo.index] = true;
  }
  for (std::size_t i = 1; i < kSuitMaps.size(); ++i) {
    const SuitMap& to = kSuitMaps[i];
    bool keeps =
        mapped(deal.boardMask, to) == deal.boardMask && mapped(deal.deadMask, to) == deal.deadMask;
    for (std::size_t p = 0; keeps && p < deal.players; ++p) {
      for (const LiveCombo& combo : deal.live[p]) {
        if (!live[p][comboIndexOf(mapped(combo.mask, to))]) {
          keeps = false;
          break;
        }
      }
    }
    if (keeps) maps.push_back(to);
  }
  return maps;
}

// The size of the class of `cards` under `maps` (identity first), or 0 unless `cards` is the
// least of its class: the least is the one counted.
std::uint64_t classSize(std::uint64_t cards, std::span<const SuitMap> maps) noexcept {
  std::uint64_t fixing = 1;
  for (std::size_t i = 1; i < maps.size(); ++i) {
    const std::uint64_t image = mapped(cards, maps[i]);
    if (image < cards) return 0;
    fixing += image == cards ? 1 : 0;
  }
  return maps.size() / fixing;
}

// ---- Rank multisets ----

// A multiset of ranks to come: its distinct ranks, how often each comes, and its rank key.
struct RankMultiset {
  std::uint32_t key = 0;
  std::uint8_t distinct = 0;
  std::array<std::uint8_t, 5> ranks{};
  std::array<std::uint8_t, 5> counts{};
};

// Every multiset of `size` ranks with no rank more than four times.
std::vector<RankMultiset> listRankMultisets(std::size_t size) {
  std::vector<RankMultiset> all;
  RankMultiset current;
  const auto extend = [&](const auto& self, unsigned from, std::size_t left) -> void {
    if (left == 0) {
      all.push_back(current);
      return;
    }
    for (unsigned rank = from; rank < kRanks; ++rank) {
      for (unsigned count = 1; count <= std::min<std::size_t>(left, 4); ++count) {
        const RankMultiset before = current;
        current.ranks[current.distinct] = static_cast<std::uint8_t>(rank);
        current.counts[current.distinct] = static_cast<std::uint8_t>(count);
        ++current.distinct;
        current.key += count * detail::kRankWeights[rank];
        self(self, rank + 1, left - count);
        current = before;
      }
    }
  };
  extend(extend, 0, size);
  return all;
}

// The rank multisets of 0 to 5 cards to come, listed at the first call.
std::span<const RankMultiset> rankMultisetsOf(std::size_t size) {
  static const std::array<std::vector<RankMultiset>, 6> lists = [] {
    std::array<std::vector<RankMultiset>, 6> all;
    for (std::size_t n = 0; n < all.size(); ++n) all[n] = listRankMultisets(n);
    return all;
  }();
  return lists[size];
}

// kChoose[n][k]: n choose k, for the at most four cards of a rank.
constexpr std::array<std::array<std::uint64_t, 5>, 5> kChoose = {{
    {1, 0, 0, 0, 0},
    {1, 1, 0, 0, 0},
    {1, 2, 1, 0, 0},
    {1, 3, 3, 1, 0},
    {1, 4, 6, 4, 1},
}};

// ---- The plan: which walk, its classes and its chunks ----

struct Plan {
  ExactWalk walk = ExactWalk::PerBoard;
  std::vector<SuitMap> symmetries;
  std::size_t toCome = 0;
  std::size_t chunks = 1;
  // The time the walk takes on one thread, roughly, in nanoseconds; `estimatedNs` the same
  // figure without the cap that keeps `work` in range.
  std::uint64_t work = 0;
  double estimatedNs = 0;

  // The walk per combination: the least combination of each class (each seat's mask), the
  // class's size, and the rank multisets of the cards to come in `slices` slices.
  std::vector<std::array<std::uint64_t, kMaxEquityPlayers>> combinations;
  std::vector<std::uint64_t> classSizes;
  std::span<const RankMultiset> multisets;

  // The walk per board: the seat counted without a walk, the others in walk order, the
  // prefix length of a chunk's completion and the slices of the first walked seat's combos.
  std::size_t last = 0;
  std::array<std::size_t, kMaxEquityPlayers> order{};
  std::size_t prefixLength = 0;
  std::size_t prefixes = 1;
  std::size_t slices = 1;
};

// The least combination of each class, with the class's size; false once more than `most`
// combinations have been seen.
bool collectCombinations(const PreparedDeal& deal, Plan& plan, std::uint64_t most) {
  std::array<std::uint64_t, kMaxEquityPlayers> masks{};
  std::array<std::size_t, kMaxEquityPlayers> indices{};
  std::uint64_t seen = 0;
  const auto leaf = [&] {
    std::uint64_t fixing = 1;
    for (std::size_t i = 1; i < plan.symmetries.size(); ++i) {
      int order = 0;
      for (std::size_t p = 0; p < deal.players && order == 0; ++p) {
        const std::size_t image = comboIndexOf(mapped(masks[p], plan.symmetries[i]));
        order = image < indices[p] ? -1 : image > indices[p] ? 1 : 0;
      }
      if (order < 0) return;
      fixing += order == 0 ? 1 : 0;
    }
    plan.combinations.push_back(masks);
    plan.classSizes.push_back(plan.symmetries.size() / fixing);
  };
  const auto choose = [&](const auto& self, std::size_t seat, std::uint64_t held) -> bool {
    if (seat == deal.players) {
      leaf();
      return ++seen <= most;
    }
    for (const LiveCombo& combo : deal.live[seat]) {
      if ((combo.mask & held) != 0) continue;
      masks[seat] = combo.mask;
      indices[seat] = combo.index;
      if (!self(self, seat + 1, held | combo.mask)) return false;
    }
    return true;
  };
  return choose(choose, 0, 0);
}

Plan planOf(const PreparedDeal& deal, ExactWalk walk, bool foldSuits) {
  Plan plan;
  plan.symmetries = symmetriesOf(deal, foldSuits);
  plan.toCome = 5 - deal.boardSize;
  const std::size_t m = deal.deck.size();

  // The per-board walk's shape, also for its cost.
  for (std::size_t p = 0; p < deal.players; ++p) {
    if (deal.live[p].size() > deal.live[plan.last].size()) plan.last = p;
  }
  std::size_t walked = 0;
  for (std::size_t p = 0; p < deal.players; ++p) {
    if (p != plan.last) plan.order[walked++] = p;
  }
  std::uint64_t product = 1;
  std::uint64_t combos = 0;
  for (std::size_t p = 0; p < deal.players; ++p) {
    product = std::min<std::uint64_t>(product * deal.live[p].size(), kMostCombinations + 1);
    combos += deal.live[p].size();
  }
  std::uint64_t walkedCombinations = 1;
  for (std::size_t w = 0; w + 1 < deal.players; ++w) {
    walkedCombinations =
        std::min<std::uint64_t>(walkedCombinations * deal.live[plan.order[w]].size(), 1u << 30);
  }
  const std::uint64_t perBoard = binomial(m, plan.toCome) / plan.symmetries.size() *
                                 (combos * kNsPerCombo + walkedCombinations * kNsPerCount);
  double walkedProduct = 1;
  for (std::size_t w = 0; w + 1 < deal.players; ++w) {
    walkedProduct *= static_cast<double>(deal.live[plan.order[w]].size());
  }
  const std::size_t classesOfBoards = binomial(m, plan.toCome) / plan.symmetries.size();
  const double perBoardNs =
      static_cast<double>(classesOfBoards) * (static_cast<double>(combos * kNsPerCombo) +
                                              walkedProduct * static_cast<double>(kNsPerCount));

  if (walk == ExactWalk::Fastest || walk == ExactWalk::PerCombination) {
    plan.multisets = rankMultisetsOf(plan.toCome);
    // The combinations fall into about product / |maps| classes; when walking that many would
    // cost well over the walk per board, they are not worth counting.
    const std::uint64_t classes = product / plan.symmetries.size();
    const bool worthCounting =
        walk == ExactWalk::PerCombination ||
        (product <= kMostCombinations &&
         classes * plan.multisets.size() * deal.players * kNsPerMultisetAndSeat <= 4 * perBoard);
    const std::uint64_t most = walk == ExactWalk::Fastest ? kMostCombinations : UINT64_MAX;
    if (worthCounting && collectCombinations(deal, plan, most)) {
      const std::uint64_t perCombination =
          plan.combinations.size() * plan.multisets.size() * deal.players * kNsPerMultisetAndSeat;
      if (walk == ExactWalk::PerCombination || perCombination <= perBoard) {
        plan.walk = ExactWalk::PerCombination;
        plan.work = perCombination;
        plan.estimatedNs = static_cast<double>(perCombination);
        const std::size_t counted = std::max<std::size_t>(plan.combinations.size(), 1);
        const std::size_t mostSlices = std::max<std::size_t>(
            1, (plan.multisets.size() + kMultisetsPerChunk - 1) / kMultisetsPerChunk);
        plan.slices =
            std::clamp<std::size_t>((kTargetChunks + counted - 1) / counted, 1, mostSlices);
        plan.chunks = plan.combinations.size() * plan.slices;
        return plan;
      }
    }
    plan.combinations.clear();
    plan.classSizes.clear();
    plan.multisets = {};
  }

  plan.walk = ExactWalk::PerBoard;
  plan.work = perBoard;
  plan.estimatedNs = perBoardNs;
  plan.prefixLength = std::min<std::size_t>(plan.toCome, 2);
  plan.prefixes = binomial(m, plan.prefixLength);
  const std::size_t wanted = (kTargetChunks + plan.prefixes - 1) / plan.prefixes;
  plan.slices = std::clamp<std::size_t>(wanted, 1, deal.live[plan.order[0]].size());
  plan.chunks = plan.prefixes * plan.slices;
  return plan;
}

// ---- The work, before it is done ----

// Steps of the exact count of combinations, past which they are estimated instead.
constexpr std::uint64_t kMostCountingSteps = 1u << 16;
// The draws of the estimate of combinations.
constexpr std::size_t kCountingProbes = 1024;
// The rough times of the Omaha walk: per board, per random hand scored (for each pair of its
// cards) and per showdown and player.
constexpr double kNsPerOmahaBoard = 300;
constexpr double kNsPerOmahaHandPair = 10;
constexpr double kNsPerOmahaShowdownSeat = 3;

// A seat's live combos, with what counts those free of some cards without a scan.
struct CountedSeat {
  const std::vector<LiveCombo>* live = nullptr;
  std::array<std::uint32_t, 52> holding{};      // live combos holding each card
  std::array<std::array<bool, 52>, 52> both{};  // whether cards a and b are a live combo

  // The live combos that hold none of the `count` cards of `taken`.
  [[nodiscard]] std::uint64_t freeOf(std::span<const std::uint8_t> taken) const noexcept {
    auto free = static_cast<std::int64_t>(live->size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
      free -= holding[taken[i]];
      for (std::size_t j = 0; j < i; ++j) free += both[taken[i]][taken[j]] ? 1 : 0;
    }
    return static_cast<std::uint64_t>(std::max<std::int64_t>(free, 0));
  }
};

// The combinations of live combos that share no card: counted, narrowest range first and the
// widest counted without a walk, when that takes few steps; else estimated as the mean of
// Π free_i over random draws of a combo for each seat in turn, uniform among those free of the
// cards before (an unbiased estimate of the count).
std::pair<double, bool> combinationsOf(const PreparedDeal& deal) {
  std::vector<CountedSeat> seats(deal.players);
  for (std::size_t p = 0; p < deal.players; ++p) {
    CountedSeat& seat = seats[p];
    seat.live = &deal.live[p];
    for (const LiveCombo& combo : deal.live[p]) {
      ++seat.holding[combo.high];
      ++seat.holding[combo.low];
      seat.both[combo.high][combo.low] = seat.both[combo.low][combo.high] = true;
    }
  }
  std::stable_sort(seats.begin(), seats.end(), [](const CountedSeat& a, const CountedSeat& b) {
    return a.live->size() < b.live->size();
  });
  const std::size_t walked = deal.players - 1;
  std::array<std::uint8_t, 2 * kMaxEquityPlayers> taken{};

  std::uint64_t steps = 0;
  const auto count = [&](const auto& self, std::size_t depth, std::uint64_t held) -> double {
    if (depth == walked) {
      return static_cast<double>(seats[depth].freeOf({taken.data(), 2 * depth}));
    }
    double total = 0;
    for (const LiveCombo& combo : *seats[depth].live) {
      if (++steps > kMostCountingSteps) return 0;
      if ((combo.mask & held) != 0) continue;
      taken[2 * depth] = combo.high;
      taken[2 * depth + 1] = combo.low;
      total += self(self, depth + 1, held | combo.mask);
    }
    return total;
  };
  const double counted = count(count, 0, 0);
  if (steps <= kMostCountingSteps) return {counted, true};

  SeededGenerator generator{0x5eed};
  double sum = 0;
  for (std::size_t probe = 0; probe < kCountingProbes; ++probe) {
    std::uint64_t held = 0;
    double product = 1;
    for (std::size_t depth = 0; depth <= walked && product != 0; ++depth) {
      const std::uint64_t free = seats[depth].freeOf({taken.data(), 2 * depth});
      product *= static_cast<double>(free);
      if (free == 0 || depth == walked) break;
      const std::vector<LiveCombo>& live = *seats[depth].live;
      const LiveCombo* chosen = nullptr;
      for (int attempt = 0; attempt < 16 && chosen == nullptr; ++attempt) {
        const LiveCombo& combo = live[generator.below(live.size())];
        if ((combo.mask & held) == 0) chosen = &combo;
      }
      if (chosen == nullptr) {
        std::uint64_t k = generator.below(free);
        for (const LiveCombo& combo : live) {
          if ((combo.mask & held) == 0 && k-- == 0) {
            chosen = &combo;
            break;
          }
        }
      }
      held |= chosen->mask;
      taken[2 * depth] = chosen->high;
      taken[2 * depth + 1] = chosen->low;
    }
    sum += product;
  }
  return {sum / static_cast<double>(kCountingProbes), false};
}

// `value` as a count, UINT64_MAX when above it.
std::uint64_t saturated(double value) noexcept {
  if (!(value < 0x1p64)) return UINT64_MAX;
  return value <= 0 ? 0 : static_cast<std::uint64_t>(std::round(value));
}

// ---- The walk per combination ----

class CombinationWalker {
 public:
  CombinationWalker(const PreparedDeal& deal, const Plan& plan) : deal_(deal), plan_(plan) {}

  // The rank multisets of chunk `chunk`, as a measure of its work.
  [[nodiscard]] double units(std::size_t chunk) const noexcept {
    const std::size_t slice = chunk % plan_.slices;
    const std::size_t count = plan_.multisets.size();
    const std::size_t begin = slice * count / plan_.slices;
    const std::size_t end = (slice + 1) * count / plan_.slices;
    return static_cast<double>(end - begin);
  }

  // The share of the chunk being walked that is done.
  [[nodiscard]] double place() const noexcept {
    return sliceSize_ == 0 ? 0 : static_cast<double>(done_) / static_cast<double>(sliceSize_);
  }

  // Tallies chunk `chunk`; false (and a tally to drop) when `pace` asked to stop midway.
  template <typename Pace>
  bool run(std::size_t chunk, EquityTally& tally, Pace& pace) {
    const std::size_t combination = chunk / plan_.slices;
    const std::size_t slice = chunk % plan_.slices;
    const std::size_t count = plan_.multisets.size();
    prepare(plan_.combinations[combination]);
    const std::uint64_t size = plan_.classSizes[combination];
    byWinners_.fill(0);
    const std::size_t begin = slice * count / plan_.slices;
    const std::size_t end = (slice + 1) * count / plan_.slices;
    sliceSize_ = end - begin;
    // A chunk is at most a few milliseconds of multisets: the pace is looked at once it is done,
    // as a call inside the loop would cost its loads of the members.
    for (std::size_t i = begin; i < end; ++i) showdowns(plan_.multisets[i]);
    done_ = sliceSize_;
    if (!pace.step(static_cast<unsigned>(deal_.players * sliceSize_ + 1))) return false;
    // The showdowns by their winners, into the tally.
    for (unsigned winners = 1; winners < (1u << deal_.players); ++winners) {
      const std::uint64_t times = byWinners_[winners] * size;
      if (times == 0) continue;
      const auto split = static_cast<std::size_t>(std::popcount(winners));
      for (std::size_t p = 0; p < deal_.players; ++p) {
        if (((winners >> p) & 1) == 0) continue;
        if (split == 1) {
          tally.players[p].wins += times;
        } else {
          tally.players[p].ties[split] += times;
        }
      }
      tally.deals += times;
    }
    return true;
  }

 private:
  void prepare(const std::array<std::uint64_t, kMaxEquityPlayers>& holes) {
    std::uint64_t held = 0;
    for (std::size_t p = 0; p < deal_.players; ++p) held |= holes[p];
    const std::uint64_t left = [&] {
      std::uint64_t deck = 0;
      for (const std::uint8_t card : deal_.deck) deck |= maskOf(card);
      return deck & ~held;
    }();
    for (unsigned r = 0; r < kRanks; ++r) {
      left_[r] = static_cast<std::uint8_t>((left >> (kSuits * r)) & 0xF);
      available_[r] = static_cast<std::uint8_t>(std::popcount(left_[r]));
    }
    std::uint32_t boardKey = 0;
    std::array<unsigned, kSuits> boardRanks{};
    for (std::size_t i = 0; i < deal_.boardSize; ++i) {
      const unsigned card = deal_.board[i];
      boardKey += detail::kRankWeights[rankOf(card)];
      boardRanks[suitOf(card)] |= 1u << rankOf(card);
    }
    std::array<int, kSuits> mostHeld{};
    for (std::size_t p = 0; p < deal_.players; ++p) {
      Seat& seat = seats_[p];
      seat.key = boardKey;
      seat.suitRanks = boardRanks;
      std::array<int, kSuits> heldOfSuit{};
      for (std::uint64_t bits = holes[p]; bits != 0; bits &= bits - 1) {
        const auto card = static_cast<unsigned>(std::countr_zero(bits));
        seat.key += detail::kRankWeights[rankOf(card)];
        seat.suitRanks[suitOf(card)] |= 1u << rankOf(card);
        ++heldOfSuit[suitOf(card)];
      }
      for (unsigned s = 0; s < kSuits; ++s) {
        seat.suitCounts[s] = std::popcount(seat.suitRanks[s]);
        mostHeld[s] = std::max(mostHeld[s], heldOfSuit[s]);
      }
    }
    flushSuits_ = 0;
    for (unsigned s = 0; s < kSuits; ++s) {
      const int need = 5 - std::popcount(boardRanks[s]) - mostHeld[s];
      if (need > static_cast<int>(plan_.toCome)) continue;
      flushSuits_ |= 1u << s;
      fewestOfSuit_[s] = std::max(need, 0);
    }
  }

  // Adds `times` showdowns of these strengths, one per seat, to those of their winners.
  void add(const std::array<Strength, kMaxEquityPlayers>& strengths, std::uint64_t times) {
    Strength best = 0;
    for (std::size_t p = 0; p < deal_.players; ++p) best = std::max(best, strengths[p]);
    unsigned winners = 0;
    for (std::size_t p = 0; p < deal_.players; ++p) {
      winners |= strengths[p] == best ? 1u << p : 0;
    }
    byWinners_[winners] += times;
  }

  // The showdowns of the completions whose ranks to come are `ranks`, by their winners.
  void showdowns(const RankMultiset& ranks) {
    std::uint64_t completions = 1;
    for (std::size_t i = 0; i < ranks.distinct; ++i) {
      completions *= kChoose[available_[ranks.ranks[i]]][ranks.counts[i]];
    }
    if (completions == 0) return;
    const detail::ScoreTables& tables = detail::scoreTables();
    const std::size_t players = deal_.players;
    std::array<Strength, kMaxEquityPlayers> plain{};
    for (std::size_t p = 0; p < players; ++p) {
      plain[p] = tables.rankKeyStrengths[tables.slotOfRankKey(seats_[p].key + ranks.key)];
    }
    std::uint64_t flushes = 0;
    for (unsigned suits = flushSuits_; suits != 0; suits &= suits - 1) {
      const auto s = static_cast<unsigned>(std::countr_zero(suits));
      // Per distinct rank: the ways with one card of it in s, and with none; the ranks whose
      // card of s is left.
      std::array<std::uint64_t, 5> withOne{};
      std::array<std::uint64_t, 5> withNone{};
      unsigned open = 0;
      for (std::size_t i = 0; i < ranks.distinct; ++i) {
        const unsigned inSuit = (left_[ranks.ranks[i]] >> s) & 1;
        const unsigned others = available_[ranks.ranks[i]] - inSuit;
        withOne[i] = inSuit != 0 ? kChoose[others][ranks.counts[i] - 1] : 0;
        withNone[i] = kChoose[others][ranks.counts[i]];
        open |= inSuit << i;
      }
      if (std::popcount(open) < fewestOfSuit_[s]) continue;
      // Each subset of the open ranks, down to the empty one.
      for (unsigned chosen = open;; chosen = (chosen - 1) & open) {
        const int inSuit = std::popcount(chosen);
        if (inSuit >= fewestOfSuit_[s]) {
          std::uint64_t ways = 1;
          unsigned suitRanks = 0;
          for (std::size_t i = 0; i < ranks.distinct; ++i) {
            const bool in = ((chosen >> i) & 1) != 0;
            ways *= in ? withOne[i] : withNone[i];
            suitRanks |= in ? 1u << ranks.ranks[i] : 0;
          }
          if (ways != 0) {
            std::array<Strength, kMaxEquityPlayers> strengths = plain;
            for (std::size_t p = 0; p < players; ++p) {
              if (seats_[p].suitCounts[s] + inSuit >= 5) {
                strengths[p] =
                    static_cast<Strength>(tables.flushStrength(seats_[p].suitRanks[s] | suitRanks));
              }
            }
            add(strengths, ways);
            flushes += ways;
          }
        }
        if (chosen == 0) break;
      }
    }
    add(plain, completions - flushes);
  }

  // A seat's cards with the board's: their rank key, and per suit their ranks and count.
  struct Seat {
    std::uint32_t key = 0;
    std::array<unsigned, kSuits> suitRanks{};
    std::array<int, kSuits> suitCounts{};
  };

  const PreparedDeal& deal_;
  const Plan& plan_;
  std::array<Seat, kMaxEquityPlayers> seats_{};
  // Per rank: the suits of its cards left to come (bit s), and how many.
  std::array<std::uint8_t, kRanks> left_{};
  std::array<std::uint8_t, kRanks> available_{};
  // The suits that can give someone a flush, and the fewest cards of each that must come for it.
  unsigned flushSuits_ = 0;
  std::array<int, kSuits> fewestOfSuit_{};
  // The showdowns of this chunk's class by the set of their winners (bit p for seat p).
  std::array<std::uint64_t, 1u << kMaxEquityPlayers> byWinners_{};
  // The multisets of the chunk, and those done.
  std::size_t sliceSize_ = 0;
  std::size_t done_ = 0;
};

// ---- The walk per board ----

class BoardWalker {
 public:
  BoardWalker(const PreparedDeal& deal, const Plan& plan) : deal_(deal), plan_(plan) {
    for (std::size_t w = 0; w + 1 < deal.players; ++w) {
      walked_[w].resize(deal.live[plan.order[w]].size());
    }
    const std::vector<LiveCombo>& last = deal.live[plan.last];
    lastScored_.resize(last.size());
    lastSorted_.resize(last.size());
    lastOrder_.resize(last.size());
    for (std::size_t i = 0; i < deal.boardSize; ++i) {
      boardSums_ += kIndexCards[deal.board[i]].word;
      boardBits_ |= kIndexCards[deal.board[i]].bit;
    }
  }

  // The boards of chunk `chunk`, as a measure of its work.
  [[nodiscard]] double units(std::size_t chunk) const noexcept {
    const auto positions =
        boardPrefixPositions(chunk / plan_.slices, plan_.prefixLength, deal_.deck.size());
    const std::size_t next = plan_.prefixLength == 0 ? 0 : positions[plan_.prefixLength - 1] + 1;
    return static_cast<double>(
               binomial(deal_.deck.size() - next, plan_.toCome - plan_.prefixLength)) /
           static_cast<double>(plan_.slices);
  }

  // The share of the chunk being walked that is done.
  [[nodiscard]] double place() const noexcept {
    // The walked seats' places, innermost first, each a share of the one outside it.
    double inBoard = 0;
    for (std::size_t w = deal_.players - 1; w-- > 0;) {
      if (walkedCount_[w] == 0) continue;
      inBoard = (static_cast<double>(at_[w]) + inBoard) / static_cast<double>(walkedCount_[w]);
    }
    return std::min((static_cast<double>(boardsDone_) + inBoard) / boardsOfChunk_, 1.0);
  }

  // Tallies chunk `chunk`; false (and a tally to drop) when `pace` asked to stop midway.
  template <typename Pace>
  bool run(std::size_t chunk, EquityTally& tally, Pace& pace) {
    const std::size_t prefix = chunk / plan_.slices;
    const std::size_t slice = chunk % plan_.slices;
    const std::size_t live = deal_.live[plan_.order[0]].size();
    sliceBegin_ = slice * live / plan_.slices;
    sliceEnd_ = (slice + 1) * live / plan_.slices;
    boardsDone_ = 0;
    at_.fill(0);
    walkedCount_.fill(0);
    boardsOfChunk_ = std::max(units(chunk) * static_cast<double>(plan_.slices), 1.0);
    Board cards{boardSums_, boardBits_, deal_.boardMask};
    std::size_t next = 0;
    std::size_t toCome = plan_.toCome;
    const auto positions = boardPrefixPositions(prefix, plan_.prefixLength, deal_.deck.size());
    for (std::size_t k = 0; k < plan_.prefixLength; ++k) {
      cards = cards.with(deal_.deck[positions[k]]);
      next = positions[k] + 1;
      --toCome;
    }
    return complete(cards, toCome, next, tally, pace);
  }

 private:
  // The board so far: its summed accumulator words, its CardSet bits and its card mask.
  struct Board {
    std::uint64_t sums = detail::kSuitCountsStart;
    std::uint64_t bits = 0;
    std::uint64_t mask = 0;
    [[nodiscard]] Board with(unsigned card) const noexcept {
      return {sums + kIndexCards[card].word, bits | kIndexCards[card].bit, mask | maskOf(card)};
    }
  };

  // Counts of the last seat's combos on this board: all, below a strength and level with it.
  struct Counts {
    std::uint16_t all = 0;
    std::uint16_t lower = 0;
    std::uint16_t level = 0;
  };

  // A combo on this board; for a walked seat's, also the number of the last seat's combos on
  // this board below and level with its strength, and the counts of those that share a card
  // with it.
  struct Scored {
    std::uint64_t mask;
    std::uint8_t high;
    std::uint8_t low;
    Strength strength;
    std::uint16_t lower;
    std::uint16_t level;
    Counts own;
  };

  // The counts of the last seat's combos on this board that hold card `a` or card `b`, against
  // strength `best`.
  [[nodiscard]] Counts sharedCounts(std::uint8_t a, std::uint8_t b, Strength best) const {
    Counts counts;
    for (const std::uint8_t card : {a, b}) {
      const Strength* first = byCard_[card].data();
      const Strength* end = first + cardCounts_[card];
      const Strength* lowerEnd = std::lower_bound(first, end, best);
      const Strength* levelEnd = std::upper_bound(lowerEnd, end, best);
      counts.all = static_cast<std::uint16_t>(counts.all + cardCounts_[card]);
      counts.lower = static_cast<std::uint16_t>(counts.lower + (lowerEnd - first));
      counts.level = static_cast<std::uint16_t>(counts.level + (levelEnd - lowerEnd));
    }
    // The combo of both cards was counted twice.
    if (const unsigned both = lastByCards_[a][b]; both != 0) {
      counts.all = static_cast<std::uint16_t>(counts.all - 1);
      counts.lower = static_cast<std::uint16_t>(counts.lower - (both - 1 < best ? 1 : 0));
      counts.level = static_cast<std::uint16_t>(counts.level - (both - 1 == best ? 1 : 0));
    }
    return counts;
  }

  template <typename Pace>
  bool complete(const Board& cards, std::size_t toCome, std::size_t next, EquityTally& tally,
                Pace& pace) {
    if (toCome == 0) {
      if (!pace.step(1)) return false;
      const std::uint64_t size = classSize(cards.mask, plan_.symmetries);
      if (size != 0 && !showdowns(cards, size, tally, pace)) return false;
      ++boardsDone_;
      at_.fill(0);
      return true;
    }
    for (std::size_t i = next; i + toCome <= deal_.deck.size(); ++i) {
      if (!complete(cards.with(deal_.deck[i]), toCome - 1, i + 1, tally, pace)) return false;
    }
    return true;
  }

  // Every combination of combos on the board `cards`, each counted `size` times; false when
  // `pace` asked to stop midway.
  template <typename Pace>
  bool showdowns(const Board& cards, std::uint64_t size, EquityTally& tally, Pace& pace) {
    const detail::ScoreTables& tables = detail::scoreTables();
    const auto scoreOf = [&](const LiveCombo& combo) {
      return static_cast<Strength>(detail::strengthOfWord(
          tables, cards.sums + kIndexCards[combo.high].word + kIndexCards[combo.low].word,
          [&] { return cards.bits | kIndexCards[combo.high].bit | kIndexCards[combo.low].bit; }));
    };
    for (std::size_t w = 0; w + 1 < deal_.players; ++w) {
      const std::vector<LiveCombo>& live = deal_.live[plan_.order[w]];
      const std::size_t begin = w == 0 ? sliceBegin_ : 0;
      const std::size_t end = w == 0 ? sliceEnd_ : live.size();
      std::size_t n = 0;
      for (std::size_t k = begin; k < end; ++k) {
        const LiveCombo& combo = live[k];
        if ((combo.mask & cards.mask) != 0) continue;
        walked_[w][n++] = {combo.mask, combo.high, combo.low, scoreOf(combo), 0, 0, {}};
      }
      walkedCount_[w] = n;
      if (n == 0) return true;
    }

    // The last seat's combos sorted by strength (by its low seven bits, then by the rest), and
    // then listed under each of their two cards, so that each card's list is sorted too.
    lastCount_ = 0;
    std::array<std::uint32_t, 128> lowCounts{};
    std::array<std::uint32_t, 64> highCounts{};
    for (const LiveCombo& combo : deal_.live[plan_.last]) {
      if ((combo.mask & cards.mask) != 0) {
        lastByCards_[combo.high][combo.low] = lastByCards_[combo.low][combo.high] = 0;
        continue;
      }
      const Strength s = scoreOf(combo);
      lastByCards_[combo.high][combo.low] = lastByCards_[combo.low][combo.high] =
          static_cast<std::uint16_t>(s + 1);
      lastScored_[lastCount_++] = {combo.mask, combo.high, combo.low, s, 0, 0, {}};
      ++lowCounts[s & 127];
      ++highCounts[s >> 7];
    }
    std::uint32_t lowStart = 0;
    for (std::uint32_t& count : lowCounts) lowStart += std::exchange(count, lowStart);
    std::uint32_t highStart = 0;
    for (std::uint32_t& count : highCounts) highStart += std::exchange(count, highStart);
    for (std::size_t i = 0; i < lastCount_; ++i) {
      lastSorted_[lowCounts[lastScored_[i].strength & 127]++] = lastScored_[i];
    }
    for (std::size_t i = 0; i < lastCount_; ++i) {
      const Scored& combo = lastSorted_[i];
      lastScored_[highCounts[combo.strength >> 7]++] = combo;
    }
    cardCounts_.fill(0);
    for (std::size_t i = 0; i < lastCount_; ++i) {
      const Scored& combo = lastScored_[i];
      lastOrder_[i] = combo.strength;
      byCard_[combo.high][cardCounts_[combo.high]++] = combo.strength;
      byCard_[combo.low][cardCounts_[combo.low]++] = combo.strength;
    }
    // Each walked combo's place among them, and its own cards' share of it, for when it is the
    // best of its combination.
    const Strength* first = lastOrder_.data();
    const Strength* end = first + lastCount_;
    for (std::size_t w = 0; w + 1 < deal_.players; ++w) {
      for (std::size_t k = 0; k < walkedCount_[w]; ++k) {
        Scored& combo = walked_[w][k];
        const Strength* lowerEnd = std::lower_bound(first, end, combo.strength);
        const Strength* levelEnd = std::upper_bound(lowerEnd, end, combo.strength);
        combo.lower = static_cast<std::uint16_t>(lowerEnd - first);
        combo.level = static_cast<std::uint16_t>(levelEnd - lowerEnd);
        combo.own = sharedCounts(combo.high, combo.low, combo.strength);
      }
    }
    // The scoring and sorting above take about a step per combo.
    if (!pace.step(static_cast<unsigned>(lastCount_ + walkedCount_[0]))) return false;
    return walk(0, 0, size, tally, pace);
  }

  template <typename Pace>
  bool walk(std::size_t depth, std::uint64_t held, std::uint64_t size, EquityTally& tally,
            Pace& pace) {
    const std::size_t count = walkedCount_[depth];
    const std::vector<Scored>& list = walked_[depth];
    if (depth + 2 == deal_.players) {
      // The innermost loop, at most a combo per hand of the seat (tens of microseconds), looks
      // at the pace once it is done: a call inside it would cost its loads of the members.
      std::uint64_t counted = 0;
      for (std::size_t k = 0; k < count; ++k) {
        const Scored& combo = list[k];
        if ((combo.mask & held) != 0) continue;
        strengths_[depth] = combo.strength;
        placed_[depth] = &combo;
        heldCards_[2 * depth] = combo.high;
        heldCards_[2 * depth + 1] = combo.low;
        countLast(depth + 1, size, tally);
        ++counted;
      }
      at_[depth] = count;
      return pace.step(static_cast<unsigned>(counted + 1));
    }
    for (std::size_t k = 0; k < count; ++k) {
      const Scored& combo = list[k];
      at_[depth] = k;
      if ((combo.mask & held) != 0) continue;
      strengths_[depth] = combo.strength;
      placed_[depth] = &combo;
      heldCards_[2 * depth] = combo.high;
      heldCards_[2 * depth + 1] = combo.low;
      if (!walk(depth + 1, held | combo.mask, size, tally, pace)) return false;
    }
    return true;
  }

  // The showdowns of the combination of the `walked` seats in strengths_ against each combo of
  // the last seat that holds none of their cards.
  void countLast(std::size_t walked, std::uint64_t size, EquityTally& tally) {
    std::size_t bestSeat = 0;
    for (std::size_t w = 1; w < walked; ++w) {
      if (strengths_[w] > strengths_[bestSeat]) bestSeat = w;
    }
    const Strength best = strengths_[bestSeat];
    std::size_t atBest = 0;
    for (std::size_t w = 0; w < walked; ++w) atBest += strengths_[w] == best ? 1 : 0;

    std::uint64_t all = lastCount_;
    std::uint64_t lower = placed_[bestSeat]->lower;
    std::uint64_t level = placed_[bestSeat]->level;
    // Inclusion and exclusion: those sharing a card with each seat, then those sharing a card
    // with two seats (one with each) added back.
    for (std::size_t w = 0; w < walked; ++w) {
      const Counts shared = strengths_[w] == best
                                ? placed_[w]->own
                                : sharedCounts(heldCards_[2 * w], heldCards_[2 * w + 1], best);
      all -= shared.all;
      lower -= shared.lower;
      level -= shared.level;
    }
    const std::size_t cards = 2 * walked;
    for (std::size_t a = 0; a < cards; ++a) {
      for (std::size_t b = (a | 1) + 1; b < cards; ++b) {
        const unsigned both = lastByCards_[heldCards_[a]][heldCards_[b]];
        if (both == 0) continue;
        ++all;
        lower += both - 1 < best ? 1 : 0;
        level += both - 1 == best ? 1 : 0;
      }
    }
    const std::uint64_t higher = all - lower - level;

    PlayerTally& last = tally.players[plan_.last];
    last.wins += higher * size;
    last.ties[atBest + 1] += level * size;
    for (std::size_t w = 0; w < walked; ++w) {
      if (strengths_[w] != best) continue;
      PlayerTally& seat = tally.players[plan_.order[w]];
      seat.ties[atBest + 1] += level * size;
      if (atBest == 1) {
        seat.wins += lower * size;
      } else {
        seat.ties[atBest] += lower * size;
      }
    }
    tally.deals += all * size;
  }

  const PreparedDeal& deal_;
  const Plan& plan_;
  std::uint64_t boardSums_ = detail::kSuitCountsStart;
  std::uint64_t boardBits_ = 0;
  std::size_t sliceBegin_ = 0;
  std::size_t sliceEnd_ = 0;
  // The walked seats' combos free of this board, and the combination being walked: its
  // strengths, combos and cards.
  std::array<std::vector<Scored>, kMaxEquityPlayers> walked_;
  std::array<std::size_t, kMaxEquityPlayers> walkedCount_{};
  std::array<Strength, kMaxEquityPlayers> strengths_{};
  std::array<const Scored*, kMaxEquityPlayers> placed_{};
  std::array<std::uint8_t, 2 * kMaxEquityPlayers> heldCards_{};
  // The last seat's combos free of this board: sorted (lastScored_, after a pass through
  // lastSorted_) and their strengths in that order; by their two cards (either way round), 1 +
  // their strength, 0 for a pair of cards that is no such combo; byCard_, per card the sorted
  // strengths of those holding it.
  std::vector<Scored> lastScored_;
  std::vector<Scored> lastSorted_;
  std::vector<Strength> lastOrder_;
  std::size_t lastCount_ = 0;
  std::array<std::array<std::uint16_t, 52>, 52> lastByCards_{};
  std::array<std::array<Strength, 51>, 52> byCard_{};
  std::array<std::uint8_t, 52> cardCounts_{};
  // Where the walk is: boards done in the chunk, and each walked seat's combos done on this one.
  std::size_t boardsDone_ = 0;
  std::array<std::size_t, kMaxEquityPlayers> at_{};
  double boardsOfChunk_ = 1;
};

// The exact enumeration's chunks: a prefix of the board's completion (its first two cards, in
// the deck's order, when two or more are to come) and, when there are few prefixes, a slice of
// the first random player's hands, in the order of their cards' deck positions.
///
// On each board the hands of the cards left are scored once for all the random players and
// kept, when there are two random players or more and the hands fit in kMostKeptHands (about
// 3 MB); a walker that takes another chunk of the same board keeps them. Otherwise each random
// player's hands are dealt and scored as the walk comes to them, so that memory does not grow
// with the hands: two random six-card hands (8.1 million hands of 45 cards) take no more than
// one.
///
// `Pace` is what the walk reports its steps to: `pace.step(n)` after n units of work returns
// false once the calculation is to stop, and `place()` tells the share of the chunk done.
class OmahaExactWalker {
 public:
  // The most hands kept for a board.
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

  // The boards of chunk `chunk`, as a measure of its work.
  [[nodiscard]] double units(std::size_t chunk) const noexcept {
    const PreparedDeal& deal = seats_.deal();
    const auto positions = boardPrefixPositions(chunk / slices_, prefixLength_, deal.deck.size());
    const std::size_t next = prefixLength_ == 0 ? 0 : positions[prefixLength_ - 1] + 1;
    return static_cast<double>(binomial(deal.deck.size() - next, toCome_ - prefixLength_)) /
           static_cast<double>(slices_);
  }

  // The share of the chunk being walked that is done.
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
}  // namespace

ExactWork exactWorkOf(const PreparedDeal& deal) {
  const std::size_t toCome = 5 - deal.boardSize;
  const std::size_t m = deal.deck.size();
  const auto boards = static_cast<double>(binomial(m, toCome));
  ExactWork work;
  if (deal.game != Game::Holdem) {
    // Every board, and on each every hand of the cards left for each random seat in turn.
    const OmahaSeats seats{deal};
    const std::size_t left = m - toCome;
    const auto hands = static_cast<double>(binomial(left, deal.holeCount));
    double perBoard = 1;
    for (std::size_t r = 0; r < seats.randomCount(); ++r) {
      perBoard *= static_cast<double>(binomial(left - r * deal.holeCount, deal.holeCount));
    }
    const auto pairs = static_cast<double>(binomial(deal.holeCount, 2));
    // Kept hands are scored once a board; others each time the walk comes to them.
    double scored = hands;
    if (seats.randomCount() >= 2 && hands > static_cast<double>(OmahaExactWalker::kMostKeptHands)) {
      scored = 0;
      double visits = 1;
      for (std::size_t r = 0; r < seats.randomCount(); ++r) {
        visits *= static_cast<double>(binomial(left - r * deal.holeCount, deal.holeCount));
        scored += visits;
      }
    }
    work.deals = saturated(boards * perBoard);
    work.dealsExact = boards * perBoard < 0x1p53;
    work.nanoseconds =
        boards *
        (kNsPerOmahaBoard + (seats.randomCount() != 0 ? scored * pairs * kNsPerOmahaHandPair : 0) +
         perBoard * static_cast<double>(deal.players) * kNsPerOmahaShowdownSeat);
    return work;
  }
  // Each combination of combos leaves the same number of cards to complete the board from:
  // the deck less two cards for each seat whose cards are in it (those not given specific cards).
  std::uint64_t deckMask = 0;
  for (const std::uint8_t card : deal.deck) deckMask |= maskOf(card);
  std::size_t fromDeck = 0;
  for (std::size_t p = 0; p < deal.players; ++p) {
    fromDeck += (deal.live[p].front().mask & deckMask) != 0 ? 2 : 0;
  }
  const auto completions = static_cast<double>(binomial(m - fromDeck, toCome));
  const auto [combinations, exact] = combinationsOf(deal);
  work.deals = saturated(combinations * completions);
  work.dealsExact = exact && combinations * completions < 0x1p53;
  work.nanoseconds = planOf(deal, ExactWalk::Fastest, true).estimatedNs;
  return work;
}

EquityResult exactEquityOf(const PreparedDeal& deal, const EquityOptions& options) {
  return exactEquityOf(deal, options, ExactWalk::Fastest, true);
}

namespace {

// What the threads of one exact run share: the chunks to take, in a shuffled order, the total
// of those finished, and each thread's place in its chunk for the progress reports.
//
// The total counts at most `mostDeals` deals, so that no count of it wraps (kMostExactDeals:
// a seat's pot shares are up to kPotShareUnits a deal), and the run then ends with the chunks
// finished, EquityEnd::CountLimit. A chunk that would take the total past them is not added.
// A chunk too large to fit (an Omaha chunk can count more deals than 64 bits hold) is
// stopped at a poll once its deals come within a 65,536th of the room left, before a hi-lo
// chunk's pot shares could wrap: from one poll to the next a walk counts at most some 6e7 deals
// (the walk per board: at most 512 + 1,326 steps, each of at most 1,326 combos of the last seat
// on a class of 24 boards), far below that margin of a room that wide.
class ExactRun {
 public:
  // A chunk is stopped at a poll once it comes within room >> kMarginShift of the room left.
  static constexpr unsigned kMarginShift = 16;

  ExactRun(const PreparedDeal& deal, const EquityOptions& options, std::vector<double> units,
           std::size_t threads, std::uint64_t mostDeals)
      : deal_(deal),
        options_(options),
        control_(options.Stop),
        units_(std::move(units)),
        order_(units_.size()),
        places_(threads),
        room_(mostDeals),
        start_(std::chrono::steady_clock::now()),
        lastProgress_(start_) {
    for (const double u : units_) allUnits_ += u;
    // The chunks in a fixed shuffled order: those finished when a run stops are spread over
    // the boards and combinations rather than the first in the walk's order.
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    SeededGenerator generator{0x0c4a11};
    for (std::size_t i = order_.size(); i > 1; --i) {
      std::swap(order_[i - 1], order_[static_cast<std::size_t>(generator.below(i))]);
    }
  }

  [[nodiscard]] RunControl& control() noexcept { return control_; }

  // The next chunk for thread `thread`, nullopt when none is left or the run is stopping.
  [[nodiscard]] std::optional<std::size_t> take(std::size_t thread) {
    if (stopping()) return std::nullopt;
    const std::size_t taken = next_.fetch_add(1, std::memory_order_relaxed);
    if (taken >= order_.size()) return std::nullopt;
    const std::size_t chunk = order_[taken];
    places_[thread].units.store(units_[chunk], std::memory_order_relaxed);
    places_[thread].done.store(0, std::memory_order_relaxed);
    return chunk;
  }

  // Adds the tally of a finished chunk of thread `thread`; false, adding nothing, when the
  // total would count more deals than it may, and the run is to stop.
  bool finish(std::size_t thread, std::size_t chunk, const EquityTally& tally) {
    const std::scoped_lock guard{lock_};
    const std::uint64_t room = room_.load(std::memory_order_relaxed);
    if (tally.deals > room) {
      full_.store(true, std::memory_order_relaxed);
      return false;
    }
    room_.store(room - tally.deals, std::memory_order_relaxed);
    total_.merge(tally);
    unitsDone_ += units_[chunk];
    ++chunksDone_;
    places_[thread].units.store(0, std::memory_order_relaxed);
    return true;
  }

  // At a poll of thread `thread`, `place` of the way through its chunk, whose tally counts
  // `deals` so far: reports progress when due; false when the run is to stop.
  bool poll(std::size_t thread, double place, std::uint64_t deals) {
    if (stopping()) return false;
    const std::uint64_t room = room_.load(std::memory_order_relaxed);
    if (deals > room - (room >> kMarginShift)) {
      full_.store(true, std::memory_order_relaxed);
      return false;
    }
    places_[thread].done.store(place, std::memory_order_relaxed);
    if (!options_.Progress) return true;
    const auto now = std::chrono::steady_clock::now();
    {
      const std::unique_lock reporting{reportLock_, std::try_to_lock};
      if (!reporting.owns_lock() || !reached(now - lastProgress_, options_.ProgressInterval)) {
        return true;
      }
      if (stopping()) return false;  // a report that threw as this thread came
      lastProgress_ = now;
      EquityResult soFar = snapshot(true);
      soFar.End = EquityEnd::Complete;
      control_.report(options_.Progress, soFar);
    }
    return !stopping();
  }

  // The results so far, or all of them; `partial` when the run did not finish.
  [[nodiscard]] EquityResult snapshot(bool partial) {
    const std::scoped_lock guard{lock_};
    EquityResult result = resultOfTally(total_, deal_.players, deal_.game == Game::OmahaHiLo);
    result.Exact = true;
    result.Partial = partial;
    double done = unitsDone_;
    for (const Place& place : places_) {
      done +=
          place.units.load(std::memory_order_relaxed) * place.done.load(std::memory_order_relaxed);
    }
    result.FractionDone = !partial || allUnits_ <= 0 ? 1.0 : std::min(done / allUnits_, 1.0);
    result.End = !partial                                ? EquityEnd::Complete
                 : full_.load(std::memory_order_relaxed) ? EquityEnd::CountLimit
                                                         : EquityEnd::Cancelled;
    return result;
  }

  [[nodiscard]] bool finished() const noexcept { return chunksDone_ == units_.size(); }

 private:
  // True once the caller asked to stop, a progress call threw or the counts are full.
  [[nodiscard]] bool stopping() const noexcept {
    return control_.stopping() || full_.load(std::memory_order_relaxed);
  }

  struct Place {
    std::atomic<double> units{0};  // of the chunk being walked
    std::atomic<double> done{0};   // the share of it done at the last poll
  };

  const PreparedDeal& deal_;
  const EquityOptions& options_;
  RunControl control_;
  std::vector<double> units_;
  std::vector<std::size_t> order_;
  std::vector<Place> places_;
  std::atomic<std::size_t> next_{0};
  // The deals the total may still count (written under lock_), and whether a chunk found too
  // few.
  std::atomic<std::uint64_t> room_;
  std::atomic<bool> full_{false};
  std::mutex lock_;  // guards the total below
  EquityTally total_;
  double allUnits_ = 0;
  double unitsDone_ = 0;
  std::size_t chunksDone_ = 0;
  std::mutex reportLock_;  // held by the thread that reports progress
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastProgress_;
};

// What a walker's inner loops see of the run: steps counted down to the next poll.
//
// A step is roughly 50 ns of work (a showdown counted, a combo scored), so a poll comes every
// few tens of microseconds: a stop is seen well within a millisecond, and a poll (a relaxed
// load of the stop flags and, with a progress callback, a look at the clock) costs well under
// 1% of the steps between two.
template <typename Walker>
class Pace {
 public:
  static constexpr std::int64_t kStepsPerPoll = 512;

  Pace(ExactRun& run, const Walker& walker, std::size_t thread, const EquityTally& tally) noexcept
      : run_(run), walker_(walker), tally_(tally), thread_(thread) {}

  /// Counts `steps` steps; false once the run is to stop.
  [[gnu::always_inline]] bool step(unsigned steps) {
    left_ -= steps;
    if (left_ > 0) [[likely]]
      return true;
    left_ = kStepsPerPoll;
    return run_.poll(thread_, walker_.place(), tally_.deals);
  }

 private:
  ExactRun& run_;
  const Walker& walker_;
  const EquityTally& tally_;  // the chunk's, whose deals the poll looks at
  std::size_t thread_;
  std::int64_t left_ = kStepsPerPoll;
};

}  // namespace

EquityResult exactEquityOf(const PreparedDeal& deal, const EquityOptions& options, ExactWalk walk,
                           bool foldSuits, std::uint64_t mostDeals) {
  // Omaha's hands are of four cards or more, which the suit classes and the walks above do not
  // know; its walker enumerates every deal.
  const bool holdem = deal.game == Game::Holdem;
  const Plan plan = holdem ? planOf(deal, walk, foldSuits) : Plan{};
  const std::size_t chunks = holdem ? plan.chunks : OmahaExactWalker{deal}.chunks();
  const std::size_t threads =
      holdem
          ? threadCount(options.Threads, std::min<std::uint64_t>(chunks, plan.work / kNsPerThread))
          : threadCount(options.Threads, chunks);

  const auto unitsOf = [&](const auto& walker) {
    std::vector<double> units(chunks);
    for (std::size_t c = 0; c < chunks; ++c) units[c] = walker.units(c);
    return units;
  };
  std::vector<double> units = !holdem ? unitsOf(OmahaExactWalker{deal})
                              : plan.walk == ExactWalk::PerCombination
                                  ? unitsOf(CombinationWalker{deal, plan})
                                  : unitsOf(BoardWalker{deal, plan});
  ExactRun run{deal, options, std::move(units), threads, mostDeals};
  std::atomic<std::size_t> nextThread{0};

  const auto work = [&](auto& walker) {
    const std::size_t thread = nextThread.fetch_add(1, std::memory_order_relaxed);
    EquityTally tally;
    Pace pace{run, walker, thread, tally};
    while (const std::optional<std::size_t> chunk = run.take(thread)) {
      tally = EquityTally{};
      if (!walker.run(*chunk, tally, pace) || !run.finish(thread, *chunk, tally)) return;
    }
  };
  runThreads(threads, [&] {
    if (!holdem) {
      OmahaExactWalker walker{deal};
      work(walker);
    } else if (plan.walk == ExactWalk::PerCombination) {
      CombinationWalker walker{deal, plan};
      work(walker);
    } else {
      BoardWalker walker{deal, plan};
      work(walker);
    }
  });
  run.control().rethrow();
  return run.snapshot(!run.finished());
}

}  // namespace cardwright::internal
