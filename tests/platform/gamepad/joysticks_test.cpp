/*
 * Checks how povangle turns four held directions into one angle, in which opposite directions
 * cancel before the angle is chosen.
 */
#include "platform/gamepad/joysticks.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

// For example, up, down and right held together leave only right, which is 9000; all four leave
// nothing, which is the centred value and not angle 0, since 0 means up.
struct PovCase {
  bool up, down, left, right;
  int32_t angle;
};

TEST(Povangle, DirectionsHeldGiveHundredthsOfDegreesClockwiseFromUp) {
  const PovCase cases[] = {
      {false, false, false, false, joy_pov_centred},
      {true, false, false, false, 0},
      {true, false, false, true, 4500},
      {false, false, false, true, 9000},
      {false, true, false, true, 13500},
      {false, true, false, false, 18000},
      {false, true, true, false, 22500},
      {false, false, true, false, 27000},
      {true, false, true, false, 31500},
      // Opposite directions cancel.
      {true, true, false, false, joy_pov_centred},
      {true, true, false, true, 9000},
      {true, true, true, true, joy_pov_centred},
  };
  for (const PovCase& c : cases) {
    EXPECT_EQ(povangle(c.up, c.down, c.left, c.right), c.angle)
        << c.up << c.down << c.left << c.right;
  }
}

}  // namespace
}  // namespace quillo
