#include "engine/state/date_time.hpp"

#include <cstdint>

namespace quillo {

namespace {

bool leapyear(int year) { return year % 4 == 0; }
int yeardays(int year) { return leapyear(year) ? 366 : 365; }

// Days since 1 March of year 0 of the Gregorian calendar (the calendar the
// local clock gives), to turn a date into a count of days.
int64_t civil_days(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

}  // namespace

int datepart(const Clock& clock, int kind) {
  if (kind < 1 || kind > 3) return 0;
  const LocalTime now = clock.local_now();
  // Day 1 is 1 January 2001.
  int64_t n = civil_days(now.year, now.month, now.day) - civil_days(2001, 1, 1) + 1;
  if (n < 1) return 0;

  int year = 2001;
  while (n > yeardays(year)) {
    n -= yeardays(year);
    ++year;
  }
  const int monthdays[] = {31, leapyear(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 1;
  while (n > monthdays[month - 1]) {
    n -= monthdays[month - 1];
    ++month;
  }
  switch (kind) {
    case 1:
      return year;
    case 2:
      return month;
    default:
      return static_cast<int>(n);
  }
}

int timepart(const Clock& clock, int kind) {
  const LocalTime now = clock.local_now();
  switch (kind) {
    case 1:
      return now.hour;
    case 2:
      return now.minute;
    case 3:
      return now.second;
    default:
      return 0;
  }
}

}  // namespace quillo
