#include "engine/input/mouse_input.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(ReplayClicks, ClicksAreNoLongerHeldOnceTheScriptsRan) {
  Mainvars m;
  m.hoverpending = true;
  replayclicks(m);
  EXPECT_FALSE(m.hoverpending);
}

}  // namespace
}  // namespace quillo
