/*
 * Feeds short scripts to nextscriptline and compares the statements it hands back, one per call,
 * until it says the end. One table of cases runs through a loop, the main script, a loop on a
 * single line and the event queue, since conditions, blocks and skips must come out alike wherever
 * the text lies. The reading positions live in Mainvars and carry over between calls, so the later
 * tests look at what the end of a stream leaves behind: a loop starts over, the main script stays,
 * a queue is used up. Long chains of conditions and hand-written brace tables come last.
 */
#include "engine/script/streams.hpp"

#include <gtest/gtest.h>

#include "tests/support/fixed_clock.hpp"

#include "engine/state/script_lists.hpp"

namespace quillo {
namespace {

const FixedClock clock;

// Every statement a stream gives until it says "end" (the tick clears
// `blockskipped` before each fetch).
TStringList drain(Mainvars& m, Stream stream) {
  // The closing endline is not part of the result, so expected lists leave it out as well.
  TStringList out;
  // The expected lists are a few statements long, so a hundred fetches are plenty. A stream that
  // never ends then fails the test instead of hanging it.
  for (int guard = 0; guard < 100; ++guard) {
    m.blockskipped = false;
    std::string line = nextscriptline(m, clock, stream);
    if (line == endline) return out;
    out.push_back(line);
  }
  ADD_FAILURE() << "stream did not end";
  return out;
}

// The conditions in the cases look these two up by name. Tests that do not call this have no
// boolean "a", and a condition on it counts as false.
void booleans(Mainvars& m, bool a, bool b) {
  m.gamebools[1] = {"a", a};
  m.gamebools[2] = {"b", b};
}

// The script is given as separate lines, and a and b are the values its conditions see. A
// condition that fails shows up in the expected list as one "next" in quotes, standing for itself
// and all that it skips.
struct StreamCase {
  const char* name;
  TStringList script;
  bool a;
  bool b;
  TStringList expected;
};

// The test library finds this through the namespace of the type and then prints the case by its
// name instead of its raw bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

// The names become parts of test names, so they must be unique and hold only letters and digits.
// In ChainSecondFalse a holds and b does not: the first condition gives nothing, the second gives
// one "next" and takes the whole block with it, and y () follows. A condition with no statement
// behind it is handed out as it stands, while an unclosed statement is dropped.
const StreamCase streamcases[] = {
    {"PlainStatements",
     {"one (1) two (2)", "  three (3)"},
     true,
     true,
     {"one (1)", "two (2)", "three (3)"}},
    {"StatementOverLines",
     {"speech (self;", " Hello)", "x ()"},
     true,
     true,
     {"speech (self; Hello)", "x ()"}},
    {"TrueConditionRunsWhatFollows", {"if_bool (a; true) x () y ()"}, true, true, {"x ()", "y ()"}},
    {"FalseConditionSkipsOneStatement",
     {"if_bool (a; true) x () y ()"},
     false,
     true,
     {"\"next\"", "y ()"}},
    {"FalseConditionSkipsBlock",
     {"if_bool (a; true) { x () { z () } w () } y ()"},
     false,
     true,
     {"\"next\"", "y ()"}},
    {"TrueConditionEntersBlock",
     {"if_bool (a; true) { x () { z () } w () } y ()"},
     true,
     true,
     {"x ()", "z ()", "w ()", "y ()"}},
    {"ChainFirstFalse",
     {"if_bool (a; true) if_bool (b; true) { x () } y ()"},
     false,
     true,
     {"\"next\"", "y ()"}},
    {"ChainSecondFalse",
     {"if_bool (a; true) if_bool (b; true) { x () } y ()"},
     true,
     false,
     {"\"next\"", "y ()"}},
    {"ChainBothTrue",
     {"if_bool (a; true) if_bool (b; true) { x () } y ()"},
     true,
     true,
     {"x ()", "y ()"}},
    {"Negated", {"ifnot_bool (a; true) x () y ()"}, true, true, {"\"next\"", "y ()"}},
    {"TimerSkippedWithItsStatement",
     {"if_bool (a; true) timer (1) x () y ()"},
     false,
     true,
     {"\"next\"", "y ()"}},
    {"BlockOverLines",
     {"if_bool (a; true)", "{", " x ()", " {", " z () }", "}", "y ()"},
     false,
     true,
     {"\"next\"", "y ()"}},
    {"UnknownIfIsAStatement",
     {"if_weather (rain) x ()"},
     false,
     false,
     {"if_weather (rain)", "x ()"}},
    {"ConditionAtTheEnd", {"x () if_bool (a; true)"}, false, false, {"x ()", "if_bool (a; true)"}},
    {"UnclosedStatementIsNotRun", {"x () y (1"}, true, true, {"x ()"}},
};

class Streams : public testing::TestWithParam<StreamCase> {};

// The same state is drained twice without a reset between, so the second round passes only if the
// end has put the reading position back.
TEST_P(Streams, LoopStreamGivesItsStatements) {
  const StreamCase& c = GetParam();
  Mainvars m;
  booleans(m, c.a, c.b);
  m.loop1queue = c.script;
  EXPECT_EQ(drain(m, {StreamKind::loop1}), c.expected);
  EXPECT_EQ(m.streamline[2], 0);
  EXPECT_EQ(m.streamcol[2], 1);
  // A loop starts over after its end.
  EXPECT_EQ(drain(m, {StreamKind::loop1}), c.expected);
}

// The main script is a cutscene's text picked by number. Each round gets a fresh state, so the
// round without the cache cannot lend anything to the one with it.
TEST_P(Streams, MainScriptWithAndWithoutBraceCache) {
  const StreamCase& c = GetParam();
  for (bool cache : {false, true}) {
    Mainvars m;
    booleans(m, c.a, c.b);
    m.cutscenes[7].skript = c.script;
    m.mainscript = 7;
    // This fills the brace table ahead of reading. The result must be the same as when the reader
    // has to find the closing brace itself.
    if (cache) cutsceneblocks(m, 7);
    EXPECT_EQ(drain(m, {StreamKind::main}), c.expected) << (cache ? "with" : "without") << " cache";
  }
}

TEST_P(Streams, OneLineLoopWithAndWithoutBraceCache) {
  const StreamCase& c = GetParam();
  std::string line;
  // The lines are joined with nothing between them, so BlockOverLines puts "{" directly behind the
  // condition's ")" and the reader must do without a blank there.
  for (const std::string& part : c.script) line += part;
  for (bool cache : {false, true}) {
    Mainvars m;
    booleans(m, c.a, c.b);
    m.loop2queue = {line};
    if (cache) bracepositions(m, 2, line);
    EXPECT_EQ(drain(m, {StreamKind::loop2}), c.expected) << (cache ? "with" : "without") << " cache";
  }
}

// The queue must be empty afterwards in every case, even for UnclosedStatementIsNotRun, where the
// rest "y (1" is never handed out but still has to go.
TEST_P(Streams, EventQueueConsumesItsEntries) {
  const StreamCase& c = GetParam();
  Mainvars m;
  booleans(m, c.a, c.b);
  m.eventqueue = c.script;
  EXPECT_EQ(drain(m, {StreamKind::events}), c.expected);
  EXPECT_TRUE(m.eventqueue.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Streams, testing::ValuesIn(streamcases),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                           return info.param.name;
                         });

TEST(StreamPositions, MainScriptStaysAtItsEnd) {
  Mainvars m;
  m.cutscenes[2].skript = {"a () b ()"};
  m.mainscript = 2;
  EXPECT_EQ(drain(m, {StreamKind::main}), (TStringList{"a ()", "b ()"}));
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::main}), endline);
  m.mainpos[0] = 0;
  m.mainpos[1] = 1;
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::main}), "a ()");
}

// The flag falls with the fetch that finds the end, not with the last statement, so a () still
// runs inside the cutscene. Cutscene number 0 ends at once and must clear the flag too, or the
// game would stay in a cutscene that has no text.
TEST(StreamPositions, CutsceneEndsTheCutscene) {
  Mainvars m;
  m.cutscenes[3].skript = {"a ()"};
  m.cutmode.incutscene = true;
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::cut, 3}), "a ()");
  EXPECT_TRUE(m.cutmode.incutscene);
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::cut, 3}), endline);
  EXPECT_FALSE(m.cutmode.incutscene);
  m.cutmode.incutscene = true;
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::cut, 0}), endline);
  EXPECT_FALSE(m.cutmode.incutscene);
}

// Reading function 12 leaves the position of function 1 alone. The numbers 101 and 0 give the end
// at once instead of a statement.
TEST(StreamPositions, FunctionStreamsByNumber) {
  Mainvars m;
  m.functions[1].scriptpart = {"one ()"};
  m.functions[12].scriptpart = {"twelve ()"};
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::function, 12}), "twelve ()");
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::function, 1}), "one ()");
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::function, 101}), endline);
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::function, 0}), endline);
}

// A brace alone gives the end but stays queued, since what it opens may still be on its way. When
// the next entry brings a statement, both braces are passed and the queue empties, though no
// closing brace ever comes.
TEST(StreamPositions, LoneBraceWaitsInTheQueue) {
  Mainvars m;
  m.eventqueue = {"{"};
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::events}), endline);
  EXPECT_EQ(m.eventqueue.size(), 1u);
  m.eventqueue.push_back("{ a () ");
  EXPECT_EQ(drain(m, {StreamKind::events}), (TStringList{"a ()"}));
  EXPECT_TRUE(m.eventqueue.empty());
}

// The statement a condition governs may lie in the next entry. Here "a" is not set, so the skip
// takes "x ()" out of the second entry and reading goes on with the third.
TEST(StreamPositions, ConditionInFrontOfAStatementOfTheNextEntry) {
  Mainvars m;
  m.eventqueue = {"if_bool (a; true)", "x ()", "y ()"};
  EXPECT_EQ(drain(m, {StreamKind::events}), (TStringList{"\"next\"", "y ()"}));
}

// The frames are handed out like other statements and change selfchar as they pass: c1 (4) sets it
// to 4, c2 () sets it back to -1. With 900 it stays at -1 and one line goes to the console.
TEST(StreamSelf, CellScriptFramesSetSelfchar) {
  Mainvars m;
  m.enterexitqueue = {"c1 (4) a () c2 () c1 (900)"};
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::enterexit}), "c1 (4)");
  EXPECT_EQ(m.selfchar, 4);
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::enterexit}), "a ()");
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::enterexit}), "c2 ()");
  EXPECT_EQ(m.selfchar, -1);
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::enterexit}), "c1 (900)");
  EXPECT_EQ(m.selfchar, -1);
  EXPECT_EQ(m.konsole.liste.size(), 1u);
}

// Each stream that fetches statements, with where its text lies.
struct StreamText {
  const char* name;
  Stream stream;
  // The text field is returned by reference, so one test body can fill it for any of the streams.
  TStringList& (*lines)(Mainvars&);
};

void PrintTo(const StreamText& c, std::ostream* os) { *os << c.name; }

const StreamText streamtexts[] = {
    {"events", {StreamKind::events}, [](Mainvars& m) -> TStringList& { return m.eventqueue; }},
    {"enterexit", {StreamKind::enterexit}, [](Mainvars& m) -> TStringList& { return m.enterexitqueue; }},
    {"loop1", {StreamKind::loop1}, [](Mainvars& m) -> TStringList& { return m.loop1queue; }},
    {"loop2", {StreamKind::loop2}, [](Mainvars& m) -> TStringList& { return m.loop2queue; }},
    {"function", {StreamKind::function, 4}, [](Mainvars& m) -> TStringList& { return m.functions[4].scriptpart; }},
    {"cutscene", {StreamKind::cut, 6}, [](Mainvars& m) -> TStringList& { return m.cutscenes[6].skript; }},
    {"main", {StreamKind::main},
     [](Mainvars& m) -> TStringList& {
       // The main stream reads whichever script is selected, so selecting it here means this has
       // to be called before the first fetch.
       m.mainscript = 8;
       return m.cutscenes[8].skript;
     }},
};

class LongChains : public testing::TestWithParam<StreamText> {};

// However many conditions stand in front of a statement, fetching it takes
// no more stack than fetching it behind one: a chain of true ones, one that
// turns false at its end, and one whose first is false so that the rest are
// skipped one inside the other.
TEST_P(LongChains, OfConditionsRunOrSkipTheirStatement) {
  constexpr int chain = 100000;
  // The lamp is on, so "true" makes a condition that holds and "false" one that fails. Each takes
  // 21 characters, so a full chain is one line of about 2.1 million.
  auto conditions = [](int count, const char* state) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "if_bool (lamp; " + std::string(state) + ") ";
    return text;
  };
  const std::string guarded = "setnum (x; 1) y ()";
  struct Case {
    const char* name;
    std::string line;
    TStringList expected;
  };
  // However long the chain, a failure gives a single "next" and skips only setnum. Where the first
  // condition fails, the 99999 true ones behind it are skipped with the statement and give nothing
  // of their own.
  const Case cases[] = {
      {"all true", conditions(chain, "true") + guarded, {"setnum (x; 1)", "y ()"}},
      {"last false", conditions(chain - 1, "true") + conditions(1, "false") + guarded,
       {"\"next\"", "y ()"}},
      {"first false", conditions(1, "false") + conditions(chain - 1, "true") + guarded,
       {"\"next\"", "y ()"}},
  };
  const StreamText& s = GetParam();
  for (const Case& c : cases) {
    Mainvars m;
    m.gamebools[1] = {"lamp", true};
    s.lines(m) = {c.line};
    EXPECT_EQ(drain(m, s.stream), c.expected) << c.name;
    // No skip may be left pending once the stream has ended, or it could reach into what is read
    // next.
    EXPECT_FALSE(m.skipchain) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, LongChains, testing::ValuesIn(streamtexts),
                         [](const testing::TestParamInfo<StreamText>& info) {
                           return std::string(info.param.name);
                         });

// The room is "hall" and the condition says "Hall": names match without regard to case, so the
// negated condition fails and its block is skipped.
TEST(StreamConditions, RoomConditionNegated) {
  Mainvars m;
  m.rooms[1].name = "hall";
  m.currentroom = 1;
  m.loop1queue = {"ifnot_room (Hall) { a () } b ()"};
  EXPECT_EQ(drain(m, {StreamKind::loop1}), (TStringList{"\"next\"", "b ()"}));
}

// The condition is not just passed over: a () is skipped as if it were false, b () still runs, and
// the one console line quotes the condition so that the script's writer can find it.
TEST(StreamConditions, ConditionThatCannotBeEvaluatedIsFalse) {
  Mainvars m;
  m.roomcount = 1;
  m.rooms[1].name = "hall";
  m.rooms[1].objekt.write(1).instance = "door";
  m.loop1queue = {"if_obj (door; open) a () b ()"};
  EXPECT_EQ(drain(m, {StreamKind::loop1}), (TStringList{"\"next\"", "b ()"}));
  ASSERT_EQ(m.konsole.liste.size(), 1u);
  EXPECT_NE(m.konsole.liste[0].find("if_obj (door; open)"), std::string::npos);
}

// Blanks in front are dropped, but the statement itself comes back letter for letter.
TEST(StreamConditions, StatementsKeepTheirCase) {
  Mainvars m;
  m.loop1queue = {"  WALKTO (Self; 5; 5)"};
  EXPECT_EQ(nextscriptline(m, clock, {StreamKind::loop1}), "WALKTO (Self; 5; 5)");
}

// The brace tables decide where a skipped block ends, so an entry that names
// a later closing brace skips up to it.
TEST(StreamBraceCache, SkipJumpsToTheRecordedEnd) {
  // Counted from 1, the block opens at column 19 and its own closing brace is at 26. The tables
  // name the brace at 33 instead, so a reader that searched the text itself would give y () as
  // well.
  const std::string line = "if_bool (a; true) { x () } y () } z ()";
  Mainvars m;
  m.cutscenes[1].skript = {line};
  m.mainscript = 1;
  m.mainbracecache[1] = Rmainbrace{0, 19, 0, 33};
  m.loop1queue = {line};
  m.loop1bracecache[1] = Rlinebrace{19, 33};
  EXPECT_EQ(drain(m, {StreamKind::main}), (TStringList{"\"next\"", "z ()"}));
  EXPECT_EQ(drain(m, {StreamKind::loop1}), (TStringList{"\"next\"", "z ()"}));
}

}  // namespace
}  // namespace quillo
