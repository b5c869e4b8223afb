#include "common/fixed_step_timer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quillo {
namespace {

int ticks(FixedStepTimer& timer) {
  int count = 0;
  timer.process([&] { ++count; });
  return count;
}

TEST(FixedStepTimerTest, ElapsedTimeBecomesWholeTicks) {
  struct Case {
    double speed;
    std::vector<double> passes;  // milliseconds of each pass
    std::vector<int> expected;   // ticks after each pass
  };
  const Case cases[] = {
      {50, {20}, {1}},                       // one frame period, one tick
      {50, {1000}, {8}},                     // a stall catches up 8 ticks at most
      {50, {10, 10, 10}, {0, 1, 0}},         // fractions are kept
      {50, {30, 30}, {1, 2}},                // 1.5, then 1.5 + .5
      {75, {20, 20}, {1, 2}},                // 1.5 ticks a frame
      {10000, {20}, {8}},                    // a cutscene skip runs 8 a frame
      {0.2, {1000}, {1}},                    // a speed below 1 counts as 1
      {50, {0, -5}, {0, 0}},                 // no time, no tick
  };
  for (const Case& c : cases) {
    FixedStepTimer timer;
    timer.setspeed(c.speed);
    for (size_t i = 0; i < c.passes.size(); ++i) {
      timer.advance(c.passes[i]);
      EXPECT_EQ(ticks(timer), c.expected[i]) << "speed " << c.speed << " pass " << i;
    }
  }
}

TEST(FixedStepTimerTest, DisabledOrResetRunsNothing) {
  FixedStepTimer timer;
  timer.advance(100);
  timer.reset();
  EXPECT_EQ(ticks(timer), 0);
  timer.advance(100);
  timer.setenabled(false);
  EXPECT_EQ(ticks(timer), 0);
  timer.advance(100);
  timer.setenabled(true);
  EXPECT_EQ(ticks(timer), 5);
}

TEST(FixedStepTimerTest, ANestedProcessTakesFromTheSameAccumulator) {
  FixedStepTimer timer;
  timer.advance(100);  // 5 ticks
  int outer = 0;
  int nested = 0;
  timer.process([&] {
    if (++outer == 1) timer.process([&] { ++nested; });
  });
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(nested, 4);
}

}  // namespace
}  // namespace quillo
