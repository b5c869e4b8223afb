/*
 * Checks the per-tick movement of text lines, room objects and the taskbar. Each case builds a
 * fresh `Mainvars`, sets a start, a target and a speed, and then calls the step function once per
 * tick. Positions carry over between the calls, so a list of expected values describes a whole
 * glide, including how it ends.
 */
#include "engine/world/glides.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace quillo {
namespace {

struct Mover {
  TPoint2 from;
  TPoint to;
  double speed;
  TPoint2 factor;
};

// The positions a mover passes, tick by tick, until it rests or `ticks` ran.
template <class Step>
std::vector<TPoint2> path(const Mover& mover, int ticks, Step step) {
  auto m = std::make_unique<Mainvars>();
  std::vector<TPoint2> seen;
  for (int i = 0; i < ticks; ++i) seen.push_back(step(*m, mover));
  return seen;
}

// Each axis ends by itself. In the second case y goes 10, 7.9, 5.8, and the next step would leave
// 0.7, so it jumps to 3; x has exactly one pixel left at 1 and needs another tick. A step that
// would overshoot, such as 8 to 12 for a target of 10, stops on the target.
TEST(Glides, ATextMovesBySpeedTimesTheAxisFactorAndJumpsTheLastPixel) {
  const struct {
    const char* what;
    Mover mover;
    std::vector<TPoint2> expected;
  } cases[] = {
      {"diagonal", {{0, 0}, {10, 5}, 4, {1, 0.5f}}, {{4, 2}, {8, 4}, {10, 5}, {10, 5}}},
      {"downward and left", {{10, 10}, {0, 3}, 3, {1, 0.7f}}, {{7, 7.9f}, {4, 5.8f}, {1, 3}, {0, 3}}},
      {"a rest below one pixel is jumped", {{0, 0}, {5, 0}, 4.5, {1, 1}}, {{5, 0}}},
      {"no factor: near jumps", {{0, 0.5f}, {0, 1}, 5, {0, 0}}, {{0, 1}}},
      {"no factor: far stays", {{0, 0}, {0, 9}, 5, {0, 0}}, {{0, 0}, {0, 0}}},
      {"a negative speed stands", {{0, 0}, {20, 0}, -3, {1, 1}}, {{0, 0}, {0, 0}}},
      {"at the target", {{3, 3}, {3, 3}, 2, {1, 1}}, {{3, 3}}},
  };
  for (const auto& c : cases) {
    // The line is filled on the first call only, because `path` creates the game itself and later
    // calls must continue from the position reached. The length of the expected list sets the
    // number of ticks.
    const auto seen = path(c.mover, static_cast<int>(c.expected.size()), [first = true](Mainvars& m, const Mover& mover) mutable {
      RTextline& line = m.textlines[700];
      if (first) {
        line.pos = mover.from;
        line.sollpos = mover.to;
        line.movespeed = mover.speed;
        line.speedxy = mover.factor;
        first = false;
      }
      movetexts(m);
      return line.pos;
    });
    ASSERT_EQ(seen.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_NEAR(seen[i].x, c.expected[i].x, 1e-4) << c.what << " tick " << i + 1;
      EXPECT_NEAR(seen[i].y, c.expected[i].y, 1e-4) << c.what << " tick " << i + 1;
    }
  }
}

// Two steps of 5 lead to 10, still short of the target at 12, so an object that moved is told
// apart from one that stood still or jumped.
TEST(Glides, ObjectsMoveInEveryNamedRoomShownOrNot) {
  auto m = std::make_unique<Mainvars>();
  m->roomcount = 3;
  m->rooms[1].name = "hall";
  m->rooms[3].name = "garden";
  for (int r : {1, 2, 3}) {
    Rroom& room = m->rooms[r];
    room.maxobj = 2;
    for (int k : {1, 2}) {
      Rroomobj& object = room.objekt.write(k);
      object.instance = k == 1 ? "lamp" : "";
      object.sollpos = {12, 0};
      object.movespeed = 5;
      object.speedxy = {1, 1};
    }
  }
  m->rooms[4].name = "cellar";  // beyond roomcount
  m->rooms[4].maxobj = 1;
  // The copy is taken before anything moves, so this object could glide just like the lamp; only
  // its room's number keeps it at 0.
  m->rooms[4].objekt.write(1) = m->rooms[1].objekt[1];
  m->currentroom = 1;
  moveobjects(*m);
  moveobjects(*m);
  EXPECT_EQ(m->rooms[1].objekt[1].position, (TPoint2{10, 0}));
  EXPECT_EQ(m->rooms[3].objekt[1].position, (TPoint2{10, 0})) << "not shown, still moving";
  EXPECT_EQ(m->rooms[2].objekt[1].position, (TPoint2{0, 0})) << "a room without a name";
  EXPECT_EQ(m->rooms[1].objekt[2].position, (TPoint2{0, 0})) << "an object without an instance";
  EXPECT_EQ(m->rooms[4].objekt[1].position, (TPoint2{0, 0}));
}

// The bar travels 100 - 20 = 80. Steps of 9 reach 72 after eight ticks, and the ninth is cut from
// 81 to 80. Sliding out from 20 gives 11, 2 and then 0 instead of -7. At the top the slide still
// counts upwards, but the offset is its negative.
TEST(Glides, TheTaskbarSwitchesInModeOneAndSlidesAbove) {
  const struct {
    const char* what;
    int mode;
    bool popup, top;
    int slide;
    std::vector<int> offsets;  // tick by tick
  } cases[] = {
      // 480 high: a step of 9; the bar rests 100 down with 20 of it showing.
      {"fixed, away", 1, false, false, 0, {80, 80}},
      {"fixed, out", 1, true, false, 80, {0}},
      {"sliding away", 2, false, false, 0, {9, 18, 27, 36, 45, 54, 63, 72, 80, 80}},
      {"sliding out", 3, true, false, 20, {11, 2, 0, 0}},
      {"at the top", 2, false, true, 70, {-79, -80}},
  };
  for (const auto& c : cases) {
    auto m = std::make_unique<Mainvars>();
    m->taskbarshown = true;
    m->taskbarmode = c.mode;
    m->taskbarpopup = c.popup;
    m->taskbartop = c.top;
    m->taskbarbasey = 100;
    m->taskbarhandle = 20;
    m->taskbarslidestep = 480 / 50;
    m->taskbarslide = c.slide;
    std::vector<int> offsets;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      slidetaskbar(*m);
      offsets.push_back(m->taskbaroffset);
    }
    EXPECT_EQ(offsets, c.offsets) << c.what;
  }
  // In mode 1 a shown bar would switch in a single tick, so one call is enough to prove that a
  // hidden one is left alone.
  auto hidden = std::make_unique<Mainvars>();
  hidden->taskbarmode = 1;
  hidden->taskbarbasey = 100;
  slidetaskbar(*hidden);
  EXPECT_EQ(hidden->taskbarslide, 0) << "a taskbar not shown does not move";
}

}  // namespace
}  // namespace quillo
