/*
 * Runs script statements for the view, lights, alphas, zoom and character swaps, then reads the
 * fields they changed in Mainvars. A statement goes through the registered commands as it would
 * from a script, so parsing, name lookup and relative numbers are tested along with the effect. No
 * tick runs in between: a command that fades or scrolls is seen to set a target and leave the
 * present value behind. State carries over from one statement to the next within a test, and some
 * expected values count on that order.
 */
#include "engine/world/view_commands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/script/dispatch.hpp"
#include "engine/script/link_commands.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// An 800 x 600 game (cells of 25 pixels) with the rooms "hall", 1600 x 900,
// and "cellar" (the current room), each holding the objects "lamp" and
// "door"; the room characters "hero" (focused) and "double".
class ViewCommandTest : public testing::Test {
 protected:
  // The cellar is the current room and the hero is focused, so "self" means the cellar in a room
  // command and the hero in a character command. The hall, being neither, shows that a command can
  // reach a room by name.
  ViewCommandTest() {
    registerviewcommands(ts.commands);
    m.screenwidth = 800;
    m.screenheight = 600;
    m.cellsize = 25;
    m.roomcount = 2;
    m.currentroom = 2;
    const char* names[] = {"hall", "cellar"};
    for (int r = 1; r <= 2; ++r) {
      Rroom& room = m.rooms[r];
      room.name = names[r - 1];
      room.width = 1600;
      room.height = 900;
      room.lightist.fill(255);
      room.objekt.write(2).instance = "lamp";
      room.objekt.write(5).instance = "door";
      room.objekt.write(6).instance = "lamp";  // a second lamp: only the first counts
      room.maxobj = 6;
    }
    hero().instance = "hero";
    double_().instance = "double";
    m.focuschar = "hero";
  }

  void run(std::string_view line) { runscriptline(m, ts.services, line); }

  Rroomchar& hero() { return m.roomchars[3]; }
  Rroomchar& double_() { return m.roomchars[9]; }
  // Goes through write(), so it returns a slot that can be changed in place; room comes first,
  // then slot.
  Rroomobj& object(int room, int slot) { return m.rooms[room].objekt.write(slot); }

  TestServices ts;
  Mainvars m;
};

TEST_F(ViewCommandTest, JiggleShakesForItsTimeAtItsStrength) {
  struct Case {
    const char* statement;
    int time;
    int strength;
  };
  // Seconds become ticks at 50 a second: 0.5 gives 25. A strength of 0 or none at all means 10;
  // other values are held between 1 and 50, so 80 gives 50 and -4 gives 1.
  const Case cases[] = {
      {"jiggle (0.5; 0)", 25, 10}, {"jiggle (2; 80)", 100, 50}, {"jiggle (1; -4)", 50, 1},
      {"jiggle (1)", 50, 10},      {"jiggle (1; 7)", 50, 7},
  };
  bool left = false, right = false;
  for (const Case& c : cases) {
    // A left-over base value, so that a strength counted from it would stand out; +3 has to give
    // 3, not 33.
    m.currentvalue = 30;
    run(c.statement);
    EXPECT_EQ(m.jiggletime, c.time) << c.statement;
    EXPECT_EQ(m.jigglestrength, c.strength) << c.statement;
    EXPECT_EQ(m.jiggley, c.strength) << c.statement;
    EXPECT_EQ(std::abs(m.jigglex), c.strength) << c.statement;
    (m.jigglex < 0 ? left : right) = true;
  }
  run("jiggle (1; +3)");
  EXPECT_EQ(m.jigglestrength, 3) << "relative to 0";
  // Collects enough signs to see both. If they are equally likely, 25 recorded shakes all fall on
  // one side about once in 2 to the 24th runs.
  for (int k = 0; k < 20; ++k) {
    run("jiggle (1; 5)");
    (m.jigglex < 0 ? left : right) = true;
  }
  EXPECT_TRUE(left && right) << "either way at random";

  m.cutmode.incutscene = m.cutmode.jumpover = true;
  run("jiggle (3; 20)");
  // 50 is left from the one-second shakes above; three seconds would have given 150.
  EXPECT_EQ(m.jiggletime, 50) << "nothing while a cutscene is skipped";
}

TEST_F(ViewCommandTest, SetPosAimsTheViewInCellsWithinTheRoom) {
  struct Case {
    const char* statement;
    TPoint before;  // the target before
    TPoint target;
    bool jumps;
  };
  // Cells become pixels by the cell size 25, then the target is kept between 0 and room size less
  // screen size. So 1000 cells end at 1600 - 800 = 800, and 20 cells down, 500 pixels, end at 900
  // - 600 = 300.
  const Case cases[] = {
      {"setpos (hall; 10; 4)", {0, 0}, {250, 100}, false},
      {"setpos (HALL; 1000; 0; true)", {0, 0}, {800, 0}, true},  // kept inside the room
      {"setpos (hall; 5; 20; 1)", {0, 0}, {125, 300}, true},
      {"setpos (hall; -3; -3; false)", {0, 0}, {0, 0}, false},
      // Relative to the target in cells: 10 cells and one more.
      {"setpos (hall; +1; -2)", {250, 100}, {275, 50}, false},
      {"setpos (hall; *2; +0)", {250, 100}, {500, 100}, false},
      {"setpos (hall; +1; +0)", {260, 100}, {275, 100}, false},  // 10.4 + 1 cells, rounded to 11
  };
  for (const Case& c : cases) {
    Rroom& hall = m.rooms[1];
    hall.sollpos = c.before;
    // 7 is no multiple of the cell size, so a position that was left alone cannot be mistaken for
    // a jump to a target.
    hall.position = {7, 7};
    run(c.statement);
    EXPECT_EQ(hall.sollpos, c.target) << c.statement;
    EXPECT_EQ(hall.position, (c.jumps ? c.target : TPoint{7, 7})) << c.statement;
  }
  const double cellsize = m.currentcellsize;
  run("setpos (attic; 3; 3; true)");
  EXPECT_EQ(m.rooms[2].sollpos, TPoint{}) << "no such room";
  EXPECT_EQ(m.currentcellsize, cellsize) << "the current room's cell size stays";
}

TEST_F(ViewCommandTest, SetPosSlidesWithASnapshotOfTheScreen) {
  RecordingCanvas& canvas = ts.usecanvas();
  // The targets are addressed by index: the scene is drawn from 0 into 2, and 1 lies between them
  // so that a mixed-up index shows.
  for (int k = 0; k < 3; ++k) ts.services.graphics.rendertargets.push_back(canvas.create_target(800, 600));
  m.scenetarget = 0;
  m.snapshottarget = 2;
  struct Case {
    const char* slide;
    TPoint count;
    TPoint offset;
    bool snapshot;
  };
  // The count starts at 240 and the offset is screen size * count / 250: 800 * 240 / 250 = 768
  // across, 600 * 240 / 250 = 576 down. An unknown word still takes the snapshot but does not
  // slide, while an empty one does neither.
  const Case cases[] = {
      {"left", {-240, 0}, {-768, 0}, true}, {"Up", {0, -240}, {0, -576}, true},
      {"right", {240, 0}, {768, 0}, true},  {"down", {0, 240}, {0, 576}, true},
      {"sideways", {0, 0}, {0, 0}, true},   {"", {0, 0}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    // The offset is not cleared here. "sideways" follows "down", so its offset of 0 shows that the
    // command itself resets the 576 left before.
    m.slidecount = {};
    canvas.forget_calls();
    run(std::string("setpos (hall; 5; 0; false; ") + c.slide + ")");
    EXPECT_EQ(m.slidecount, c.count) << c.slide;
    EXPECT_EQ(m.slideoffset, c.offset) << c.slide;
    const auto quads = canvas.calls_of<recorded::DrawQuad>();
    // Has to be an assertion that ends the test, because the first quad is read right after it.
    ASSERT_EQ(quads.size(), c.snapshot ? 1u : 0u) << c.slide;
    if (!c.snapshot) continue;
    EXPECT_EQ(quads[0].target, ts.services.graphics.rendertargets[2]) << "into the snapshot";
    EXPECT_EQ(quads[0].texture, ts.services.graphics.rendertargets[0]) << "the scene shown now";
  }
}

TEST_F(ViewCommandTest, ScrollSpeedAndWhetherTheViewFollows) {
  struct Case {
    const char* statement;
    int speed;
    bool follows;
  };
  // Above 100 the view stops following and the rest is the speed: 120 gives 20. Otherwise the view
  // follows. Speeds are held between 1 and 40. The order of the rows matters, since +5 gives 6 by
  // counting from the 1 that the row before it left.
  const Case cases[] = {
      {"scrollspeed (120)", 20, false}, {"scrollspeed (60)", 40, true},  {"scrollspeed (0)", 1, true},
      {"scrollspeed (40)", 40, true},   {"scrollspeed (100)", 40, true}, {"scrollspeed (101)", 1, false},
      {"scrollspeed (-7)", 1, true},    {"scrollspeed (+5)", 6, true},
  };
  for (const Case& c : cases) {
    run(c.statement);
    EXPECT_EQ(m.scrollspeed, c.speed) << c.statement;
    EXPECT_EQ(m.scrollfollow, c.follows) << c.statement;
  }
}

TEST_F(ViewCommandTest, SwitchCharTradesPlacesAndBelongings) {
  Rroomchar& a = hero();
  Rroomchar& b = double_();
  a.iswhere = "hall";
  a.position = {100.5f, 200};
  a.walkpixel = {3, 4};
  a.walkrest = {0.5f, 0};
  a.walkto = {5, 9};
  a.lastpos = {5, 8};
  a.aktion = 4;
  a.startdirection = 3;
  a.zoom = 0.5;
  a.charzoom_ist = 80;
  a.charzoom_soll = 90;
  a.lightist[1] = 10;
  a.lightsoll[2] = 20;
  a.inventory[2] = {"key", "lamp"};
  a.inventorycount[2].Add(3);
  a.charskript = {"on (click) speech (self; hero)"};
  b.iswhere = "cellar";
  b.position = {7, 8};
  b.inventory[2] = {"coin"};
  // Copies, because a and b are references into the state that the swap is about to change.
  const Rroomchar olda = a, oldb = b;

  // "self" is the hero here. The swap moves the focus to "double", so the way back below uses both
  // names instead.
  run("switchchar (self; double)");
  EXPECT_EQ(a.instance, "hero");
  EXPECT_EQ(a.charskript, olda.charskript) << "scripts stay";
  EXPECT_EQ(b.iswhere, "hall");
  EXPECT_EQ(b.position, olda.position);
  EXPECT_EQ(b.walkpixel, olda.walkpixel) << "drawn and cell-tested where the other stood";
  EXPECT_EQ(b.walkrest, olda.walkrest);
  EXPECT_EQ(b.walkto, olda.walkto);
  EXPECT_EQ(b.lastpos, olda.lastpos);
  EXPECT_EQ(b.aktion, 4);
  EXPECT_EQ(b.startdirection, 3);
  EXPECT_EQ(b.zoom, 0.5);
  EXPECT_EQ(b.charzoom_ist, 80);
  EXPECT_EQ(b.charzoom_soll, 90);
  EXPECT_EQ(b.lightist[1], 10);
  EXPECT_EQ(b.lightsoll[2], 20);
  EXPECT_EQ(b.inventory[2], (TStringList{"key", "lamp"}));
  EXPECT_EQ(b.inventorycount[2].Count(), 1);
  EXPECT_EQ(a.inventory[2], (TStringList{"coin"}));
  EXPECT_EQ(a.position, oldb.position);
  EXPECT_EQ(a.walkpixel, oldb.walkpixel);
  EXPECT_EQ(m.focuschar, "double") << "the player keeps the place";

  run("switchchar (double; hero)");
  EXPECT_EQ(m.focuschar, "hero");
  EXPECT_EQ(a.position, olda.position);

  // An unknown, missing or empty name changes nothing. In the last row "self" is the hero again,
  // so a character is swapped with itself.
  for (const char* nobody : {"switchchar (hero; nobody)", "switchchar (none; hero)", "switchchar (hero; )",
                             "switchchar (hero; self)"}) {
    run(nobody);
    EXPECT_EQ(a.position, olda.position) << nobody;
  }
}

TEST_F(ViewCommandTest, CharacterZoomAndItsStop) {
  hero().charzoom_soll = 100;
  run("charzoom (hero; 60)");
  EXPECT_EQ(hero().charzoom_soll, 60);
  EXPECT_EQ(hero().charzoom_ist, 60);
  // The word is taken in any case. The target becomes 60 + 20 = 80, while the present zoom waits
  // at 60 for the tick.
  run("charzoom (self; +20; FADE)");
  EXPECT_EQ(hero().charzoom_soll, 80);
  EXPECT_EQ(hero().charzoom_ist, 60);
  run("charzoom (hero; 50; true)");
  EXPECT_EQ(hero().charzoom_ist, 50) << "only \"fade\" fades a zoom";

  struct Case {
    const char* statement;
    bool stopped;
  };
  // Only the exact lower-case "false" lets the zoom go on; "FALSE", "1" and a missing word all
  // stop it. The "false" row comes after a stop, so it shows that the flag is cleared, not merely
  // left unset.
  for (const Case& c : {Case{"stopzooming (hero; true)", true}, Case{"stopzooming (hero; false)", false},
                        Case{"stopzooming (hero; 1)", true}, Case{"stopzooming (hero; FALSE)", true},
                        Case{"stopzooming (hero)", true}}) {
    run(c.statement);
    EXPECT_EQ(hero().stopzoom, c.stopped) << c.statement;
  }
}

// Each light and alpha setter: without the fade word both values change,
// with "fade" or "true" only the target.
struct FadeCase {
  // The two functions read the same channel of the same object, once as the target and once as the
  // present value. Statements leave the other channels at 255, so the tested one stands out.
  const char* statement;
  std::function<int(Mainvars&)> target;
  std::function<int(Mainvars&)> present;
  int expected;
  bool fades;
};

// Found by the test library through the argument's type; a failure then names the statement
// instead of dumping the bytes of the struct.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.statement; }

// Joins the parameter to the fixture above, so each row starts from a newly built world in which
// the present values are still 255.
class FadeWords : public testing::WithParamInterface<FadeCase>, public ViewCommandTest {};

TEST_P(FadeWords, LeaveThePresentValueToTheTick) {
  const FadeCase& c = GetParam();
  run(c.statement);
  EXPECT_EQ(c.target(m), c.expected);
  EXPECT_EQ(c.present(m), c.fades ? 255 : c.expected);
}

// The readers return int, so byte fields compare and print as numbers. The indices are fixed to
// the fixture: room 1 is the hall, object 2 its first lamp, character 3 the hero.
int hallred(Mainvars& m) { return m.rooms[1].light[1]; }
int hallredist(Mainvars& m) { return m.rooms[1].lightist[1]; }
int lampalpha(Mainvars& m) { return m.rooms[1].objekt.write(2).alphasoll; }
int lampalphaist(Mainvars& m) { return m.rooms[1].objekt.write(2).alphaist; }
int lampblue(Mainvars& m) { return m.rooms[1].objekt.write(2).lightsoll[3]; }
int lampblueist(Mainvars& m) { return m.rooms[1].objekt.write(2).lightist[3]; }
int heroalpha(Mainvars& m) { return m.roomchars[3].alphasoll; }
int heroalphaist(Mainvars& m) { return m.roomchars[3].alphaist; }
int herogreen(Mainvars& m) { return m.roomchars[3].lightsoll[2]; }
int herogreenist(Mainvars& m) { return m.roomchars[3].lightist[2]; }

// "slowly" is there to show that an unknown word does not fade. Cases are named by index because
// test names may not hold the spaces and brackets of a statement.
INSTANTIATE_TEST_SUITE_P(
    Table, FadeWords,
    testing::Values(FadeCase{"setlight (hall; 40; 255; 255)", hallred, hallredist, 40, false},
                    FadeCase{"setlight (hall; 40; 255; 255; fade)", hallred, hallredist, 40, true},
                    FadeCase{"setlight (hall; 40; 255; 255; TRUE)", hallred, hallredist, 40, true},
                    FadeCase{"setlight (hall; 40; 255; 255; slowly)", hallred, hallredist, 40, false},
                    FadeCase{"setobjalpha (lamp; 128)", lampalpha, lampalphaist, 128, false},
                    FadeCase{"setobjalpha (lamp; 128; fade)", lampalpha, lampalphaist, 128, true},
                    FadeCase{"setobjlight (lamp; 255; 255; 9)", lampblue, lampblueist, 9, false},
                    FadeCase{"setobjlight (lamp; 255; 255; 9; true)", lampblue, lampblueist, 9, true},
                    FadeCase{"setcharalpha (self; 128)", heroalpha, heroalphaist, 128, false},
                    FadeCase{"setcharalpha (self; 128; fade)", heroalpha, heroalphaist, 128, true},
                    FadeCase{"setcharlight (hero; 255; 60; 255)", herogreen, herogreenist, 60, false},
                    FadeCase{"setcharlight (hero; 255; 60; 255; Fade)", herogreen, herogreenist, 60, true}),
    [](const testing::TestParamInfo<FadeCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(ViewCommandTest, LightsAndAlphasAreRelative) {
  m.rooms[2].light.fill(200);
  // Each channel counts from its own 200: 200 + 20, 200 - 50 and 200 * 0. Without a fade word the
  // present light follows at once.
  run("setlight (self; +20; -50; *0)");
  EXPECT_EQ(m.rooms[2].light[1], 220);
  EXPECT_EQ(m.rooms[2].light[2], 150);
  EXPECT_EQ(m.rooms[2].light[3], 0);
  EXPECT_EQ(m.rooms[2].lightist, m.rooms[2].light);

  object(1, 2).alphasoll = 100;
  object(2, 2).alphasoll = 10;
  run("setobjalpha (lamp; +20)");
  EXPECT_EQ(object(1, 2).alphasoll, 120);
  EXPECT_EQ(object(2, 2).alphasoll, 30) << "each object from its own value";
  EXPECT_EQ(object(1, 6).alphasoll, 255) << "the second lamp is not the room's lamp";
  // An object's light keeps 300 as it is, unlike a character's light, which is cut to its low
  // byte.
  run("setobjlight (door; 300; +5; 0)");
  EXPECT_EQ(object(2, 5).lightsoll[1], 300) << "kept; the colour is clamped when drawn";
  EXPECT_EQ(object(2, 5).lightsoll[2], 255 + 5);
}

// The alpha commands and the character light keep the low byte of the
// number, counted from the present value: nothing is clamped.
TEST_F(ViewCommandTest, ByteValuesKeepTheirLowByte) {
  const struct {
    const char* statement;
    int (*value)(Mainvars&);
    int present;
    int kept;
  } cases[] = {
      {"setcharalpha (hero; +20)", heroalpha, 250, 14},   {"setcharalpha (hero; 300)", heroalpha, 0, 44},
      {"setcharalpha (hero; -1)", heroalpha, 0, 255},     {"setcharalpha (hero; -300)", heroalpha, 0, 212},
      {"setcharalpha (hero; 128)", heroalpha, 0, 128},    {"setobjalpha (lamp; +20)", lampalpha, 250, 14},
      {"setobjalpha (lamp; 256)", lampalpha, 9, 0},       {"setcharlight (hero; 255; +100; 0)", herogreen, 255, 99},
      {"setcharlight (hero; 255; 300; 0)", herogreen, 0, 44}, {"setcharlight (hero; 255; ~5; 0)", herogreen, 0, 251},
  };
  for (const auto& c : cases) {
    // All three fields get the same start value, so a row need not say which one its statement
    // counts from.
    hero().alphasoll = static_cast<uint8_t>(c.present);
    hero().lightsoll[2] = static_cast<uint8_t>(c.present);
    object(1, 2).alphasoll = static_cast<uint8_t>(c.present);
    run(c.statement);
    EXPECT_EQ(c.value(m), c.kept) << c.statement;
  }
}

TEST_F(ViewCommandTest, SetLightOnTheCurrentRoomOrByName) {
  // With no current room "self" finds nothing; -1 must not be used as a room index.
  m.currentroom = -1;
  run("setlight (self; 1; 2; 3)");
  EXPECT_EQ(m.rooms[1].light[1], 0);
  EXPECT_EQ(m.rooms[2].light[1], 0);
  run("setlight (attic; 1; 2; 3)");
  run("setlight (CELLAR; 1; 2; 3)");
  EXPECT_EQ(m.rooms[2].light[3], 3);
  // roomcount is 2, so the name search has to end before this room even though its name matches.
  m.rooms[3].name = "attic";  // beyond the game's rooms
  run("setlight (attic; 9; 9; 9)");
  EXPECT_EQ(m.rooms[3].light[1], 0);
}

// Group names reach their members in order in every room; all 25 groups
// are searched; a name no group has is an object's.
TEST_F(ViewCommandTest, ObjectCommandsReachEveryMemberOfAGroup) {
  m.groups[25].name = "lights";
  m.groups[25].objs[1] = "lamp";
  m.groups[25].objs[2] = "door";
  m.groups[25].objs[4] = "lamp";  // after an empty member: not reached
  // A nameless group must not be matched by the empty name used further down.
  m.groups[3].name = "";
  run("setobjalpha (lights; 100)");
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(object(r, 2).alphasoll, 100) << r;
    EXPECT_EQ(object(r, 5).alphasoll, 100) << r;
  }
  // No group has this name, so it is looked up as an object, in any case. The fade word keeps the
  // present blue at 255.
  run("setobjlight (Door; 1; 2; 3; fade)");
  EXPECT_EQ(object(1, 5).lightsoll[3], 3);
  EXPECT_EQ(object(1, 5).lightist[3], 255);
  const Rroomobj before = object(1, 2);
  run("setobjalpha (; 7)");
  run("setobjalpha (nothing; 7)");
  EXPECT_EQ(object(1, 2).alphasoll, before.alphasoll);
}

// Every command that takes a group finds it by one lookup among all 25
// groups a game can define, the last ones too.
TEST_F(ViewCommandTest, EveryCommandThatTakesAGroupSearchesAll25) {
  // The fixture registers the view commands alone, and this table goes beyond them.
  registerlinkcommands(ts.commands);
  const struct {
    const char* statement;
    std::function<int(Rroomobj&)> value;
    int set;
  } cases[] = {
      {"setobj (lights; 3)", [](Rroomobj& o) { return o.zustand; }, 3},
      {"setobjalpha (lights; 100)", [](Rroomobj& o) { return o.alphasoll; }, 100},
      {"setobjlight (lights; 1; 2; 3)", [](Rroomobj& o) { return o.lightsoll[3]; }, 3},
      {"moveobj (lights; 300; 200; 0)", [](Rroomobj& o) { return o.sollpos.x; }, 300},
  };
  // The first and last group, and both sides of 20, where a shorter search would end.
  for (int group : {1, 20, 21, 25}) {
    for (const auto& c : cases) {
      // Clears the group of the round before, so a match can only come from the number under test.
      m.groups.reset();
      m.groups[group].name = "lights";
      m.groups[group].objs[1] = "door";
      run(c.statement);
      for (int r = 1; r <= 2; ++r) EXPECT_EQ(c.value(object(r, 5)), c.set) << c.statement << " group " << group;
      // Fresh objects drop the value just set; otherwise the next round would pass on old results.
      // The name is lost with them and has to be given back before the next lookup.
      object(1, 5) = object(2, 5) = Rroomobj();
      object(1, 5).instance = object(2, 5).instance = "door";
    }
  }
}

}  // namespace
}  // namespace quillo
