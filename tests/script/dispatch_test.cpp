/*
 * Sends script statements through runscriptline and checks which command handlers they reach, in
 * which order and with what arguments. The table test sets one running context, runs one statement
 * against recording handlers and compares the list of commands they noted. The flow tests put in
 * their own handlers, or none, to show how a statement ends early. The rest checks helpers that
 * read arguments: seconds turned into ticks, and "self" turned into a character.
 */
#include "engine/script/dispatch.hpp"

#include <gtest/gtest.h>

#include "engine/script/arguments.hpp"
#include "engine/state/arithmetic.hpp"
#include "recording_hooks.hpp"
#include "tests/support/test_names.hpp"

namespace quillo {
namespace {

const FixedClock clock;

// The place of a command in the enumeration must equal its row in commandtests. A new command
// therefore needs its row at the same position, and the count here raised.
TEST(CommandTable, OneRowPerCommandInOrder) {
  EXPECT_EQ(commandtests.size(), 134u);
  for (size_t n = 0; n < commandtests.size(); ++n)
    EXPECT_EQ(commandnumber(commandtests[n].command), n) << commandtests[n].word;
}

enum class Context { event, loop1, loop2, main, function, cutscene, dialogue };

// Writes all six flags, so one context at most is on and an earlier one is cleared; event leaves
// them all off.
void enter(Mainvars& m, Context context) {
  m.inloop1 = context == Context::loop1;
  m.inloop2 = context == Context::loop2;
  m.inmain = context == Context::main;
  m.infunction = context == Context::function;
  m.cutmode.incutscene = context == Context::cutscene;
  m.textmode.intextscene = context == Context::dialogue;
}

struct DispatchCase {
  const char* statement;
  Context context;
  std::vector<Command> reached;
};

void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.statement; }

class Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, StatementReachesItsHandlers) {
  const DispatchCase& c = GetParam();
  Mainvars m;
  RecordingHooks recording(false);
  enter(m, c.context);
  runscriptline(m, recording.services, c.statement);
  EXPECT_EQ(recording.commands(), c.reached) << c.statement;
}

using C = Command;
using X = Context;

// Words match by their beginning and in any case: "quitnow" reaches quit. A longer command
// normally hides the shorter one, as setcharalpha does setchar, but speechvolume goes on to speech
// as well. After quit the speech in the same statement is not reached. wait needs a context other
// than event, while moviewait does not, and textscene and cutscene are dropped during a dialogue.
INSTANTIATE_TEST_SUITE_P(
    Words, Dispatch,
    testing::Values(
        DispatchCase{"WALKTO (Self; 5; 5)", X::event, {C::walkto}},
        DispatchCase{"runto (hero; 1; 1)", X::event, {C::walkto}},
        DispatchCase{"setcharalpha (x; 50)", X::event, {C::setcharalpha}},
        DispatchCase{"setcharlight (x; 1; 2; 3)", X::event, {C::setcharlight}},
        DispatchCase{"setchar (x; 3)", X::event, {C::setchar}},
        DispatchCase{"setobjalpha (x; 50)", X::event, {C::setobjalpha}},
        DispatchCase{"setobjlight (x; 50)", X::event, {C::setobjlight}},
        DispatchCase{"setobj (door; 2)", X::event, {C::setobj}},
        DispatchCase{"speechvolume (80)", X::event, {C::speechvolume, C::speech}},
        DispatchCase{"playmusicxyz (x)", X::event, {C::playmusic}},
        DispatchCase{"linkchar (a; b)", X::event, {C::linkchar}},
        DispatchCase{"link (key)", X::event, {C::link}},
        DispatchCase{"textscenestyle (1)", X::event, {C::textscenestyle}},
        DispatchCase{"textscene (talk)", X::event, {C::textscene}},
        DispatchCase{"textscene (talk)", X::dialogue, {}},
        DispatchCase{"cutscene (intro)", X::event, {C::cutscene}},
        DispatchCase{"cutscene (intro)", X::dialogue, {}},
        DispatchCase{"showinventory (1)", X::event, {C::showinv}},
        DispatchCase{"showinv (1)", X::event, {C::showinv}},
        DispatchCase{"playvideo (a)", X::event, {C::playavi}},
        DispatchCase{"stopvideo ()", X::event, {C::stopavi}},
        DispatchCase{"quit () speech (self; bye)", X::event, {C::quit}},
        DispatchCase{"quitnow ()", X::event, {C::quit}},
        DispatchCase{"realreturn ()", X::event, {C::realreturn}},
        DispatchCase{"return ()", X::event, {C::return_}},
        DispatchCase{"unloadroom (a)", X::event, {C::unloadroom}},
        DispatchCase{"loadroom (a)", X::event, {C::loadroom}},
        DispatchCase{"set_rect_walkmap (1)", X::event, {C::set_rect_walkmap}},
        DispatchCase{"setwalksound (a)", X::event, {C::setwalksound}},
        DispatchCase{"stopfunction (a)", X::event, {C::stopfunction}},
        DispatchCase{"wait (1)", X::event, {}}, DispatchCase{"wait (1)", X::loop1, {C::wait}},
        DispatchCase{"wait (1)", X::loop2, {C::wait}}, DispatchCase{"wait (1)", X::main, {C::wait}},
        DispatchCase{"wait (1)", X::function, {C::wait}},
        DispatchCase{"wait (1)", X::cutscene, {C::wait}},
        DispatchCase{"wait (1)", X::dialogue, {C::wait}},
        DispatchCase{"moviewait (1)", X::event, {C::moviewait}},
        DispatchCase{"c1 (3)", X::event, {}}, DispatchCase{"\"end\"", X::event, {}},
        DispatchCase{"\"next\"", X::event, {}}, DispatchCase{"frobnicate (1)", X::event, {}}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return casename(info.param.statement, info.index); });

TEST(DispatchArguments, ArgumentTextKeepsItsCase) {
  Mainvars m;
  RecordingHooks recording(false);
  Statement seen;
  // Copies the statement, which the handler gets only by reference, so that it can be examined
  // after the run.
  recording.hooks.set(Command::walkto, [&](Mainvars&, Services&, const Statement& s) {
    seen = s;
    return Flow::next;
  });
  runscriptline(m, recording.services, "WALKTO ( Self; 5 ;5 )");
  EXPECT_EQ(seen.lowered, "walkto ( self; 5 ;5 )");
  EXPECT_EQ(seen.argument, "Self; 5 ;5");
  // Fields count from 1 and lose the blanks around them; one past the last, like field 4 below, is
  // empty.
  EXPECT_EQ(seen.field(1), "Self");
  EXPECT_EQ(seen.field(2), "5");
  EXPECT_EQ(seen.field(4), "");
}

TEST(DispatchFlow, AStopEndsTheStatement) {
  Mainvars m;
  RecordingHooks recording(false);
  // In the table above this statement goes on to speech. The handler here records nothing and
  // returns stop, so an empty list proves that speech was never reached.
  recording.hooks.set(Command::speechvolume, [](Mainvars&, Services&, const Statement&) {
    return Flow::stop;
  });
  runscriptline(m, recording.services, "speechvolume (80)");
  EXPECT_TRUE(recording.reached.empty());
}

TEST(DispatchFlow, CommandsWithoutHandlerDoNothing) {
  Mainvars m;
  TestServices ts;
  ts.commands = {};
  runscriptline(m, ts.services, "speech (self; hello)");
  runscriptline(m, ts.services, "quit ()");
  EXPECT_TRUE(m.konsole.liste.empty());
}

TEST(DispatchFlow, ConversionErrorEndsTheStatement) {
  Mainvars m;
  TestServices ts;
  // Outside a running context wait is passed over, and its bad argument would not be read at all.
  m.inmain = true;
  EXPECT_THROW(runscriptline(m, ts.services, "wait (.5)"), ConversionError);
  // The field is converted before the wait is stored, so the failure leaves the counter as it was.
  EXPECT_EQ(m.mainwait, 0);
}

struct SecondsCase {
  const char* field;
  int ticks;  // -1: conversion error
};

void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.field; }

class Seconds : public testing::TestWithParam<SecondsCase> {};

TEST_P(Seconds, BecomeTicks) {
  Mainvars m;
  m.gameints[1].name = "delay";
  m.gameints[1].wert = 3;
  m.gameints[1].kommawert = 3;
  const SecondsCase& c = GetParam();
  // The marker cannot clash with a real result, since negative seconds become 0 ticks: the row
  // "-1" expects 0.
  if (c.ticks == -1)
    EXPECT_THROW(secondsfield(m, clock, c.field), ConversionError) << c.field;
  else
    EXPECT_EQ(secondsfield(m, clock, c.field), c.ticks) << c.field;
}

// A second has 50 ticks, and halves go to the even neighbour: 1.25 x 50 = 62.5 gives 62, while
// 0.03 x 50 = 1.5 gives 2. A comma serves as the point, and a digit must stand before it. Results
// too large for an int are held at 2147483647, which 42949672.94 hits exactly; a field of
// 1000000001 is refused instead.
INSTANTIATE_TEST_SUITE_P(Table, Seconds,
                         testing::Values(SecondsCase{"0.5", 25}, SecondsCase{"1,25", 62},
                                         SecondsCase{"2", 100}, SecondsCase{".5", -1},
                                         SecondsCase{"-1", 0}, SecondsCase{"-0.5", 0},
                                         SecondsCase{"0.03", 2}, SecondsCase{"0.01", 0},
                                         SecondsCase{"1.2345", 62}, SecondsCase{"1.5x", -1},
                                         SecondsCase{"abc", -1}, SecondsCase{"", -1},
                                         SecondsCase{"[delay]", 150}, SecondsCase{"1.", 50},
                                         SecondsCase{"42949672.94", 2147483647},
                                         SecondsCase{"1000000000", 2147483647},
                                         SecondsCase{"1000000001", -1}),
    [](const testing::TestParamInfo<SecondsCase>& info) { return casename(info.param.field, info.index); });

TEST(SelfAndNone, NamesOfRoomCharacters) {
  Mainvars m;
  m.roomchars[2].instance = "hero";
  m.roomchars[5].instance = "guard";
  m.focuschar = "hero";
  EXPECT_EQ(charactername(m, "self"), "hero");
  EXPECT_EQ(scriptroomchar(m, "self"), 2);
  // Until now no selfchar was set and "self" fell back to the focus character; from here the room
  // character itself decides.
  m.selfchar = 5;
  EXPECT_EQ(charactername(m, "self"), "guard");
  EXPECT_EQ(scriptroomchar(m, "self"), 5);
  EXPECT_EQ(scriptroomchar(m, "none"), -1);
  EXPECT_EQ(scriptroomchar(m, "nobody"), -1);
  // No room character has this number, so "self" falls back to the focus character again.
  m.selfchar = 400;
  EXPECT_EQ(charactername(m, "self"), "hero");
}

}  // namespace
}  // namespace quillo
