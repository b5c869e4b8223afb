/*
 * Drives the per-tick room logic with hand-built state and checks what one or a few ticks leave
 * behind. A test writes fade state, current room, positions or a pending command into the shared
 * Mainvars, calls tick() and reads the same object back. Together the tests follow a view through
 * leaving a room, staying black, scrolling, following the focused character and moving on to that
 * character's room. One tick covers all of these, so a test has to switch off what would disturb
 * it, as the scroll test does by focusing "none" before setting targets by hand.
 */
#include "engine/world/room_transitions.hpp"

#include <gtest/gtest.h>

#include "engine/world/world_commands.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {

namespace {

// A 640 x 480 game (cells of 20 pixels) showing "hall" of the rooms "hall",
// "kitchen" and "cellar (old)", each 1280 x 960; "hero" (slot 1) stands in
// the hall. The standing style is 1.
class RoomTransitions : public ::testing::Test {
 protected:
  RoomTransitions() {
    registerworldcommands(host.commands);
    m.screenwidth = 640;
    m.screenheight = 480;
    m.cellsize = 20;
    m.roomcount = 3;
    m.rooms[1].name = "hall";
    m.rooms[2].name = "kitchen";
    m.rooms[3].name = "cellar (old)";
    // Rooms are counted from 1 to roomcount; a current room of -1 stands for no room.
    for (int r = 1; r <= 3; ++r) {
      m.rooms[r].width = 1280;
      m.rooms[r].height = 960;
    }
    m.currentroom = 1;
    m.fadestate = FadeState::voll;
    m.fadestyle = 1;
    hero.instance = "hero";
    hero.iswhere = "hall";
  }

  void tick() { roomtransitions(m, s); }

  Mainvars m;
  TestServices host;
  // References bind in declaration order, so host and m have to stay declared above them.
  Services& s = host.services;
  Rroom& hall = m.rooms[1];
  Rroomchar& hero = m.roomchars[1];
};

TEST_F(RoomTransitions, LeavingARoomFreesWhatBelongedToIt) {
  m.gameimages[1] = {11, "roo_hall", 8, 8};
  m.gameimages[2] = {12, "cha1_stand", 8, 8};
  m.gameimages[3] = {13, "sub_menu", 8, 8};
  m.gameimages[4] = {14, "roo_door", 8, 8};
  Robj& doordef = m.objects[1];
  // The frame names its picture by the id 14, not by slot 4 that holds it, so freeing the slot has
  // to be carried over to the frame through the id.
  doordef.frame.write(2).write(3).image1num = 14;
  hall.objekt.write(2).instance = "ghost";  // no definition
  Rroomobj& door = hall.objekt.write(1);
  door.instance = "door";
  door.sourcenum = 1;
  door.inst_zustand = 2;
  hall.maxobj = 2;
  Rroomobj& lamp = m.rooms[2].objekt.write(1);
  lamp.instance = "lamp";
  lamp.inst_zustand = 4;
  m.rooms[2].maxobj = 1;
  hall.skript = {"on (exit) textout (bye)"};
  hero.speaktime = 30;
  hero.speaktext = "Hello";
  m.mouseobject = "obj1";
  m.infotext = "a door";
  m.fadestate = FadeState::fadeout;
  // With style 0 the fade-out reaches black within one tick, so a single tick shows the whole
  // departure.
  m.fadestyle = 0;
  m.pendingcommand = "loadroom (kitchen)";

  tick();
  EXPECT_EQ(m.fadestate, FadeState::leer);
  EXPECT_EQ(m.currentroom, -1);
  // The exit statement is queued without its "on (exit)" head and is still waiting after the tick.
  EXPECT_EQ(m.enterexitqueue, TStringList{"textout (bye)"});
  // The "roo_" pictures go, while the "cha1_" and "sub_" ones in slots 2 and 3 keep their ids. A
  // freed slot is left with id -1 and no name.
  for (int slot : {1, 4}) {
    EXPECT_EQ(m.gameimages[slot].id, -1) << slot;
    EXPECT_EQ(m.gameimages[slot].name, "") << slot;
  }
  EXPECT_EQ(m.gameimages[2].id, 12);
  EXPECT_EQ(m.gameimages[3].id, 13);
  EXPECT_EQ(doordef.frame[2][3].image1num, -99);
  EXPECT_EQ(hero.speaktime, 0);
  EXPECT_EQ(hero.speaktext, "");
  EXPECT_EQ(m.loop1wait, 9999);
  EXPECT_EQ(m.loop2wait, 9999);
  EXPECT_EQ(m.mouseobject, "jaaaaaaa");
  EXPECT_EQ(m.lastmouseobject, "none");
  EXPECT_EQ(m.infotext, "");
  EXPECT_EQ(door.zustand, 2);
  EXPECT_EQ(door.inst_zustand, -1);
  EXPECT_EQ(lamp.zustand, 4) << "objects of every room take their state";
  // The kitchen is not entered in this tick; the pending command gets a wait of 5 ticks, which
  // stays 0 when nothing is pending.
  EXPECT_EQ(m.pendingticks, 5);
}

TEST_F(RoomTransitions, WithNothingPendingTheScreenStaysBlack) {
  m.fadestate = FadeState::fadeout;
  m.fadestyle = 0;
  tick();
  EXPECT_EQ(m.fadestate, FadeState::leer);
  EXPECT_EQ(m.pendingticks, 0);
  tick();
  EXPECT_EQ(m.fadestate, FadeState::leer);
}

TEST_F(RoomTransitions, ACrossFadeToBlackIsSlow) {
  m.fadestate = FadeState::fadeout;
  m.fadelevel = 255;
  m.fadestyle = 6;
  tick();
  EXPECT_EQ(m.fadelevel, 250);
  // A waiting loadroom, found here in mixed case, speeds the fade up: the step was 5 (255 to 250)
  // and is now 50 (250 to 200).
  m.pendingcommand = "LoadRoom (kitchen)";
  tick();
  EXPECT_EQ(m.fadelevel, 200);
}

TEST_F(RoomTransitions, TheShownRoomsScrollTowardTheirTargets) {
  struct Case {
    int position;
    int target;
    int speed;
    int after;
  };
  // A step of 10 never passes the target: 0 goes to 10, 20 stops at 25 and 50 comes back to 40. A
  // negative position jumps to the target instead of stepping.
  const Case cases[] = {
      {0, 25, 10, 10}, {20, 25, 10, 25}, {15, 25, 10, 25}, {50, 25, 10, 40},
      {30, 25, 10, 25}, {-1, 25, 10, 25}, {7, 7, 10, 7},
  };
  // Without this a focused character would overwrite the targets set by hand.
  m.focuschar = "none";
  for (const Case& c : cases) {
    hall.position = {c.position, 100};
    hall.sollpos = {c.target, 80};
    m.scrollspeed = c.speed;
    tick();
    EXPECT_EQ(hall.position.x, c.after) << c.position << " to " << c.target;
    // A step takes y from 100 to 90. In the row with x at -1 it jumps to 80 as well, although y
    // itself is not negative.
    EXPECT_EQ(hall.position.y, c.position < 0 ? 80 : 90) << c.position << " to " << c.target;
  }

  // The subroom, the taskbar room and the any-room scroll too, the coin
  // room does not; nothing scrolls while the screen is covered.
  m.subroom = 2;
  m.subroomshown = true;
  m.coinroom = 3;
  m.coinshown = true;
  m.rooms[2].sollpos = {100, 0};
  m.rooms[3].sollpos = {100, 0};
  tick();
  EXPECT_EQ(m.rooms[2].position.x, 10);
  EXPECT_EQ(m.rooms[3].position.x, 0);
  m.subroomshown = false;
  m.anyroomname = "cellar (old)";
  m.anyroom = 3;
  tick();
  EXPECT_EQ(m.rooms[2].position.x, 10);
  EXPECT_EQ(m.rooms[3].position.x, 10);
  m.anyroomname.clear();
  m.taskbarshown = true;
  m.taskbarroom = 2;
  for (FadeState covered : {FadeState::fadeout, FadeState::leer}) {
    m.fadestate = covered;
    m.fadelevel = 300;  // a fade-out still running
    tick();
    EXPECT_EQ(m.rooms[2].position.x, 10);
  }
  m.fadestate = FadeState::voll;
  tick();
  EXPECT_EQ(m.rooms[2].position.x, 20);

  // A skipped cutscene puts the room at its target at once.
  m.cutmode.incutscene = true;
  // Both flags are set because a cutscene that merely runs is not a skipped one.
  m.cutmode.jumpover = true;
  hall.position = {0, 0};
  hall.sollpos = {500, 300};
  tick();
  EXPECT_EQ(hall.position, (TPoint{500, 300}));
}

TEST_F(RoomTransitions, TheViewFollowsTheFocusedCharacterWithinTheRoom) {
  struct Case {
    TPoint2 position;
    TPoint2 walkpixel;
    TPoint room;
    TPoint target;
  };
  // The target is the drawn position less 320 on both axes: 700 gives 380 and 600 gives 280. It is
  // then kept between 0 and room size less screen size, so 1200 - 320 = 880 becomes 1280 - 640 =
  // 640.
  const Case cases[] = {
      {{700, 600}, {0, 0}, {1280, 960}, {380, 280}},
      {{700, 600}, {20, 10}, {1280, 960}, {360, 270}},   // where the figure is drawn
      {{700.5F, 600}, {0, 0}, {1280, 960}, {380, 280}},  // halves to even
      {{1200, 900}, {0, 0}, {1280, 960}, {640, 480}},    // the far edges
      {{100, 100}, {0, 0}, {1280, 960}, {0, 0}},         // the near edges
      {{300, 200}, {0, 0}, {400, 300}, {0, 0}},          // a room smaller than the screen
  };
  m.focuschar = "hero";
  for (const Case& c : cases) {
    hero.position = c.position;
    hero.walkpixel = c.walkpixel;
    hall.width = c.room.x;
    hall.height = c.room.y;
    // A target kept within the room is never negative, so -5 shows whether the tick wrote one.
    hall.sollpos = {-5, -5};
    hall.position = {0, 0};
    tick();
    EXPECT_EQ(hall.sollpos, c.target) << c.position.x << "," << c.position.y;
  }

  // Ticks once under a single change and then restores the saved state, so that the changes do not
  // add up.
  const auto nofollow = [&](auto change) {
    Mainvars before = m;
    change();
    hall.sollpos = {-5, -5};
    tick();
    EXPECT_EQ(hall.sollpos, (TPoint{-5, -5}));
    m = before;
  };
  nofollow([&] { m.scrollfollow = false; });
  nofollow([&] { m.cutmode.incutscene = true; });
  nofollow([&] { m.focuschar = "none"; });
  nofollow([&] {
    m.roomchars[200] = hero;  // beyond the characters the tick visits
    hero.instance = "";
    m.focuschar = "hero";
  });
}

TEST_F(RoomTransitions, AFadingInRoomShowsItsTargetAtOnce) {
  m.focuschar = "hero";
  hero.position = {700, 600};
  m.fadestate = FadeState::fadein;
  m.fadestyle = 1;
  m.fadeinstarted = true;
  m.fadelevel = 0;
  tick();
  EXPECT_EQ(hall.position, (TPoint{380, 280}));
  m.fadestate = FadeState::voll;
  // The new x target is 1000 - 320 = 680, limited to 640; after two ticks the view has only come
  // from 380 to 390.
  hero.position = {1000, 600};
  tick();
  tick();
  EXPECT_EQ(hall.position, (TPoint{390, 280})) << "a shown room scrolls toward the new target";
}

TEST_F(RoomTransitions, TheViewGoesToTheRoomOfTheFocusedCharacter) {
  m.focuschar = "hero";
  hero.iswhere = "kitchen";
  tick();
  EXPECT_EQ(m.fadestate, FadeState::fadeout);
  EXPECT_EQ(m.pendingcommand, "loadroom (kitchen)");

  // On a black screen the room is entered at once, whatever its name holds.
  m.fadestate = FadeState::leer;
  m.pendingcommand.clear();
  m.currentroom = -1;
  // The brackets in this name would be hard to tell from those of a loadroom statement.
  hero.iswhere = "cellar (old)";
  tick();
  EXPECT_EQ(m.currentroom, 3);
  EXPECT_EQ(m.pendingticks, 6);

  m.currentroom = -1;
  m.pendingticks = 0;
  for (const char* where : {"nowhere", ""}) {
    hero.iswhere = where;
    tick();
    EXPECT_EQ(m.currentroom, -1) << where;
  }
  hero.iswhere = "hall";
  m.cutmode.incutscene = true;
  tick();
  EXPECT_EQ(m.currentroom, -1) << "not while a cutscene runs";
}

}  // namespace
}  // namespace quillo
