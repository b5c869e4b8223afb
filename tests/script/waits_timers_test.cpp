/*
 * Checks how script waits and timers turn seconds into ticks, fifty to the second, and where the
 * count is kept. A wait goes through runscriptline to the counter chosen by the flags in Mainvars.
 * A timer takes the next statement out of its stream and parks it in timerlines, with its ticks in
 * timerticks, until counttimers runs it. TimerWorld counts before it runs the scripts, so a new
 * timer is not counted in the tick that sets it.
 */
#include "engine/script/waits_timers.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"
#include "engine/script/script_step.hpp"
#include "engine/script/streams.hpp"
#include "recording_hooks.hpp"
#include "tests/support/fixed_clock.hpp"

namespace quillo {
namespace {

struct WaitCase {
  const char* name;
  void (*enter)(Mainvars&);
  int32_t Mainvars::*counter;  // nullptr: the function's own
};

// The test framework finds this by argument type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class Waits : public testing::TestWithParam<WaitCase> {};

TEST_P(Waits, SetTheCounterOfTheRunningStream) {
  const WaitCase& c = GetParam();
  Mainvars m;
  TestServices ts;
  c.enter(m);
  runscriptline(m, ts.services, "wait (0.5)");
  if (c.counter) {
    EXPECT_EQ(m.*c.counter, 25);
  } else {
    // functionslot names slot 3, and 0.5 s * 50 gives the 25 ticks.
    EXPECT_EQ(m.functions[3].warten, 25);
    EXPECT_EQ(m.cutwait, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, Waits,
    testing::Values(WaitCase{"Cutscene", [](Mainvars& m) { m.cutmode.incutscene = true; },
                             &Mainvars::cutwait},
                    WaitCase{"Dialogue", [](Mainvars& m) { m.textmode.intextscene = true; },
                             &Mainvars::cutwait},
                    WaitCase{"Loop1", [](Mainvars& m) { m.inloop1 = true; }, &Mainvars::loop1wait},
                    WaitCase{"Loop2", [](Mainvars& m) { m.inloop2 = true; }, &Mainvars::loop2wait},
                    WaitCase{"Main", [](Mainvars& m) { m.inmain = true; }, &Mainvars::mainwait},
                    WaitCase{"FunctionBeforeLoop",
                             [](Mainvars& m) {
                               // With both flags set the function must win; if the loop were
                               // checked first, the 25 would land in loop1wait.
                               m.infunction = true;
                               m.inloop1 = true;
                               m.functionslot = 3;
                             },
                             nullptr}),
    [](const testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST(Wait, PlainEventBlockDoesNotWait) {
  Mainvars m;
  TestServices ts;
  runscriptline(m, ts.services, "wait (1.5)");
  EXPECT_EQ(m.cutwait, 0);
}

TEST(Wait, InAFunctionEndsTheStatement) {
  Mainvars m;
  TestServices ts;
  m.infunction = true;
  m.functionslot = 2;
  // Calling the handler directly shows its Flow as well as the counter.
  EXPECT_EQ(waitcommand(m, ts.services, {"wait (2)", "wait (2)", "2"}), Flow::stop);
  EXPECT_EQ(m.functions[2].warten, 100);
}

TEST(MovieWait, HoldsOnTheSteadyClock) {
  Mainvars m;
  TestServices ts;
  // The wall clock stands one second before midnight, so a two-second hold crosses the date; the
  // end is worked out from the steady milliseconds instead.
  ts.clock = FixedClock({2026, 5, 1, 23, 59, 59, 0}, 86400000);
  runscriptline(m, ts.services, "moviewait (2)");
  EXPECT_TRUE(m.moviewaiting);
  // The end is kept in days: 86402000 ms / 86400000 is about 1.000023.
  EXPECT_DOUBLE_EQ(m.moviewaituntil, (86400000.0 + 2000.0) / 86400000.0);
  // The four counters hold 2, not the 100 ticks of wait (2); the two seconds themselves are in
  // moviewaituntil.
  EXPECT_EQ(m.cutwait, 2);
  EXPECT_EQ(m.mainwait, 2);
  EXPECT_EQ(m.loop1wait, 2);
  EXPECT_EQ(m.loop2wait, 2);
}

TEST(MovieWait, NothingWhileSkipping) {
  Mainvars m;
  TestServices ts;
  m.cutmode.incutscene = true;
  m.cutmode.jumpover = true;
  runscriptline(m, ts.services, "moviewait (2)");
  EXPECT_FALSE(m.moviewaiting);
  EXPECT_EQ(m.mainwait, 0);
}

// A main script with a timer; the tick counts the timers, then runs the
// streams, as the world step does.
struct TimerWorld {
  Mainvars m;
  TestServices ts;
  RecordingHooks recording;
  explicit TimerWorld(TStringList main) {
    // counttimers stands still during a fade, so the room has to be fully shown for a timer to run
    // down.
    m.fadestate = FadeState::voll;
    m.cutscenes[1].name = "main";
    m.cutscenes[1].skript = std::move(main);
    m.mainscript = 1;
  }
  void tick() {
    counttimers(m, recording.services);
    runscripts(m, recording.services);
  }
  int count(const std::string& statement) const {
    const auto all = recording.statements();
    return static_cast<int>(std::count(all.begin(), all.end(), statement));
  }
};

TEST(Timer, FiresAfterFiftyTicks) {
  TimerWorld w({"timer (1) speech (hit) setbool (after) wait (100)"});
  w.tick();
  EXPECT_EQ(w.count("setbool (after)"), 1);
  EXPECT_EQ(w.count("speech (hit)"), 0);
  EXPECT_EQ(w.m.timerlines[1], "speech (hit)");
  EXPECT_EQ(w.m.timerticks[1], 50);
  // The timer was set after the first tick's count, so these 49 ticks bring 50 down to 1 and the
  // next one fires it.
  for (int t = 1; t < 50; ++t) w.tick();
  EXPECT_EQ(w.count("speech (hit)"), 0);
  w.tick();
  EXPECT_EQ(w.count("speech (hit)"), 1);
  EXPECT_TRUE(w.m.timerlines[1].empty());
}

TEST(Timer, ZeroSecondsStillFires) {
  TimerWorld w({"timer (0) speech (hit) wait (100)"});
  w.tick();
  // Zero seconds are stored as one tick, which the next count uses up.
  EXPECT_EQ(w.m.timerticks[1], 1);
  w.tick();
  EXPECT_EQ(w.count("speech (hit)"), 1);
}

TEST(Timer, NotCountedWhileACutsceneRunsOrTheRoomFades) {
  TimerWorld w({"x ()"});
  w.m.timerlines[4] = "speech (hit)";
  w.m.timerticks[4] = 1;
  w.m.cutmode.incutscene = true;
  counttimers(w.m, w.recording.services);
  w.m.cutmode.incutscene = false;
  w.m.fadestate = FadeState::fadein;
  counttimers(w.m, w.recording.services);
  EXPECT_EQ(w.m.timerticks[4], 1);
  w.m.fadestate = FadeState::voll;
  counttimers(w.m, w.recording.services);
  // runscripts is not called here: counttimers runs the parked statement itself.
  EXPECT_EQ(w.count("speech (hit)"), 1);
}

TEST(Timer, AllSlotsBusyLeavesTheStatementInItsStream) {
  TimerWorld w({"timer (1) speech (hit) wait (100)"});
  for (std::string& line : w.m.timerlines) line = "busy ()";
  // No slot comes free during the test, so the speech runs at once, without its delay.
  for (int32_t& ticks : w.m.timerticks) ticks = 1000;
  w.tick();
  EXPECT_EQ(w.count("speech (hit)"), 1);
}

TEST(Timer, FalseConditionSkipsTimerAndStatement) {
  TimerWorld w({"if_bool (a; true) timer (1) speech (hit) setbool (after) wait (100)"});
  w.tick();
  EXPECT_EQ(w.count("setbool (after)"), 1);
  EXPECT_TRUE(w.m.timerlines[1].empty());
  // Sixty ticks are more than the 50 a one-second timer would need, so a timer set by mistake
  // would show.
  for (int t = 0; t < 60; ++t) w.tick();
  EXPECT_EQ(w.count("speech (hit)"), 0);
}

TEST(Timer, InACutsceneTakesTheCutscenesNextStatement) {
  Mainvars m;
  TestServices ts;
  m.cutscenes[2].name = "scene";
  m.cutscenes[2].skript = {"timer (1) speech (self; hello) x ()"};
  m.cutmode.incutscene = true;
  m.cutmode.name_of_scene = "scene";
  // This read moves the stream past timer (1), so the command's own read gets the speech and the
  // last one gets x ().
  EXPECT_EQ(nextscriptline(m, ts.clock, {StreamKind::cut, 2}), "timer (1)");
  runscriptline(m, ts.services, "timer (1)");
  EXPECT_EQ(m.timerlines[1], "speech (self; hello)");
  EXPECT_EQ(nextscriptline(m, ts.clock, {StreamKind::cut, 2}), "x ()");
}

}  // namespace
}  // namespace quillo
