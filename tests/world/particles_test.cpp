/*
 * Calls particlestep tick by tick and checks where particles enter, how they move and when they
 * leave. In one step the present wind eases toward the set wind, new particles take the next slots
 * of a ring of 500, and those in flight move with wind and room scrolling and are then tested
 * against the screen limits and the mask. Entry needs an active set, a valid object and some wind,
 * whereas movement goes on without an active set. Many tests therefore switch the set off and
 * place their own particles.
 */
#include "engine/world/particles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/random.hpp"

namespace quillo {
namespace {

// A 640 x 480 game with a 20 x 10 particle object "leaf" (object 1), the
// particle system on and a room shown that does not scroll.
class ParticleStep : public testing::Test {
 protected:
  ParticleStep() {
    m.screenwidth = 640;
    m.screenheight = 480;
    Robj& leaf = m.objects[1];
    leaf.name = "leaf";
    leaf.width = 20;
    leaf.height = 10;
    m.rooms[1].name = "garden";
    m.rooms[1].width = 640;
    m.rooms[1].height = 480;
    m.currentroom = 1;
    m.scrollspeed = 4;
    Rparticleset& set = m.particleset;
    set.active = true;
    set.speed = 2;
    set.objnum = 1;
    set.statecount = 1;
    set.interval = 0;
    wind(0, 2);
  }

  // The set wind and the present wind.
  void wind(double x, double y) {
    m.particleset.dirx = m.particleset.windx = x;
    m.particleset.diry = m.particleset.windy = y;
  }

  void ticks(int count) {
    for (int k = 0; k < count; ++k) particlestep(m, random);
  }

  int alive() const {
    return static_cast<int>(std::count_if(m.particles.begin(), m.particles.end(),
                                          [](const Rparticle& p) { return p.active; }));
  }

  // A still particle in slot n at (x, y), past its grace ticks.
  Rparticle& place(int n, double x, double y) {
    Rparticle& p = m.particles[n];
    p = Rparticle{};
    p.active = true;
    p.object = 1;
    p.state = 1;
    p.x = x;
    p.y = y;
    return p;
  }

  std::unique_ptr<Mainvars> owner = std::make_unique<Mainvars>();
  Mainvars& m = *owner;
  // A fixed seed makes the entry positions the same in every run.
  Random random{11};
};

TEST_F(ParticleStep, TheIntervalSetsHowManyEnter) {
  struct Case {
    int interval;
    int ticks;
    int entered;
  };
  // Interval 0 lets in two a tick; otherwise one enters every interval ticks, so 5 gives none
  // after 4 ticks and one after the fifth. No run is long enough for a particle to leave, so those
  // alive are all that entered.
  for (const Case c : {Case{0, 1, 2}, Case{0, 10, 20}, Case{1, 10, 10}, Case{5, 4, 0}, Case{5, 5, 1},
                       Case{5, 25, 5}, Case{150, 149, 0}}) {
    for (Rparticle& p : m.particles) p.active = false;
    m.particleset.interval = c.interval;
    m.particleset.spawncount = 0;
    ticks(c.ticks);
    EXPECT_EQ(alive(), c.entered) << "interval " << c.interval << ", " << c.ticks << " ticks";
  }
}

TEST_F(ParticleStep, ParticlesEnterAtTheEdgesTheWindBlowsFrom) {
  struct Case {
    double windx, windy;
    bool (*entered)(const Rparticle&);  // where a new particle stands after its first step
  };
  // A particle starts just out of sight, one object width or height past the edge, and moves in
  // the same tick: -20 + 2 from the left, 640 + 20 - 2 from the right. Along the edge it may start
  // up to half an object beyond the corners. Diagonal wind uses both edges and also shifts the
  // range along each by 2.
  const Case cases[] = {
      {2, 0, [](const Rparticle& p) { return p.x == -20 + 2 && p.y >= -5 && p.y < 485; }},
      {-2, 0, [](const Rparticle& p) { return p.x == 660 - 2 && p.y >= -5 && p.y < 485; }},
      {0, 2, [](const Rparticle& p) { return p.y == -10 + 2 && p.x >= -10 && p.x < 650; }},
      {0, -2, [](const Rparticle& p) { return p.y == 490 - 2 && p.x >= -10 && p.x < 650; }},
      {2, 2,
       [](const Rparticle& p) {
         return (p.x == -20 + 2 && p.y >= -5 + 2 && p.y < 485 + 2) || (p.y == -10 + 2 && p.x >= -8 && p.x < 652);
       }},
  };
  for (const Case& c : cases) {
    for (Rparticle& p : m.particles) p.active = false;
    wind(c.windx, c.windy);
    ticks(1);
    for (const Rparticle& p : m.particles) {
      if (p.active) {
        EXPECT_TRUE(c.entered(p)) << c.windx << ", " << c.windy << ": " << p.x << ", " << p.y;
      }
    }
    // Also makes sure that the loop above had particles to look at.
    EXPECT_EQ(alive(), 2);
  }
}

TEST_F(ParticleStep, NoWindLetsNothingEnter) {
  wind(0, 0);
  ticks(3);
  EXPECT_EQ(alive(), 0);
  // The slot counter must not move on when nothing was put in.
  EXPECT_EQ(m.particleslot, 1);
}

TEST_F(ParticleStep, TheWindEasesTowardItsSetDirection) {
  // Each axis moves 0.2 a tick on its own: x goes 0, 0.2, 0.4 and then 0.5 instead of 0.6, while y
  // goes from 2 to 1.4 in three ticks.
  m.particleset.windx = 0;
  m.particleset.dirx = 0.5;
  m.particleset.windy = 2;
  m.particleset.diry = -1;
  ticks(1);
  EXPECT_DOUBLE_EQ(m.particleset.windx, 0.2);
  EXPECT_DOUBLE_EQ(m.particleset.windy, 1.8);
  ticks(2);
  EXPECT_DOUBLE_EQ(m.particleset.windx, 0.5) << "taken exactly once within a step";
  EXPECT_DOUBLE_EQ(m.particleset.windy, 1.4);
}

TEST_F(ParticleStep, ANewParticleBeyondTheLimitsStaysForItsGraceTicks) {
  // A wide object entering from the right starts 300 pixels past the
  // screen, beyond the 255 a particle may drift there.
  m.objects[1].width = 300;
  // With the counter at 999 of 1000, one particle enters on the first tick and no other during the
  // test.
  m.particleset.interval = 1000;
  m.particleset.spawncount = 999;
  wind(-2, 0);
  ticks(1);
  ASSERT_EQ(alive(), 1);
  const Rparticle& p = m.particles[1];
  ticks(5);
  EXPECT_TRUE(p.active) << "six ticks of grace";
  // Still at 928 after six steps, beyond 640 + 255 = 895, so only the grace has kept it; the
  // seventh step removes it.
  EXPECT_DOUBLE_EQ(p.x, 640 + 300 - 12);
  ticks(1);
  EXPECT_FALSE(p.active);
}

TEST_F(ParticleStep, ParticlesFarPastAnEdgeLeave) {
  m.particleset.active = false;
  wind(0, 0);
  // A particle leaves when its left or top is more than 255 past the screen, or its right or
  // bottom side more than 200 before it. The pairs lie one pixel apart on either side of those
  // limits.
  place(1, 640 + 256, 100);
  place(2, 640 + 255, 100);
  place(3, -221, 100);  // 20 wide: its right side at -201
  place(4, -220, 100);
  place(5, 100, -211);  // 10 high
  place(6, 100, 480 + 256);
  ticks(1);
  EXPECT_FALSE(m.particles[1].active);
  EXPECT_TRUE(m.particles[2].active);
  EXPECT_FALSE(m.particles[3].active);
  EXPECT_TRUE(m.particles[4].active);
  EXPECT_FALSE(m.particles[5].active);
  EXPECT_FALSE(m.particles[6].active);
}

TEST_F(ParticleStep, TheFiveHundredAndFirstParticleTakesSlotOne) {
  // A large grace marks the old particles: after the tick they have 99, while a new one has 6 - 1
  // = 5.
  for (int n = 1; n <= 500; ++n) place(n, 100, 100).grace = 100;
  m.particleslot = 500;
  ticks(1);  // two enter: slots 500 and 1
  EXPECT_EQ(m.particles[500].grace, 5);
  EXPECT_EQ(m.particles[1].grace, 5);
  EXPECT_EQ(m.particles[2].grace, 99);
  EXPECT_EQ(m.particleslot, 2);
  EXPECT_EQ(alive(), 500);
}

TEST_F(ParticleStep, ParticlesStayInPlaceWhileTheRoomScrolls) {
  struct Case {
    TPoint position, target;
    double dx, dy;
  };
  m.particleset.active = false;
  wind(0, 0);
  // Particles move against the room, by at most scrollspeed and by no more than the way left: a
  // target 2 pixels off moves them 2, not 4.
  for (const Case c : {Case{{0, 0}, {100, 0}, -4, 0}, Case{{100, 0}, {0, 0}, 4, 0}, Case{{0, 0}, {2, 0}, -2, 0},
                       Case{{0, 50}, {0, 0}, 0, 4}, Case{{10, 10}, {10, 10}, 0, 0}}) {
    m.rooms[1].position = c.position;
    m.rooms[1].sollpos = c.target;
    const Rparticle& p = place(1, 100, 100);
    ticks(1);
    EXPECT_DOUBLE_EQ(p.x, 100 + c.dx);
    EXPECT_DOUBLE_EQ(p.y, 100 + c.dy);
  }
}

TEST_F(ParticleStep, ParticlesDriftWithTheWindAndSpin) {
  m.particleset.active = false;
  m.particleset.spin = 90;
  wind(1.5, 2);
  Rparticle& p = place(1, 100, 100);
  // A particle's own factor adds to both wind and spin: 1.5 * (1 + 0.5) = 2.25, and 90 * 1.5 = 135
  // degrees a tick.
  p.speedfactor = 0.5;
  p.angle = 0;
  ticks(1);
  EXPECT_DOUBLE_EQ(p.x, 100 + 2.25);
  EXPECT_DOUBLE_EQ(p.y, 100 + 3);
  EXPECT_DOUBLE_EQ(p.angle, 135 * m.degtorad);
  // Three ticks make 405 degrees, less a full turn 45.
  ticks(2);
  EXPECT_NEAR(p.angle, 45 * m.degtorad, 1e-12) << "kept within a full turn";
}

// The room's mask is black (particles vanish) in its left half.
TEST_F(ParticleStep, TheMaskRemovesParticlesOnItsBlackPixelsOnly) {
  m.particleset.active = false;
  wind(0, 0);
  m.fxmaskactive = true;
  Rbitmask& mask = m.fxmask;
  mask.width = 640;
  mask.height = 480;
  // One entry per pixel, row by row, read as y * width + x. The centre of a particle must be
  // tested against both sides before it is used as an index, which the particles placed outside
  // the mask check.
  mask.black.assign(640 * 480, false);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 320; ++x) mask.black[y * 640 + x] = true;
  place(1, 100, 100);  // centre (110, 105): black
  place(2, 400, 100);  // white
  place(3, 309, 100);  // centre 319: black
  place(4, 310, 100);  // centre 320: white
  place(5, -100, 100);    // off the screen, left of the mask
  place(6, 100, -50);     // above it
  place(7, 100, 600);     // below it
  place(8, 2000000, 5);   // far right (and leaving)
  place(9, -15, 100).grace = 6;  // entering: its centre -5 is outside the mask
  ticks(1);
  EXPECT_FALSE(m.particles[1].active);
  EXPECT_TRUE(m.particles[2].active);
  EXPECT_FALSE(m.particles[3].active);
  EXPECT_TRUE(m.particles[4].active);
  EXPECT_TRUE(m.particles[5].active) << "outside the mask: the leave test decides";
  EXPECT_TRUE(m.particles[6].active);
  EXPECT_TRUE(m.particles[7].active);
  EXPECT_FALSE(m.particles[8].active) << "gone by the leave test";
  EXPECT_TRUE(m.particles[9].active);
}

TEST_F(ParticleStep, TheMaskIsReadInRoomPixels) {
  m.particleset.active = false;
  wind(0, 0);
  m.rooms[1].width = 1280;
  m.rooms[1].position = m.rooms[1].sollpos = {640, 0};
  m.fxmaskactive = true;
  m.fxmask.width = 1280;
  m.fxmask.height = 480;
  m.fxmask.black.assign(1280 * 480, false);
  // Row 105, column 750: the room is scrolled by 640 and the centre of the first particle is at
  // 110. Read at screen pixels, the mask would remove the second particle instead of the first.
  m.fxmask.black[105 * 1280 + 640 + 110] = true;
  place(1, 100, 100);  // centre (110, 105) on screen, (750, 105) in the room
  place(2, 740, 100);  // centre (750, 105) on screen: right of the screen, white in the mask
  ticks(1);
  EXPECT_FALSE(m.particles[1].active);
  EXPECT_TRUE(m.particles[2].active);
}

TEST_F(ParticleStep, AFastStartFillsTheScreenInOneTick) {
  // All 500 steps run inside one call, which then sets the count back to 0.
  m.particletime = 500;
  ticks(1);
  EXPECT_EQ(m.particletime, 0);
  // Two enter every step; those that fell off the bottom have left.
  EXPECT_GT(alive(), 400);
  int below = 0;
  for (const Rparticle& p : m.particles)
    if (p.active && p.y > 400) ++below;
  // At two a step, the 500 slots hold the last 250 steps, and the oldest of these have fallen to
  // about -10 + 250 * 2 = 490.
  EXPECT_GT(below, 0) << "the first ones have crossed the screen";
  ticks(1);
  EXPECT_EQ(m.particletime, 0);
}

TEST_F(ParticleStep, WithoutAParticleObjectNothingEnters) {
  // Below the first object and above the last one: such a number must be refused before it is used
  // to read an object's size.
  for (const int objnum : {-1, 0, 3001, 99999}) {
    m.particleset.objnum = objnum;
    ticks(2);
    EXPECT_EQ(alive(), 0) << objnum;
  }
}

TEST_F(ParticleStep, StoppedSpawningLetsThePresentParticlesFlyOn) {
  ticks(3);
  m.particleset.active = false;
  ticks(3);
  // Three ticks of two particles each, none added after the stop. The first has moved in all six
  // ticks, which the check of its y shows.
  EXPECT_EQ(alive(), 6);
  EXPECT_DOUBLE_EQ(m.particles[1].y, -10 + 6 * 2);
}

}  // namespace
}  // namespace quillo
