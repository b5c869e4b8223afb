/*
 * Starts named scripts as functions with runscriptline, lets time pass with runscripts, one call
 * per tick, and checks what ran through the recorded setbool statements. A started function runs
 * at once up to its first wait; later ticks count the wait down and go on from there. Slots of
 * m.functions are filled from 1, and an empty scriptname means the slot is free. A wait is held in
 * ticks at 50 a second, so "wait (0.1)" is 5 ticks and "wait (1)" is 50.
 */
#include "engine/script/functions.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"
#include "engine/script/script_step.hpp"
#include "engine/state/arithmetic.hpp"
#include "recording_hooks.hpp"

namespace quillo {
namespace {

// Named scripts to run as functions; statements of the word "setbool" mark
// what ran (the recording sees them, nothing else happens).
struct FunctionWorld {
  Mainvars m;
  RecordingHooks recording;
  FunctionWorld() {
    m.fadestate = FadeState::voll;
  }
  // Tests must store a script before the statement that starts it, since the start looks the name
  // up in cutscenes. That lookup ignores case: "function (Intro)" finds "intro".
  void script(int slot, const char* name, TStringList lines) {
    m.cutscenes[slot].name = name;
    m.cutscenes[slot].skript = std::move(lines);
  }
  // The setbool statements in the order they were reached, so a test can check both how often and
  // in which order scripts ran.
  std::vector<std::string> marks() const {
    std::vector<std::string> out;
    for (const Reached& r : recording.reached)
      if (r.command == Command::setbool) out.push_back(r.statement);
    return out;
  }
};

TEST(Function, RunsAtOnceUntilItWaitsThenTheTickGoesOn) {
  FunctionWorld w;
  w.script(4, "intro", {"setbool (a) wait (0.1)", "setbool (b)"});
  // The script lists the sound "boom", and the entry in soundmedia below gives that name a file
  // ending. Starting the function is what puts it into extractedsounds.
  w.m.cutscenes[4].exlist = {"boom"};
  w.m.soundmedia.name[1] = "boom";
  w.m.soundmedia.endung[1] = "wav";
  w.m.soundmediacount = 1;
  runscriptline(w.m, w.recording.services, "function (Intro)");
  EXPECT_EQ(w.marks(), (std::vector<std::string>{"setbool (a)"}));
  EXPECT_EQ(w.m.functions[1].scriptname, "intro");
  EXPECT_EQ(w.m.functions[1].warten, 5);
  EXPECT_EQ(w.m.extractedsounds, TStringList{"boom"}) << "the script's sounds are extracted";
  EXPECT_FALSE(w.m.infunction);
  // Five ticks bring warten from 5 to 0 without running a statement; the sixth, after the check,
  // runs "setbool (b)" and ends the function.
  for (int t = 0; t < 5; ++t) runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks().size(), 1u);
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (std::vector<std::string>{"setbool (a)", "setbool (b)"}));
  EXPECT_TRUE(w.m.functions[1].scriptname.empty());
}

TEST(Function, PassesAndEndlessFunctions) {
  struct Case {
    const char* statement;
    int runsafterfiveticks;
    bool running;
  };
  // The script has no wait, so the start runs one pass and each tick one more while passes are
  // left. After five ticks an endless function has 1 + 5 = 6 runs, one with 2 passes has stopped
  // at 2.
  for (const Case& c : {Case{"function (f)", 1, false}, Case{"function (f; 2)", 2, false},
                        Case{"function (f; *)", 6, true}, Case{"function (f; infinite)", 6, true},
                        Case{"function (f; loop2)", 6, true}}) {
    FunctionWorld w;
    w.script(1, "f", {"setbool (x)"});
    runscriptline(w.m, w.recording.services, c.statement);
    for (int t = 0; t < 5; ++t) runscripts(w.m, w.recording.services);
    EXPECT_EQ(static_cast<int>(w.marks().size()), c.runsafterfiveticks) << c.statement;
    EXPECT_EQ(!w.m.functions[1].scriptname.empty(), c.running) << c.statement;
  }
}

// A "break" ends the pass at once: the function stops for the tick, the
// break counts the pass down and so does the tick that sees the pass end,
// so a function given 2 passes ends after one and one given 3 after two.
// Without a wait before it, a break ends the tick's run of the function.
TEST(Function, BreakEndsThePassForTheTick) {
  struct Case {
    const char* statement;
    const char* script;
    int ticks;
    int runs;
    bool running;
  };
  // The wait of 0.02 is a single tick. The waiting script makes 3 runs in 6 ticks, while the other
  // runs at the start and again in each tick: 1 + 3 = 4 runs after 3 ticks.
  const char* waiting = "wait (0.02) setbool (x) break ()";
  const char* atonce = "setbool (x) break ()";
  for (const Case& c : {Case{"function (f; *)", waiting, 6, 3, true}, Case{"function (f; 2)", waiting, 6, 1, false},
                        Case{"function (f; 3)", waiting, 6, 2, false}, Case{"function (f; *)", atonce, 3, 4, true},
                        Case{"function (f; 2)", atonce, 3, 1, false}}) {
    FunctionWorld w;
    w.script(1, "f", {c.script});
    runscriptline(w.m, w.recording.services, c.statement);
    for (int t = 0; t < c.ticks; ++t) runscripts(w.m, w.recording.services);
    const std::string label = std::string(c.statement) + " " + c.script;
    EXPECT_EQ(static_cast<int>(w.marks().size()), c.runs) << label;
    EXPECT_EQ(!w.m.functions[1].scriptname.empty(), c.running) << label;
    // Reads as "if it ended, its wait is 0": a function still running may well be waiting, so the
    // check leaves those out.
    EXPECT_TRUE(c.running || w.m.functions[1].warten == 0) << label << ": nothing runs in a freed slot";
  }
}

TEST(Function, BadPassesChangeNothing) {
  FunctionWorld w;
  // The wait keeps f in slot 1, so g would have to go into slot 2.
  w.script(1, "f", {"setbool (x) wait (1)"});
  w.script(2, "g", {"setbool (y)"});
  runscriptline(w.m, w.recording.services, "function (f)");
  // The pass count is converted before a slot is taken: "abc" throws, slot 1 still holds f and
  // slot 2 stays empty.
  EXPECT_THROW(runscriptline(w.m, w.recording.services, "function (g; abc)"), ConversionError);
  EXPECT_EQ(w.m.functions[1].scriptname, "f");
  EXPECT_TRUE(w.m.functions[2].scriptname.empty());
}

TEST(Function, UnknownScriptFreesTheSlot) {
  FunctionWorld w;
  // Statements left over in the slot. The name is not found, so they must neither run at the start
  // nor in the tick after it.
  w.m.functions[1].scriptpart = {"setbool (old)"};
  runscriptline(w.m, w.recording.services, "function (nosuch)");
  runscripts(w.m, w.recording.services);
  EXPECT_TRUE(w.m.functions[1].scriptname.empty());
  EXPECT_TRUE(w.marks().empty());
}

TEST(Function, CallerSlotComesBack) {
  FunctionWorld w;
  // The inner function runs to its end in the middle of outer's line, so "inside" comes before
  // "after". Only then does outer go on with its own wait.
  w.script(1, "outer", {"function (inner) setbool (after) wait (1)"});
  w.script(2, "inner", {"setbool (inside)"});
  w.m.inmain = true;
  runscriptline(w.m, w.recording.services, "function (outer)");
  // The wait after the inner call has to land in outer's slot, as 1 * 50 = 50 ticks. If the
  // current slot were not put back after inner, it would go to another slot or to mainwait. The
  // inmain flag set before the start must come back as well.
  EXPECT_EQ(w.marks(), (std::vector<std::string>{"setbool (inside)", "setbool (after)"}));
  EXPECT_EQ(w.m.functions[1].warten, 50);  // the wait belonged to outer
  EXPECT_TRUE(w.m.inmain);
  EXPECT_FALSE(w.m.infunction);
  EXPECT_EQ(w.m.mainwait, 0);
}

TEST(Function, SelfStartWithoutWaitIsBounded) {
  // The first pair lets f start itself; the second goes round through g, so a check for a script
  // calling its own name would not be enough.
  for (TStringList scripts :
       {TStringList{"function (f)", "function (f)"}, TStringList{"function (g)", "function (f)"}}) {
    FunctionWorld w;
    w.script(1, "f", {scripts[0]});
    w.script(2, "g", {scripts[1]});
    runscriptline(w.m, w.recording.services, "function (f)");
    // The depth counter must be back at 0 after the refusal, or later functions would start with
    // part of their nesting used up.
    EXPECT_EQ(w.m.functiondepth, 0);
    ASSERT_FALSE(w.m.konsole.liste.empty());
    EXPECT_NE(w.m.konsole.liste[0].find("nested too deeply"), std::string::npos);
  }
}

TEST(Function, SameNameReusesItsSlotUnlessALowerIsFree) {
  FunctionWorld w;
  w.script(1, "f", {"wait (1)"});
  w.script(2, "g", {"wait (1)"});
  // g takes slot 1 and f slot 2. The second start of f finds its own name in slot 2 and begins
  // there again, so slot 3 stays free.
  runscriptline(w.m, w.recording.services, "function (g)");
  runscriptline(w.m, w.recording.services, "function (f)");
  runscriptline(w.m, w.recording.services, "function (f)");
  EXPECT_EQ(w.m.functions[2].scriptname, "f");
  EXPECT_TRUE(w.m.functions[3].scriptname.empty());
  runscriptline(w.m, w.recording.services, "stopfunction (g)");
  // Slot 1 is free now and comes before the slot that holds f, so it is taken and f runs twice, in
  // slots 1 and 2.
  runscriptline(w.m, w.recording.services, "function (f)");
  EXPECT_EQ(w.m.functions[1].scriptname, "f");
  EXPECT_EQ(w.m.functions[2].scriptname, "f");
}

TEST(Function, StopFunctionFreesTheSlot) {
  FunctionWorld w;
  w.script(1, "f", {"wait (1)"});
  runscriptline(w.m, w.recording.services, "function (f)");
  // The name is matched without regard to case. Statements and wait are cleared along with the
  // name, so nothing of f is left for the next user of the slot.
  runscriptline(w.m, w.recording.services, "stopfunction (F)");
  EXPECT_TRUE(w.m.functions[1].scriptname.empty());
  EXPECT_TRUE(w.m.functions[1].scriptpart.empty());
  EXPECT_EQ(w.m.functions[1].warten, 0);
}

TEST(Function, Loop2StylePausesAndStartsOverAfterACutscene) {
  FunctionWorld w;
  w.script(1, "f", {"setbool (one) wait (0.02) setbool (two) wait (0.02)"});
  runscriptline(w.m, w.recording.services, "function (f; loop2)");
  runscripts(w.m, w.recording.services);  // the first wait ends
  runscripts(w.m, w.recording.services);  // "two" runs in the tick
  // From here the loop2 function stands still: the two ticks below add no mark. The first tick
  // after the cutscene starts at the top of the script, hence "one" again.
  w.m.cutmode.incutscene = true;
  runscripts(w.m, w.recording.services);
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (std::vector<std::string>{"setbool (one)", "setbool (two)"}));
  w.m.cutmode.incutscene = false;
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(),
            (std::vector<std::string>{"setbool (one)", "setbool (two)", "setbool (one)"}));
}

}  // namespace
}  // namespace quillo
