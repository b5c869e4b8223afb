/*
 * Runs the popupmenu command through the script dispatcher and checks that it behaves like a tap
 * of Esc, for the built-in menu as well as for a menu that is a room of the game.
 */
#include "engine/input/input_commands.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"
#include "platform/window/virtual_keys.hpp"
#include "tests/script/recording_hooks.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

struct PopupmenuTest : ::testing::Test {
  PopupmenuTest() {
    // The command has to be registered by hand before runscriptline can reach it.
    setcommand(hooks.doubles.commands, Command::popupmenu, popupmenucommand);
    m.gamestate = GameState::ingame;
    m.fadestate = FadeState::voll;
    m.savefolder = folder.path().string();
  }

  void run(std::string_view line) { runscriptline(m, s, line); }

  TempFolder folder;
  Mainvars m;
  RecordingHooks hooks;
  Services& s = hooks.services;
};

TEST_F(PopupmenuTest, ActsAsEscAndLeavesTheKeyUp) {
  run("popupmenu ()");
  EXPECT_TRUE(m.menuopen) << "the built-in menu opens";
  EXPECT_TRUE(m.menufadein);
  // The press stays visible for this tick while held is already back at 0; a key left held would
  // make the next real Esc look like autorepeat.
  EXPECT_EQ(m.keys[vk::escape].pressed, 1);
  EXPECT_EQ(m.keys[vk::escape].held, 0) << "Esc is not left held";

  // The built-in menu open without the menu room: nothing, not even closing.
  run("popupmenu ()");
  EXPECT_TRUE(m.menuopen);
  EXPECT_TRUE(m.menufadein);
}

TEST_F(PopupmenuTest, OpensAndClosesTheGamesMenuRoom) {
  m.menuisroom = true;
  m.menuroomname = "options";
  m.menufadeticks = 10;
  m.rooms[4].name = "options";
  run("popupmenu ()");
  // The fade time is the ticks times 20: 10 gives 200.
  EXPECT_EQ(hooks.take(), (std::vector<std::string>{"coinreturn ()", "subroom (options;200)"}));
  EXPECT_TRUE(m.menuroomopen);
  // The hooks only record the statement, so the test sets the subroom state itself.
  m.subroom = 4;
  m.subroomshown = true;
  m.menuopen = true;  // still reaches the menu room
  run("popupmenu ()");
  EXPECT_EQ(hooks.take(), std::vector<std::string>{"return()"});
  EXPECT_FALSE(m.menuroomopen);
}

}  // namespace
}  // namespace quillo
