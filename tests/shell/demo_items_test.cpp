// The demo game's key: in the garden the hero uses the key lying in the
// grass, and it goes from the lawn into the hero's inventory.

#include <gtest/gtest.h>

#include "engine/input/mouse_input.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/lookups.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

class DemoItemsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.runtoplay());
    pin_gl_libraries();
    // After the start cutscene the hero goes out into the garden, as the
    // hall's exit takes him.
    ASSERT_TRUE(play([&] { return shown("hall") && !vars.cutmode.incutscene && vars.eventqueue.empty(); }));
    runscriptline(vars, run.engine.services, "loadroom (garden)");
    runscriptline(vars, run.engine.services, "beamto (hero; garden; 3; 20; 3)");
    ASSERT_TRUE(play([&] { return shown("garden"); }));
  }

  template <class Done>
  bool play(Done done) {
    return run.rununtil(done, 2000, FixedStepTimer::frame_period_ms);
  }
  bool shown(const char* room) {
    return vars.fadestate == FadeState::voll && vars.currentroom == roomindex(vars, room);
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

TEST_F(DemoItemsTest, TheHeroTakesTheKeyIntoHisInventory) {
  const Rroom& garden = vars.rooms[vars.currentroom];
  const int key = roomobjindex(garden, "lostkey");
  ASSERT_NE(key, -1);
  const Rroomchar& hero = vars.roomchars[roomcharindex(vars, "hero", activeroomchars)];
  ASSERT_TRUE(hero.inventory[1].empty());

  // The right button picks "look", the wheel the next command, "use".
  move(400, 440);
  ASSERT_TRUE(play([&] { return !vars.hoverpending; }));
  click(400, 440, "mbright");
  mousewheeldown(vars);
  ASSERT_EQ(vars.currentcommand, "use");

  move(312, 366);
  ASSERT_EQ(vars.mouseobject, "obj" + std::to_string(key));
  ASSERT_TRUE(play([&] { return vars.infotext == "1something shiny"; }));
  click(312, 366);
  ASSERT_TRUE(play([&] { return !hero.inventory[1].empty(); }));

  EXPECT_EQ(hero.inventory[1], (TStringList{"key"}));
  EXPECT_EQ(hero.inventorycount[1].Get(0), 1);
  EXPECT_TRUE(garden.objekt[key].instance.empty()) << "the key no longer lies in the grass";
}

}  // namespace
}  // namespace quillo
