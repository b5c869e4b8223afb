/*
 * Checks the splitting of a clock's time into numbered parts: 1 to 3 are year, month and day for
 * datepart, and hour, minute and second for timepart. A fixed clock supplies the moment, and other
 * part numbers give 0, as do dates before 2001.
 */
#include "engine/state/date_time.hpp"

#include <gtest/gtest.h>

#include "tests/support/fixed_clock.hpp"

namespace quillo {
namespace {

TEST(DateTime, DatePartsCountFrom2001) {
  const struct {
    LocalTime now;
    int year, month, day;
  } cases[] = {
      {{2026, 12, 17}, 2026, 12, 17},
      {{2001, 1, 1}, 2001, 1, 1},
      {{2004, 2, 29}, 2004, 2, 29},
      {{2004, 12, 31}, 2004, 12, 31},
      {{2005, 3, 1}, 2005, 3, 1},
      // Every fourth year is a leap year, 2100 too: its 1 March is counted
      // as 29 February.
      {{2100, 3, 1}, 2100, 2, 29},
      {{2000, 12, 31}, 0, 0, 0},
      {{1999, 6, 15}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const FixedClock clock(c.now);
    EXPECT_EQ(datepart(clock, 1), c.year) << c.now.year << "-" << c.now.month << "-" << c.now.day;
    EXPECT_EQ(datepart(clock, 2), c.month) << c.now.year << "-" << c.now.month << "-" << c.now.day;
    EXPECT_EQ(datepart(clock, 3), c.day) << c.now.year << "-" << c.now.month << "-" << c.now.day;
  }
  // A date that gives three nonzero parts, so a 0 can come from the part number alone.
  const FixedClock clock({2026, 12, 17});
  EXPECT_EQ(datepart(clock, 0), 0);
  EXPECT_EQ(datepart(clock, 4), 0);
}

TEST(DateTime, TimePartsDropTheFraction) {
  // The last field is milliseconds: 59 s and 999 ms must stay 59, not round up into the next day.
  const struct {
    LocalTime now;
    int hour, minute, second;
  } cases[] = {
      {{2026, 1, 1, 9, 5, 7, 600}, 9, 5, 7},
      {{2026, 1, 1, 23, 59, 59, 999}, 23, 59, 59},
      {{2026, 1, 1, 0, 0, 0, 0}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const FixedClock clock(c.now);
    EXPECT_EQ(timepart(clock, 1), c.hour);
    EXPECT_EQ(timepart(clock, 2), c.minute);
    EXPECT_EQ(timepart(clock, 3), c.second);
    EXPECT_EQ(timepart(clock, 4), 0);
  }
}

}  // namespace
}  // namespace quillo
