/*
 * Plugs made-up pads into a FakeJoysticks and checks what a TGamepad reports for them. The
 * TGamepad reads and calibrates the first pad when it is made, so the state given to that pad
 * beforehand sets its centres. Later changes to the fake are followed by Update before the getters
 * are checked. SetDeviceNr chooses the pad the getters describe, and Calibrate makes the chosen
 * pad's present position its centre.
 */
#include "platform/gamepad/gamepad.hpp"

#include <gtest/gtest.h>

#include "platform/gamepad/fake_joysticks.hpp"

namespace quillo {
namespace {

// The position is a raw reading from 0 to 65535, while the dead zone and the value are on the
// scaled range, so a dead zone of 400 is compared after scaling.
struct AxisCase {
  int32_t position;
  int32_t deadzone;
  int32_t value;
};

// Positions around the resting centre 32768, scaled to -1000..1000.
TEST(TGamepad, AxesScaleAroundTheCentreAndDropTheDeadZone) {
  FakeJoysticks pads;
  pads.plug(0);
  TGamepad gamepad(pads);
  EXPECT_EQ(gamepad.Range(), 1000);
  EXPECT_EQ(gamepad.DeadZone(), 400);
  // A value is the distance from the centre times 1000 / 32767, rounded: 17 gives 0.52 and so 1,
  // 16 gives 0.49 and so 0. The dead zone includes its edge, as 13107 scales to 400 and reads 0;
  // beyond it nothing is rescaled, so 13140 reads 401 and not 1.
  const AxisCase cases[] = {
      {65535, 0, 1000},           {0, 0, -1000},           {32768, 0, 0},
      {32768 + 16384, 0, 500},    {32768 + 5, 0, 0},       {32768 + 17, 0, 1},
      {32768 + 16, 0, 0},         {32768 + 13107, 400, 0}, {32768 + 13140, 400, 401},
      {32768 - 13140, 400, -401}, {65535, 400, 1000},
  };
  for (const AxisCase& c : cases) {
    pads.pads[0].axes = {c.position, c.position, c.position, c.position, c.position, c.position};
    gamepad.SetDeadZone(c.deadzone);
    gamepad.Update();
    const int32_t read[] = {gamepad.X(), gamepad.Y(), gamepad.Z(),
                            gamepad.R(), gamepad.U(), gamepad.V()};
    for (int32_t v : read) EXPECT_EQ(v, c.value) << c.position << " dead zone " << c.deadzone;
  }
}

TEST(TGamepad, PointOfViewAngles) {
  // Only the eight exact angles count: 4501 is not rounded to 4500 and 36000 is not wrapped round
  // to 0, so both read as no direction.
  const std::pair<int32_t, TPOVControl> cases[] = {
      {0, {.up = true}},
      {4500, {.up = true, .right = true}},
      {9000, {.right = true}},
      {13500, {.down = true, .right = true}},
      {18000, {.down = true}},
      {22500, {.down = true, .left = true}},
      {27000, {.left = true}},
      {31500, {.up = true, .left = true}},
      {joy_pov_centred, {}},
      {4501, {}},
      {36000, {}},
      {-1, {}},
  };
  FakeJoysticks pads;
  JoyState& pad = pads.plug(0);
  TGamepad gamepad(pads);
  for (const auto& [angle, directions] : cases) {
    pad.pov = angle;
    gamepad.Update();
    EXPECT_EQ(gamepad.POV(), directions) << angle;
  }
}

TEST(TGamepad, ButtonsAreTheBitsZeroTo31) {
  FakeJoysticks pads;
  pads.plug(0).buttons = 1u << 0 | 1u << 9 | 1u << 31;
  TGamepad gamepad(pads);
  // No Update comes first, so the buttons were read when the gamepad was made. The loop runs one
  // past each end because -1 and 32 must read as not pressed rather than be used as shift counts.
  for (int i = -1; i <= 32; ++i) {
    EXPECT_EQ(gamepad.GetButton(i), i == 0 || i == 9 || i == 31) << i;
  }
}

// The first pad is calibrated on creation with the positions it rests at;
// the second keeps its own centres, nominal until it is calibrated.
TEST(TGamepad, EachPadKeepsItsOwnCentres) {
  FakeJoysticks pads;
  pads.plug(0).axes = {30000, 35000, joy_axis_centre, 32000, 33000, joy_axis_centre};
  pads.plug(1).axes[0] = 40000;
  TGamepad gamepad(pads);
  gamepad.SetDeadZone(0);
  gamepad.Update();
  EXPECT_EQ(gamepad.X(), 0);
  EXPECT_EQ(gamepad.Y(), 0);
  EXPECT_EQ(gamepad.R(), 0);
  EXPECT_EQ(gamepad.U(), 0);

  gamepad.SetDeviceNr(1);
  gamepad.Update();
  EXPECT_EQ(gamepad.X(), 221);  // Round(1000 / 32767 * 7232)
  // Calibrating changes the reading at once, without another Update.
  gamepad.Calibrate();
  EXPECT_EQ(gamepad.X(), 0);

  gamepad.SetDeviceNr(0);
  // The same raw 40000 as on the second pad now reads 305, since it is measured from this pad's
  // own centre of 30000; the second pad's calibration has not touched it.
  pads.pads[0].axes[0] = 40000;
  gamepad.Update();
  EXPECT_EQ(gamepad.X(), 305);  // Round(1000 / 32767 * 10000)
}

// With one pad connected and held, the second reads as no pad at all, not
// as a copy of the first.
TEST(TGamepad, AnAbsentPadReadsEmptyWhileAnotherIsPressed) {
  FakeJoysticks pads;
  JoyState& first = pads.plug(0, "First pad");
  TGamepad gamepad(pads);
  gamepad.SetDeadZone(0);
  first.buttons = 1;
  first.axes[0] = joy_axis_max;
  first.pov = 13500;
  gamepad.Update();
  ASSERT_EQ(gamepad.devicename(), "First pad");

  gamepad.SetDeviceNr(1);
  gamepad.Update();
  EXPECT_FALSE(gamepad.connected());
  EXPECT_EQ(gamepad.devicename(), "");
  EXPECT_FALSE(gamepad.GetButton(0));
  EXPECT_EQ(gamepad.X(), 0);
  EXPECT_EQ(gamepad.POV(), TPOVControl{});

  // Switching back shows the held pad straight away, with no Update in between.
  gamepad.SetDeviceNr(0);
  EXPECT_TRUE(gamepad.GetButton(0));
  EXPECT_EQ(gamepad.X(), 1000);
}

TEST(TGamepad, APadUnpluggedAndPluggedAgain) {
  FakeJoysticks pads;
  pads.plug(0).buttons = 1u << 4;
  TGamepad gamepad(pads);
  gamepad.Update();
  ASSERT_TRUE(gamepad.GetButton(4));

  pads.unplug(0);
  gamepad.Update();
  EXPECT_FALSE(gamepad.connected());
  EXPECT_EQ(gamepad.devicename(), "");
  EXPECT_FALSE(gamepad.GetButton(4));

  // Back with the stick off its old centre: calibrating takes the new rest.
  pads.plug(0, "Other pad").axes[1] = 36000;
  gamepad.Update();
  EXPECT_TRUE(gamepad.connected());
  EXPECT_EQ(gamepad.devicename(), "Other pad");
  // Button 4 was held when the pad went away; the pad plugged in under the same number starts with
  // its own state.
  EXPECT_FALSE(gamepad.GetButton(4));
  gamepad.Calibrate();
  EXPECT_EQ(gamepad.Y(), 0);
}

// A calibration while the pad is away keeps the centres it had.
TEST(TGamepad, CalibratingAnAbsentPadKeepsItsCentres) {
  FakeJoysticks pads;
  pads.plug(0).axes[0] = 20000;
  TGamepad gamepad(pads);
  pads.unplug(0);
  gamepad.Calibrate();
  EXPECT_FALSE(gamepad.connected());
  pads.plug(0).axes[0] = 20000;
  gamepad.Update();
  EXPECT_EQ(gamepad.X(), 0);
}

}  // namespace
}  // namespace quillo
