// The demo game played with the mouse: the hero walks where the floor is
// clicked, the lamp under the mouse shows its name, and a click lights it.

#include <gtest/gtest.h>

#include "engine/input/mouse_input.hpp"
#include "engine/state/lookups.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

class DemoMouseTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.runtoplay());
    pin_gl_libraries();
    // The start cutscene ends with the hall shown.
    ASSERT_TRUE(play([&] {
      return vars.fadestate == FadeState::voll && !vars.cutmode.incutscene && vars.eventqueue.empty() &&
             vars.currentroom == roomindex(vars, "hall");
    }));
  }

  template <class Done>
  bool play(Done done) {
    return run.rununtil(done, 2000, FixedStepTimer::frame_period_ms);
  }

  // The window pixel that shows game pixel (x, y).
  TPoint window(int x, int y) const {
    const TRect& v = vars.viewport;
    return {v.Left + x * (v.Right - v.Left) / vars.screenwidth, v.Top + y * (v.Bottom - v.Top) / vars.screenheight};
  }

  void move(int x, int y) {
    const TPoint p = window(x, y);
    vars.cursorpos = p;
    mousemove(vars, p.x, p.y);
  }
  void click(int x, int y, std::string_view button = "mbleft") {
    const TPoint p = window(x, y);
    mousedown(vars, run.engine.services, button, p.x, p.y);
    mouseup(vars, run.engine.services, button, p.x, p.y);
  }

  TempFolder program;
  EngineRun run{builtdemo(program)};
  Mainvars& vars = run.vars;
};

TEST_F(DemoMouseTest, TheHeroWalksToTheLampAndLightsIt) {
  const Rroom& hall = vars.rooms[vars.currentroom];
  const int lamp = roomobjindex(hall, "lamp");
  ASSERT_NE(lamp, -1);
  move(215, 195);
  EXPECT_EQ(vars.mouseobject, "obj" + std::to_string(lamp));
  ASSERT_TRUE(play([&] { return vars.infotext == "1a lamp"; }));

  move(215, 350);
  EXPECT_EQ(vars.mouseobject, "walk");
  click(215, 350);
  const int hero = roomcharindex(vars, "hero", activeroomchars);
  const TPoint target = vars.roomchars[hero].walkto;
  ASSERT_TRUE(play([&] { return cellof(vars.roomchars[hero].position, vars.cellsize) == target; }));

  move(215, 195);
  click(215, 195);
  ASSERT_TRUE(play([&] { return hall.objekt[lamp].zustand == 2; }));
}

TEST_F(DemoMouseTest, TheRightButtonAndTheWheelCycleTheDemosCommands) {
  move(400, 400);
  play([&] { return !vars.hoverpending; });
  click(400, 400, "mbright");
  EXPECT_EQ(vars.currentcommand, "look");
  mousewheeldown(vars);
  EXPECT_EQ(vars.currentcommand, "use");
  mousewheeldown(vars);
  EXPECT_EQ(vars.mouse.currentbefehl, 1);
  mousewheelup(vars);
  EXPECT_EQ(vars.currentcommand, "use");
}

}  // namespace
}  // namespace quillo
