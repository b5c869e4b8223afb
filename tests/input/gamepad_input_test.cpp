/*
 * Feeds made-up joystick states through the reader and checks what readgamepads leaves in the
 * game's gamepad entries. A test changes a fake stick, calls tick() once per frame and reads
 * pad(). The reader keeps its state between ticks, which is how it tells a new press from a held
 * button and a fresh pad from a known one.
 */
#include "engine/input/gamepad_input.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gamepad/fake_joysticks.hpp"

namespace quillo {
namespace {

class GamepadInputTest : public testing::Test {
 protected:
  void tick() { readgamepads(*vars, reader); }
  // Pads count from 1 here and from 0 in the fake joysticks, so plug(0) shows up as pad(1).
  Rgamepad& pad(int n) { return vars->gamepads[n]; }

  FakeJoysticks joysticks;
  TGamepad reader{joysticks};
  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
};

// buttondown is set once per press and may be cleared by its user, while buttonhold follows the
// button.
TEST_F(GamepadInputTest, AButtonIsDownOnceUntilReleased) {
  joysticks.plug(0).buttons = 1;
  tick();
  EXPECT_TRUE(pad(1).buttondown[0]);
  pad(1).buttondown[0] = false;  // a script's condition consumed it
  tick();
  EXPECT_FALSE(pad(1).buttondown[0]) << "still held: not pressed anew";
  EXPECT_TRUE(pad(1).buttonhold[0]);
  joysticks.pads[0].buttons = 0;
  tick();
  EXPECT_FALSE(pad(1).buttonhold[0]);
  joysticks.pads[0].buttons = 1;
  tick();
  EXPECT_TRUE(pad(1).buttondown[0]);
}

TEST_F(GamepadInputTest, TheDpadAngleSetsItsDirections) {
  // The angle is in hundredths of a degree, clockwise from up: 135 degrees lies between right and
  // down.
  joysticks.plug(0).pov = 13500;
  tick();
  EXPECT_TRUE(pad(1).down_down && pad(1).down_hold && pad(1).right_down && pad(1).right_hold);
  EXPECT_FALSE(pad(1).up_hold || pad(1).left_hold);
}

TEST_F(GamepadInputTest, AnAbsentPadReadsEmptyWhileTheOtherIsPressed) {
  JoyState& first = joysticks.plug(0, "First pad");
  first.buttons = 0b11;
  // Full deflection is scaled to 1000.
  first.axes[0] = joy_axis_max;
  tick();
  EXPECT_EQ(pad(1).devicename, "First pad");
  EXPECT_EQ(pad(1).X, 1000);
  EXPECT_EQ(pad(2).devicename, "");
  EXPECT_TRUE(pad(2).calibrationneeded);
  EXPECT_FALSE(pad(2).buttondown[0] || pad(2).buttondown[1]);
  EXPECT_EQ(pad(2).X, 0);
}

TEST_F(GamepadInputTest, APadPluggedInAgainIsCalibratedWhereItStands) {
  joysticks.plug(1, "Second pad");
  tick();
  joysticks.unplug(1);
  tick();
  EXPECT_EQ(pad(2).devicename, "");
  EXPECT_TRUE(pad(2).calibrationneeded);
  JoyState& again = joysticks.plug(1, "Second pad");
  again.axes[1] = joy_axis_centre + 8000;  // a stick that rests off-centre
  tick();
  EXPECT_EQ(pad(2).devicename, "Second pad");
  EXPECT_FALSE(pad(2).calibrationneeded);
  EXPECT_EQ(pad(2).Y, 0) << "its resting place is its new centre";
}

}  // namespace
}  // namespace quillo
