// A game in play: its script timers fire, its characters come into the
// shown room and its pads are read as the ticks pass.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/state/lookups.hpp"
#include "tests/shell/game_run.hpp"

namespace quillo {
namespace {

TEST(WorldStepRunTest, TheStartScriptsTimerFiresAfterItsTicksAndTheHeroIsLoaded) {
  GameFixture fixture = loadinggame();
  fixture.game.characters[0].frame.write(1).write(1).image1 = "lamp";
  fixture.game.cutscenes = {{"intro", {"timer(0.1)", "function(greet; 1)"}, {"door"}},
                            {"greet", {"wait(10)"}, {}}};
  GameRun run(fixture);
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.reachplay());
  Mainvars& vars = run.vars;
  // The start cutscene ran on the way into play and left its last statement
  // with a timer.
  EXPECT_FALSE(vars.cutmode.incutscene);
  EXPECT_EQ(vars.timerlines[1], "function(greet; 1)");

  // Timers count only while a room is fully shown; the hall is shown as a
  // room change leaves it.
  vars.currentroom = roomindex(vars, "hall");
  vars.fadestate = FadeState::voll;
  const int ticks = vars.timerticks[1];
  ASSERT_GT(ticks, 1);
  const int step = FixedStepTimer::frame_period_ms;  // one tick a frame
  run.rununtil([] { return false; }, ticks - 1, step);
  EXPECT_EQ(vars.functions[1].scriptname, "");
  run.rununtil([] { return false; }, 1, step);
  EXPECT_EQ(vars.timerlines[1], "");
  EXPECT_EQ(vars.functions[1].scriptname, "greet");
  EXPECT_GT(vars.functions[1].warten, 0) << "the function waits in its first statement";

  EXPECT_TRUE(std::any_of(vars.loadedchars.begin(), vars.loadedchars.end(),
                          [](const Rloadedchar& e) { return e.instance == "hero1"; }));
  EXPECT_NE(findimage(vars, "cha1_lamp"), -1) << "the hero's frame picture is loaded under its slot";
  EXPECT_TRUE(run.platform.messages.empty());
}

// The pads are read from start-up on, one tick of play at a time.
TEST(WorldStepRunTest, APadPluggedInDuringPlayReachesTheGameState) {
  GameRun run(loadinggame());
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.reachplay());
  ASSERT_NE(run.platform.joysticks, nullptr);
  run.platform.joysticks->plug(1, "Second pad").buttons = 1 << 7;
  run.rununtil([] { return false; }, 1, FixedStepTimer::frame_period_ms);
  EXPECT_EQ(run.vars.gamepads[2].devicename, "Second pad");
  EXPECT_TRUE(run.vars.gamepads[2].buttondown[7]);
  EXPECT_EQ(run.vars.gamepads[1].devicename, "");
}

}  // namespace
}  // namespace quillo
