#pragma once
// A few threads that take work off the main thread: a task is handed over
// and its result (or the exception it threw) is fetched through its future.
// The threads are bounded by the cores the process may run on and by
// `most_workers`. Ending the workers (the destructor) drops the tasks not
// started yet, whose futures then report a broken promise, lets the running
// ones finish and joins every thread, so no work outlives its owner on any
// path out of it.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace quillo {

inline constexpr int most_workers = 8;

// The cores this process may run on (its affinity, as `taskset` sets it).
int usablecores();

class Workers {
 public:
  // `count` threads, held to 1..min(cores, most_workers); 0 asks for that
  // most. Each thread runs `atend`, when given, as it ends.
  explicit Workers(int count = 0, std::function<void()> atend = {});
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  int size() const { return static_cast<int>(threads_.size()); }

  // Set once the workers are ending: a long task may look and stop early.
  bool stopping() const { return stopping_.load(std::memory_order_relaxed); }

  template <class F>
  std::future<std::invoke_result_t<F>> submit(F work) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::move(work));
    std::future<std::invoke_result_t<F>> result = task->get_future();
    enqueue([task] { (*task)(); });
    return result;
  }

 private:
  void enqueue(std::function<void()> task);
  void serve();

  std::function<void()> atend_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
};

// Waits for every future and returns their values in order. The first
// exception, in order, is thrown once all have ended, so that no task is
// left running with references into its caller.
template <class T>
std::vector<T> gather(std::vector<std::future<T>>& futures) {
  std::vector<T> values;
  std::exception_ptr failure;
  for (std::future<T>& future : futures) {
    try {
      values.push_back(future.get());
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  return values;
}

}  // namespace quillo
