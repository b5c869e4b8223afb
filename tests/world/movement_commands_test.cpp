/*
 * Runs movement statements one at a time through runscriptline on a small hand-built world and
 * checks what they leave in the character records. No game tick runs here, so a walk shows only as
 * a target cell in walkto, while beamto and lookto change the character at once. Cells count from
 * 1 and the pixel positions used are cell centres: pixel 45 is cell 5, since (5 - 1) * 10 + 5 =
 * 45. The parameterised part repeats walks in several kinds of script stream and checks which wait
 * counter and which flag on the walker get set.
 */
#include "engine/world/movement_commands.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"
#include "engine/world/world_commands.hpp"
#include "tests/support/test_names.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// Room "hall" of 10-pixel cells, free everywhere but column 30; "hero" at
// cell (5, 5) and "owl" at cell (20, 5), both moveable, of definition 1
// whose set 19 (extra set 3, "wave") has a picture.
class Movement : public ::testing::Test {
 protected:
  Movement() {
    registerworldcommands(host.commands);
    m.cellsize = 10;
    m.finecellsize = 5;
    m.roomcount = 2;
    m.rooms[1].name = "hall";
    m.rooms[2].name = "garden";
    for (int room : {1, 2})
      for (int x = 1; x <= Rwalkmap::columns; ++x)
        for (Rwalkcell& cell : m.rooms[room].walkmap.editcolumn(x)) cell.blocked = x == 30 ? 1 : 0;
    // A set can be played only if it has a picture, so set 19 gets one. Extra set n is stored as
    // set n + 16, which makes extranames[3] a second way to reach set 19.
    m.characters[1].frame.write(19).write(1).image1 = "wave";
    m.characters[1].extranames[3] = "wave";
    addchar(1, "hero", {45, 45});
    addchar(2, "owl", {195, 45});
    m.focuschar = "hero";
  }

  // The position is in room pixels, not cells. The character belongs to the hall only through
  // iswhere, and sourcenum ties it to definition 1.
  void addchar(int slot, const std::string& name, TPoint2 at) {
    Rroomchar& c = m.roomchars[slot];
    c.instance = name;
    c.iswhere = "hall";
    c.sourcenum = 1;
    c.position = at;
    c.moveable = true;
    c.aktion = 1;
  }

  Rroomchar& hero() { return m.roomchars[1]; }
  void run(const std::string& statement) { runscriptline(m, s, statement); }

  Mainvars m;
  TestServices host;
  // Refers into host, so it must stay declared after it: members are set up in the order of their
  // declaration.
  Services& s = host.services;
};

TEST_F(Movement, WalktoSetsATargetRelativeToTheCharactersCellKeptOnTheGrid) {
  run("walkto (self; +0; +3)");
  EXPECT_EQ(hero().walkto, (TPoint{5, 8}));
  EXPECT_FALSE(hero().isrunning);
  // A target off the grid is pulled to the nearest cell instead of being refused: column 250
  // becomes 192 and row -20 becomes 1.
  run("runto (hero; 250; -20; 2)");
  EXPECT_EQ(hero().walkto, (TPoint{192, 1}));
  EXPECT_TRUE(hero().isrunning);
  EXPECT_EQ(hero().lookto, 2);
  // The marker is set once, before the loop, so not one of the bad facings may write lookto. The
  // walk itself is still a valid statement.
  hero().lookto = 999;
  for (const char* facing : {"10", "399", "0", "5"}) {
    run(std::string("walkto (hero; 3; 3; ") + facing + ")");
    EXPECT_EQ(hero().lookto, 999) << facing;
  }
}

// One kind of stream: enter puts the game into it, counter is the wait it should set to -1, and
// flag is the matching mark on the walker. Null pointers mean that neither may be touched.
struct WaitCase {
  const char* name;
  void (*enter)(Mainvars&);
  int32_t Mainvars::*counter;  // nullptr: none, or function 7's
  bool Rroomchar::*flag;
  bool function;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitingRule : public Movement, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitingRule, TheRunningStreamWaitsForTheWalkerUnlessToldNot) {
  const WaitCase& c = GetParam();
  for (const std::string statement : {"walkto (hero; 8; 8)", "follow (hero; owl)", "walkto (hero; 8; 8; dontwait)",
                                      "walkto (hero; 8; 8; 1; dontwait)", "follow (hero; owl; dontwait)"}) {
    Mainvars fresh;
    // Copies only the WorldRecords part of the fixture's game; the settings outside it are filled
    // in again below. A new Mainvars for each statement keeps one statement's -1 from being taken
    // for the next one's.
    static_cast<WorldRecords&>(fresh) = m;
    fresh.cellsize = 10;
    fresh.roomcount = 2;
    fresh.focuschar = "hero";
    fresh.functionslot = 7;
    c.enter(fresh);
    runscriptline(fresh, s, statement);
    const bool waits = statement.find("dontwait") == std::string::npos;
    const Rroomchar& h = fresh.roomchars[1];
    if (c.counter) {
      EXPECT_EQ(fresh.*c.counter, waits ? -1 : 0) << statement;
    } else {
      EXPECT_EQ(fresh.cutwait, 0) << statement;
    }
    if (c.flag) {
      EXPECT_EQ(h.*c.flag, waits) << statement;
    }
    EXPECT_EQ(fresh.functions[7].warten, c.function && waits ? -1 : 0) << statement;
    EXPECT_EQ(h.dowait5[7], c.function && waits) << statement;
    if (!c.flag) {
      EXPECT_FALSE(h.dowait || h.dowait2 || h.dowait3 || h.dowait4) << statement;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, WaitingRule,
    ::testing::Values(
        WaitCase{"plain_event", [](Mainvars&) {}, nullptr, nullptr, false},
        WaitCase{"cutscene", [](Mainvars& m) { m.cutmode.incutscene = true; }, &Mainvars::cutwait, &Rroomchar::dowait,
                 false},
        WaitCase{"dialogue", [](Mainvars& m) { m.textmode.intextscene = true; }, &Mainvars::cutwait,
                 &Rroomchar::dowait, false},
        WaitCase{"function_in_a_cutscene",
                 [](Mainvars& m) {
                   // With both flags on, the function takes the wait: functions[7].warten becomes
                   // -1 while cutwait stays 0.
                   m.cutmode.incutscene = true;
                   m.infunction = true;
                 },
                 nullptr, nullptr, true},
        WaitCase{"loop1", [](Mainvars& m) { m.inloop1 = true; }, &Mainvars::loop1wait, &Rroomchar::dowait2, false},
        WaitCase{"loop2", [](Mainvars& m) { m.inloop2 = true; }, &Mainvars::loop2wait, &Rroomchar::dowait3, false},
        WaitCase{"main", [](Mainvars& m) { m.inmain = true; }, &Mainvars::mainwait, &Rroomchar::dowait4, false}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return casename(info.param.name, info.index); });

TEST_F(Movement, SteptoWalksOneCellAndIgnoresOtherDirections) {
  run("stepto (hero; left)");
  EXPECT_EQ(hero().walkto, (TPoint{4, 5}));
  EXPECT_EQ(hero().lookto, 4);
  hero().walkto = {};
  run("stepto (hero; north)");
  EXPECT_EQ(hero().walkto, TPoint{});
}

TEST_F(Movement, FollowTakesAFreeCellBesideTheTargetAndTurnsToIt) {
  // The walker stops four cells short of its target, on its own side: 20 - 4 = 16.
  run("follow (hero; owl)");
  // The owl stands right of the hero: the first try is left of the owl.
  EXPECT_EQ(hero().walkto, (TPoint{16, 5}));
  EXPECT_EQ(hero().lookbackup, "lookto (hero ;owl)");
  // At the left edge, the hero standing right of it, cells right of it first.
  m.roomchars[2].position = {5, 45};
  // Pixel 5 is cell 1, so four cells to the left would be off the grid; to the right, 1 + 4 = 5.
  // That is the hero's own cell, which therefore counts as free for him.
  run("follow (hero; owl)");
  EXPECT_EQ(hero().walkto, (TPoint{5, 5}));
}

TEST_F(Movement, LooktoTurnsAndKeepsTheStandingSetToItsSide) {
  hero().aktionbackup = 2;
  run("lookto (hero; 4)");
  EXPECT_EQ(hero().startdirection, 4);
  EXPECT_EQ(hero().aktionbackup, 3);
  // A name in place of a number turns the hero toward that character: the owl is on his right,
  // facing 3, while 4 is left.
  run("lookto (hero; owl)");
  EXPECT_EQ(hero().startdirection, 3);
}

TEST_F(Movement, BeamtoRefusesOccupiedAndBlockedCellsAndBadFacings) {
  run("beamto (hero; hall; 6; 5)");  // beside itself
  EXPECT_EQ(hero().position, (TPoint2{45, 45}));
  run("beamto (hero; hall; 30; 9)");  // blocked
  EXPECT_EQ(hero().position, (TPoint2{45, 45}));
  // A bad facing does not stop the move, it is only dropped. Cell (3, 20) gives pixels (25, 195)
  // by the cell centre rule.
  run("beamto (hero; garden; 3; 20; 7)");
  EXPECT_EQ(hero().iswhere, "garden");
  EXPECT_EQ(hero().position, (TPoint2{25, 195}));
  EXPECT_EQ(hero().startdirection, 0);
  EXPECT_EQ(m.cutwait, 1);
  run("beamto (hero; garden; 4; 20; 3)");  // beside itself again
  EXPECT_EQ(hero().startdirection, 0);
  // Two rows away is far enough not to collide with himself, so this time both the move and the
  // facing take effect.
  run("beamto (hero; garden; 3; 22; 3)");
  EXPECT_EQ(hero().startdirection, 3);
  EXPECT_EQ(hero().lookto, 999);
}

TEST_F(Movement, SetcharPlaysAnExtraSetByNumberOrNameAndQueuesTheNext) {
  run("setchar (hero; 3; wave; 40)");
  EXPECT_EQ(hero().aktion, 19);
  EXPECT_EQ(hero().aktionbackup, 1);
  EXPECT_EQ(hero().zustandspeicher[1], 19);
  EXPECT_EQ(hero().zustandspeicher[2], 0);  // 40 + 16 is no set
  // Back to another set first, so that the 19 below can only come from the lookup by name.
  hero().aktion = 1;
  run("setchar (hero; wave)");
  EXPECT_EQ(hero().aktion, 19);
  run("setchar (hero; 5)");  // set 21 has no picture
  EXPECT_EQ(hero().aktion, 19);
}

TEST_F(Movement, SetfocusLastSwapsAndRunspeedIsKeptInItsRange) {
  run("setfocus (owl)");
  EXPECT_EQ(m.focuschar, "owl");
  run("setfocus (last)");
  EXPECT_EQ(m.focuschar, "hero");
  run("setfocus (last)");
  EXPECT_EQ(m.focuschar, "owl");
  run("setfocus (nobody)");
  EXPECT_EQ(m.focuschar, "owl");
  // 20 falls below the range and 1000 above it, so the results are its two bounds.
  run("runspeed (20)");
  EXPECT_DOUBLE_EQ(m.runspeed, 0.5);
  run("runspeed (1000)");
  EXPECT_DOUBLE_EQ(m.runspeed, 3.0);
}

}  // namespace
}  // namespace quillo
