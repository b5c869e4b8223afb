#include "common/clock.hpp"

#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <string>

namespace quillo {
namespace {

TEST(Clock, SystemClockGivesAPlausibleDate) {
  const LocalTime now = system_clock().local_now();
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
  const int64_t before = system_clock().milliseconds();
  EXPECT_GE(system_clock().milliseconds(), before);
}

// The local offsets of a winter and a summer moment and the moment mktime
// makes of a local date, as the C library gives them now.
std::string localzone() {
  std::string seen;
  for (const time_t moment : {time_t{1700000000}, time_t{1720000000}}) {
    const tm* local = localtime(&moment);
    seen += std::to_string(local->tm_gmtoff) + " ";
  }
  tm date{};
  date.tm_year = 124;
  date.tm_mon = 6;
  date.tm_mday = 1;
  date.tm_hour = 12;
  date.tm_isdst = -1;
  return seen + std::to_string(mktime(&date));
}

// Each test runs in a process of its own: changing TZ here touches no other.
TEST(Clock, ReadingTheZoneOnceKeepsTheLocalTime) {
  unsetenv("TZ");
  const std::string unset = localzone();
  read_time_zone_once();
  ASSERT_NE(std::getenv("TZ"), nullptr);
  EXPECT_EQ(localzone(), unset);
}

TEST(Clock, AZoneTheUserSetIsKept) {
  setenv("TZ", "EST5EDT", 1);
  const std::string chosen = localzone();
  read_time_zone_once();
  EXPECT_STREQ(std::getenv("TZ"), "EST5EDT");
  EXPECT_EQ(localzone(), chosen);
}

}  // namespace
}  // namespace quillo
