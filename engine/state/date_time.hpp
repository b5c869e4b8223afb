#pragma once
// The date and time values scripts read ([year], [hour] ...).

#include "common/clock.hpp"

namespace quillo {

// Kind 1 the year, 2 the month, 3 the day of the month of today. The
// calendar counts days from 1 January 2001 with a leap year every fourth
// year, without the century exception. 0 for another kind or a date before
// 2001.
int datepart(const Clock& clock, int kind);

// Kind 1 the hour, 2 the minute, 3 the second of now, the fraction of the
// second dropped (so the hour never reads 24). 0 for another kind.
int timepart(const Clock& clock, int kind);

}  // namespace quillo
