/*
 * Runs findscriptblock over small scripts and checks which handler text it picks and where it puts
 * it. A header is a keyword with event names in brackets. With the fourth argument false, the text
 * after a matching header is appended to a queue; with true, it replaces a single slot such as
 * actionblock or levelblock. The text keeps its opening brace and loses the closing one, so the
 * expected strings look unbalanced on purpose.
 */
#include "engine/script/event_blocks.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

struct BlockCase {
  const char* name;
  TStringList script;
  const char* event;
  const char* keyword;
  const char* expected;  // the queued block; "" = nothing queued
};

// GoogleTest finds this overload through the namespace of BlockCase and prints the case name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class FindBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(FindBlock, QueuesTheHandlerText) {
  const BlockCase& c = GetParam();
  // A fresh state for each case, so the queue starts empty and its size counts just this call.
  Mainvars m;
  findscriptblock(m, c.script, c.event, false, c.keyword);
  if (std::string(c.expected).empty()) {
    EXPECT_TRUE(m.eventqueue.empty());
  } else {
    // ASSERT rather than EXPECT: it leaves the test on a wrong size, so index 0 below is not read
    // from an empty queue.
    ASSERT_EQ(m.eventqueue.size(), 1u);
    EXPECT_EQ(m.eventqueue[0], c.expected);
  }
}

// Script lines are joined without a separator: "{" and "  walkto (self; 5; 5)" give "{  walkto
// (self; 5; 5)". Blanks after a condition go, so "if_bool (door; true) {" becomes "if_bool (door;
// true){". Without braces the block is one statement plus the conditions before it. The lambda
// makes the case names part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Handlers, FindBlock,
    testing::Values(
        BlockCase{"MultiLine",
                  {"on (click)", "{", "  walkto (self; 5; 5)", "}"},
                  "click",
                  "on",
                  "{  walkto (self; 5; 5)"},
        BlockCase{"OneLine",
                  {"on (click)", "{ walkto (self; 5; 5) }"},
                  "click",
                  "on",
                  "{ walkto (self; 5; 5) "},
        BlockCase{"SingleStatement",
                  {"on (use)   speech (self; Hi) speech (self; no)"},
                  "use",
                  "on",
                  "speech (self; Hi)"},
        BlockCase{"ConditionsKeepBraces",
                  {"on (click) if_bool (door; true) { a () }"},
                  "click",
                  "on",
                  "if_bool (door; true){ a () }"},
        BlockCase{"TwoConditions",
                  {"on (click) if_room (a)", " ifnot_bool (b; true) c (1)"},
                  "click",
                  "on",
                  "if_room (a)ifnot_bool (b; true)c (1)"},
        BlockCase{"NestedBraces",
                  {"on (click) { a () { b () } c () } d ()"},
                  "click",
                  "on",
                  "{ a () { b () } c () "},
        BlockCase{"SecondEventOfHeader", {"on (look; use) { a () }"}, "use", "on", "{ a () "},
        BlockCase{"FirstEventOfHeader", {"on (look; use) { a () }"}, "look", "on", "{ a () "},
        BlockCase{"KeywordAndEventIgnoreCase", {"ON (Click) { a () }"}, "click", "on", "{ a () "},
        BlockCase{"GotoIsNoHeader", {"gotolevel (2) { a () }"}, "2", "level", ""},
        BlockCase{"FunctionIsNoHeader", {"function (click) { a () }"}, "click", "on", ""},
        BlockCase{
            "FirstHeaderWins", {"on (click) a (1)", "on (click) b (2)"}, "click", "on", "a (1)"},
        BlockCase{
            "OtherEventsPassedOver", {"on (look) a (1) on (click) b (2)"}, "click", "on", "b (2)"},
        BlockCase{"HeaderInsideWords", {"dragon (click) x (1)"}, "click", "on", "x (1)"},
        BlockCase{"MissingHandler", {"on (click)   "}, "click", "on", ""},
        BlockCase{"UnclosedBlockKeepsLastStatement",
                  {"on (click) { a () b ()"},
                  "click",
                  "on",
                  "{ a () b ()"},
        BlockCase{"UnclosedNestedBlock",
                  {"on (click) { a () { b () }"},
                  "click",
                  "on",
                  "{ a () { b () "}),
    [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST(FindBlockQueues, EventsGoToTheirQueues) {
  Mainvars m;
  const TStringList script = {"on (enter) a (1) on (exit) b (2) on (loop1) c (3) on (loop2) d (4)"};
  // The order matters for "enter" and "exit", which share one queue: the blocks stand in it in the
  // order of the calls.
  for (const char* event : {"enter", "exit", "loop1", "loop2"})
    findscriptblock(m, script, event, false, "on");
  EXPECT_EQ(m.enterexitqueue, (TStringList{"a (1)", "b (2)"}));
  EXPECT_EQ(m.loop1queue, (TStringList{"c (3)"}));
  EXPECT_EQ(m.loop2queue, (TStringList{"d (4)"}));
  EXPECT_TRUE(m.eventqueue.empty());
}

TEST(FindBlockSingle, SlotsAreReplacedOnlyOnAMatch) {
  Mainvars m;
  m.actionblock = "old";
  // The header lists "look" but "use" is asked for, so the slot must keep its old text rather than
  // be emptied.
  findscriptblock(m, {"on (look) a (1)"}, "use", true, "on");
  EXPECT_EQ(m.actionblock, "old");
  findscriptblock(m, {"on (use) a (1)"}, "use", true, "on");
  EXPECT_EQ(m.actionblock, "a (1)");
  findscriptblock(m, {"level (2) { x () }"}, "2", true, "level");
  EXPECT_EQ(m.levelblock, "{ x () ");
  EXPECT_TRUE(m.eventqueue.empty());
}

TEST(FindBlockRows, RowMatchesByFirstCharacterAndKeepsItsArguments) {
  Mainvars m;
  // "Throw" holds "row": no new header starts inside the one being read.
  findscriptblock(m, {"row (1; Throw it; true) { a () }", "row ( 3; Ask; false ) b ()"}, "3", true,
                  "row");
  // Without braces the block is the single statement; the first row's block must not end up here.
  EXPECT_EQ(m.levelblock, "b ()");
  // The blanks at both ends of " 3; Ask; false " are trimmed, while those between the arguments
  // stay.
  EXPECT_EQ(m.rowargs, "3; Ask; false");
  findscriptblock(m, {"row (1; Throw it; true) { a () }"}, "1", true, "row");
  EXPECT_EQ(m.levelblock, "{ a () ");
  EXPECT_EQ(m.rowargs, "1; Throw it; true");
}

}  // namespace
}  // namespace quillo
