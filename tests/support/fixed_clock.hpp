#pragma once
// A clock that says what the test sets.

#include "common/clock.hpp"

namespace quillo {

class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalTime now = {2026, 1, 1, 0, 0, 0, 0}, int64_t ms = 0)
      : now(now), ms(ms) {}

  LocalTime local_now() const override { return now; }
  int64_t milliseconds() const override { return ms; }

  LocalTime now;
  int64_t ms;
};

}  // namespace quillo
