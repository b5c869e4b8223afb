#pragma once
// The clock the engine reads: the local wall-clock time for the date and
// time values of scripts, and a steady millisecond count for timing. Tests
// give the engine a fixed clock instead of the system's.

#include <cstdint>

namespace quillo {

// A local date and time, every field as people write it (month 1..12).
struct LocalTime {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime local_now() const = 0;
  // Milliseconds of a steady count that never goes back.
  virtual int64_t milliseconds() const = 0;
};

// The real clock: the system's local time and its steady clock.
const Clock& system_clock();

// Names the system's zone file in TZ when TZ is unset, so that the C
// library reads it once: left unset, every mktime (the archive library
// calls it for each member as it opens an archive) looks at the file again.
// The local time stays the same. Changes the environment: call it at start,
// before any other thread runs.
void read_time_zone_once();

// Milliseconds as days, the unit the engine's time fields hold.
constexpr double millisecondstodays(double milliseconds) { return milliseconds / 86400000.0; }

// The clock's steady count in days; whole milliseconds, which the tick's
// lag skip relies on.
inline double nowdays(const Clock& clock) {
  return millisecondstodays(static_cast<double>(clock.milliseconds()));
}

}  // namespace quillo
