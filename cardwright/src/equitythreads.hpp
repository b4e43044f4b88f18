// The equity engines' threads: how many to use, and running one task on each.
//
// Starting and joining fourteen threads took about 4 ms on a virtual machine, longer than a
// Monte Carlo run of a million samples on all of them, and waking fourteen waiting ones about
// 0.3 ms. So the threads other than the caller's come from a pool started on first use and kept
// for the process. A call that finds the pool taken by another call, or that wants more threads
// than the pool holds, or that comes from a child process after fork() (where the pool's threads
// do not exist), starts threads of its own as before; when the system refuses a thread, the
// threads started do the work.
//
// A RunControl is what the threads of one calculation share to stop: the caller's stop token,
// and a stop of their own once a progress call has thrown. The exception then waits in the
// RunControl until every thread has returned, and goes to the caller from there.
#pragma once

#include <cardwright/equity.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace cardwright::internal {

/// The threads to use: `requested`, or one per hardware thread for 0; never more than `tasks`,
/// nor than the hardware threads, and never fewer than one.
[[nodiscard]] inline std::size_t threadCount(unsigned requested, std::size_t tasks) noexcept {
  const std::size_t hardware = std::max(std::thread::hardware_concurrency(), 1U);
  const std::size_t threads =
      requested != 0 ? std::min<std::size_t>(requested, hardware) : hardware;
  return std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(tasks, 1));
}

/// Whether `elapsed` has reached `interval`, without the overflow of converting a long interval
/// (milliseconds::max()) to the clock's nanoseconds; a negative interval is always reached.
[[nodiscard]] inline bool reached(std::chrono::steady_clock::duration elapsed,
                                  std::chrono::milliseconds interval) noexcept {
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed) >= interval;
}

/// The stop of one calculation's threads, and the exception of a progress call.
class RunControl {
 public:
  explicit RunControl(std::stop_token stop) noexcept : stop_(std::move(stop)) {}

  /// True once the caller asked to stop or a progress call threw.
  [[nodiscard]] bool stopping() const noexcept {
    return halted_.load(std::memory_order_relaxed) || stop_.stop_requested();
  }
  /// True when the caller asked to stop.
  [[nodiscard]] bool cancelled() const noexcept { return stop_.stop_requested(); }

  /// Calls progress(result), keeping what it throws and stopping the threads if it does.
  void report(const std::function<void(const EquityResult&)>& progress,
              const EquityResult& result) noexcept {
    try {
      progress(result);
    } catch (...) {
      const std::scoped_lock guard{lock_};
      if (!error_) error_ = std::current_exception();
      halted_.store(true, std::memory_order_relaxed);
    }
  }

  /// Throws what a progress call threw, if one did; once the threads have returned.
  void rethrow() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  std::stop_token stop_;
  std::atomic<bool> halted_{false};
  std::mutex lock_;
  std::exception_ptr error_;
};

/// Runs `run(task)` on `threads` threads, the calling one among them, and returns when all are
/// done; `threads` is at least 2.
void runOnThreads(std::size_t threads, void (*run)(const void* task), const void* task);

/// Runs `task` on `threads` threads, the calling one among them, and returns when all are done.
template <typename Task>
void runThreads(std::size_t threads, const Task& task) {
  if (threads <= 1) {
    task();
    return;
  }
  runOnThreads(
      threads, [](const void* erased) { (*static_cast<const Task*>(erased))(); }, &task);
}

}  // namespace cardwright::internal
