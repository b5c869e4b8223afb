#include "engine/input/gamepad_input.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gamepad/fake_joysticks.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

class GamepadInputTest : public testing::Test {
 protected:
  void tick() { readgamepads(*vars, reader); }
  Rgamepad& pad(int n) { return vars->gamepads[n]; }

  FakeJoysticks joysticks;
  TGamepad reader{joysticks};
  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
};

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
  joysticks.plug(0).pov = 13500;
  tick();
  EXPECT_TRUE(pad(1).down_down && pad(1).down_hold && pad(1).right_down && pad(1).right_hold);
  EXPECT_FALSE(pad(1).up_hold || pad(1).left_hold);
}

TEST_F(GamepadInputTest, AnAbsentPadReadsEmptyWhileTheOtherIsPressed) {
  JoyState& first = joysticks.plug(0, "First pad");
  first.buttons = 0b11;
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

// Pad 1 playing the mouse in a game in play, the pointer in the middle of a
// 640 x 480 window. While a hover event waits, the mouse input keeps the
// press it is given, which shows each press the pad sends.
class PadMouseTest : public testing::Test {
 protected:
  PadMouseTest() {
    m->gamestate = GameState::ingame;
    m->fadestate = FadeState::voll;
    m->gamepadmouse = true;
    m->hoverpending = true;
    pointer.at = {320, 240};
  }

  void tick() {
    readgamepads(*m, reader);
    padmouse(*m, host.services);
  }
  // Pad 1's stick as the tick reads it, from -1000 to 1000 on each axis.
  void stick(int32_t x, int32_t y) {
    m->gamepads[1].devicename = "Fake pad";
    m->gamepads[1].X = x;
    m->gamepads[1].Y = y;
  }
  ScreenPoint step() const { return {m->padcursorstep[0], m->padcursorstep[1]}; }

  FakeJoysticks joysticks;
  TGamepad reader{joysticks};
  std::unique_ptr<Mainvars> m = std::make_unique<Mainvars>();
  TestServices host;
  FakePointer& pointer = host.pointer;
};

TEST_F(PadMouseTest, TheStickMovesThePointerPastItsDeadZone) {
  struct Case {
    int32_t x, y;
    ScreenPoint step;
  };
  const Case cases[] = {
      {150, -150, {0, 0}},     // inside the dead zone
      {200, -200, {0, 0}},     // at its edge: 0 after the 200 is taken off
      {220, 0, {0, 0}},        // half a pixel, rounded to even
      {240, -240, {1, -1}},    //
      {600, -600, {10, -10}},  // half way
      {1000, -1000, {20, -20}},
      {1084, -1084, {20, -20}},  // past full deflection (a pad calibrated off its middle)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    m->padcursorstep[0] = m->padcursorstep[1] = 0;
    pointer.at = {320, 240};
    pointer.warps = 0;
    stick(c.x, c.y);
    padmouse(*m, host.services);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(pointer.at, (ScreenPoint{320 + c.step.x, 240 + c.step.y}));
    EXPECT_EQ(pointer.warps, c.step == ScreenPoint{} ? 0 : 1) << "a pointer at rest is not moved";
  }
}

TEST_F(PadMouseTest, FullDeflectionSpeedsUpToTheMaximum) {
  pointer.client = {0, 0, 10000, 10000};
  pointer.at = {5000, 5000};
  JoyState& pad = joysticks.plug(0);
  pad.axes[0] = joy_axis_max;
  pad.axes[1] = joy_axis_min;
  int moved = 0;
  for (int32_t expected : {20, 21, 22}) {
    tick();
    moved += expected;
    EXPECT_EQ(step(), (ScreenPoint{expected, -expected}));
  }
  EXPECT_EQ(pointer.at, (ScreenPoint{5000 + moved, 5000 - moved}));
  for (int k = 0; k < 40; ++k) tick();
  EXPECT_EQ(step(), (ScreenPoint{50, -50})) << "no faster than padcursormaxspeed";
  pad.axes[0] = joy_axis_centre + 32767 * 3 / 5;  // back to 600
  pad.axes[1] = joy_axis_centre;
  tick();
  EXPECT_EQ(step(), (ScreenPoint{10, 0}));
  pad.axes[0] = joy_axis_max;
  tick();
  EXPECT_EQ(step(), (ScreenPoint{20, 0})) << "full deflection again starts from padcursorspeed";
}

TEST_F(PadMouseTest, ThePointerStopsAtTheWindowsEdgesIncluded) {
  pointer.at = {630, 5};
  stick(1000, -1000);
  padmouse(*m, host.services);
  EXPECT_EQ(pointer.at, (ScreenPoint{640, 0}));
}

TEST_F(PadMouseTest, ButtonZeroPressesTheLeftButtonOnceWhileHeld) {
  pointer.at = {100, 50};
  joysticks.plug(0).buttons = 1;
  tick();
  EXPECT_TRUE(m->mousedownpending);
  EXPECT_EQ(m->mousedownbutton, "mbleft");
  EXPECT_EQ((ScreenPoint{m->mousedownx, m->mousedowny}), (ScreenPoint{100, 50}));
  EXPECT_FALSE(m->gamepads[1].buttondown[0]) << "the press is taken from the scripts";
  EXPECT_FALSE(m->mouseuppending) << "no release is sent";
  m->mousedownpending = false;  // the waiting hover event ran
  tick();
  tick();
  EXPECT_FALSE(m->mousedownpending) << "still held: no second press";
  joysticks.pads[0].buttons = 0;
  tick();
  joysticks.pads[0].buttons = 0b10;
  tick();
  EXPECT_TRUE(m->mousedownpending);
  EXPECT_EQ(m->mousedownbutton, "mbright");
}

TEST_F(PadMouseTest, NothingMovesOrClicksWithTheSettingOffOrThePadGone) {
  JoyState& pad = joysticks.plug(0);
  pad.axes[0] = joy_axis_max;
  pad.buttons = 1;
  m->gamepadmouse = false;
  tick();
  EXPECT_EQ(pointer.warps, 0);
  EXPECT_FALSE(m->mousedownpending);
  EXPECT_TRUE(m->gamepads[1].buttondown[0]) << "the scripts still see the pad";
  EXPECT_EQ(m->gamepads[1].X, 1000);

  m->gamepadmouse = true;
  tick();
  EXPECT_EQ(pointer.warps, 1);
  m->gamepads[1].buttondown[0] = true;
  m->mousedownpending = false;
  joysticks.unplug(0);
  tick();
  EXPECT_EQ(pointer.warps, 1) << "the stick held as the pad went moves nothing";
  EXPECT_FALSE(m->mousedownpending);
  EXPECT_EQ(step(), (ScreenPoint{}));
}

}  // namespace
}  // namespace quillo
