/*
 * Drives processgame one tick at a time on the fixture's variables and reads the outcome back from
 * those same variables. The clock moves only when a test changes clockms: tests add 20 ms to give
 * the next tick a time of its own, and leave the clock alone where ticks should share a
 * millisecond. Script commands are caught by hooks that record what ran, so a test can tell which
 * steps of a tick were reached and in what order. A few tests call processevent or updategamespeed
 * directly instead of a whole tick.
 */
#include "engine/shell/logic_tick.hpp"

#include <gtest/gtest.h>

#include "engine/shell/close.hpp"
#include "engine/shell/game_speed.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/arithmetic.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace quillo {
namespace {

using LogicTickTest = ShellTest;

TEST_F(LogicTickTest, PrepreloadingWaitsForTheLoadingPicture) {
  struct Case {
    int32_t pictureid;
    bool shown;
    GameState expected;
  };
  // Picture 5 holds the state until it has been shown. With an id of -1 there is nothing to wait
  // for, so the state moves on although shown is false.
  const Case cases[] = {
      {5, false, GameState::prepreloading},
      {5, true, GameState::preloading},
      {-1, false, GameState::preloading},
  };
  for (const Case& c : cases) {
    vars->gamestate = GameState::prepreloading;
    vars->loadingimage.id = c.pictureid;
    vars->loadingshown = c.shown;
    processgame(run, {});
    EXPECT_EQ(vars->gamestate, c.expected);
    EXPECT_FALSE(vars->closerequested);
  }
}

TEST_F(LogicTickTest, ASecondInstanceEndsAtItsFirstTick) {
  InstanceLock first;
  ASSERT_TRUE(first.take(folder.path() / "lock"));
  // The lock is already held by `first`, so the engine under test starts its tick without one.
  EXPECT_FALSE(run.instancelock.take(folder.path() / "lock"));
  vars->loadingimage.id = -1;
  processgame(run, {});
  EXPECT_EQ(vars->gamestate, GameState::preloading);
  EXPECT_TRUE(vars->versionrefused);
  EXPECT_TRUE(vars->closerequested);
  // The tick only asks for the close; serviceclose is what carries it out.
  serviceclose(run);
  EXPECT_TRUE(run.closed) << "the engine's own close goes through";
}

// A tick of play moves the frame-time graph on by a column.
TEST_F(LogicTickTest, OnlyLoadingAndPlayDoAnything) {
  for (GameState state : {GameState::preloading, GameState::isloading, GameState::loadingdone,
                          GameState::closing}) {
    vars->gamestate = state;
    processgame(run, {});
    EXPECT_EQ(vars->gamestate, state);
  }
  // The position adds up over ticks, so one check after the loop covers all four states.
  EXPECT_EQ(vars->fpsgraphpos, 0);
  vars->gamestate = GameState::loading;
  processgame(run, {});
  EXPECT_EQ(vars->gamestate, GameState::isloading);
  EXPECT_EQ(messages.size(), 1u) << "the loader ran and refused the bare game.dat";
  EXPECT_EQ(vars->fpsgraphpos, 0);
  vars->gamestate = GameState::ingame;
  processgame(run, {});
  EXPECT_EQ(vars->fpsgraphpos, 1);
}

// Skipping carries over between frames. After five ticks in one millisecond, the next frame gets
// only two through before it skips again; after a frame of a single tick, three pass once more.
TEST_F(LogicTickTest, TicksInTheSameMillisecondAreSkippedAfterTheThird) {
  vars->gamestate = GameState::ingame;
  int steps = 0;
  // Starts far above the 13 ticks run here, so the count cannot reach 0 and stop showing which
  // ticks passed.
  vars->pendingticks = 1000;  // counts the ticks that pass the lag skip
  auto frame = [&](int count) {
    std::vector<bool> ran;
    for (int i = 0; i < count; ++i) {
      const int before = vars->pendingticks;
      processgame(run, {});
      ran.push_back(vars->pendingticks != before);
      ++steps;
    }
    // The clock moves after the whole batch, so all ticks of one frame share a millisecond.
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
  hooks.set(Command::loadroom, [&](Mainvars&, Services&, const Statement& s) {
    lines.push_back(s.text);
    return Flow::next;
  });
  vars->gamestate = GameState::ingame;
  vars->pendingcommand = "loadroom (hall)";
  // With 2 ticks left the command runs in this very tick and the count drops to 1. With 6 left and
  // a fade style set, the tick below starts the fade-in and clears the count at once.
  vars->pendingticks = 2;
  processgame(run, {});
  EXPECT_EQ(lines, std::vector<std::string>{"loadroom (hall)"});
  EXPECT_EQ(vars->pendingticks, 1);

  clockms += 20;
  vars->pendingticks = 6;
  vars->fadestyle = 1;  // a fade-in that lasts beyond its first tick
  processgame(run, {});
  EXPECT_EQ(vars->fadestate, FadeState::fadein);
  EXPECT_EQ(vars->pendingticks, 0);
}

TEST_F(LogicTickTest, TheMenuAndThePauseEndTheTickEarly) {
  vars->gamestate = GameState::ingame;
  vars->gamespeed = 2;
  // menufadein is set along with menuopen because an open menu without it counts as fading out,
  // and the end of that closes it.
  vars->menuopen = vars->menufadein = true;
  processgame(run, {});
  EXPECT_EQ(run.services.timer.speed(), 50) << "the speed is set after the menu test";
  vars->menuopen = false;
  vars->paused = true;
  clockms += 20;
  processgame(run, {});
  EXPECT_EQ(run.services.timer.speed(), 50);
  vars->paused = false;
  clockms += 20;
  processgame(run, {});
  // The base speed of 50 times a game speed of 2, reached only once neither the menu nor the pause
  // ends the tick early.
  EXPECT_EQ(run.services.timer.speed(), 100);
}

// The particles move once a tick, before the room scrolls in that tick,
// and not while the built-in menu is open.
TEST_F(LogicTickTest, ParticlesMoveBeforeTheRoomScrolls) {
  vars->gamestate = GameState::ingame;
  vars->fadestate = FadeState::voll;
  vars->rooms[1].name = "hall";
  vars->currentroom = 1;
  // At a scroll speed of 4 the room reaches this target within one tick.
  vars->rooms[1].sollpos = {4, 0};
  vars->scrollspeed = 4;
  vars->objects[1].width = 10;
  vars->objects[1].height = 10;
  vars->particleset.windx = vars->particleset.dirx = 1;
  Rparticle& p = vars->particles[1];
  p.active = true;
  p.object = 1;
  p.x = 100;
  p.y = 100;
  processgame(run, {});
  EXPECT_EQ(vars->rooms[1].position.x, 4);
  // The wind takes the particle from 100 to 101, then the scroll shifts it back by 4 to 97.
  EXPECT_DOUBLE_EQ(p.x, 100 + 1 - 4);
  vars->menuopen = vars->menufadein = true;
  clockms += 20;
  processgame(run, {});
  // The room already stands at its target, so a particle step on its own would have given 98.
  EXPECT_DOUBLE_EQ(p.x, 97);
}

TEST_F(LogicTickTest, AMovieWaitHoldsTheTickUntilItsTime) {
  vars->gamestate = GameState::ingame;
  vars->moviewaiting = true;
  // The time is kept in days, so 2000 ms is divided by the 86400000 ms of a day.
  vars->moviewaituntil = 2000 / 86400000.0;
  vars->pendingticks = 10;
  processgame(run, {});
  // Neither the pending count nor the frame graph has moved, so the wait ends the tick ahead of
  // both.
  EXPECT_EQ(vars->pendingticks, 10);
  EXPECT_EQ(vars->fpsgraphpos, 0);
  // One millisecond past the time, so the result does not hang on how the fraction of a day was
  // rounded.
  clockms = 2001;
  processgame(run, {});
  EXPECT_FALSE(vars->moviewaiting);
  EXPECT_EQ(vars->pendingticks, 9);
}

TEST_F(LogicTickTest, TheThingUnderAMouseRestingForEightTicksIsLookedAtAgain) {
  vars->gamestate = GameState::ingame;
  vars->mouseidle = 8;
  vars->mousewindowpos = {5, 5};
  for (int tick = 0; tick < 9; ++tick) {
    processevent(run, {});
    clockms += 20;
  }
  // After nine ticks the count has run down to 0 but nothing has been looked up yet. The tenth
  // tick finds it at 0, looks up what lies under the mouse and sets the count back to 8.
  EXPECT_EQ(vars->mouseidle, 0);
  EXPECT_EQ(vars->mouseobject, "");
  processevent(run, {});  // tick 10
  EXPECT_EQ(vars->mouseidle, 8);
  EXPECT_EQ(vars->mouseobject, "walk");
}

// One row of the speed test: the settings that go in, then the timer speed and sound frequency
// expected from them.
struct SpeedCase {
  double gamespeed;
  bool slowmotion;
  int slowmotionvalue;
  bool skipping;
  double speed;      // timer speed after the tick
  float soundrate;   // a 44100 Hz sound's frequency after it; 0 = unchanged
};

TEST_F(LogicTickTest, TheSpeedFollowsTheGameAndTheSoundsFollowTheSpeed) {
  // The timer speed is 50 times the game speed, and slow motion scales it by its value out of 255:
  // 102 / 255 = 0.4 gives 20, and 44100 * 0.4 = 17640 for the sounds. The first row stays at 50,
  // so the sounds are not touched.
  const SpeedCase cases[] = {
      {1.0, false, 255, false, 50, 0},
      {1.5, false, 255, false, 75, 66150},
      {3.0, false, 255, false, 150, 110250},  // sounds at most 2.5 times
      {1.0, true, 102, false, 20, 17640},
      {1.0, false, 255, true, 10000, 0},      // a skip leaves the sounds
  };
  Mixer& mixer = run.services.mixer;
  auto stream = [&](int rate) {
    return mixer.create_stream(rate, 2, [](AudioHandle, float*, uint32_t) { return 0u; });
  };
  const AudioHandle sound = stream(44100), module = stream(44100), walk = stream(22050);
  for (const SpeedCase& c : cases) {
    // Each row starts from normal speed; otherwise the speed left by the row before would decide
    // whether the sounds are set again.
    run.services.timer.setspeed(50);
    vars->effects.soundspeed = 50;
    vars->gamespeed = c.gamespeed;
    vars->effects.slowmotionon = c.slowmotion;
    vars->effects.slowmotionvalue = c.slowmotionvalue;
    vars->cutmode.incutscene = c.skipping;
    vars->cutmode.jumpover = c.skipping;
    vars->soundstreams[3] = sound;
    vars->soundfreqs[3] = 44100;
    vars->musicmodules[2] = module;
    vars->modulefreqs[2] = 44100;
    vars->roomchars[300].instance = "walker";
    vars->roomchars[300].walksound = walk;
    vars->roomchars[300].walksound_freq = 0;
    // A rate no row produces, so a sound that was left alone can be told from one that was set.
    for (AudioHandle h : {sound, module, walk}) mixer.set_rate(h, 1234);
    updategamespeed(*vars, run.services);
    EXPECT_FLOAT_EQ(run.services.timer.speed(), c.speed) << c.gamespeed;
    if (c.soundrate == 0) {
      for (AudioHandle h : {sound, module, walk}) EXPECT_EQ(mixer.rate(h), 1234.0f) << c.gamespeed;
      continue;
    }
    EXPECT_EQ(mixer.rate(sound), c.soundrate);
    EXPECT_EQ(mixer.rate(module), c.soundrate);
    EXPECT_EQ(mixer.rate(walk), 22050.0f) << "a loader's walk sound keeps its own rate";
    // The full timer speed is remembered, 150 in the third row, even where the sounds themselves
    // stop at 2.5 times.
    EXPECT_EQ(vars->effects.soundspeed, c.speed);
  }
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

TEST_F(LogicTickTest, TheFrameGraphHoldsTicksASecondByColumn) {
  vars->gamestate = GameState::ingame;
  // One short of the last column, so the first tick fills 640 and the second wraps round to 1.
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
    // A marker no tick writes, which shows whether the column was filled. The values come from
    // 1000 / elapsed ms, as in 1000 / 40 = 25, with 0 standing in where no time has passed.
    vars->fpsgraph[c.column] = -1;
    processgame(run, {});
    EXPECT_EQ(vars->fpsgraphpos, c.column);
    EXPECT_EQ(vars->fpsgraph[c.column], c.value) << c.column;
  }
}

TEST_F(LogicTickTest, TheDeveloperKeyCountsWhileHeld) {
  vars->gamestate = GameState::ingame;
  vars->devkeyheld = true;
  for (int tick = 0; tick < 3; ++tick) processgame(run, {});
  EXPECT_EQ(vars->devkeyticks, 3);
  vars->devkeyheld = false;
  // The clock has not moved, so this fourth tick falls under the lag skip, yet the key's count is
  // still cleared.
  processgame(run, {});
  EXPECT_EQ(vars->devkeyticks, 0);
  vars->devmode = true;
  vars->devkeyheld = true;
  processgame(run, {});
  EXPECT_EQ(vars->devkeyticks, 0);
}

// The built-in menu's fade runs while the menu holds the rest of the tick;
// the end of its fade-out closes it.
TEST_F(LogicTickTest, TheMenuFadesWhileItHoldsTheWorld) {
  vars->gamestate = GameState::ingame;
  vars->menufadeticks = 4;
  vars->menuopen = vars->menufadein = true;
  vars->pendingticks = 0;
  vars->timerlines[1] = "setbool (late)";
  vars->timerticks[1] = 50;
  for (int tick = 0; tick < 4; ++tick) {
    processgame(run, {});
    clockms += 20;
  }
  EXPECT_EQ(vars->menufadepos, 4);
  EXPECT_EQ(vars->menutextalpha, 255);
  EXPECT_EQ(vars->timerticks[1], 50) << "the world stands while the menu is open";
  // Turns the fade round. Four ticks bring the text back to 0 with the menu still open, and it
  // takes a fifth to close it.
  vars->menufadein = false;
  for (int tick = 0; tick < 4; ++tick) {
    processgame(run, {});
    clockms += 20;
  }
  EXPECT_TRUE(vars->menuopen);
  EXPECT_EQ(vars->menutextalpha, 0);
  processgame(run, {});
  EXPECT_FALSE(vars->menuopen);
}

// Timers stand while a dialogue runs and go on once it has ended.
TEST_F(LogicTickTest, TimersAreHeldWhileADialogueRuns) {
  std::vector<std::string> ran;
  hooks.set(Command::setbool, [&](Mainvars&, Services&, const Statement& st) {
    ran.push_back(st.field(1));
    return Flow::next;
  });
  vars->gamestate = GameState::ingame;
  vars->fadestate = FadeState::voll;
  vars->cutscenes[1].name = "talk";
  vars->cutscenes[1].skript = {"level (1) { row (1;Hello;true) { setbool (hello) } }"};
  vars->textmode.rows[1][1][1] = -1;
  vars->timerlines[1] = "setbool (timer)";
  vars->timerticks[1] = 2;
  runscriptline(*vars, run.services, "textscene (talk; 0; 0; 0; 0)");
  for (int tick = 0; tick < 5; ++tick) {
    processgame(run, {});
    clockms += 20;
  }
  EXPECT_EQ(vars->textmode.phase, 2);
  // Five ticks have passed and the timer still has both of its own left.
  EXPECT_EQ(vars->timerticks[1], 2);
  EXPECT_TRUE(ran.empty());
  runscriptline(*vars, run.services, "endscene ()");
  // Two ticks are just enough for the remaining count of 2. Only "timer" is recorded, so the row's
  // own statement never ran.
  for (int tick = 0; tick < 2; ++tick) {
    processgame(run, {});
    clockms += 20;
  }
  EXPECT_EQ(ran, std::vector<std::string>{"timer"});
}

// The second half of the world step, each of its steps given something to
// run: a timer due, an event block queued, the hero arriving with a held
// statement, and his frame's statement. Each runs «setbool (step)», which
// the steps' order is read from; `failing` throws a script error instead.
class SecondHalf : public LogicTickTest {
 protected:
  SecondHalf() {
    hooks.set(Command::setbool, [this](Mainvars&, Services&, const Statement& s) {
      // Recorded before the throw, so a failing step still shows up in the list.
      steps.push_back(s.field(1));
      if (s.field(1) == failing) throw ConversionError("abc");
      return Flow::next;
    });
    vars->gamestate = GameState::ingame;
    vars->fadestate = FadeState::voll;
    vars->cellsize = 10;
    vars->rooms[1].name = "hall";
    vars->currentroom = 1;
    vars->characters[1].frame.write(1).write(1).skriptzeile = "setbool (frames)";
    Rroomchar& hero = vars->roomchars[1];
    hero.instance = "hero";
    hero.sourcenum = 1;
    hero.iswhere = "hall";
    // With cells of 10 the hero already stands in his goal cell {1, 1}, so he arrives without
    // having to walk.
    hero.position = {5, 5};
    hero.walkto = {1, 1};
    hero.startdirection = 1;
    hero.aktion = 1;
  }

  // One tick with every step armed again.
  void tick() {
    // A tick uses these up, so they are set anew each time. A timer count of 1 falls due in this
    // tick, and assigning the queue drops whatever an aborted tick left in it.
    vars->timerlines[1] = "setbool (timers)";
    vars->timerticks[1] = 1;
    vars->eventqueue = {"{ setbool (scripts) "};
    vars->streamline[1] = 0;
    vars->streamcol[1] = 1;
    Rroomchar& hero = vars->roomchars[1];
    hero.lookbackup = "setbool (roomchars)";
    hero.anipos[1] = 1;
    hero.doscriptline = true;
    processgame(run, {});
    clockms += 20;
  }

  std::vector<std::string> steps;
  std::string failing;
};

TEST_F(SecondHalf, RunsInOrderUnlessTheMenuIsOpen) {
  tick();
  EXPECT_EQ(steps, (std::vector<std::string>{"timers", "scripts", "roomchars", "frames"}));
  steps.clear();
  vars->menuopen = vars->menufadein = true;
  tick();
  EXPECT_TRUE(steps.empty());
}

TEST_F(SecondHalf, AScriptErrorEndsTheTicksScriptWorkAndIsShownOnce) {
  failing = "scripts";
  tick();
  tick();
  // The error in "scripts" keeps the hero's two steps from running, but the next tick starts again
  // from the timers. It fails the same way without adding a second message.
  EXPECT_EQ(steps, (std::vector<std::string>{"timers", "scripts", "timers", "scripts"}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("abc"), std::string::npos);
}

}  // namespace
}  // namespace quillo
