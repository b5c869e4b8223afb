/*
 * Steps the script streams of a small world tick by tick and checks which statements ran and in
 * what order. One call of runscripts is one tick; the recording services note the statements
 * reached, and marks() picks out the "setbool" ones. The Runaway tests use working commands
 * instead, because their blocks must really queue themselves again. The Actions tests call
 * doaction, dispatchaction and commandreset directly: a click finds a block, the block waits in
 * actionblock for the walk to end, and then it moves to the event queue.
 */
#include "engine/script/script_step.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script/actions.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/script/script_errors.hpp"
#include "engine/script/stream_run.hpp"
#include "engine/script/variable_commands.hpp"
#include "engine/state/lookups.hpp"
#include "recording_hooks.hpp"
#include "tests/support/console_lines.hpp"

namespace quillo {
namespace {

// A shown room with the hero standing in cell (3, 2) of 10-pixel cells;
// "setbool" statements mark what ran.
struct StepWorld {
  Mainvars m;
  RecordingHooks recording;
  StepWorld() {
    // The loops need a shown room; with FadeState::leer they stand still.
    m.fadestate = FadeState::voll;
    m.roomcount = 1;
    m.currentroom = 1;
    m.rooms[1].name = "hall";
    m.cellsize = 10;
    m.roomchars[1].instance = "hero";
    // A cell is the pixel divided by the cell size, plus one: 25 / 10 + 1 = 3 and 15 / 10 + 1 = 2.
    // The hero therefore stands on his walk target, and no walk is under way unless a test changes
    // one of the two.
    m.roomchars[1].position = {25, 15};
    m.roomchars[1].walkto = {3, 2};
    m.focuschar = "hero";
  }
  // Returns the full statement texts in the order they were reached, so a statement run twice
  // appears twice.
  std::vector<std::string> marks() const {
    std::vector<std::string> out;
    for (const Reached& r : recording.reached)
      if (r.command == Command::setbool) out.push_back(r.statement);
    return out;
  }
};

using Marks = std::vector<std::string>;

TEST(ScriptStep, MainScriptRunsWholeEveryTick) {
  StepWorld w;
  w.m.cutscenes[1].skript = {"setbool (a)", "setbool (b)"};
  w.m.mainscript = 1;
  runscripts(w.m, w.recording.services);
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)", "setbool (b)", "setbool (a)", "setbool (b)"}));
}

TEST(ScriptStep, MainScriptWaitsAndGoesOn) {
  StepWorld w;
  w.m.cutscenes[1].skript = {"setbool (a) wait (0.04) setbool (b)"};
  w.m.mainscript = 1;
  runscripts(w.m, w.recording.services);
  // A tick is 0.02 seconds, so 0.04 means going on two ticks later. After the first tick one is
  // left, the second tick runs nothing and the third runs "setbool (b)".
  EXPECT_EQ(w.m.mainwait, 1);
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)"}));
  runscripts(w.m, w.recording.services);
  // The script ended: it starts over on the next tick.
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)", "setbool (b)"}));
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)", "setbool (b)", "setbool (a)"}));
}

TEST(ScriptStep, WaitInAPlainClickBlockDoesNotDelayIt) {
  StepWorld w;
  // A block is queued with its opening brace and without the closing one, the same form doaction
  // leaves in actionblock.
  w.m.eventqueue = {"{ setbool (a) wait (1) setbool (b) "};
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)", "setbool (b)"}));
  EXPECT_TRUE(w.m.eventqueue.empty());
}

TEST(ScriptStep, WaitInAMinicutHoldsTheQueue) {
  StepWorld w;
  // Both flags together make a minicut. It is what turns the wait into a real delay; the same kind
  // of block in the test above runs through in one tick.
  w.m.cutmode.incutscene = true;
  w.m.cutmode.fakecut = true;
  // The skip is on as well, and still the wait holds the block for its two ticks.
  w.m.cutmode.jumpover = true;
  w.m.cutmode.lastmusic = "playmusic (theme)";
  w.m.cutmode.lastroom = "loadroom (garden)";
  w.m.eventqueue = {"{ setbool (a) wait (0.04) setbool (b) "};
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)"}));
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)"}));
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)", "setbool (b)"}));
  // The used-up block ends the minicut, which runs what the skip held back.
  EXPECT_FALSE(w.m.cutmode.fakecut);
  EXPECT_FALSE(w.m.cutmode.incutscene);
  EXPECT_FALSE(w.m.cutmode.jumpover);
  // Other commands may be recorded before these, so only the last two are compared: the music held
  // back first, then the room.
  const std::vector<Command> all = w.recording.commands();
  const std::vector<Command> tail(all.end() - 2, all.end());
  EXPECT_EQ(tail, (std::vector<Command>{Command::playmusic, Command::loadroom}));
}

TEST(ScriptStep, EnterExitQueueRunsCompletely) {
  StepWorld w;
  // The wait does not delay this queue either, and an entry without braces runs in the same tick
  // as the one before it.
  w.m.enterexitqueue = {"{ setbool (a) wait (1) setbool (b) ", "c1 (1) setbool (c) c2 ()"};
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)", "setbool (b)", "setbool (c)"}));
  EXPECT_TRUE(w.m.enterexitqueue.empty());
  EXPECT_EQ(w.m.selfchar, -1);
}

TEST(ScriptStep, CutsceneWaitsForSpeechThenRunsAndEnds) {
  StepWorld w;
  // Slot 5 rather than 1 shows that the scene is found by its name.
  w.m.cutscenes[5].name = "intro";
  w.m.cutscenes[5].skript = {"setbool (a) wait (0.02) setbool (b)"};
  w.m.cutmode.incutscene = true;
  w.m.cutmode.name_of_scene = "intro";
  // While a character in the room still speaks, the cutscene does not begin. The test ends the
  // speech by hand below.
  w.m.roomchars[1].speaktime = 3;
  runscripts(w.m, w.recording.services);
  EXPECT_TRUE(w.marks().empty());
  w.m.roomchars[1].speaktime = 0;
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)"}));
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (a)", "setbool (b)"}));
  EXPECT_FALSE(w.m.cutmode.incutscene);
  EXPECT_EQ(w.m.lastmouseobject, std::string(22, 'a'));
}

TEST(ScriptStep, CutsceneWithoutScriptIsNotStepped) {
  StepWorld w;
  // The script sits in a slot without a name, so falling back to the first slot for the missing
  // scene would leave a mark.
  w.m.cutscenes[1].skript = {"setbool (other)"};
  w.m.cutmode.incutscene = true;
  w.m.cutmode.notalk = true;
  w.m.cutmode.name_of_scene = "missing";
  runscripts(w.m, w.recording.services);
  EXPECT_TRUE(w.marks().empty());
}

TEST(ScriptStep, LoopsRunOncePerTickAndLoop2StartsOverAfterAnInterruption) {
  StepWorld w;
  w.m.loop1queue = {"setbool (one)"};
  w.m.loop2queue = {"setbool (two) wait (0.02) setbool (three)"};
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (one)", "setbool (two)"}));
  // The interrupted tick runs loop1 alone. Loop2 loses its place, so the tick after it begins
  // again with "two" and does not go on to "three".
  w.m.charaction = true;
  runscripts(w.m, w.recording.services);
  w.m.charaction = false;
  runscripts(w.m, w.recording.services);
  EXPECT_EQ(w.marks(), (Marks{"setbool (one)", "setbool (two)", "setbool (one)", "setbool (one)",
                              "setbool (two)"}));
}

TEST(ScriptStep, LoopsStopWhileTheScreenIsCovered) {
  StepWorld w;
  w.m.fadestate = FadeState::leer;
  w.m.loop1queue = {"setbool (one)"};
  runscripts(w.m, w.recording.services);
  EXPECT_TRUE(w.marks().empty());
}

// A "book" in the hall whose click block is given, clicked once, stepped by
// the interpreter's own commands.
struct Runaway {
  explicit Runaway(const std::string& block) {
    // The object list is changed through write(), and maxobj below must cover the slot for the
    // object to count as present.
    Rroomobj& book = world.m.rooms[1].objekt.write(1);
    book.instance = "book";
    book.zustand = 1;
    book.skript = {"on (click) " + block};
    world.m.rooms[1].maxobj = 1;
    // The commands go to host and not to the recording services inside world, because the test
    // reads the number that setnum counts up.
    registervariablecommands(host.commands);
    // This first click fills the queue; without it the first tick would find nothing to run.
    runscriptline(world.m, host.services, "simclick (book)");
  }
  // One tick of the scripts, as the world step runs it.
  std::optional<std::string> tick() { return runcaught(world.m, [&] { runscripts(world.m, host.services); }); }
  // The console lines that hold `text`.
  int lines(std::string_view text) const {
    return static_cast<int>(std::count_if(world.m.konsole.liste.begin(), world.m.konsole.liste.end(),
                                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
  StepWorld world;
  TestServices host;
};

// A click block that simulates its own click never ends. Each tick gives
// up when its statements reach the limit, says so once on the console, and
// the block goes on in the next tick from where it stopped: no statement is
// lost or run twice. Once the program is asked to end, no statement runs.
TEST(ScriptStep, AClickBlockThatQueuesItselfEndsEachTickAtTheStatementLimit) {
  Runaway r("{ setnum (n; +1) simclick (book) }");
  StepWorld& w = r.world;
  Services& s = r.host.services;
  auto count = [&] { return w.m.gameints[gameintindex(w.m, "n")].wert; };
  auto tick = [&] { return r.tick(); };

  EXPECT_EQ(tick(), std::nullopt);
  EXPECT_EQ(w.m.workstatements, maxworkstatements);
  const int32_t first = count();
  EXPECT_GT(first, 0);
  EXPECT_EQ(tick(), std::nullopt);
  // Both ticks have the same number of statements to spend, so the count doubles exactly. A
  // statement lost or repeated at the break would upset it.
  EXPECT_EQ(count(), 2 * first);
  // Two ticks have reached the limit by now, and the console still holds a single line about it.
  EXPECT_EQ(r.lines("100000 statements"), 1);
  EXPECT_TRUE(consolehas(w.m, "simclick (book)"));

  s.stop.request();
  EXPECT_EQ(tick(), std::nullopt);
  EXPECT_EQ(count(), 2 * first);
  EXPECT_FALSE(consolehas(w.m, "Script error"));
}

// A click block that simulates its own click twice would double the event
// queue: it holds 1000 blocks at most, the rest dropped with one console
// line, so a tick of it ends at the statement limit as before.
TEST(ScriptStep, AClickBlockThatQueuesItselfTwiceFillsTheEventQueueNoFurther) {
  // A block taken from the queue puts two back, so the queue grows by one per block. It is full
  // after about 1000 blocks, or some 2000 statements, far below the limit of 100000.
  Runaway r("{ simclick (book) simclick (book) }");
  EXPECT_EQ(r.tick(), std::nullopt);
  EXPECT_EQ(r.world.m.workstatements, maxworkstatements);
  EXPECT_EQ(r.world.m.eventqueue.size(), maxeventblocks);
  EXPECT_EQ(r.lines("event queue holds 1000"), 1);
}

// The first three letters of the mouse object choose the list and the number after them the slot:
// "obj2" is object 2 and "ite1" is item 1. If the object has no handler for "open", the hero's
// script is searched for "cantopen" and then "cantall". An unknown kind or a missing number leaves
// the action block empty.
TEST(Actions, DoactionFindsTheHandlerOrTheFallbacks) {
  struct Case {
    const char* mouseobject;
    TStringList heroscript;
    const char* expected;
  };
  for (const Case& c :
       {Case{"obj1", {}, "{ setbool (opened) "},
        Case{"obj2", {"on (cantopen) setbool (no)"}, "setbool (no)"},
        Case{"obj2", {"on (cantall) setbool (never)"}, "setbool (never)"},
        Case{"ite1", {}, "setbool (item)"}, Case{"xyz1", {}, ""}, Case{"obj", {}, ""}}) {
    StepWorld w;
    w.m.rooms[1].objekt.write(1).skript = {"on (open) { setbool (opened) }"};
    w.m.rooms[1].objekt.write(2).skript = {"on (look) setbool (seen)"};
    w.m.items[1].skript = {"on (open) setbool (item)"};
    w.m.roomchars[1].charskript = c.heroscript;
    w.m.currentcommand = "open";
    w.m.infotext = " the door";
    w.m.mouseobject = c.mouseobject;
    doaction(w.m);
    EXPECT_EQ(w.m.actionblock, c.expected) << c.mouseobject;
  }
}

TEST(Actions, BlockWaitsForTheWalkToEnd) {
  StepWorld w;
  w.m.commandtable[1] = Rcommand{};
  // Entry 1 is the word scripts use and entry 2 the text shown, so the action line is "Open"
  // followed by " door".
  w.m.commandtable[1][1] = "open";
  w.m.commandtable[1][2] = "Open";
  w.m.currentcommand = "open";
  w.m.infotext = " door";
  w.m.actionblock = "{ setbool (opened) ";
  // The hero is in cell (3, 2), so the first dispatch notes the target and holds the block back.
  w.m.roomchars[1].walkto = {7, 2};
  dispatchaction(w.m);
  EXPECT_EQ(w.m.actiontarget, (TPoint{7, 2}));
  EXPECT_EQ(w.m.actionline, "Open door");
  EXPECT_TRUE(w.m.eventqueue.empty());
  // 65 / 10 + 1 = 7: the hero has reached cell (7, 2), and the same call now queues the block and
  // clears the command.
  w.m.roomchars[1].position = {65, 15};
  dispatchaction(w.m);
  EXPECT_EQ(w.m.eventqueue, (TStringList{"{ setbool (opened) "}));
  EXPECT_TRUE(w.m.actionblock.empty());
  EXPECT_EQ(w.m.actioninfo, " door");
  EXPECT_EQ(w.m.lastmouseobject, "none");
  EXPECT_TRUE(w.m.currentcommand.empty());
}

TEST(Actions, SecondClickElsewhereDropsTheBlock) {
  StepWorld w;
  w.m.actionblock = "{ setbool (opened) ";
  w.m.linkword = "key";
  // Pixel 95 lies in cell 10, away from the target (3, 2), so the first dispatch waits. The new
  // target (9, 9) then no longer matches the one noted, and the block is dropped, not queued.
  w.m.roomchars[1].position = {95, 95};
  dispatchaction(w.m);
  w.m.roomchars[1].walkto = {9, 9};
  dispatchaction(w.m);
  EXPECT_TRUE(w.m.actionblock.empty());
  EXPECT_TRUE(w.m.eventqueue.empty());
  EXPECT_EQ(w.m.actiontarget.x, -1);
  EXPECT_TRUE(w.m.linkword.empty());
}

TEST(Actions, WithoutAFocusedCharacterTheBlockIsQueuedAtOnce) {
  // "none" is the word for no focus, while "nobody" is a name that no character in the room has.
  // With no walk to wait for, both act alike.
  for (const char* focus : {"none", "nobody"}) {
    StepWorld w;
    w.m.focuschar = focus;
    w.m.actionblock = "setbool (x)";
    dispatchaction(w.m);
    EXPECT_EQ(w.m.eventqueue, (TStringList{"setbool (x)"})) << focus;
  }
}

// With right click style 2 the command is emptied. With style 1 a plain command stays, but a
// half-built "link" or "givelink" falls back to the cursor's own command; the intelligent cursor
// replaces even a plain one.
TEST(Actions, CommandResetFollowsTheRightClickStyle) {
  struct Case {
    int rightclick;
    bool intelligent;
    const char* before;
    const char* after;
  };
  for (const Case& c :
       {Case{2, false, "open", ""}, Case{1, false, "open", "open"}, Case{1, false, "link", "look"},
        Case{1, false, "givelink", "look"}, Case{1, true, "open", "use"}}) {
    StepWorld w;
    w.m.commandtable[1][1] = "look";
    w.m.commandtable[2][1] = "use";
    // The number is the row of the command table plus 2: 3 leads to row 1 and 4 to row 2.
    w.m.mouse.commands[2] = 3;  // look
    w.m.mouse.commands[3] = 4;  // use
    w.m.mouse.currentbefehl = 2;
    w.m.mouse.instmouse = 2;
    w.m.mouse.rightclick = c.rightclick;
    w.m.mouse.intelligent = c.intelligent;
    w.m.currentcommand = c.before;
    commandreset(w.m);
    EXPECT_EQ(w.m.currentcommand, c.after) << c.before;
  }
}

TEST(Actions, CursorOutsideTheTableGivesNoCommand) {
  StepWorld w;
  w.m.mouse.rightclick = 1;
  w.m.mouse.intelligent = true;
  // No command belongs to this cursor number, so the old "open" must be emptied and not kept.
  w.m.mouse.instmouse = 40;
  w.m.currentcommand = "open";
  commandreset(w.m);
  EXPECT_EQ(w.m.currentcommand, "");
}

}  // namespace
}  // namespace quillo
