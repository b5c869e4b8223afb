#include "common/clock.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillo
