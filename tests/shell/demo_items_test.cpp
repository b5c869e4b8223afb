// The demo game's key: in the garden the hero uses the key lying in the
// grass: he bends down for it, and it goes from the lawn into his
// inventory.

#include <gtest/gtest.h>

#include "engine/input/mouse_input.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/lookups.hpp"
#include "tests/shell/demo_mouse.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"

namespace quillo {
namespace {

class DemoItemsTest : public DemoTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoTest::SetUp());
    // After the start cutscene the hero goes out into the garden, as the
    // hall's exit takes him.
    ASSERT_TRUE(play([&] { return shown("hall") && !vars.cutmode.incutscene && vars.eventqueue.empty(); }));
    runscriptline(vars, run.engine.services, "loadroom (garden)");
    runscriptline(vars, run.engine.services, "beamto (hero; garden; 3; 20; 3)");
    ASSERT_TRUE(play([&] { return shown("garden"); }));
  }


  DemoMouse mouse{run};
};

TEST_F(DemoItemsTest, TheHeroTakesTheKeyIntoHisInventory) {
  const Rroom& garden = vars.rooms[vars.currentroom];
  const int key = roomobjindex(garden, "lostkey");
  ASSERT_NE(key, -1);
  const Rroomchar& hero = vars.roomchars[roomcharindex(vars, "hero", activeroomchars)];
  ASSERT_TRUE(hero.inventory[1].empty());

  // The right button picks "look", the wheel the next command, "use".
  mouse.move(400, 440);
  ASSERT_TRUE(play([&] { return !vars.hoverpending; }));
  mouse.click(400, 440, "mbright");
  mousewheeldown(vars);
  ASSERT_EQ(vars.currentcommand, "use");

  mouse.move(312, 366);
  ASSERT_EQ(vars.mouseobject, "obj" + std::to_string(key));
  ASSERT_TRUE(play([&] { return vars.infotext == "1something shiny"; }));
  mouse.click(312, 366);
  ASSERT_TRUE(play([&] { return !hero.inventory[1].empty(); }));

  EXPECT_EQ(hero.inventory[1], (TStringList{"key"}));
  EXPECT_EQ(hero.inventorycount[1].Get(0), 1);
  EXPECT_TRUE(garden.objekt[key].instance.empty()) << "the key no longer lies in the grass";
  EXPECT_EQ(hero.aktion, 16) << "facing right, he bends down for it";
  EXPECT_TRUE(play([&] { return hero.aktion != 16; })) << "and stands up again";
}

}  // namespace
}  // namespace quillo
