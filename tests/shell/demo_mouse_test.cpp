// The demo game played with the mouse: the hero walks where the floor is
// clicked, the lamp under the mouse shows its name, and a click lights it;
// the task bar slides in at the bottom edge; the gamepad serves as the
// mouse too.

#include <gtest/gtest.h>

#include "engine/input/mouse_input.hpp"
#include "engine/state/lookups.hpp"
#include "tests/shell/demo_mouse.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"

namespace quillo {
namespace {

class DemoMouseTest : public DemoTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoTest::SetUp());
    // The start cutscene ends with the hall shown.
    ASSERT_TRUE(play([&] { return shown("hall") && !vars.cutmode.incutscene && vars.eventqueue.empty(); }));
  }

  // One tick.
  void frame() { run.rununtil([] { return false; }, 1, FixedStepTimer::frame_period_ms); }

  DemoMouse mouse{run};
};

TEST_F(DemoMouseTest, TheHeroWalksToTheLampAndLightsIt) {
  const Rroom& hall = vars.rooms[vars.currentroom];
  const int lamp = roomobjindex(hall, "lamp");
  ASSERT_NE(lamp, -1);
  mouse.move(215, 195);
  EXPECT_EQ(vars.mouseobject, "obj" + std::to_string(lamp));
  ASSERT_TRUE(play([&] { return vars.infotext == "1a lamp"; }));

  mouse.move(215, 350);
  EXPECT_EQ(vars.mouseobject, "walk");
  mouse.click(215, 350);
  const int hero = roomcharindex(vars, "hero", activeroomchars);
  const TPoint target = vars.roomchars[hero].walkto;
  ASSERT_TRUE(play([&] { return cellof(vars.roomchars[hero].position, vars.cellsize) == target; }));

  mouse.move(215, 195);
  mouse.click(215, 195);
  ASSERT_TRUE(play([&] { return hall.objekt[lamp].zustand == 2; }));
}

TEST_F(DemoMouseTest, TheRightButtonAndTheWheelCycleTheDemosCommands) {
  mouse.move(400, 400);
  play([&] { return !vars.hoverpending; });
  mouse.click(400, 400, "mbright");
  EXPECT_EQ(vars.currentcommand, "look");
  mousewheeldown(vars);
  EXPECT_EQ(vars.currentcommand, "use");
  mousewheeldown(vars);
  EXPECT_EQ(vars.mouse.currentbefehl, 1);
  mousewheelup(vars);
  EXPECT_EQ(vars.currentcommand, "use");
}

TEST_F(DemoMouseTest, TheTaskBarSlidesAwayAndBackInAtTheBottomEdge) {
  ASSERT_TRUE(vars.taskbarshown);
  const int away = vars.taskbarbasey - vars.taskbarhandle;
  ASSERT_GT(away, vars.taskbarslidestep);
  mouse.move(320, 200);
  EXPECT_FALSE(vars.taskbarpopup);
  ASSERT_TRUE(play([&] { return vars.taskbaroffset == away; }));

  mouse.move(320, 479);
  EXPECT_TRUE(vars.taskbarpopup);
  frame();
  EXPECT_EQ(vars.taskbaroffset, away - vars.taskbarslidestep) << "one step a tick";
  ASSERT_TRUE(play([&] { return vars.taskbaroffset == 0; }));
  mouse.move(320, 440);
  EXPECT_TRUE(vars.taskbarpopup) << "it stays up over its band";
}

TEST_F(DemoMouseTest, ThePadsStickMovesThePointerAndItsAButtonLightsTheLamp) {
  const Rroom& hall = vars.rooms[vars.currentroom];
  const int lamp = roomobjindex(hall, "lamp");
  FakePointer& pointer = run.platform.fakepointer;
  pointer.client = {0, 0, vars.viewport.Right, vars.viewport.Bottom};
  const TPoint lampat = mouse.window(215, 195);
  pointer.at = {lampat.x - 20, lampat.y};
  JoyState& pad = run.platform.joysticks->plug(0);
  frame();  // seen at rest, and calibrated so
  pad.axes[0] = joy_axis_max;
  frame();
  EXPECT_EQ(pointer.at, (ScreenPoint{lampat.x, lampat.y})) << "full deflection: 20 pixels a tick";
  pad.axes[0] = joy_axis_centre;
  mouse.move(215, 195);  // the window tells of the pointer's move
  pad.buttons = 1;
  ASSERT_TRUE(play([&] { return hall.objekt[lamp].zustand == 2; }));
}

}  // namespace
}  // namespace quillo
