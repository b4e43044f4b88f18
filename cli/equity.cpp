#include <cardwright/cardwright.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <stop_token>
#include <string>
#include <thread>

#include "commands.hpp"

namespace cardwright::cli {
namespace {

// Ctrl-C asks the calculation to stop: the handler sets a lock-free flag (all a signal handler
// may do), and a watching thread passes it on as a stop request.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int) { interrupted.store(true); }

std::string percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f%%", 100 * share);
  return text;
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", value);
  return text;
}

// The progress line on standard error: the share done (exact) or the margin so far (Monte
// Carlo), the rate and the time left, written over itself.
class ProgressBar {
 public:
  explicit ProgressBar(bool shown) : shown_(shown), start_(Clock::now()) {}

  void update(const EquityResult& sofar, double margin) const {
    if (!shown_) return;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    const double rate = elapsed > 0 ? static_cast<double>(sofar.Deals) / elapsed : 0;
    double worst = 0;
    for (const PlayerEquity& player : sofar.Players) worst = std::max(worst, player.StandardError);
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(sofar.FractionDone * kWidth);
    std::string bar(static_cast<std::size_t>(std::clamp(filled, 0, kWidth)), '#');
    bar.resize(kWidth, ' ');
    char line[160];
    const double left =
        sofar.FractionDone > 0 ? elapsed * (1 - sofar.FractionDone) / sofar.FractionDone : 0;
    if (sofar.Exact) {
      std::snprintf(line, sizeof line, "\r[%s] %5.1f%%  %.3g deals/s  %.0f s left", bar.c_str(),
                    100 * sofar.FractionDone, rate, left);
    } else {
      char target[32] = "";
      if (margin > 0) std::snprintf(target, sizeof target, " of %.2g", margin);
      std::snprintf(line, sizeof line, "\r[%s] margin %.2g%s  %.3g samples/s  %.0f s left",
                    bar.c_str(), worst, target, rate, left);
    }
    std::fputs(line, stderr);
    std::fputs("\x1b[K", stderr);
    std::fflush(stderr);
  }

  void finish() const {
    if (!shown_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  Clock::time_point start_;
};

Game gameOf(GameChoice choice) {
  switch (choice) {
    case GameChoice::Omaha: return Game::Omaha;
    case GameChoice::OmahaHiLo: return Game::OmahaHiLo;
    default: return Game::Holdem;
  }
}

}  // namespace

int runEquity(const EquityArguments& arguments, const OutputOptions& output) {
  EquityRequest request;
  request.Game = gameOf(arguments.game);
  request.HoleCardCount = arguments.holeCards;
  const bool omaha = request.Game != Game::Holdem;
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

  std::stop_source stop;
  const ProgressBar bar{::isatty(STDERR_FILENO) == 1};
  const bool monteCarlo = arguments.margin || arguments.samples || arguments.seconds;
  const double margin = arguments.margin.value_or(0);
  const auto progress = [&](const EquityResult& sofar) { bar.update(sofar, margin); };
  std::signal(SIGINT, onInterrupt);
  std::jthread watcher{[&stop](const std::stop_token& finished) {
    while (!finished.stop_requested()) {
      if (interrupted.load()) {
        stop.request_stop();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
  }};
  const auto start = std::chrono::steady_clock::now();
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
    options.TimeLimit =
        std::chrono::milliseconds{static_cast<std::int64_t>(arguments.seconds.value_or(0) * 1000)};
    return MonteCarloEquity(request, options);
  }();
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  watcher.request_stop();
  watcher.join();
  std::signal(SIGINT, SIG_DFL);
  bar.finish();
  if (!result) return badInput(result.error().message());

  const char* method = result->Exact ? "exact" : "monte-carlo";
  const bool hiLo = request.Game == Game::OmahaHiLo;
  const auto countsOf = [](const auto& ties) {
    nlohmann::json counts = nlohmann::json::object();
    for (std::size_t k = 2; k < ties.size(); ++k) {
      if (ties[k] != 0) counts[std::to_string(k)] = ties[k];
    }
    return counts;
  };
  int status = kSuccess;
  if (output.json) {
    nlohmann::json players = nlohmann::json::array();
    for (std::size_t i = 0; i < result->Players.size(); ++i) {
      const PlayerEquity& player = result->Players[i];
      nlohmann::json entry = {{"range", arguments.ranges[i]},
                              {"equity", player.Equity},
                              {"win", player.Win},
                              {"tie", player.Tie},
                              {"wins", player.Wins},
                              {"ties", countsOf(player.Ties)},
                              {"standard_error", player.StandardError}};
      if (hiLo) {
        entry["low_win"] = player.LowWin;
        entry["low_tie"] = player.LowTie;
        entry["low_wins"] = player.LowWins;
        entry["low_ties"] = countsOf(player.LowTies);
        entry["scoop"] = player.Scoop;
        entry["scoops"] = player.Scoops;
      }
      players.push_back(entry);
    }
    nlohmann::json document = {{"game", gameName(arguments.game)}, {"method", method},
                               {"deals", result->Deals},           {"seconds", elapsed},
                               {"partial", result->Partial},       {"players", players}};
    if (hiLo) document["low_deals"] = result->LowDeals;
    status = writeStandardOutput(document.dump(2) + '\n');
  } else {
    std::string text;
    Table table;
    if (omaha) table.add("game", gameName(arguments.game));
    table.add("method", method);
    table.add("deals", std::to_string(result->Deals));
    if (hiLo) table.add("deals with a low", std::to_string(result->LowDeals));
    table.add("time", seconds(elapsed));
    if (result->Partial) table.add("partial", "yes: stopped before the end");
    text += table.text();
    for (std::size_t i = 0; i < result->Players.size(); ++i) {
      const PlayerEquity& player = result->Players[i];
      Table row;
      row.add("player " + std::to_string(i + 1), arguments.ranges[i]);
      row.add("  equity", percent(player.Equity));
      row.add(hiLo ? "  high win" : "  win", percent(player.Win));
      row.add(hiLo ? "  high tie" : "  tie", percent(player.Tie));
      if (hiLo) {
        row.add("  low win", percent(player.LowWin));
        row.add("  low tie", percent(player.LowTie));
        row.add("  scoop", percent(player.Scoop));
      }
      if (!result->Exact) row.add("  standard error", percent(player.StandardError));
      text += row.text();
    }
    status = writeStandardOutput(text);
  }
  if (status == kSuccess && result->Partial) return kInterrupted;
  return status;
}

}  // namespace cardwright::cli
