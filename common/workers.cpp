/*
 * Starts a bounded set of threads that take tasks, oldest first, from one queue guarded by mutex_,
 * sleeping on wake_ while it is empty.
 */
#include "common/workers.hpp"

#include <sched.h>

#include <algorithm>

namespace quillo {

int usablecores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

Workers::Workers(int count, std::function<void()> atend) : atend_(std::move(atend)) {
  const int most = std::min(usablecores(), most_workers);
  count = count <= 0 ? most : std::min(count, most);
  threads_.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) threads_.emplace_back([this] { serve(); });
}

Workers::~Workers() {
  {
    // Set under the mutex, so that a thread between its test and its sleep cannot miss the
    // wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void Workers::enqueue(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void Workers::serve() {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Empty after the wait means stopping_ is set.
      if (queue_.empty()) break;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs unlocked, so other threads can queue and take tasks meanwhile.
    task();
  }
  if (atend_) atend_();
}

}  // namespace quillo
