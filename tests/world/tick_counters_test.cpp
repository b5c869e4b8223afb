/*
 * Calls the small per-tick counters one at a time on a fresh Mainvars and checks how each value
 * nears its target or runs out. They depend on nothing but that state, apart from the shake, which
 * also takes a random source.
 */
#include "engine/world/tick_counters.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(TickCounters, LightsAndAlphasMoveSevenATickTowardTheirTargets) {
  Mainvars m;
  m.roomcount = 1;
  m.rooms[1].name = "hall";
  m.currentroom = 1;
  m.fadestate = FadeState::voll;
  m.rooms[1].light = FixedTable<int32_t, 1, 3>(100);
  m.rooms[1].lightist = FixedTable<int32_t, 1, 3>(90);
  Rroomobj& lamp = m.rooms[1].objekt.write(1);
  lamp.instance = "lamp";
  m.rooms[1].maxobj = 1;
  lamp.lightsoll = FixedTable<int32_t, 1, 3>(0);
  lamp.alphasoll = 250;
  lamp.alphaist = 240;
  Rroomchar& hero = m.roomchars[1];
  hero.instance = "hero";
  hero.alphasoll = 0;
  hero.lightsoll[1] = 20;
  fadelights(m);
  EXPECT_EQ(m.rooms[1].lightist[1], 97);
  EXPECT_EQ(lamp.lightist[2], 248);
  EXPECT_EQ(lamp.alphaist, 247);
  EXPECT_EQ(hero.alphaist, 248);
  EXPECT_EQ(hero.lightist[1], 248);
  fadelights(m);
  // The step is cut at the target: 97 + 7 would be 104, but the light ends at 100.
  EXPECT_EQ(m.rooms[1].lightist[1], 100);
  EXPECT_EQ(lamp.alphaist, 250);
  m.fadestate = FadeState::leer;
  m.rooms[1].light[1] = 0;
  fadelights(m);
  EXPECT_EQ(m.rooms[1].lightist[1], 100) << "a blank room keeps its lights";
}

TEST(TickCounters, TheRoomSlidesTenATickToRest) {
  Mainvars m;
  m.screenwidth = 500;
  m.screenheight = 250;
  m.slidecount = {20, -10};
  slideroom(m);
  EXPECT_EQ(m.slidecount, (TPoint{10, 0}));
  // The offset is screen size * count / 250, taken after the count has moved 10 toward 0: 500 * 10
  // / 250 = 20.
  EXPECT_EQ(m.slideoffset, (TPoint{20, 0}));
  slideroom(m);
  EXPECT_EQ(m.slideoffset, (TPoint{0, 0}));
}

TEST(TickCounters, AShakeShrinksWithItsTime) {
  Mainvars m;
  Random random(3);
  m.jigglestrength = 10;
  m.jiggletime = 4;
  m.jigglex = 10;
  m.jiggley = 0;
  shakescreen(m, random);
  // The swing is held to the 4 ticks left instead of the strength 10, read before the time drops
  // to 3. The sign may fall either way, hence the absolute value.
  EXPECT_EQ(std::abs(m.jigglex), 4);
  EXPECT_EQ(m.jiggley, 0);
  EXPECT_EQ(m.jiggletime, 3);
}

TEST(TickCounters, CountdownsEndTheirWindows) {
  Mainvars m;
  m.delitemticks = 2;
  m.delitempos = 3;
  m.doubleclickwait = 1;
  m.mouse.wheelisup = 1;
  m.skipdelay = 2;
  m.keys[65].count = 1;
  m.keys[65].pressed = 1;
  countitemremoval(m);
  countdoubleclick(m);
  countwheelandskip(m);
  countkeys(m);
  EXPECT_EQ(m.delitempos, 3);
  EXPECT_EQ(m.doubleclickwait, 0);
  EXPECT_EQ(m.mouse.wheelisup, 0);
  EXPECT_EQ(m.skipdelay, 1);
  // A key count of 1 outlasts the first call; the key is released by the second, when the count
  // reaches -1. The item removal, in contrast, ends as its 2 ticks are used up.
  EXPECT_EQ(m.keys[65].pressed, 1);
  countitemremoval(m);
  countkeys(m);
  EXPECT_EQ(m.delitempos, -1);
  EXPECT_EQ(m.keys[65].count, -1);
  EXPECT_EQ(m.keys[65].pressed, 0);
}

}  // namespace
}  // namespace quillo
