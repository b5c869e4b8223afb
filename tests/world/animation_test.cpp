#include "engine/world/animation.hpp"

#include <gtest/gtest.h>

#include "engine/state/mainvars.hpp"
#include "tests/script/recording_hooks.hpp"

namespace quillo {
namespace {

using Calls = std::vector<std::string>;

// One character "hero" (definition 1, slot 1) standing in the shown room
// "hall".
class Animation : public ::testing::Test {
 protected:
  Animation() {
    m.rooms[1].name = "hall";
    m.currentroom = 1;
    m.characters[1].name = "hero";
    hero.instance = "hero";
    hero.iswhere = "hall";
    hero.sourcenum = 1;
    hero.aktion = 1;
  }

  // Gives set `set` of the hero's definition `count` frames shown `speed`
  // ticks each; frame k runs the statement "setbool (set.k)" when `lines`.
  void defineset(int set, int speed, int count, bool lines = true) {
    Rcharacter& definition = m.characters[1];
    definition.animspeed[set] = static_cast<uint8_t>(speed);
    definition.ani_count[set] = static_cast<uint8_t>(count);
    for (int k = 1; k <= count; ++k) {
      Rframe& frame = definition.frame.write(set).write(k);
      frame.image1 = "pic";
      if (lines) frame.skriptzeile = "setbool (" + std::to_string(set) + "." + std::to_string(k) + ")";
    }
  }

  // The hero's set and frame after each of `ticks` ticks, as "set.frame".
  Calls trace(int ticks) {
    Calls shown;
    for (int t = 0; t < ticks; ++t) {
      animateframes(m, host.services);
      shown.push_back(std::to_string(hero.aktion) + "." + std::to_string(hero.anipos[hero.aktion]));
    }
    return shown;
  }

  Mainvars m;
  Rroomchar& hero = m.roomchars[1];
  RecordingHooks host{false};
};

// Each frame shows for `speed` ticks; its statement runs once as it begins,
// and frame 1's again when the animation starts over.
TEST_F(Animation, FramesAdvanceAndRunTheirStatements) {
  defineset(1, 3, 4);
  hero.anistep[1] = 1;
  EXPECT_EQ(trace(14), (Calls{"1.1", "1.1", "1.2", "1.2", "1.2", "1.3", "1.3", "1.3", "1.4", "1.4",
                              "1.4", "1.1", "1.1", "1.1"}));
  EXPECT_EQ(host.take(), (Calls{"setbool (1.1)", "setbool (1.2)", "setbool (1.3)", "setbool (1.4)", "setbool (1.1)"}));
}

// A running character divides the speed by the run speed, half to even.
TEST_F(Animation, RunningSpeedRoundsHalfToEven) {
  const struct {
    int speed;
    double runspeed;
    bool running;
    int ticksperframe;
  } cases[] = {{5, 2.0, true, 2}, {5, 2.0, false, 5}, {3, 2.0, true, 2}, {7, 2.0, true, 4},
               {5, 0.0, true, 5}};
  for (const auto& c : cases) {
    defineset(1, c.speed, 9, false);
    m.runspeed = c.runspeed;
    hero.isrunning = c.running;
    hero.anistep[1] = 1;
    hero.anipos[1] = 1;
    int ticks = 0;
    while (hero.anipos[1] == 1 && ticks < 100) {
      animateframes(m, host.services);
      ++ticks;
    }
    // The first frame started at step 1, so it shows one tick less.
    EXPECT_EQ(ticks, c.ticksperframe) << c.speed << " at " << c.runspeed;
  }
}

// Queued sets play in order, entries outside 1..36 are dropped, then the
// character returns to its backup set.
TEST_F(Animation, QueueThenBackup) {
  for (const int set : {1, 5, 6, 7}) defineset(set, 1, 2, false);
  hero.aktion = 7;
  hero.aktionbackup = 1;
  hero.zustandspeicher[1] = 5;
  hero.zustandspeicher[2] = 40;
  hero.zustandspeicher[3] = 6;
  EXPECT_EQ(trace(7), (Calls{"7.2", "5.1", "5.2", "6.1", "6.2", "1.1", "1.2"}));
  EXPECT_EQ(hero.aktionbackup, 0);
  EXPECT_EQ(hero.zustandspeicher, decltype(hero.zustandspeicher){});
}

// Frame statements run only for characters in the shown room; a set
// outside 1..36 does not animate.
TEST_F(Animation, StatementsOnlyInTheShownRoomAndSetsInRange) {
  defineset(1, 1, 2);
  hero.iswhere = "yard";
  trace(3);
  EXPECT_EQ(host.take(), Calls{});
  for (const int set : {0, 37, -5}) {
    hero.aktion = set;
    animateframes(m, host.services);
    EXPECT_EQ(hero.aktion, set);
  }
  m.currentroom = -1;
  hero.iswhere = "hall";
  hero.aktion = 1;
  trace(3);
  EXPECT_EQ(host.take(), Calls{});
}

// The set seen in a wall mirror.
TEST_F(Animation, MirrorAnimation) {
  const struct {
    int action;
    bool useleft;
    int speaktime;
    bool talkframes;
    int mirrored;
  } cases[] = {
      {1, false, 0, false, 2},   {2, false, 0, false, 1},   {3, false, 0, false, 3},
      {3, true, 0, false, 33},   {4, false, 0, false, 5},   {6, true, 0, false, 34},
      {7, false, 0, true, 8},    {7, false, 0, false, 2},   {9, true, 0, false, 35},
      {10, false, 0, true, 11},  {11, false, 0, false, 1},  {12, true, 0, false, 36},
      {13, false, 0, false, 2},  {16, true, 0, false, 16},  {20, false, 0, false, 2},
      {33, true, 0, false, 3},   {36, true, 0, false, 12},  {34, false, 0, false, 2},
      {1, false, 50, true, 8},   {2, false, 50, true, 7},   {4, false, 50, true, 11},
      {1, false, 50, false, 2},  {0, false, 0, false, 0},   {37, true, 0, false, 37},
  };
  for (const auto& c : cases) {
    m.characters[1] = Rcharacter();
    m.characters[1].useleft = c.useleft;
    if (c.talkframes) {
      for (const int set : {7, 8, 10, 11}) defineset(set, 1, 1);
    }
    EXPECT_EQ(mirroranimation(m, c.action, 1, c.speaktime), c.mirrored)
        << c.action << (c.useleft ? " useleft" : "") << " speaking " << c.speaktime;
  }
  EXPECT_EQ(mirroranimation(m, 3, 999, 0), 3);  // no such definition
}

// The mirrored set animates along with the set shown.
TEST_F(Animation, MirroredSetAnimatesAlong) {
  m.characters[1].useleft = true;
  defineset(3, 1, 3, false);
  defineset(33, 1, 3, false);
  hero.aktion = 3;
  trace(2);
  EXPECT_EQ(hero.anipos[3], 3);
  EXPECT_EQ(hero.anipos[33], 3);
}

// Items animate when named and within itemcount; their statements run only
// for the inventory shown.
TEST_F(Animation, ItemStatementsOnlyInTheInventoryShown) {
  const struct {
    const char* name;
    std::string focus;
    bool inglobal;
    bool incharacter;
    bool runs;
  } cases[] = {
      {"global inventory", "none", true, false, true},
      {"not in the global inventory", "none", false, true, false},
      {"focused character's inventory", "hero", false, true, true},
      {"not in the character's inventory", "hero", true, false, false},
      {"focus outside the animated slots", "far", true, true, false},
  };
  m.roomchars[200].instance = "far";
  m.itemcount = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RItem& key = m.items[1];
    key = RItem();
    key.name = "key";
    key.animspeed[1] = 1;
    key.ani_count[1] = 2;
    key.frame.write(1).write(2)[2] = "setbool (turn)";
    m.focuschar = c.focus;
    m.inventories[1] = c.inglobal ? TStringList{"key"} : TStringList{};
    for (const int slot : {1, 200}) {
      m.roomchars[slot].inventory[1] = c.incharacter ? TStringList{"key"} : TStringList{};
    }
    animateframes(m, host.services);
    EXPECT_EQ(key.ani_pos[1], 2);
    EXPECT_EQ(host.take(), c.runs ? Calls{"setbool (turn)"} : Calls{});
  }
}

// Items take queued states 1..10; their frames start at the new state.
TEST_F(Animation, ItemQueue) {
  m.itemcount = 1;
  RItem& key = m.items[1];
  key.name = "key";
  for (const int state : {1, 3}) {
    key.animspeed[state] = 1;
    key.ani_count[state] = 1;
  }
  key.zustand_speicher[1] = 11;
  key.zustand_speicher[2] = 3;
  animateframes(m, host.services);
  EXPECT_EQ(key.zustand, 3);
  EXPECT_EQ(key.zustand_speicher[1], 0);
  key.zustand = 12;
  animateframes(m, host.services);  // a state outside 1..10 stays still
  EXPECT_EQ(key.zustand, 12);
}

// Objects of the shown rooms: state 0 stays still, queued states (0 hides)
// play, statements run by the rules of each room.
TEST_F(Animation, RoomObjects) {
  Robj& lamp = m.objects[1];
  for (const int state : {1, 2}) {
    lamp.animspeed[state] = 1;
    lamp.ani_count[state] = 2;
    lamp.frame.write(state).write(1).skriptzeile = "setbool (lamp" + std::to_string(state) + ")";
  }
  Rroom& hall = m.rooms[1];
  hall.maxobj = 2;
  Rroomobj& lit = hall.objekt.write(2);
  lit.instance = "on";
  lit.sourcenum = 1;
  lit.zustand = 1;
  lit.zustand_speicher[1] = 2;
  lit.zustand_speicher[2] = 0;
  Rroomobj& still = hall.objekt.write(1);
  still.instance = "off";
  still.sourcenum = 1;
  Calls states;
  for (int t = 0; t < 5; ++t) {
    animateframes(m, host.services);
    states.push_back(std::to_string(lit.zustand) + "." + std::to_string(lit.ani_pos[1]));
  }
  EXPECT_EQ(states, (Calls{"1.2", "2.1", "2.1", "0.1", "0.1"}));
  EXPECT_EQ(host.take(), (Calls{"setbool (lamp2)"}));
  EXPECT_EQ(still.ani_step[1], 1);
}

TEST_F(Animation, OverlayRoomStatementRules) {
  m.objects[1].animspeed[1] = 1;
  m.objects[1].ani_count[1] = 1;
  m.objects[1].frame.write(1).write(1).skriptzeile = "setbool (blink)";
  Rroom& bar = m.rooms[2];
  bar.maxobj = 1;
  Rroomobj& icon = bar.objekt.write(1);
  icon.instance = "icon";
  icon.sourcenum = 1;
  icon.zustand = 1;
  const struct {
    const char* name;
    void (*setup)(Mainvars&);
    bool runs;
  } cases[] = {
      {"taskbar shown", [](Mainvars& v) { v.taskbarroom = 2, v.taskbarshown = true; }, true},
      {"taskbar hidden", [](Mainvars& v) { v.taskbarroom = 2; }, false},
      {"taskbar during a dialogue",
       [](Mainvars& v) { v.taskbarroom = 2, v.taskbarshown = v.textmode.intextscene = true; },
       false},
      {"taskbar with the menu open",
       [](Mainvars& v) { v.taskbarroom = 2, v.taskbarshown = v.menuopen = true; }, false},
      {"taskbar hidden by a cutscene",
       [](Mainvars& v) {
         v.taskbarroom = 2, v.taskbarshown = v.cutmode.incutscene = v.hideinterface = true;
       },
       false},
      {"subroom shown", [](Mainvars& v) { v.subroom = 2, v.subroomshown = true; }, true},
      {"subroom hidden", [](Mainvars& v) { v.subroom = 2; }, false},
      {"any-room named", [](Mainvars& v) { v.anyroom = 2, v.anyroomname = "bar"; }, true},
      {"any-room unnamed", [](Mainvars& v) { v.anyroom = 2; }, false},
      {"coin shown", [](Mainvars& v) { v.coinroom = 2, v.coinshown = true; }, true},
      {"coin hidden", [](Mainvars& v) { v.coinroom = 2; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mainvars& v = m;
    v.taskbarroom = v.subroom = v.anyroom = v.coinroom = 0;
    v.taskbarshown = v.subroomshown = v.coinshown = v.menuopen = false;
    v.textmode.intextscene = v.cutmode.incutscene = v.hideinterface = false;
    v.anyroomname.clear();
    c.setup(v);
    icon.doscriptline = true;
    animateframes(m, host.services);
    EXPECT_EQ(host.take(), c.runs ? Calls{"setbool (blink)"} : Calls{});
  }
}

TEST_F(Animation, ParticlesAnimateWithTheirObject) {
  m.objects[4].animspeed[2] = 1;
  m.objects[4].ani_count[2] = 3;
  Rparticle& spark = m.particles[7];
  spark.active = true;
  spark.object = 4;
  spark.state = 2;
  spark.anistep[2] = 1;
  spark.anipos[2] = 1;
  animateframes(m, host.services);
  EXPECT_EQ(spark.anipos[2], 2);
  spark.state = 11;
  animateframes(m, host.services);  // a state outside 1..10 stays still
  spark.state = 2;
  spark.active = false;
  animateframes(m, host.services);
  EXPECT_EQ(spark.anipos[2], 2);
}

// The busy cursor advances twice per tick while in use; nothing moves during
// a cutscene.
TEST_F(Animation, MouseCursors) {
  const struct {
    int inuse;
    bool cutscene;
    int cursor2;
    int cursor10;
  } cases[] = {{2, false, 2, 2}, {10, false, 1, 3}, {2, true, 1, 1}, {0, false, 1, 2}};
  for (const auto& c : cases) {
    Rmouse& mouse = m.mouse;
    mouse = Rmouse();
    for (const int k : {2, 10}) {
      mouse.animspeed[k] = 1;
      mouse.ani_count[k] = 5;
    }
    mouse.currentbefehl = c.inuse;
    m.cutmode.incutscene = c.cutscene;
    animatemouse(m);
    EXPECT_EQ(mouse.ani_pos[2], c.cursor2);
    EXPECT_EQ(mouse.ani_pos[10], c.cursor10);
  }
}

}  // namespace
}  // namespace quillo
