// A small game's scripts run headless for a number of ticks; the statements
// that reach a command, with the tick and the stream each came from, must
// match the golden trace. QUILLO_UPDATE_GOLDEN=1 rewrites it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/script/script_errors.hpp"
#include "engine/script/script_step.hpp"
#include "engine/script/waits_timers.hpp"
#include "engine/state/arithmetic.hpp"
#include "engine/state/script_text.hpp"
#include "recording_hooks.hpp"

namespace quillo {
namespace {

// Names the stream a statement came from by the flags set while it runs. The function flag is
// asked first, so a statement inside a function is listed under its slot even if another flag is
// set too. With no flag set it came from the event queue or a timer, which the trace does not tell
// apart.
std::string streamof(const Mainvars& m) {
  if (m.infunction) return "function " + std::to_string(m.functionslot);
  if (m.inenterexit) return "enter/exit";
  if (m.inloop1) return "loop1";
  if (m.inloop2) return "loop2";
  if (m.inmain) return "main";
  if (m.incutscenestep) return "cutscene";
  return "queue/timer";
}

// The game: a main script, a room with loops and enter block, a door with a
// click handler, a function and a cutscene. "setbool" is given a working
// handler here so the conditions change as the game runs.
void fixturegame(Mainvars& m) {
  // The lamp ties the streams together: "blink" puts it out, loop2 lights it again, and "outro"
  // quits only if it finds it out. A change in the order of the streams therefore shows in the
  // trace.
  m.fadestate = FadeState::voll;
  m.roomcount = 1;
  m.currentroom = 1;
  Rroom& hall = m.rooms[1];
  hall.name = "hall";
  hall.skript = {"(* the hall *)", "on (enter) { speech (self; Here we are) }",
                 "on (loop1) { if_bool (lamp; true) { playsound (hum) } wait (0.1) }",
                 "on (loop2) { ifnot_bool (lamp; true) { stopsound (hum) setbool (lamp; true) }",
                 "  wait (0.2) }"};
  stripcomments(hall.skript);
  Rroomobj& door = hall.objekt.write(1);
  door.instance = "door";
  door.skript = {"on (click)",
                 "{",
                 "  walkto (self; 5; 5)",
                 "  timer (0.1) speech (self; Later)",
                 "  function (blink; 2)",
                 "  cutscene (outro)",
                 "}"};
  m.cellsize = 10;
  m.roomchars[1].instance = "hero";
  m.roomchars[1].position = {15, 15};
  m.roomchars[1].walkto = {2, 2};
  m.focuschar = "hero";
  m.cutscenes[1].name = "main";
  // 0.16 seconds are eight ticks of 0.02.
  m.cutscenes[1].skript = {"showinfo (tick) wait (0.16)"};
  m.mainscript = 1;
  m.cutscenes[2].name = "blink";
  m.cutscenes[2].skript = {"setobj (door; 2) wait (0.04)",
                           "setobj (door; 1) setbool (lamp; false)"};
  m.cutscenes[3].name = "outro";
  m.cutscenes[3].skript = {"playmusic (end) wait (0.06) if_bool (lamp; false) quit () endscene ()"};
}

TEST(ScriptTrace, FixtureGameMatchesGolden) {
  Mainvars m;
  int tick = 0;
  RecordingHooks recording;
  std::ostringstream trace;
  auto note = [&](const std::string& stream, const std::string& text) {
    // The stream name is padded on the right; std::right must follow, or the next tick number
    // would be aligned left too.
    trace << std::setw(3) << tick << "  " << std::left << std::setw(12) << stream << std::right
          << text << '\n';
  };
  CommandHooks& hooks = recording.hooks;
  for (size_t n = 0; n < commandcount; ++n) {
    const Command command = static_cast<Command>(n);
    // own keeps a copy of the hook that was there before. Fetching it inside the wrapper would
    // find the wrapper itself and never end.
    hooks.set(command, [&, own = hooks.hook(command)](Mainvars& vars, Services& services, const Statement& s) {
      note(streamof(vars), s.text);
      return own(vars, services, s);
    });
  }
  // Set after the loop above, so it writes its own note; set before, it would be wrapped and noted
  // twice.
  hooks.set(Command::setbool, [&](Mainvars& vars, Services&, const Statement& s) {
    note(streamof(vars), s.text);
    // One slot is enough because the lamp is the only bool in the game.
    vars.gamebools[1] = {lowercase(s.field(1)), lowercase(s.field(2)) == "true"};
    return Flow::next;
  });
  hooks.set(Command::cutscene, [&](Mainvars& vars, Services&, const Statement& s) {
    note(streamof(vars), s.text);
    vars.cutmode.incutscene = true;
    vars.cutmode.name_of_scene = lowercase(s.field(1));
    return Flow::next;
  });
  fixturegame(m);
  m.gamebools[1] = {"lamp", true};

  // Counts in the outer variable, which note() reads through its reference.
  for (tick = 1; tick <= 40; ++tick) {
    if (tick == 1) {
      findscriptblock(m, m.rooms[1].skript, "enter", false, "on");
      findscriptblock(m, m.rooms[1].skript, "loop1", false, "on");
      findscriptblock(m, m.rooms[1].skript, "loop2", false, "on");
    }
    if (tick == 3) {
      findscriptblock(m, m.rooms[1].objekt[1].skript, "click", true, "on");
      // The click only places the block in actionblock and no command runs, so its text is noted
      // here.
      note("click", m.actionblock);
    }
    // Timers are counted before the scripts step, and the golden trace depends on that order. An
    // error becomes a trace line and the remaining ticks still run.
    const auto boxed = runcaught(m, [&] {
      counttimers(m, recording.services);
      runscripts(m, recording.services);
    });
    if (boxed) note("error", *boxed);
  }

  const std::string golden = std::string(QUILLO_SCRIPT_GOLDEN) + "/script_trace.txt";
  // After a rewrite the file is read back and compared as usual.
  if (std::getenv("QUILLO_UPDATE_GOLDEN")) write_lines(golden, split_lines(trace.str()));
  const auto expected = read_lines(golden);
  ASSERT_TRUE(expected) << golden;
  EXPECT_EQ(split_lines(trace.str()), *expected);
}

TEST(ScriptErrors, ReportedEachTimeBoxedOnce) {
  Mainvars m;
  TestServices ts;
  m.cutscenes[1].skript = {"wait (soon)"};
  m.mainscript = 1;
  m.fadestate = FadeState::voll;
  const auto first = runcaught(m, [&] { runscripts(m, ts.services); });
  ASSERT_TRUE(first);
  // The error leaves the main script in the middle, yet its flag must be cleared, or later
  // statements would be taken for its own.
  EXPECT_FALSE(m.inmain);
  // Back to the first line and column, so the same statement fails again. The second failure
  // returns no text for a box but still adds a console line.
  m.mainpos[0] = 0;
  m.mainpos[1] = 1;
  EXPECT_FALSE(runcaught(m, [&] { runscripts(m, ts.services); }));
  ASSERT_EQ(m.konsole.liste.size(), 2u);
  EXPECT_NE(m.konsole.liste[1].find("wait (soon)"), std::string::npos);
}

}  // namespace
}  // namespace quillo
