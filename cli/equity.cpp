#include <cardwright/cardwright.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "arguments.hpp"
#include "commands.hpp"
#include "terminal.hpp"

namespace cardwright::cli {
namespace {

// Ctrl-C asks the calculation to stop: the handler sets a lock-free flag (all a signal handler
// may do), and a watching thread passes it on as a stop request. The handler is reset as it
// runs, so that a second Ctrl-C ends the process at once.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int) { interrupted.store(true); }

// A share as a percentage; "n/a" for the share of no deals, which a run stopped before its first
// deal has.
std::string percent(double share, std::uint64_t deals) {
  if (deals == 0) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.4f%%", 100 * share);
  return text;
}

// A share for the JSON: null for the share of no deals.
nlohmann::json shareJson(double share, std::uint64_t deals) {
  return deals == 0 ? nlohmann::json(nullptr) : nlohmann::json(share);
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", value);
  return text;
}

// The progress line on standard error: the share done (exact) or the margin so far (Monte
// Carlo), the rate and the time left. It is written over itself with a carriage return and
// padded with blanks to one column less than the terminal's width, so that it never wraps (a
// wrapped line would leave its first part behind) and needs no escape sequence; the bar
// narrows, then goes, on a narrow terminal.
class ProgressBar {
 public:
  explicit ProgressBar(bool shown) : shown_(shown), start_(Clock::now()) {}

  void update(const EquityResult& sofar, double margin) {
    if (!shown_) return;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    const double rate = elapsed > 0 ? static_cast<double>(sofar.Deals) / elapsed : 0;
    double worst = 0;
    for (const PlayerEquity& player : sofar.Players) worst = std::max(worst, player.StandardError);
    const double left =
        sofar.FractionDone > 0 ? elapsed * (1 - sofar.FractionDone) / sofar.FractionDone : 0;
    char tail[128];
    if (sofar.Exact) {
      std::snprintf(tail, sizeof tail, "%5.1f%%  %.3g deals/s  %.0f s left",
                    100 * sofar.FractionDone, rate, left);
    } else {
      char target[32] = "";
      if (margin > 0) std::snprintf(target, sizeof target, " of %.2g%%", 100 * margin);
      std::snprintf(tail, sizeof tail, "margin %.2g%%%s  %.3g samples/s  %.0f s left", 100 * worst,
                    target, rate, left);
    }
    const std::size_t columns = terminalColumns(STDERR_FILENO);
    draw(progressLine(sofar.FractionDone, tail, columns), columns - 1);
  }

  void finish() {
    if (!shown_ || drawn_ == 0) return;
    std::string blank = "\r";
    blank.append(drawn_, ' ');
    blank += '\r';
    std::fputs(blank.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = 0;
  }

  // The line for a terminal of `columns`: "[####    ] tail", within columns - 1.
  static std::string progressLine(double done, const std::string& tail, std::size_t columns) {
    constexpr std::size_t kMaxBar = 30;
    constexpr std::size_t kMinBar = 5;
    const std::size_t room = columns > 1 ? columns - 1 : 0;
    std::string line;
    // "[" bar "] " tail
    if (room >= tail.size() + 3 + kMinBar) {
      const std::size_t width = std::min(kMaxBar, room - tail.size() - 3);
      const auto filled =
          static_cast<std::size_t>(std::clamp(done, 0.0, 1.0) * static_cast<double>(width));
      // Appended piece by piece: GCC 12 at -O3 takes `"[" + std::string` for an overlapping
      // copy (-Wrestrict, a false positive of its string inlining).
      line.reserve(width + 3 + tail.size());
      line += '[';
      line.append(filled, '#');
      line.append(width - filled, ' ');
      line += "] ";
    }
    line += tail;
    if (line.size() > room) line.resize(room);
    return line;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void draw(const std::string& line, std::size_t room) {
    std::string out = "\r" + line;
    // Blanks over what a longer line before left, never past the terminal's edge.
    drawn_ = std::min(drawn_, room);
    if (drawn_ > line.size()) out.append(drawn_ - line.size(), ' ');
    std::fputs(out.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = std::max(drawn_, line.size());
  }

  bool shown_;
  Clock::time_point start_;
  std::size_t drawn_ = 0;  // the widest line drawn, which finish() blanks
};

// Without --exact or a stop rule of sampling, every deal is counted when that takes at most this
// long on the threads at hand, and sampling to kAutomaticMargin stands in for it otherwise.
constexpr double kQuickSeconds = 3;
constexpr double kAutomaticMargin = 0.001;

// A time as a person reads an estimate: "about 40 s", "about 12 min", "about 3 h", "about 9 days".
std::string roughTime(double value) {
  char text[48];
  if (!(value < 60)) {
    if (value < 3600) {
      std::snprintf(text, sizeof text, "about %.0f min", value / 60);
    } else if (value < 86400 * 2) {
      std::snprintf(text, sizeof text, "about %.0f h", value / 3600);
    } else if (value < 86400 * 1e6) {
      std::snprintf(text, sizeof text, "about %.0f days", value / 86400);
    } else {
      std::snprintf(text, sizeof text, "more than a million days");
    }
  } else {
    std::snprintf(text, sizeof text, "about %.2g s", value);
  }
  return text;
}

std::string dealsText(const ExactWorkEstimate& work) {
  if (work.Deals == std::numeric_limits<std::uint64_t>::max()) return "more than 1.8e19 deals";
  char text[48];
  if (work.Deals < 1'000'000) {
    std::snprintf(text, sizeof text, "%s%llu deals", work.DealsExact ? "" : "about ",
                  static_cast<unsigned long long>(work.Deals));
  } else {
    std::snprintf(text, sizeof text, "%s%.2g deals", work.DealsExact ? "" : "about ",
                  static_cast<double>(work.Deals));
  }
  return text;
}

Game gameOf(GameChoice choice) {
  switch (choice) {
    case GameChoice::Omaha: return Game::Omaha;
    case GameChoice::OmahaHiLo: return Game::OmahaHiLo;
    default: return Game::Holdem;
  }
}

// The result as the tool writes it, a table or one JSON document: 0, or 1 when it could not be
// written.
int writeResult(const EquityArguments& arguments, const OutputOptions& output,
                const EquityResult& outcome, double elapsed) {
  const EquityResult* result = &outcome;
  const bool omaha = arguments.game != GameChoice::Holdem;
  const char* method = result->Exact ? "exact" : "monte-carlo";
  const bool hiLo = arguments.game == GameChoice::OmahaHiLo;
  const std::uint64_t deals = result->Deals;
  const auto countsOf = [](const auto& ties) {
    nlohmann::json counts = nlohmann::json::object();
    for (std::size_t k = 2; k < ties.size(); ++k) {
      if (ties[k] != 0) counts[std::to_string(k)] = ties[k];
    }
    return counts;
  };
  if (output.json) {
    nlohmann::json players = nlohmann::json::array();
    for (std::size_t i = 0; i < result->Players.size(); ++i) {
      const PlayerEquity& player = result->Players[i];
      nlohmann::json entry = {{"range", arguments.ranges[i]},
                              {"equity", shareJson(player.Equity, deals)},
                              {"win", shareJson(player.Win, deals)},
                              {"tie", shareJson(player.Tie, deals)},
                              {"wins", player.Wins},
                              {"ties", countsOf(player.Ties)},
                              {"standard_error", shareJson(player.StandardError, deals)}};
      if (hiLo) {
        entry["low_win"] = shareJson(player.LowWin, deals);
        entry["low_tie"] = shareJson(player.LowTie, deals);
        entry["low_wins"] = player.LowWins;
        entry["low_ties"] = countsOf(player.LowTies);
        entry["scoop"] = shareJson(player.Scoop, deals);
        entry["scoops"] = player.Scoops;
      }
      players.push_back(entry);
    }
    nlohmann::json document = {
        {"game", gameName(arguments.game)},
        {"method", method},
        {"seed", result->Exact ? nlohmann::json(nullptr) : nlohmann::json(arguments.seed)},
        {"deals", deals},
        {"seconds", elapsed},
        {"partial", result->Partial},
        {"players", players}};
    if (hiLo) document["low_deals"] = result->LowDeals;
    if (result->End == EquityEnd::CountLimit) document["count_limit"] = true;
    return writeStandardOutput(document.dump(2) + '\n');
  } else {
    std::string text;
    Table table;
    if (omaha) table.add("game", gameName(arguments.game));
    table.add("method", method);
    if (!result->Exact) table.add("seed", std::to_string(arguments.seed));
    table.add("deals", std::to_string(deals));
    if (hiLo) table.add("deals with a low", std::to_string(result->LowDeals));
    table.add("time", seconds(elapsed));
    if (result->Partial) {
      table.add("partial", result->End == EquityEnd::CountLimit
                               ? "yes: the counts reached the most deals they hold exactly"
                               : "yes: stopped before the end");
    }
    text += table.text();
    for (std::size_t i = 0; i < result->Players.size(); ++i) {
      const PlayerEquity& player = result->Players[i];
      Table row;
      row.add("player " + std::to_string(i + 1), escapedForTerminal(arguments.ranges[i]));
      row.add("  equity", percent(player.Equity, deals));
      row.add(hiLo ? "  high win" : "  win", percent(player.Win, deals));
      row.add(hiLo ? "  high tie" : "  tie", percent(player.Tie, deals));
      if (hiLo) {
        row.add("  low win", percent(player.LowWin, deals));
        row.add("  low tie", percent(player.LowTie, deals));
        row.add("  scoop", percent(player.Scoop, deals));
      }
      if (!result->Exact) row.add("  standard error", percent(player.StandardError, deals));
      text += row.text();
    }
    return writeStandardOutput(text);
  }
}

}  // namespace

int runEquity(const EquityArguments& arguments, const OutputOptions& output) {
  EquityRequest request;
  request.Game = gameOf(arguments.game);
  const bool omaha = request.Game != Game::Holdem;
  if (arguments.holeCards) {
    const std::optional<std::uint64_t> count = readWholeNumber(*arguments.holeCards);
    const std::uint64_t least = omaha ? 4 : 2;
    const std::uint64_t most = omaha ? 6 : 2;
    if (!count || *count < least || *count > most) {
      return badInput(std::string{"--hole-cards: "} + gameName(arguments.game) + " hands hold " +
                      (omaha ? "4 to 6 cards" : "2 cards") + ", not " +
                      shownValue(*arguments.holeCards));
    }
    request.HoleCardCount = *count;
  }
  for (std::size_t i = 0; i < arguments.ranges.size(); ++i) {
    // An Omaha player holds specific cards or a random hand.
    if (omaha) {
      if (arguments.ranges[i] == "random") {
        request.Players.emplace_back(HandRange::All());
        continue;
      }
      const auto cards = ParseCards(arguments.ranges[i]);
      if (!cards) return badInput("HAND " + std::to_string(i + 1) + ": " + cards.error().message());
      request.Players.emplace_back(*cards);
      continue;
    }
    const auto range = ParseRange(arguments.ranges[i]);
    if (!range) {
      return badInput("RANGE " + std::to_string(i + 1) + ": " + range.error().message());
    }
    // One combo is a player's own two cards, so that a conflict names the card and the players.
    if (range->size() == 1) {
      request.Players.emplace_back(*range->begin());
    } else {
      request.Players.emplace_back(*range);
    }
  }
  const auto board = ParseCards(arguments.board);
  if (!board) return badInput("--board: " + board.error().message());
  const auto dead = ParseCards(arguments.dead);
  if (!dead) return badInput("--dead: " + dead.error().message());
  request.Board = *board;
  request.Dead = *dead;

  // The method: sampling when a stop rule of it is given; otherwise exact when --exact insists or
  // the estimate is quick, and sampling to kAutomaticMargin when it is not, said on standard
  // error whether or not it is a terminal.
  bool monteCarlo = arguments.margin || arguments.samples || arguments.seconds;
  double margin = arguments.margin.value_or(0);
  if (!monteCarlo) {
    const auto work = EstimateExactWork(request);
    if (!work) return badInput(work.error().message());
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const unsigned threads = arguments.threads != 0 ? std::min(arguments.threads, cores) : cores;
    const double wall = work->Seconds / threads;
    if (arguments.exact) {
      if (isTerminal(STDERR_FILENO)) {
        std::fprintf(stderr, "cardwright: counting %s, %s%s\n", dealsText(*work).c_str(),
                     roughTime(wall).c_str(),
                     work->Deals > kMostExactDeals ? "; the counts stop at 3.7e15 deals" : "");
      }
    } else if (!(wall <= kQuickSeconds)) {
      monteCarlo = true;
      margin = kAutomaticMargin;
      std::fprintf(stderr,
                   "cardwright: counting every deal would take %s (%s), so sampling to a "
                   "standard error of 0.1%% instead (--exact counts them all)\n",
                   roughTime(wall).c_str(), dealsText(*work).c_str());
    }
  }

  // Ctrl-C: the watcher asks the calculation to stop, and gives it kStopGrace to return its
  // results so far. A calculation that checks its stop request too seldom (a wide enumeration
  // between two of its checks) is not waited for: the watcher writes the latest results so far
  // that the progress reports gave, and ends the process.
  constexpr auto kStopGrace = std::chrono::milliseconds{30};
  std::stop_source stop;
  std::mutex reportLock;  // the bar and the latest report, shared with the watcher
  ProgressBar bar{showsProgress()};
  std::optional<EquityResult> latest;
  const auto progress = [&](const EquityResult& sofar) {
    const std::lock_guard lock{reportLock};
    bar.update(sofar, margin);
    latest = sofar;
  };
  const auto start = std::chrono::steady_clock::now();
  const auto secondsSince = [](std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  };
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  sigaction(SIGINT, &action, &previous);
  std::jthread watcher{[&](const std::stop_token& finished) {
    using std::chrono::milliseconds;
    while (!finished.stop_requested() && !interrupted.load()) {
      std::this_thread::sleep_for(milliseconds{5});
    }
    if (finished.stop_requested()) return;
    stop.request_stop();
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    while (!finished.stop_requested() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds{2});
    }
    if (finished.stop_requested()) return;
    const std::lock_guard lock{reportLock};
    bar.finish();
    EquityResult partial;
    if (latest) {
      partial = *latest;
    } else {
      partial.Players.resize(request.Players.size());
      partial.Exact = !monteCarlo;
    }
    partial.Partial = true;
    partial.End = EquityEnd::Cancelled;
    const int status = writeResult(arguments, output, partial, secondsSince(start));
    std::_Exit(status == kSuccess ? kInterrupted : status);
  }};
  std::expected<EquityResult, EquityError> result = [&] {
    if (!monteCarlo) {
      EquityOptions options;
      options.Threads = arguments.threads;
      options.Progress = progress;
      options.Stop = stop.get_token();
      return ExactEquity(request, options);
    }
    MonteCarloOptions options;
    options.Threads = arguments.threads;
    options.Progress = progress;
    options.Stop = stop.get_token();
    options.Seed = arguments.seed;
    options.Margin = margin;
    options.MaxSamples = arguments.samples.value_or(0);
    // The time is checked to be at least a millisecond and at most a few days.
    options.TimeLimit = std::chrono::milliseconds{
        static_cast<std::int64_t>(std::ceil(arguments.seconds.value_or(0) * 1000))};
    return MonteCarloEquity(request, options);
  }();
  const double elapsed = secondsSince(start);
  watcher.request_stop();
  watcher.join();
  sigaction(SIGINT, &previous, nullptr);
  bar.finish();  // the watcher has ended: no lock needed
  if (!result) return badInput(result.error().message());

  const int status = writeResult(arguments, output, *result, elapsed);
  // A run that reached the most deals the counts hold was not interrupted: it ends as well as
  // it can, its results marked partial.
  if (status == kSuccess && result->Partial && result->End != EquityEnd::CountLimit) {
    return kInterrupted;
  }
  return status;
}

}  // namespace cardwright::cli
