/*
 * Checks how the screen effects and the lightning bolts change from tick to tick, reading their
 * state straight from `Mainvars`. The tests start an effect by its script command or fill its
 * fields by hand to reach an edge quickly, run a known number of ticks and compare what is left.
 * The script runner and the tick loop share one `Mainvars`, so a value set by either carries into
 * the later steps of the same test. Where random numbers shape an effect, the checks lean on
 * bounds and on change instead of exact values.
 */
#include "engine/world/effects_step.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/script/dispatch.hpp"
#include "engine/script/effect_commands.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// A game of the size in play, the effects started by their commands and
// stepped tick by tick.
class EffectsStepTest : public testing::Test {
 protected:
  // The height also sizes the per-row tables, which the heat test depends on. The effect commands
  // are registered before a test body runs, since `run` needs them.
  explicit EffectsStepTest(int height = 480) {
    registereffectcommands(ts.commands);
    m.screenwidth = 640;
    m.screenheight = height;
    size_screen_tables(m, 640, height);
  }

  void run(std::string_view line) { runscriptline(m, ts.services, line); }

  // A tick steps the effects first and the lightning second. Both draw on the same random source,
  // so swapping them would change which numbers each one gets.
  void ticks(int count) {
    for (int k = 0; k < count; ++k) {
      effectsstep(m, ts.services.random);
      lightningstep(m, ts.services.random);
    }
  }

  // The alpha byte of an alpha colour after each of `count` ticks.
  std::vector<int> alphas(const uint32_t& field, int count) {
    std::vector<int> seen;
    for (int k = 0; k < count; ++k) {
      ticks(1);
      // `field` is a reference into the effects, so it shows what this tick left. The shift drops
      // the 24 lower bits and keeps the alpha.
      seen.push_back(static_cast<int>(field >> 24));
    }
    return seen;
  }

  TestServices ts;
  Mainvars m;
  Reffects& fx = m.effects;
};

// Entry k holds the alpha after tick k + 1: 63 steps of 2 give 126, and the 64th passes 127 and
// lands on 128, where it stays. The odd start of 79 is down to 1 after 39 ticks, so the next step
// has to be cut off at 0.
TEST_F(EffectsStepTest, FogFadesByTwoATickAndFallsBackWhenStopped) {
  run("starteffect (fog; 50; fade)");  // alpha 127
  const std::vector<int> rise = alphas(fx.fogalpha, 66);
  EXPECT_EQ(rise[0], 2);
  EXPECT_EQ(rise[62], 126);
  EXPECT_EQ(rise[63], 128) << "one step past the odd target";
  EXPECT_EQ(rise[65], 128);
  run("stopeffect (fog)");
  const std::vector<int> fall = alphas(fx.fogalpha, 65);
  EXPECT_EQ(fall[0], 126);
  EXPECT_EQ(fall[63], 0);
  EXPECT_EQ(fall[64], 0);

  run("starteffect (fog; 31)");
  ticks(1);
  EXPECT_EQ(fx.fogalpha, 79u << 24) << "without fading at once";
  fx.fogfade = true;  // an odd alpha fading out (a saved game may hold one)
  run("stopeffect (fog)");
  const std::vector<int> odd = alphas(fx.fogalpha, 41);
  EXPECT_EQ(odd[38], 1);
  EXPECT_EQ(odd[39], 0) << "stops at 0 instead of wrapping";
  EXPECT_EQ(odd[40], 0);
}

// Both effects live through the same 14 ticks. The noise climbs by 2 to 26 in 13 ticks and holds,
// while the colour noise, started without `fade`, drops to 0 in a single tick once stopped.
TEST_F(EffectsStepTest, NoiseAndColourNoiseFadeAndTurnTheirPatterns) {
  run("starteffect (noise; 10; fade)");
  run("starteffect (colornoise; 100)");
  fx.noiseframe = 14;
  fx.colornoiseframe = 3;
  const std::vector<int> noise = alphas(fx.noisealpha, 14);
  EXPECT_EQ(noise[0], 2);
  EXPECT_EQ(noise[12], 26);
  EXPECT_EQ(noise[13], 26);
  EXPECT_EQ(fx.colornoisealpha, 254u << 24);
  EXPECT_EQ(fx.noiseframe, 12) << "15, then 0 and on";
  EXPECT_EQ(fx.colornoiseframe, 1);
  run("stopeffect (colornoise)");
  ticks(1);
  EXPECT_EQ(fx.colornoisealpha, 0u);
}

struct FlashCase {
  const char* start;        // in; out
  int on;                   // ticks before the stop
  std::vector<int> before;  // alphas at some ticks while on: tick, alpha pairs
  std::vector<int> after;   // alphas at ticks after the stop: tick, alpha pairs
};

// A length of 200 spans 10 ticks, so a tick stands for 20. Going up, tick 5 of 10 gives 255 x 5 /
// 10 = 127.5, expected as 128; going down over 20 ticks, the first leaves 255 x 19 / 20, expected
// as 242.
TEST_F(EffectsStepTest, WhiteFlashRampsHoldsAndFades) {
  const FlashCase cases[] = {
      // Full white after 10 ticks, held until stopped, then 20 ticks down.
      {"200; 400", 30, {1, 26, 5, 128, 10, 255, 30, 255}, {1, 242, 10, 128, 19, 13, 20, 0, 25, 0}},
      // Out 0: one tick down instead of white for good.
      {"200; 0", 15, {10, 255, 15, 255}, {1, 0, 3, 0}},
      // In 0: white the first tick.
      {"0; 60", 2, {1, 255, 2, 255}, {1, 170, 3, 0}},
      // Stopped halfway up, above the out-length: never past white.
      {"200; 60", 5, {5, 128}, {1, 255, 2, 255, 3, 170, 5, 0}},
      // Over 255 ticks each way: the ramp ends.
      {"10000; 8000", 600, {250, 128, 500, 255, 600, 255}, {200, 128, 400, 0}},
  };
  for (const FlashCase& c : cases) {
    run(std::string("starteffect (whiteflash; ") + c.start + ")");
    std::vector<int> before, after;
    for (int t = 1; t <= c.on; ++t) {
      ticks(1);
      before.push_back(fx.whiteflashalpha);
    }
    // In the fourth case the stop comes after 5 ticks with an out-length of 3. Counting down from
    // 5, the first tick gives 4/3 of white, capped at 255, the second 3/3 and the third 2/3, which
    // is 170.
    run("stopeffect (whiteflash)");
    // The lists hold tick and alpha in turn, so the last tick stands second from the end. Each
    // case ends on an expected alpha of 0, which lets the next one start from dark.
    const int last = c.after[c.after.size() - 2];
    for (int t = 1; t <= last; ++t) {
      ticks(1);
      after.push_back(fx.whiteflashalpha);
    }
    // Tick t was stored at index t - 1, hence the shift by one.
    for (size_t k = 0; k < c.before.size(); k += 2)
      EXPECT_EQ(before[static_cast<size_t>(c.before[k] - 1)], c.before[k + 1])
          << c.start << " on " << c.before[k];
    for (size_t k = 0; k < c.after.size(); k += 2)
      EXPECT_EQ(after[static_cast<size_t>(c.after[k] - 1)], c.after[k + 1])
          << c.start << " off " << c.after[k];
  }
}

// `fade` moves by 2 a tick and `fadeslow` by 1, so 10 ticks from 100 give 120 or 110. Forty fading
// ticks would pass 150 and have to stop there.
TEST_F(EffectsStepTest, ZoomGlidesToItsTargetAndBack) {
  struct Case {
    const char* start;
    int target;  // 0: as started
    int from;
    int ticks;
    int expected;
  };
  const Case cases[] = {
      {"starteffect (zoom; 0; 0; 150; fade)", 0, 100, 10, 120},
      {"starteffect (zoom; 0; 0; 150; fadeslow)", 0, 100, 10, 110},
      {"starteffect (zoom; 0; 0; 150)", 0, 100, 1, 150},
      {"starteffect (zoom; 0; 0; 150; fade)", 0, 100, 40, 150},
      {"starteffect (zoom; 0; 0; 60; fade)", 0, 100, 3, 94},
      // An odd target (a saved game's) one above an even value: 2 up, then
      // 2 down in the same tick.
      {"starteffect (zoom; 0; 0; 0; fade)", 11, 10, 1, 10},
      // Stopped while fading: back by 2 a tick.
      {"stopeffect (zoom)", 0, 150, 5, 140},
  };
  // The cases share one game, so their order matters: the closing `stopeffect` glides because the
  // start before it left fading switched on.
  for (const Case& c : cases) {
    run(c.start);
    // The target is replaced after the command has run, because the command sets its own.
    if (c.target != 0) fx.zoomtarget = c.target;
    fx.zoomvalue = c.from;
    ticks(c.ticks);
    EXPECT_EQ(fx.zoomvalue, c.expected) << c.start;
  }
}

TEST_F(EffectsStepTest, ZoomSnapsBackWhenStoppedWithoutFadingOrDuringASkip) {
  run("starteffect (zoom; 0; 0; 150; fade)");
  fx.zoomvalue = 150;
  run("stopeffect (zoom)");
  // Fading is still on here, so it is the skipped cutscene alone that makes the zoom jump to 100.
  // The flags are cleared afterwards to test the stop without fading by itself.
  m.cutmode.incutscene = m.cutmode.jumpover = true;
  ticks(1);
  EXPECT_EQ(fx.zoomvalue, 100);
  m.cutmode.incutscene = m.cutmode.jumpover = false;
  fx.zoomfade = false;
  fx.zoomvalue = 150;
  ticks(1);
  EXPECT_EQ(fx.zoomvalue, 100);
}

// The tenth tick would bring the offset from -12 to 0; it goes to -120 instead, so 0 never shows
// in the list.
TEST_F(EffectsStepTest, MonitorBarsRollTwelvePixelsATickAndRestart) {
  run("starteffect (monitor)");
  std::vector<int> offsets;
  for (int k = 0; k < 11; ++k) {
    ticks(1);
    offsets.push_back(fx.monitoroffset);
  }
  EXPECT_EQ(offsets, (std::vector<int>{-108, -96, -84, -72, -60, -48, -36, -24, -12, -120, -108}));
}

TEST_F(EffectsStepTest, SuperEightFlickersBetweenOneAndFiveAndScratchesWander) {
  run("starteffect (super8)");
  fx.super8scratches[1] = 2;    // at the left edge: pushed right
  fx.super8scratches[2] = 636;  // at the right edge: pushed left
  fx.super8dustcount = 6;
  std::vector<int> flicker;
  for (int k = 1; k <= 10; ++k) {
    ticks(1);
    flicker.push_back(fx.super8flicker);
    for (int s = 1; s <= 3; ++s) ASSERT_LE(std::abs(fx.super8scratchspeed[s]), 5);
    if (k == 2) {
      EXPECT_EQ(fx.super8dustcount, 4) << "new dust";
      EXPECT_GE(fx.super8dust[1][2].x - fx.super8dust[1][1].x, 5);
    }
    // Near an edge the speed grows by one a tick away from it: 1, 2, then 3 pixels, taking the
    // left scratch from 2 to 8 and the right one from 636 to 630.
    if (k == 3) {
      EXPECT_EQ(fx.super8scratches[1], 2 + 1 + 2 + 3);
      EXPECT_EQ(fx.super8scratches[2], 636 - 1 - 2 - 3);
    }
  }
  EXPECT_EQ(flicker, (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1, 2, 3}));
}

// The value moves by 0.01 a tick. From 0.99, 50 ticks lead down to 0.49, just past the turning
// point, and 25 more lead up to 0.74. The tolerance absorbs the rounding of many small additions.
TEST_F(EffectsStepTest, TheGlowPulsesWhileOnAndSinksWhenStopped) {
  run("starteffect (bloom; 20; fade)");
  ticks(100);
  EXPECT_NEAR(fx.bloomvalue, 0.99, 1e-9) << "up to 1, and turning down in the same tick";
  EXPECT_FALSE(fx.bloomrising);
  ticks(50);
  EXPECT_NEAR(fx.bloomvalue, 0.49, 1e-9);
  EXPECT_TRUE(fx.bloomrising) << "turns at half";
  ticks(25);
  EXPECT_NEAR(fx.bloomvalue, 0.74, 1e-9);
  run("stopeffect (bloom)");
  // Sinking from 0.74 takes 74 ticks; the other six show that the value stays at 0.
  ticks(80);
  EXPECT_NEAR(fx.bloomvalue, 0.0, 1e-9);

  run("starteffect (whoosh)");
  ticks(1);
  EXPECT_EQ(fx.bloomvalue, 1.0) << "without fading at once";
  run("stopeffect (whoosh)");
  ticks(1);
  EXPECT_EQ(fx.bloomvalue, 0.0);
}

// The rows scroll up a row a tick, fed at the bottom with the layer chosen
// for the next run; stopped, they scroll out for `heatalpha` ticks.
class TallHeatTest : public EffectsStepTest {
 protected:
  TallHeatTest() : EffectsStepTest(1200) {}
};

TEST_F(TallHeatTest, HeatScrollsEveryRowOfATallGame) {
  run("starteffect (heat; fade)");
  EXPECT_EQ(fx.heatalpha, 1200);
  ticks(600);
  const Table<uint8_t>& rows = fx.heatrows;
  ASSERT_EQ(rows.hi(), 1200);
  bool fed = false;
  // Layers run from 0 to 2, and neighbouring rows may differ by one at most, so a jump between 0
  // and 2 is an error. `rows` is a reference and is read again after the stop.
  for (int y = 0; y <= 1200; ++y) {
    ASSERT_LE(rows[y], 2);
    if (y > 0) {
      ASSERT_NE(std::abs(rows[y] - rows[y - 1]), 2) << y;
    }
    fed = fed || rows[y] != 0;
  }
  EXPECT_TRUE(fed);
  EXPECT_EQ(rows[0], 0) << "the first rows still hold the faded start";

  run("stopeffect (heat)");
  // The count equals the height, 1200, and drops by one a tick, so 1199 ticks leave exactly 1. By
  // the time it reaches 0, the rows have been refilled with layer 0.
  ticks(1199);
  EXPECT_EQ(fx.heatalpha, 1);
  ticks(1);
  EXPECT_EQ(fx.heatalpha, 0);
  for (int y = 1; y <= 1200; ++y) ASSERT_EQ(rows[y], 0) << y;
  ticks(3);
  EXPECT_EQ(fx.heatalpha, 0);
}

TEST_F(EffectsStepTest, MotionBlurAgesAndAsksForACaptureEveryTick) {
  run("starteffect (motionblur)");
  ticks(200);
  EXPECT_EQ(fx.motionblurage, 200);
  EXPECT_TRUE(fx.motionblurgrab);
  // Going past 200 takes 100 off, so 201 becomes 101.
  ticks(1);
  EXPECT_EQ(fx.motionblurage, 101);
}

TEST_F(EffectsStepTest, DruggedCornersWanderAndComeToRest) {
  run("starteffect (drugged; 10)");
  bool moved = false;
  for (int k = 0; k < 30; ++k) {
    ticks(1);
    for (const TPoint& corner : fx.druggedcorners) {
      ASSERT_GE(corner.x, 0);
      ASSERT_LT(corner.x, 10);
      moved = moved || corner != TPoint{};
    }
  }
  EXPECT_TRUE(moved);
  run("stopeffect (drugged)");
  EXPECT_FALSE(fx.druggedrest);
  // No coordinate exceeds 9, so nine ticks are enough to bring a corner home at one pixel a tick.
  ticks(9);
  for (const TPoint& corner : fx.druggedcorners) EXPECT_EQ(corner, TPoint{});
  EXPECT_TRUE(fx.druggedrest) << "rests once every corner is home";
  fx.druggedcorners[1] = {3, 3};
  ticks(1);
  EXPECT_EQ(fx.druggedcorners[1], (TPoint{3, 3})) << "at rest the corners are not stepped";
}

// The scroll goes from 63 to 0 and then 1. Slow motion glides by one a tick from 255: 100 ticks
// give 155, and the next 50 would give 105 but stop at the target, 127.
TEST_F(EffectsStepTest, WaterScrollsOverSixtyFourRowsAndSlowMotionGlides) {
  run("starteffect (underwater)");
  fx.underwaterscroll = 63;
  ticks(2);
  EXPECT_EQ(fx.underwaterscroll, 1);

  run("starteffect (slowmotion; 50; fade)");  // Round(50 x 2.55) in binary: 127
  ticks(100);
  EXPECT_EQ(fx.slowmotionvalue, 155);
  ticks(50);
  EXPECT_EQ(fx.slowmotionvalue, 127);
  run("stopeffect (slowmotion)");
  ticks(10);
  EXPECT_EQ(fx.slowmotionvalue, 137);
  fx.slowmotionfade = false;
  ticks(1);
  EXPECT_EQ(fx.slowmotionvalue, 255);
}

TEST_F(EffectsStepTest, LightningTakesANewShapeEveryInterval) {
  run("starteffect (lightning; 4; 0; 0; 200; 100; 255; 255; 255; 6; 10; 3)");
  const Rlightning& bolt = m.lightnings[4];
  // Setting the countdown by hand fixes the first change at the third tick. The shapes are kept as
  // copies, since `bolt` refers to the live slot.
  m.lightnings[4].countdown = 3;
  const auto first = bolt.points;
  ticks(2);
  EXPECT_EQ(bolt.points, first);
  ticks(1);
  EXPECT_NE(bolt.points, first);
  EXPECT_EQ(bolt.oldpoints, first);
  EXPECT_EQ(bolt.countdown, 3);
  const auto second = bolt.points;
  ticks(3);
  EXPECT_EQ(bolt.oldpoints, second);
  EXPECT_FALSE(m.lightnings[5].active);
}

// A saved game may hold an interval of 0 and a negative jag.
TEST_F(EffectsStepTest, LightningFromASaveWithNoIntervalOrANegativeJagStillFlickersOnItsLine) {
  Rlightning& bolt = m.lightnings[1];
  bolt.active = true;
  bolt.x1 = 0;
  bolt.y1 = 50;
  bolt.x2 = 100;
  bolt.y2 = 50;
  bolt.segments = 3;
  // The line is level at y 50, so a sideways shift would show in y. The shape must still change
  // each tick while y stays exactly 50.
  bolt.jag = -40;
  bolt.interval = 0;
  bolt.countdown = 1;
  for (int k = 0; k < 5; ++k) {
    const auto before = bolt.points;
    ticks(1);
    EXPECT_NE(bolt.points, before) << "tick " << k;
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(bolt.points[p].y, 50.0f);
  }
}

}  // namespace
}  // namespace quillo
