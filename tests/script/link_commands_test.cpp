/*
 * Runs the commands that move texts and objects, tie characters to objects and start two-thing
 * actions, then checks the fields they leave in Mainvars. The movers do not change a position:
 * they set a target, a speed and a factor for each axis, and with "wait" the ticks in cutwait.
 * Objects are searched in every room, so one statement can reach several objects of the same name.
 * The link commands build their text from the current action and remember the item involved.
 */
#include "engine/script/link_commands.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/script/dispatch.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {

namespace {

// Rooms "hall" and "cellar", each with a "door" (at (50, 60) in the hall,
// (70, 80) in the cellar) and the three objects of the group "crowd"; the
// room characters "hero" (slots 3 and 200) and "owl"; the commands "look"
// and "use"; the item "key" in slot 7.
class LinkCommandTest : public testing::Test {
 protected:
  LinkCommandTest() {
    // Must come before the first run, because the statements are looked up among the registered
    // commands.
    registerlinkcommands(ts.commands);
    m.cellsize = 20;
    m.finecellsize = 10;
    m.roomcount = 2;
    const char* names[] = {"hall", "cellar"};
    for (int r = 1; r <= 2; ++r) {
      Rroom& room = m.rooms[r];
      room.name = names[r - 1];
      const char* objects[] = {"door", "ann", "bob", "cy"};
      for (int k = 1; k <= 4; ++k) room.objekt.write(k).instance = objects[k - 1];
      room.maxobj = 4;
    }
    object(1, 1).position = {50, 60};
    object(2, 1).position = {70, 80};
    RGroup& crowd = m.groups[23];  // groups past 20 are reached too
    crowd.name = "crowd";
    crowd.objs.fill("");
    const char* members[] = {"ann", "bob", "cy"};
    // The shape of the group: an absolute target is the group's origin, and each member adds its
    // own offset to it.
    const TPoint offsets[] = {{0, 0}, {20, 10}, {40, 0}};
    for (int k = 1; k <= 3; ++k) {
      crowd.objs[k] = members[k - 1];
      crowd.objxy[k] = offsets[k - 1];
    }
    m.roomchars[3].instance = "hero";
    m.roomchars[200].instance = "hero";
    m.roomchars[5].instance = "owl";
    m.focuschar = "hero";
    // Column 1 holds the word used in scripts, column 2 the text shown to the player.
    m.commandtable[1][1] = "look";
    m.commandtable[1][2] = "Look at";
    m.commandtable[2][1] = "use";
    m.commandtable[2][2] = "Use";
    m.items[7].name = "key";
    m.linkwordtext = "with";
    m.givewordtext = "to";
  }

  void run(std::string_view line) { runscriptline(m, ts.services, line); }
  Rroomobj& object(int room, int slot) { return m.rooms[room].objekt.write(slot); }

  TestServices ts;
  Mainvars m;
};

// The longer axis gets factor 1 and the other its share: (100, 50) gives 1 and 0.5. 500 ms are 25
// ticks, so 100 / 25 = 4 a tick. The wait is the longer distance divided by the speed, fraction
// dropped, plus 1: 25 + 1 = 26, and 80 / 18 gives 4 + 1 = 5. The plain speeds 0 and 12 jump with
// 9999; a time of 0 or less jumps with 10000.
TEST_F(LinkCommandTest, MovetextSetsTargetSpeedAndWait) {
  struct Case {
    const char* statement;
    TPoint target;
    double speed;
    TPoint2 factors;
    int wait;  // -5: none
  };
  // From (0, 0); each target relative to the one before.
  const Case cases[] = {
      {"movetext (title; 100; 50; 500ms; wait)", {100, 50}, 4, {1, 0.5f}, 26},
      {"movetext (title; +10; +0; 5)", {110, 50}, 13, {1, 50 / 110.0f}, -5},
      {"movetext (title; 0; 80; 3; wait)", {0, 80}, 18, {0, 1}, 5},
      {"movetext (title; 0; 0; 3; wait)", {0, 0}, 18, {0, 0}, 1},
      {"movetext (title; 30; 40; 0; WAIT)", {30, 40}, 9999, {0.75f, 1}, 1},
      {"movetext (title; 30; 40; 12; wait)", {30, 40}, 9999, {0.75f, 1}, 1},
      {"movetext (title; 30; 40; 9; wait)", {30, 40}, 1, {0.75f, 1}, 41},
      {"movetext (title; 30; 40; 0MS; wait)", {30, 40}, 10000, {0.75f, 1}, 1},
      {"movetext (title; 30; 40; -100ms; wait)", {30, 40}, 10000, {0.75f, 1}, 1},
  };
  for (const Case& c : cases) {
    // A value no command sets, so an unchanged -5 proves that a statement without "wait" left it
    // alone.
    m.cutwait = -5;
    run(c.statement);
    const RTextline& line = m.textlines[1];
    EXPECT_EQ(line.name, "title");
    EXPECT_EQ(line.sollpos, c.target) << c.statement;
    EXPECT_DOUBLE_EQ(line.movespeed, c.speed) << c.statement;
    EXPECT_FLOAT_EQ(line.speedxy.x, c.factors.x) << c.statement;
    EXPECT_FLOAT_EQ(line.speedxy.y, c.factors.y) << c.statement;
    EXPECT_EQ(m.cutwait, c.wait) << c.statement;
  }
  EXPECT_EQ(m.textlines[2].name, "") << "one slot for the name";
}

TEST_F(LinkCommandTest, MoversAreImmediateAndDoNotWaitWhileACutsceneIsSkipped) {
  m.cutmode.incutscene = true;
  m.cutmode.jumpover = true;
  m.cutwait = 0;
  run("movetext (title; 100; 50; 500ms; wait)");
  // The 500 ms are dropped during the skip and the speed is that of an immediate move. cutwait
  // stays 0 in spite of "wait", or the skip would be held up.
  EXPECT_EQ(m.textlines[1].movetime, 0);
  EXPECT_DOUBLE_EQ(m.textlines[1].movespeed, 10000);
  run("moveobj (door; 100; 50; 9; wait)");
  EXPECT_DOUBLE_EQ(object(1, 1).movespeed, 9999);
  EXPECT_EQ(m.cutwait, 0);
}

TEST_F(LinkCommandTest, MoveobjMovesObjectsOfEveryRoomAndGroupsKeepTheirShape) {
  run("moveobj (door; 200; 100; 0)");
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(object(r, 1).sollpos, (TPoint{200, 100})) << r;
    EXPECT_DOUBLE_EQ(object(r, 1).movespeed, 9999) << r;
  }
  // From (50, 60) the way is 150 by 40, and in the cellar, from (70, 80), it is 130 by 20. Target
  // and speed are shared, but the factors are worked out for each object.
  EXPECT_FLOAT_EQ(object(1, 1).speedxy.y, 40 / 150.0f);
  EXPECT_FLOAT_EQ(object(2, 1).speedxy.y, 20 / 130.0f);

  struct Case {
    const char* statement;
    TPoint ann, bob, cy;
  };
  // Each case starts from the targets of the one before. In the second, x is relative, so 300, 320
  // and 340 each grow by 10, while y is absolute: 50 plus the offsets 0, 10 and 0. "-0" counts as
  // relative and keeps y. Naming a member alone uses no offset.
  const Case cases[] = {
      {"moveobj (crowd; 300; 200; 3)", {300, 200}, {320, 210}, {340, 200}},
      // Relative moves add no offset; an absolute one still does.
      {"moveobj (crowd; +10; 50; 3)", {310, 50}, {330, 60}, {350, 50}},
      {"moveobj (Crowd; -10; -0; 3)", {300, 50}, {320, 60}, {340, 50}},
      {"moveobj (bob; 5; 5; 3)", {300, 50}, {5, 5}, {340, 50}},
  };
  for (const Case& c : cases) {
    run(c.statement);
    for (int r = 1; r <= 2; ++r) {
      EXPECT_EQ(object(r, 2).sollpos, c.ann) << c.statement;
      EXPECT_EQ(object(r, 3).sollpos, c.bob) << c.statement;
      EXPECT_EQ(object(r, 4).sollpos, c.cy) << c.statement;
      EXPECT_DOUBLE_EQ(object(r, 2).movespeed, 18) << c.statement;
    }
  }

  // Both distances are 0, so there is no longer axis to divide by and the factors must be 0.
  object(1, 1).position = {200, 100};
  run("moveobj (door; 200; 100; 4)");
  EXPECT_EQ(object(1, 1).speedxy, (TPoint2{0, 0})) << "already there";
  run("moveobj (nothing; 1; 1; 1)");  // matches nothing
}

TEST_F(LinkCommandTest, LinkcharTiesEveryCharacterOfTheNameToTheObjectOfTheLastRoom) {
  run("linkchar (self; door)");
  // Both slots with the name are tied. The coordinates are those of the cellar door, since the
  // last room that has the object decides.
  for (int slot : {3, 200}) {
    const Rroomchar& hero = m.roomchars[slot];
    EXPECT_TRUE(hero.islinked) << slot;
    EXPECT_EQ(hero.linkedto, "door");
    EXPECT_EQ(hero.linkx, 70);
    EXPECT_EQ(hero.linky, 80);
  }
  EXPECT_FALSE(m.roomchars[5].islinked);
  run("linkchar (owl; window)");
  EXPECT_FALSE(m.roomchars[5].islinked) << "no such object";
}

TEST_F(LinkCommandTest, UnlinkcharStopsTheCharacterInTheCellItStandsIn) {
  // Makes the cellar use finecellsize, 10, instead of cellsize, 20.
  m.rooms[2].doppelwalkmap = true;
  struct Case {
    const char* room;
    TPoint cell;
  };
  // Cells count from 1: 65 / 20 is 3 and 21 / 20 is 1, which gives (4, 2). With fine cells 6 and 2
  // give (7, 3).
  const Case cases[] = {
      {"hall", {4, 2}},    // cells of 20
      {"cellar", {7, 3}},  // fine cells of 10
      {"attic", {4, 2}},   // no such room: cells of 20
  };
  for (const Case& c : cases) {
    Rroomchar& hero = m.roomchars[3];
    hero.islinked = true;
    hero.iswhere = c.room;
    hero.position = {65, 21};
    // A leftover part of a step; if it stayed, the character would still have some way to go after
    // being stopped.
    hero.walkrest = {3, 4};
    run("unlinkchar (hero)");
    EXPECT_FALSE(hero.islinked) << c.room;
    EXPECT_EQ(hero.walkto, c.cell) << c.room;
    EXPECT_EQ(hero.walkrest, (TPoint2{0, 0})) << c.room;
  }
}

TEST_F(LinkCommandTest, LinkAndGivelinkStartATwoThingAction) {
  // "ite7" points to item 7, and the shown name is actioninfo without its leading digit. The text
  // is the command's shown word, the name and linkwordtext: "Use", "key", "with" and a blank.
  m.actionobject = "ite7";
  m.actioncommand = "use";
  m.actioninfo = "1key";
  run("link (With)");
  EXPECT_EQ(m.currentcommand, "link");
  EXPECT_EQ(m.linkword, "with");
  EXPECT_EQ(m.linkitem, 7);
  EXPECT_EQ(m.linktext, "Use key with ");

  // With the coin open, its object decides the linked item, 3, while the item given comes from
  // clickeditem, 7.
  m.coinpopped = true;
  m.coinobject = "ite3";
  m.clickeditem = 7;
  run("givelink ()");
  EXPECT_EQ(m.currentcommand, "givelink");
  EXPECT_EQ(m.linkword, "give");
  EXPECT_EQ(m.giveitem, "key");
  EXPECT_EQ(m.linkitem, 3) << "the coin's item first";
  EXPECT_EQ(m.linktext, "Use key to ");

  // With the coin closed, actionobject counts again; "obj2" is no item, so linkitem keeps 3.
  m.coinpopped = false;
  m.actionobject = "obj2";
  m.actioncommand = "kick";  // no such command: the text stays
  run("link (on)");
  EXPECT_EQ(m.linkitem, 3) << "no item: it stays";
  EXPECT_EQ(m.linktext, "Use key to ");
}

TEST_F(LinkCommandTest, GivelinkBeforeAnyItemClickGivesNoItem) {
  // An old name must not survive: when clickeditem leads to no item, giveitem is emptied, both for
  // the starting value and for 5000.
  m.giveitem = "stale";
  run("givelink ()");
  EXPECT_EQ(m.giveitem, "");
  m.clickeditem = 5000;
  run("givelink ()");
  EXPECT_EQ(m.giveitem, "");
}

}  // namespace
}  // namespace quillo
