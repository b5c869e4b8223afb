#include "engine/shell/logic_tick.hpp"

#include <gtest/gtest.h>

#include "engine/shell/close.hpp"
#include "engine/shell/game_speed.hpp"
#include "engine/state/arithmetic.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace quillo {
namespace {

using LogicTickTest = ShellTest;

TEST_F(LogicTickTest, PrepreloadingWaitsForTheLoadingPicture) {
  struct Case {
    int32_t pictureid;
    bool shown;
    std::string expected;
  };
  const Case cases[] = {
      {5, false, "prepreloading"},
      {5, true, "preloading"},
      {-1, false, "preloading"},
  };
  for (const Case& c : cases) {
    vars->gamestate = "prepreloading";
    vars->loadingimage.id = c.pictureid;
    vars->loadingshown = c.shown;
    processgame(shell);
    EXPECT_EQ(vars->gamestate, c.expected);
    EXPECT_FALSE(shell.closerequested);
  }
}

TEST_F(LogicTickTest, ASecondInstanceEndsAtItsFirstTick) {
  InstanceLock first;
  ASSERT_TRUE(first.take(folder.path() / "lock"));
  EXPECT_FALSE(shell.instancelock.take(folder.path() / "lock"));
  vars->loadingimage.id = -1;
  processgame(shell);
  EXPECT_EQ(vars->gamestate, "preloading");
  EXPECT_TRUE(vars->versionrefused);
  EXPECT_TRUE(shell.closerequested);
  serviceclose(shell);
  EXPECT_TRUE(shell.closed) << "the engine's own close goes through";
}

TEST_F(LogicTickTest, OnlyLoadingAndPlayDoAnything) {
  int loads = 0;
  shell.calls.loadgamedata = [&] { ++loads; };
  countticks();
  for (const char* state : {"preloading", "isloading", "loadingdone", "closing"}) {
    vars->gamestate = state;
    processgame(shell);
    EXPECT_EQ(vars->gamestate, state);
  }
  vars->gamestate = "loading";
  processgame(shell);
  EXPECT_EQ(vars->gamestate, "isloading");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(ticks, 0);
  vars->gamestate = "ingame";
  processgame(shell);
  EXPECT_EQ(ticks, 1);
}

TEST_F(LogicTickTest, TicksInTheSameMillisecondAreSkippedAfterTheThird) {
  vars->gamestate = "ingame";
  int steps = 0;
  vars->pendingticks = 1000;  // counts the ticks that pass the lag skip
  auto frame = [&](int count) {
    std::vector<bool> ran;
    for (int i = 0; i < count; ++i) {
      const int before = vars->pendingticks;
      processgame(shell);
      ran.push_back(vars->pendingticks != before);
      ++steps;
    }
    clockms += 20;
    return ran;
  };
  EXPECT_EQ(frame(5), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(frame(4), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(frame(1), (std::vector<bool>{true}));
  EXPECT_EQ(frame(3), (std::vector<bool>{true, true, true}));
}

TEST_F(LogicTickTest, TheDeferredCommandRunsOrFadesIn) {
  std::vector<std::string> lines;
  shell.calls.runscriptline = [&](const std::string& line) { lines.push_back(line); };
  vars->gamestate = "ingame";
  vars->pendingcommand = "loadroom (hall)";
  vars->pendingticks = 2;
  processgame(shell);
  EXPECT_EQ(lines, std::vector<std::string>{"loadroom (hall)"});
  EXPECT_EQ(vars->pendingticks, 1);

  clockms += 20;
  vars->pendingticks = 6;
  processgame(shell);
  EXPECT_EQ(vars->fadestate, "fadein");
  EXPECT_EQ(vars->pendingticks, 0);
}

TEST_F(LogicTickTest, TheMenuAndThePauseEndTheTickEarly) {
  vars->gamestate = "ingame";
  vars->gamespeed = 2;
  vars->menuopen = true;
  processgame(shell);
  EXPECT_EQ(shell.timer.speed(), 50) << "the speed is set after the menu test";
  vars->menuopen = false;
  vars->paused = true;
  clockms += 20;
  processgame(shell);
  EXPECT_EQ(shell.timer.speed(), 50);
  vars->paused = false;
  clockms += 20;
  processgame(shell);
  EXPECT_EQ(shell.timer.speed(), 100);
}

TEST_F(LogicTickTest, AMovieWaitHoldsTheTickUntilItsTime) {
  countticks();
  vars->gamestate = "ingame";
  vars->moviewaiting = true;
  vars->moviewaituntil = 2000 / 86400000.0;
  vars->pendingticks = 10;
  processgame(shell);
  EXPECT_EQ(vars->pendingticks, 10);
  EXPECT_EQ(ticks, 0);
  clockms = 2001;
  processgame(shell);
  EXPECT_FALSE(vars->moviewaiting);
  EXPECT_EQ(vars->pendingticks, 9);
}

TEST_F(LogicTickTest, ARestingMouseIsLookedAtFiveTimesASecond) {
  int looks = 0;
  shell.calls.mousemove = [&](ShiftState shift, int x, int y) {
    EXPECT_TRUE(shift.left);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    ++looks;
  };
  vars->gamestate = "ingame";
  vars->mousewindowpos = {7, 9};
  vars->mouseidle = 8;
  for (int tick = 0; tick < 50; ++tick) {
    processevent(shell);
    clockms += 20;
  }
  EXPECT_EQ(looks, 5);  // tickcount 10, 20, 30, 40 and 0
}

struct SpeedCase {
  double gamespeed;
  bool slowmotion;
  int slowmotionvalue;
  bool skipping;
  double speed;      // timer speed after the tick
  float soundrate;   // a 44100 Hz sound's frequency after it; 0 = unchanged
};

TEST_F(LogicTickTest, TheSpeedFollowsTheGameAndTheSoundsFollowTheSpeed) {
  const SpeedCase cases[] = {
      {1.0, false, 255, false, 50, 0},
      {1.5, false, 255, false, 75, 66150},
      {3.0, false, 255, false, 150, 110250},  // sounds at most 2.5 times
      {1.0, true, 102, false, 20, 17640},
      {1.0, false, 255, true, 10000, 0},      // a skip leaves the sounds
  };
  for (const SpeedCase& c : cases) {
    shell.timer.setspeed(50);
    vars->effects.soundspeed = 50;
    vars->gamespeed = c.gamespeed;
    vars->effects.slowmotionon = c.slowmotion;
    vars->effects.slowmotionvalue = c.slowmotionvalue;
    vars->cutmode.incutscene = c.skipping;
    vars->cutmode.jumpover = c.skipping;
    vars->soundstreams[3] = 11;
    vars->soundfreqs[3] = 44100;
    vars->musicmodules[2] = 12;
    vars->modulefreqs[2] = 44100;
    vars->roomchars[300].instance = "walker";
    vars->roomchars[300].walksound = 13;
    vars->roomchars[300].walksound_freq = 0;
    audio.frequencies.clear();
    updategamespeed(shell);
    EXPECT_FLOAT_EQ(shell.timer.speed(), c.speed) << c.gamespeed;
    if (c.soundrate == 0) {
      EXPECT_TRUE(audio.frequencies.empty()) << c.gamespeed;
      continue;
    }
    EXPECT_EQ(audio.frequencies.at(11), c.soundrate);
    EXPECT_EQ(audio.frequencies.at(12), c.soundrate);
    EXPECT_EQ(audio.frequencies.at(13), 0) << "a loader's walk sound keeps its own rate";
    EXPECT_EQ(audio.frequencies.size(), 3u) << "only occupied slots";
    EXPECT_EQ(vars->effects.soundspeed, c.speed);
  }
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

TEST_F(LogicTickTest, TheFrameGraphHoldsTicksASecondByColumn) {
  vars->gamestate = "ingame";
  vars->fpsgraphpos = 639;
  struct Case {
    std::int64_t advance_ms;  // before the tick
    int column;
    int value;  // -1: left as it was
  };
  const Case cases[] = {
      {0, 640, -1},  // the first tick has nothing to compare with
      {20, 1, 50},   // one tick's time: 50 a second
      {40, 2, 25},
      {0, 3, 0},     // ticks back to back in one frame
  };
  for (const Case& c : cases) {
    clockms += c.advance_ms;
    vars->fpsgraph[c.column] = -1;
    processgame(shell);
    EXPECT_EQ(vars->fpsgraphpos, c.column);
    EXPECT_EQ(vars->fpsgraph[c.column], c.value) << c.column;
  }
}

TEST_F(LogicTickTest, TheDeveloperKeyCountsWhileHeld) {
  vars->gamestate = "ingame";
  vars->devkeyheld = true;
  for (int tick = 0; tick < 3; ++tick) processgame(shell);
  EXPECT_EQ(vars->devkeyticks, 3);
  vars->devkeyheld = false;
  processgame(shell);
  EXPECT_EQ(vars->devkeyticks, 0);
  vars->devmode = true;
  vars->devkeyheld = true;
  processgame(shell);
  EXPECT_EQ(vars->devkeyticks, 0);
}

// Records the second half of the world step; `failing` throws a script
// error instead.
void recordsecondhalf(Shell& shell, std::vector<std::string>& steps, const std::string& failing = "") {
  auto step = [&](const std::string& name) {
    return [&steps, failing, name] {
      steps.push_back(name);
      if (name == failing) throw ConversionError("abc");
    };
  };
  shell.calls.counttimers = step("timers");
  shell.calls.runscripts = step("scripts");
  shell.calls.roomchars = step("roomchars");
  shell.calls.animateframes = step("frames");
}

TEST_F(LogicTickTest, TheSecondHalfRunsInOrderUnlessTheMenuIsOpen) {
  std::vector<std::string> steps;
  recordsecondhalf(shell, steps);
  vars->gamestate = "ingame";
  processgame(shell);
  EXPECT_EQ(steps, (std::vector<std::string>{"timers", "scripts", "roomchars", "frames"}));

  steps.clear();
  vars->menuopen = true;
  clockms += 20;
  processgame(shell);
  EXPECT_TRUE(steps.empty());
}

TEST_F(LogicTickTest, AScriptErrorEndsTheTicksScriptWorkAndIsShownOnce) {
  std::vector<std::string> steps;
  recordsecondhalf(shell, steps, "scripts");
  vars->gamestate = "ingame";
  for (int tick = 0; tick < 2; ++tick) {
    processgame(shell);
    clockms += 20;
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"timers", "scripts", "timers", "scripts"}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("abc"), std::string::npos);
}

}  // namespace
}  // namespace quillo
