#pragma once
// A request to end the program, which may come at any moment: from SIGTERM
// or SIGINT, or from another thread. Long work polls it (a statement of a
// script, a step of the loader) and gives up when it is made; the frame loop
// then ends the program as after an accepted close.

#include <atomic>
#include <exception>

namespace quillo {

class StopRequest {
 public:
  // Safe in a signal handler and from any thread.
  void request() noexcept { requested_.store(true, std::memory_order_relaxed); }
  bool requested() const noexcept { return requested_.load(std::memory_order_relaxed); }

 private:
  static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets it");
  std::atomic<bool> requested_{false};
};

// Thrown by work that found the request made: it unwinds that work, which
// its caller drops without a message.
class Stopped : public std::exception {
 public:
  const char* what() const noexcept override { return "the program is asked to end"; }
};

// Throws Stopped when the request was made.
inline void stopifrequested(const StopRequest& stop) {
  if (stop.requested()) throw Stopped();
}

// While it lives, SIGTERM and SIGINT make the request instead of ending the
// process; the handlers before it come back when it goes. One at a time.
class StopSignals {
 public:
  explicit StopSignals(StopRequest& stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
};

}  // namespace quillo
