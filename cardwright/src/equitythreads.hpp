// The equity engines' threads: how many to use, and running one task on each.
//
// Starting and joining fourteen threads took about 4 ms on a virtual machine, longer than a
// Monte Carlo run of a million samples on all of them, and waking fourteen waiting ones about
// 0.3 ms. So the threads other than the caller's come from a pool started on first use and kept
// for the process. A call that finds the pool taken by another call, or that wants more threads
// than the pool holds, or that comes from a child process after fork() (where the pool's threads
// do not exist), starts threads of its own as before.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

namespace cardwright::internal {

/// The threads to use: `requested`, or one per hardware thread for 0; never more than `tasks`
/// and never fewer than one.
[[nodiscard]] inline std::size_t threadCount(unsigned requested, std::size_t tasks) noexcept {
  std::size_t threads = requested != 0 ? requested : std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(tasks, 1));
}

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
