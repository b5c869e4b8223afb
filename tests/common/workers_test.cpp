/*
 * Checks the thread pool: how many threads it starts, how results and failures come back through
 * futures, and what its end does to tasks. Submitted tasks run on the pool's threads, gather waits
 * for their futures, and destroying the pool joins the threads, so counts are compared only after
 * one of these has happened.
 */
#include "common/workers.hpp"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace quillo {
namespace {

TEST(Workers, AreBoundedByTheCoresAndTheMost) {
  const int most = std::min(usablecores(), most_workers);
  for (const auto& [asked, expected] : std::vector<std::pair<int, int>>{{0, most}, {-3, most}, {1, 1}, {100, most}}) {
    Workers workers(asked);
    EXPECT_EQ(workers.size(), expected) << asked;
  }
}

// As under `taskset -c 0`: the cores the machine has are not the cores the
// process may use.
TEST(Workers, CountTheCoresTheProcessMayRunOn) {
  int cores = 0, workers = 0;
  // The affinity call with 0 binds only the calling thread, so a thread of its own keeps the limit
  // away from the rest of the test.
  std::thread pinned([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    cores = usablecores();
    workers = Workers(0).size();
  });
  pinned.join();
  EXPECT_EQ(cores, 1);
  EXPECT_EQ(workers, 1);
}

TEST(Workers, EachThreadRunsItsEndOnceAsTheWorkersEnd) {
  std::atomic<int> ended{0};
  int size = 0;
  {
    Workers workers(3, [&ended] { ++ended; });
    size = workers.size();
    workers.submit([] {}).get();
  }
  // The pool may hold fewer than 3 threads on a small machine, so the count is compared with its
  // real size.
  EXPECT_EQ(ended, size);
}

TEST(Workers, GatherGivesTheResultsInOrderAndTheFirstFailureAfterAllEnded) {
  Workers workers(4);
  std::vector<std::future<int>> futures;
  for (int k = 0; k < 50; ++k) futures.push_back(workers.submit([k] { return k * k; }));
  const std::vector<int> squares = gather(futures);
  ASSERT_EQ(squares.size(), 50u);
  for (int k = 0; k < 50; ++k) EXPECT_EQ(squares[static_cast<size_t>(k)], k * k);

  std::atomic<int> ended{0};
  futures.clear();
  for (int k = 0; k < 20; ++k)
    futures.push_back(workers.submit([k, &ended] {
      ++ended;
      // Two tasks fail, and the one earlier in the list is reported whichever ran first. The count
      // rises before the throw, so 20 shows that gather waited for the tasks behind the failed one
      // too.
      if (k == 7 || k == 12) throw std::runtime_error("task " + std::to_string(k));
      return k;
    }));
  try {
    gather(futures);
    ADD_FAILURE() << "no failure reported";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "task 7");
  }
  EXPECT_EQ(ended, 20);
}

TEST(Workers, EndingDropsTheWaitingTasksAndJoinsTheRunningOnes) {
  auto workers = std::make_unique<Workers>(1);
  std::atomic<bool> started{false};
  std::atomic<int> ran{0};
  // The one thread is held by a task that runs until the workers end.
  std::future<void> running = workers->submit([&, w = workers.get()] {
    started = true;
    while (!w->stopping()) std::this_thread::yield();
  });
  std::vector<std::future<void>> waiting;
  for (int k = 0; k < 10; ++k) waiting.push_back(workers->submit([&] { ++ran; }));
  while (!started) std::this_thread::yield();
  // reset empties the unique_ptr before it destroys the pool, so the running task asks through the
  // raw pointer it took earlier. Waiting tasks are dropped unrun, which breaks their promises and
  // makes get throw future_error.
  workers.reset();
  EXPECT_NO_THROW(running.get());
  EXPECT_EQ(ran, 0);
  for (std::future<void>& task : waiting) EXPECT_THROW(task.get(), std::future_error);
}

}  // namespace
}  // namespace quillo
