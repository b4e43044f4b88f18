// The pool of threads that the equity engines' calls share (see equitythreads.hpp).
#include "equitythreads.hpp"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

namespace cardwright::internal {
namespace {

class WorkerPool {
 public:
  // The process's pool, of one thread less than the hardware has. It is never destroyed: its
  // threads wait until the process ends, so that no exit order can join a thread still at work.
  static WorkerPool& instance() {
    static WorkerPool& pool =
        *new WorkerPool(std::max<std::size_t>(std::thread::hardware_concurrency(), 2) - 1);
    return pool;
  }

  // Starts `run(task)` on `helpers` of the threads; false when the pool cannot take the call.
  // After a true, the caller runs its own share and then calls finish().
  bool start(std::size_t helpers, void (*run)(const void*), const void* task) {
    if (helpers > workers_.size() || ::getpid() != owner_) return false;
    // A flag rather than a mutex: a progress callback may start a calculation of its own on the
    // thread that holds the pool.
    if (busy_.exchange(true, std::memory_order_acquire)) return false;
    {
      const std::scoped_lock guard{lock_};
      run_ = run;
      task_ = task;
      wanted_ = helpers;
      running_ = helpers;
      ++generation_;
    }
    wake_.notify_all();
    return true;
  }

  // Waits until the helpers are done and frees the pool for the next call.
  void finish() {
    {
      std::unique_lock guard{lock_};
      done_.wait(guard, [&] { return running_ == 0; });
    }
    busy_.store(false, std::memory_order_release);
  }

 private:
  explicit WorkerPool(std::size_t size) : owner_(::getpid()) {
    // A system that refuses a thread leaves the pool with those it gave.
    try {
      workers_.reserve(size);
      for (std::size_t i = 0; i < size; ++i) workers_.emplace_back([this, i] { work(i); });
    } catch (const std::exception&) {
    }
  }

  void work(std::size_t index) {
    std::uint64_t seen = 0;
    std::unique_lock guard{lock_};
    for (;;) {
      wake_.wait(guard, [&] { return generation_ != seen; });
      seen = generation_;
      if (index >= wanted_) continue;
      void (*const run)(const void*) = run_;
      const void* const task = task_;
      guard.unlock();
      run(task);
      guard.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }

  const pid_t owner_;
  std::vector<std::thread> workers_;
  std::atomic<bool> busy_{false};  // whether a call has the pool
  std::mutex lock_;                // guards the fields below
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t generation_ = 0;
  std::size_t wanted_ = 0;
  std::size_t running_ = 0;
  void (*run_)(const void*) = nullptr;
  const void* task_ = nullptr;
};

WorkerPool* poolOrNone() noexcept {
  try {
    return &WorkerPool::instance();
  } catch (const std::exception&) {  // no threads to be had now; a later call tries again
    return nullptr;
  }
}

}  // namespace

void runOnThreads(std::size_t threads, void (*run)(const void* task), const void* task) {
  WorkerPool* const shared = poolOrNone();
  if (shared != nullptr && shared->start(threads - 1, run, task)) {
    WorkerPool& pool = *shared;
    // The helpers read the caller's frame: wait for them even if the caller's share throws.
    struct Finish {
      WorkerPool& pool;
      ~Finish() { pool.finish(); }
    } finish{pool};
    run(task);
    return;
  }
  // The tasks take their work in turn until none is left, so the threads that start do it all.
  std::vector<std::jthread> others;
  try {
    others.reserve(threads - 1);
    for (std::size_t i = 1; i < threads; ++i) others.emplace_back([run, task] { run(task); });
  } catch (const std::exception&) {  // std::system_error or std::bad_alloc: fewer threads
  }
  run(task);
}

}  // namespace cardwright::internal
