#pragma once
// The processor time of the calling thread, as a std::chrono clock: what a
// benchmark's own work cost, which a busy machine, unlike the wall clock,
// hardly changes (waiting for a processor does not count).

#include <chrono>
#include <ctime>

namespace quillo {

struct ThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadCpuClock>;
  static constexpr bool is_steady = true;

  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
  }
};

// Milliseconds of a duration of any clock.
template <class Duration>
double millis(Duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace quillo
