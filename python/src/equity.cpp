// Equities: the engines run on a thread of their own (kept for the next call) while the calling
// thread, with the GIL released, waits for them; the engine's end wakes it at once. It wakes every few milliseconds to take the GIL and run the Python
// signal handlers (so that Ctrl-C asks the engines to stop, and the KeyboardInterrupt carries the
// partial result), and to hand the latest progress report to the caller's callback: all Python
// code runs on the calling thread, one call at a time.
#include "binding.hpp"

#include <pybind11/stl.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cardwright::python {

namespace {

// How often the waiting thread runs the signal handlers and looks for a progress report.
constexpr std::chrono::milliseconds kPollInterval{10};

// The threads that run the engines, kept from one call to the next: a thread made for each call
// cost about 0.3 ms of a 2 ms exact count (its stack and the engines' per-thread state made
// anew). A call takes an idle one or, when all are busy (calls from several Python threads at
// once), makes another; a thread returns to the idle ones when its task is done. They live as
// long as the process; a child after fork() makes its own.
class EngineThreads {
 public:
  static EngineThreads& Get() {
    static auto* const threads = new EngineThreads;  // never destroyed: its threads never end
    return *threads;
  }

  /// Runs `task` on an engine thread, and returns at once.
  void Start(std::function<void()> task) {
    Worker* worker = nullptr;
    {
      const std::lock_guard hold{lock_};
      if (pid_ != getpid()) {  // the idle threads are the parent's
        idle_.clear();
        pid_ = getpid();
      }
      if (!idle_.empty()) {
        worker = idle_.back();
        idle_.pop_back();
      }
    }
    if (worker == nullptr) {
      worker = new Worker;  // NOLINT(cppcoreguidelines-owning-memory): lives with its thread
      std::thread{[this, worker] { serve(*worker); }}.detach();
    }
    {
      const std::lock_guard hold{worker->lock};
      worker->task = std::move(task);
    }
    worker->wake.notify_one();
  }

 private:
  struct Worker {
    std::mutex lock;
    std::condition_variable wake;
    std::function<void()> task;
  };

  [[noreturn]] void serve(Worker& worker) {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock hold{worker.lock};
        worker.wake.wait(hold, [&] { return static_cast<bool>(worker.task); });
        task = std::exchange(worker.task, nullptr);
      }
      task();
      task = nullptr;
      const std::lock_guard hold{lock_};
      idle_.push_back(&worker);
    }
  }

  std::mutex lock_;
  std::vector<Worker*> idle_;
  pid_t pid_ = getpid();
};

// A result with what the Python side shows beside it.
struct Equity {
  EquityResult Result;
  Game Played = Game::Holdem;
  std::optional<std::uint64_t> Seed;
};

const char* kindOf(EquityErrc errc) {
  switch (errc) {
    case EquityErrc::PlayerCount: return "player_count";
    case EquityErrc::BoardSize: return "board_size";
    case EquityErrc::NotACard: return "not_a_card";
    case EquityErrc::ConflictingCards: return "conflicting_cards";
    case EquityErrc::EmptyRange: return "empty_range";
    case EquityErrc::TooManyCards: return "too_many_cards";
    case EquityErrc::NoDeal: return "no_deal";
    case EquityErrc::NoStopRule: return "no_stop_rule";
    case EquityErrc::HoleCardCount: return "hole_card_count";
    case EquityErrc::RangeForGame: return "range_for_game";
    case EquityErrc::TooMuchWork: return "too_much_work";
    case EquityErrc::UnknownGame: return "unknown_game";
  }
  return "unknown";
}

const char* endName(EquityEnd end) {
  switch (end) {
    case EquityEnd::Complete: return "complete";
    case EquityEnd::Margin: return "margin";
    case EquityEnd::Samples: return "samples";
    case EquityEnd::TimeLimit: return "time_limit";
    case EquityEnd::Cancelled: return "cancelled";
    case EquityEnd::CountLimit: return "count_limit";
  }
  return "unknown";
}

// The counts of deals split k ways, by k, for the k that have some.
py::dict tiesOf(const std::array<std::uint64_t, kMaxEquityPlayers + 1>& ties) {
  py::dict counts;
  for (std::size_t k = 2; k < ties.size(); ++k) {
    if (ties[k] != 0) counts[py::int_(k)] = py::int_(ties[k]);
  }
  return counts;
}

bool isRandom(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  return text == "random" || text == "any" || text == "xx";
}

// A player given as a text (cards, a range, "random"), a Range or a sequence of cards.
EquityPlayer playerFrom(py::handle value, Game game) {
  if (py::isinstance<HandRange>(value)) return value.cast<HandRange>();
  if (py::isinstance<py::str>(value)) {
    const auto text = value.cast<std::string>();
    if (game != Game::Holdem) {
      if (isRandom(text)) return HandRange::All();
      return cardsFrom(value, "each player");
    }
    const auto range = ParseRange(text);
    if (!range) raiseParseError(range.error());
    // One combo is a player's own two cards, so that a conflict names the card and the players.
    if (range->size() == 1) return *range->begin();
    return *range;
  }
  return cardsFrom(value, "each player");
}

py::object equity(py::handle players, py::handle board, py::handle dead, py::handle gameName,
                  bool monteCarlo, std::uint64_t samples, double margin, double seconds,
                  unsigned threads, std::uint64_t seed, const py::object& progress,
                  double progressSeconds) {
  EquityRequest request;
  request.Game = gameFrom(gameName, "EquityError", "unknown_game");
  if (py::isinstance<py::str>(players) || !py::isinstance<py::iterable>(players)) {
    throw py::type_error("players must be a sequence of players (texts, ranges or cards)");
  }
  for (const py::handle player : players) {
    request.Players.push_back(playerFrom(player, request.Game));
  }
  request.Board = cardsFrom(board, "board");
  request.Dead = cardsFrom(dead, "dead");

  // What the engine thread and the waiting thread share.
  struct Shared {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    std::optional<EquityResult> report;
  };
  Shared shared;
  std::stop_source stop;
  MonteCarloOptions options;
  options.Threads = threads;
  options.Stop = stop.get_token();
  if (!progress.is_none()) {
    options.ProgressInterval =
        std::chrono::milliseconds{std::max<std::int64_t>(1, std::llround(progressSeconds * 1000))};
    options.Progress = [&shared](const EquityResult& sofar) {
      const std::lock_guard hold{shared.lock};
      shared.report = sofar;
      shared.changed.notify_all();
    };
  }
  options.Seed = seed;
  options.Margin = margin;
  options.MaxSamples = samples;
  options.TimeLimit =
      std::chrono::milliseconds{static_cast<std::int64_t>(std::ceil(seconds * 1000))};

  std::expected<EquityResult, EquityError> outcome = EquityResult{};
  std::exception_ptr failure;
  std::optional<py::error_already_set> pending;  // a KeyboardInterrupt, or the callback's error
  {
    const py::gil_scoped_release release;
    EngineThreads::Get().Start([&] {
      try {
        outcome = monteCarlo ? MonteCarloEquity(request, options)
                             : ExactEquity(request, static_cast<const EquityOptions&>(options));
      } catch (...) {
        failure = std::current_exception();
      }
      // The last touch of this call's state: once the lock is let go, the caller may return.
      const std::lock_guard hold{shared.lock};
      shared.done = true;
      shared.changed.notify_all();
    });
    std::unique_lock hold{shared.lock};
    while (!shared.done) {
      shared.changed.wait_for(hold, kPollInterval,
                              [&] { return shared.done || shared.report.has_value(); });
      if (shared.done) break;
      std::optional<EquityResult> report = std::exchange(shared.report, std::nullopt);
      // Once a stop is asked for, the waiting thread only waits.
      if (stop.stop_requested()) continue;
      hold.unlock();
      {
        const py::gil_scoped_acquire acquire;
        try {
          if (PyErr_CheckSignals() != 0) throw py::error_already_set();
          if (report) {
            progress(Equity{.Result = std::move(*report),
                            .Played = request.Game,
                            .Seed = monteCarlo ? std::optional{seed} : std::nullopt});
          }
        } catch (py::error_already_set& error) {
          pending = error;  // a copy shares the error fetched
          stop.request_stop();
        }
      }
      hold.lock();
    }
  }
  if (failure) std::rethrow_exception(failure);
  if (!outcome) raise("EquityError", outcome.error().message(), kindOf(outcome.error().errc()));
  py::object result = py::cast(Equity{.Result = std::move(*outcome),
                                      .Played = request.Game,
                                      .Seed = monteCarlo ? std::optional{seed} : std::nullopt});
  if (pending) {
    // The results so far go with the exception, for a caller that catches it.
    try {
      py::setattr(pending->value(), "result", result);
    } catch (py::error_already_set&) {  // NOLINT(bugprone-empty-catch): the exception as it is
    }
    throw std::move(*pending);
  }
  return result;
}

}  // namespace

void bindEquity(py::module_& module) {
  py::class_<PlayerEquity>(module, "PlayerEquity", "One player's results.")
      .def_readonly("equity", &PlayerEquity::Equity, "The share of the pot, 0 to 1.")
      .def_readonly("win", &PlayerEquity::Win, "The share of deals won alone.")
      .def_readonly("tie", &PlayerEquity::Tie, "The share of deals tied.")
      .def_readonly("wins", &PlayerEquity::Wins, "The deals won alone.")
      .def_property_readonly(
          "ties", [](const PlayerEquity& player) { return tiesOf(player.Ties); },
          "The deals split k ways, by k, for each k of some.")
      .def_readonly("standard_error", &PlayerEquity::StandardError,
                    "Monte Carlo: the standard error of the equity; 0 for an exact result.")
      .def_readonly("pot_shares", &PlayerEquity::PotShares,
                    "The pots won, in units of 1/5040 of a pot.")
      .def_readonly("low_win", &PlayerEquity::LowWin,
                    "Omaha hi-lo: the share of deals with the low won alone.")
      .def_readonly("low_tie", &PlayerEquity::LowTie,
                    "Omaha hi-lo: the share of deals with the low tied.")
      .def_readonly("low_wins", &PlayerEquity::LowWins,
                    "Omaha hi-lo: the deals with the low won alone.")
      .def_property_readonly(
          "low_ties", [](const PlayerEquity& player) { return tiesOf(player.LowTies); },
          "Omaha hi-lo: the deals with the low split k ways, by k.")
      .def_readonly("scoop", &PlayerEquity::Scoop, "The share of deals with the whole pot won.")
      .def_readonly("scoops", &PlayerEquity::Scoops, "The deals with the whole pot won alone.")
      .def("__repr__", [](const PlayerEquity& player) {
        return "<PlayerEquity " + py::repr(py::float_(player.Equity)).cast<std::string>() + ">";
      });

  py::class_<Equity>(module, "EquityResult", "The results of an equity calculation.")
      .def_property_readonly(
          "players", [](const Equity& equity) { return equity.Result.Players; },
          "Each player's results, in the order given.")
      .def_property_readonly(
          "deals", [](const Equity& equity) { return equity.Result.Deals; },
          "The deals counted (Monte Carlo: the samples drawn).")
      .def_property_readonly(
          "low_deals", [](const Equity& equity) { return equity.Result.LowDeals; },
          "Omaha hi-lo: the deals in which some low qualified.")
      .def_property_readonly(
          "exact", [](const Equity& equity) { return equity.Result.Exact; },
          "True for an exact count, False for a Monte Carlo estimate.")
      .def_property_readonly(
          "partial", [](const Equity& equity) { return equity.Result.Partial; },
          "True when the calculation was stopped (or, in a progress report, is running).")
      .def_property_readonly(
          "fraction_done", [](const Equity& equity) { return equity.Result.FractionDone; },
          "The share of the work done, 0 to 1.")
      .def_property_readonly(
          "end", [](const Equity& equity) { return endName(equity.Result.End); },
          "Why it ended: 'complete', 'margin', 'samples', 'time_limit' or 'cancelled'.")
      .def_property_readonly(
          "game", [](const Equity& equity) { return gameName(equity.Played); }, "The game.")
      .def_readonly("seed", &Equity::Seed, "The Monte Carlo seed; None for an exact count.")
      .def("__repr__", [](const Equity& equity) {
        std::string text = "<EquityResult ";
        text += equity.Result.Exact ? "exact" : "monte-carlo";
        // Appended piece by piece: "literal" + std::string trips GCC 12's -Wrestrict at -O3.
        text += " deals=";
        text += std::to_string(equity.Result.Deals);
        for (const PlayerEquity& player : equity.Result.Players) {
          text += ' ';
          text += py::repr(py::float_(player.Equity)).cast<std::string>();
        }
        return text + (equity.Result.Partial ? " partial>" : ">");
      });

  module.def("_equity", &equity, py::arg("players"), py::arg("board"), py::arg("dead"),
             py::arg("game"), py::arg("monte_carlo"), py::arg("samples"), py::arg("margin"),
             py::arg("seconds"), py::arg("threads"), py::arg("seed"), py::arg("progress"),
             py::arg("progress_interval"));
}

}  // namespace cardwright::python
