// The equity engines' threads: how many to start, and running one task on each.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace cardwright::internal {

/// The threads to use: `requested`, or one per hardware thread for 0; never more than `tasks`
/// and never fewer than one.
[[nodiscard]] inline std::size_t threadCount(unsigned requested, std::size_t tasks) noexcept {
  std::size_t threads = requested != 0 ? requested : std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(tasks, 1));
}

/// Runs `task` on `threads` threads, the calling one among them, and returns when all are done.
template <typename Task>
void runThreads(std::size_t threads, const Task& task) {
  std::vector<std::jthread> others;
  others.reserve(threads - 1);
  for (std::size_t i = 1; i < threads; ++i) others.emplace_back(task);
  task();
}

}  // namespace cardwright::internal
