/*
 * Runs starteffect and stopeffect statements through the real effect handlers and looks at what
 * they write to m.effects, m.lightnings and the smoothing switch. A table checks the fields each
 * start sets, with its defaults and limits, and further tests cover effects that replace one
 * another and the random shapes of heat and lightning. The stop tests compare whole Reffects
 * values from separate runs, which works only because each run begins with the same state and the
 * same random seed.
 */
#include "engine/script/effect_commands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/script/dispatch.hpp"
#include "engine/state/arithmetic.hpp"
#include "tests/support/test_names.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// A 640 x 480 game with the effect commands.
class EffectCommandTest : public testing::Test {
 protected:
  // The handlers must be registered before a test calls run, or the statements would do nothing.
  // The screen tables are sized here too, since heat fills one entry for each screen row, 0 to
  // 480.
  EffectCommandTest() {
    registereffectcommands(ts.commands);
    m.screenwidth = 640;
    m.screenheight = 480;
    size_screen_tables(m, 640, 480);
  }

  // State stays in m between calls, so a test can start one effect and then see what the next
  // statement does to it.
  void run(std::string_view line) { runscriptline(m, ts.services, line); }

  TestServices ts;
  Mainvars m;
  // Bound to m.effects for the life of the fixture, so it shows later changes as well. It stands
  // after m because members are set up in the order of their declaration.
  Reffects& fx = m.effects;
};

// Puts a byte into the top eight bits of a colour, so 127 becomes 0x7F000000. The cast comes
// before the shift because 254 << 24 does not fit a signed int.
constexpr uint32_t alpha(int byte) { return static_cast<uint32_t>(byte) << 24; }

struct StartCase {
  const char* statement;
  // Gets the whole game state and not only the effects, since pixelate and blur also change
  // m.antialias.
  std::function<void(const Mainvars&)> expect;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.statement; }

// Takes the parameter from WithParamInterface, because TestWithParam would bring in testing::Test
// a second time beside the fixture's own.
class StartEffect : public testing::WithParamInterface<StartCase>, public EffectCommandTest {};

TEST_P(StartEffect, SetsTheEffectsFields) {
  // Smoothing starts switched on, so that the pixelate row can see it go off and the blur row can
  // see it stay.
  m.antialias = true;
  run(GetParam().statement);
  GetParam().expect(m);
}

// Percentages become alpha bytes of Round(p x 2.54), kept within 0..100 %.
INSTANTIATE_TEST_SUITE_P(
    Table, StartEffect,
    testing::Values(
        StartCase{"starteffect (fog)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.fogon);
                    // Without a percentage fog takes 50, and 50 x 2.54 = 127. Only the target is
                    // set; fogalpha is still 0.
                    EXPECT_EQ(m.effects.fogtarget, alpha(127));
                    EXPECT_EQ(m.effects.fogalpha, 0u);
                    EXPECT_FALSE(m.effects.fogfade);
                  }},
        StartCase{"starteffect (FOG; 0; Fade)",
                  [](const Mainvars& m) {
                    // A percentage of 0 counts as not given, so the target is again 127 and not 0.
                    // Effect names and "Fade" are read in any case.
                    EXPECT_EQ(m.effects.fogtarget, alpha(127));
                    EXPECT_TRUE(m.effects.fogfade);
                  }},
        StartCase{"starteffect (fog; 150)",
                  [](const Mainvars& m) { EXPECT_EQ(m.effects.fogtarget, alpha(254)); }},
        StartCase{"starteffect (fog; -30)", [](const Mainvars& m) { EXPECT_EQ(m.effects.fogtarget, 0u); }},
        StartCase{"starteffect (noise)",
                  [](const Mainvars& m) { EXPECT_EQ(m.effects.noisetarget, alpha(25)); }},
        StartCase{"starteffect (noise; 150; fade)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.noiseon);
                    // 150 is held to 100 percent, and 100 x 2.54 = 254, so even the full effect
                    // stays one short of 255.
                    EXPECT_EQ(m.effects.noisetarget, alpha(254));
                    EXPECT_TRUE(m.effects.noisefade);
                  }},
        StartCase{"starteffect (colornoise; 300)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.colornoiseon);
                    EXPECT_EQ(m.effects.colornoisetarget, alpha(254));
                  }},
        StartCase{"starteffect (scanlines)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.scanlineson);
                    EXPECT_EQ(m.effects.scanlinesalpha, alpha(64));
                  }},
        StartCase{"starteffect (monitor)",
                  [](const Mainvars& m) {
                    EXPECT_EQ(m.effects.monitoralpha, alpha(86));
                    EXPECT_EQ(m.effects.monitoroffset, -120);
                  }},
        StartCase{"starteffect (monitor; 999)",
                  [](const Mainvars& m) { EXPECT_EQ(m.effects.monitoralpha, alpha(254)); }},
        StartCase{"starteffect (slowmotion)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.slowmotionon);
                    // Round(50 x 2.55): the product lies just below 127.5.
                    EXPECT_EQ(m.effects.slowmotiontarget, 127);
                    EXPECT_EQ(m.effects.slowmotionvalue, 255);
                  }},
        StartCase{"starteffect (slowmotion; 10; fade)",
                  [](const Mainvars& m) {
                    // The plain product for 10 percent would be about 25, so the 88 expected here
                    // shows that small settings are raised. At the other end 100 percent gives 254
                    // and not 255.
                    EXPECT_EQ(m.effects.slowmotiontarget, 88);
                    EXPECT_TRUE(m.effects.slowmotionfade);
                  }},
        StartCase{"starteffect (slowmotion; 100)",
                  [](const Mainvars& m) { EXPECT_EQ(m.effects.slowmotiontarget, 254); }},
        StartCase{"starteffect (pixelate; 10)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.pixelateon);
                    // The level is held within narrow limits: 10 comes out as 3 here, and 0 as 1
                    // in the next row.
                    EXPECT_EQ(m.effects.pixelatelevel, 3);
                    EXPECT_FALSE(m.antialias);
                  }},
        StartCase{"starteffect (blur; 0)",
                  [](const Mainvars& m) {
                    // blur has no level of its own but writes the one pixelate uses. The two
                    // differ in smoothing, which pixelate switches off and blur leaves on.
                    EXPECT_EQ(m.effects.pixelatelevel, 1);
                    EXPECT_TRUE(m.antialias);
                  }},
        StartCase{"starteffect (bloom)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.bloomon);
                    EXPECT_EQ(m.effects.bloomtarget, alpha(17));
                    // The glow effects share one set of fields, and bloomkind tells which of them
                    // shows: 1 for bloom, 2 for emboss, 4 for hell and 5 for bright. Starting one
                    // therefore replaces another.
                    EXPECT_EQ(m.effects.bloomkind, 1);
                    EXPECT_TRUE(m.effects.bloomrising);
                    EXPECT_FALSE(m.effects.bloomfade);
                  }},
        StartCase{"starteffect (bright; 80; fade)",
                  [](const Mainvars& m) {
                    // Glow strength is no percentage: 80 is held to 50 and goes into the alpha
                    // byte as it is, where 50 percent would have given 127. The lower limit is 1,
                    // as the hell row shows.
                    EXPECT_EQ(m.effects.bloomtarget, alpha(50));
                    EXPECT_EQ(m.effects.bloomkind, 5);
                    EXPECT_TRUE(m.effects.bloomfade);
                  }},
        StartCase{"starteffect (hell; -5)",
                  [](const Mainvars& m) {
                    EXPECT_EQ(m.effects.bloomtarget, alpha(1));
                    EXPECT_EQ(m.effects.bloomkind, 4);
                  }},
        StartCase{"starteffect (warpspeed)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.warpspeedon);
                    // Kept as a plain number, not moved to the top byte like the values compared
                    // with alpha().
                    EXPECT_EQ(m.effects.warpspeedalpha, 62);
                  }},
        StartCase{"starteffect (heat; fade)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.heaton);
                    EXPECT_TRUE(m.effects.heatfade);
                    // With fade heat starts at 480, the height of this screen, and its rows are
                    // still all 0. Without fade heatalpha is 1 and the rows are filled at once, as
                    // later tests check.
                    EXPECT_EQ(m.effects.heatalpha, 480);
                    // ASSERT leaves the lambda at the first wrong row instead of reporting up to
                    // 481 of them. It may be used here because the lambda returns nothing.
                    for (uint8_t row : m.effects.heatrows) ASSERT_EQ(row, 0);
                  }},
        StartCase{"starteffect (motionblur)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.motionbluron);
                    EXPECT_EQ(m.effects.motionblurcolor, alpha(30));
                    EXPECT_EQ(m.effects.motionblurslot, 1);
                    EXPECT_FALSE(m.effects.pixelateon);
                  }},
        StartCase{"starteffect (motionblur; 90)",
                  [](const Mainvars& m) { EXPECT_EQ(m.effects.motionblurcolor, alpha(50)); }},
        StartCase{"starteffect (motionblur; -200)",
                  [](const Mainvars& m) { EXPECT_EQ(m.effects.motionblurcolor, alpha(1)); }},
        StartCase{"starteffect (drugged)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.druggedon);
                    // 100 is the strength when none is given. The next two rows show the limits: 5
                    // is raised to 10, and 9999 is lowered to 500.
                    EXPECT_EQ(m.effects.druggedstrength, 100);
                    EXPECT_FALSE(m.effects.druggedrest);
                  }},
        StartCase{"starteffect (drugged; 5)",
                  [](const Mainvars& m) { EXPECT_EQ(m.effects.druggedstrength, 10); }},
        StartCase{"starteffect (drugged; 9999)",
                  [](const Mainvars& m) { EXPECT_EQ(m.effects.druggedstrength, 500); }},
        StartCase{"starteffect (zoom; 100; 50; 151; FadeSlow)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.zoomon);
                    EXPECT_EQ(m.effects.zoomx, 100);
                    EXPECT_EQ(m.effects.zoomy, 50);
                    // The target is brought down to an even number: 151 becomes 150 here, and 3
                    // becomes 2 in the next row.
                    EXPECT_EQ(m.effects.zoomtarget, 150);
                    EXPECT_TRUE(m.effects.zoomfade);
                    EXPECT_TRUE(m.effects.zoomslow);
                    EXPECT_EQ(m.effects.zoomvalue, 100);
                  }},
        StartCase{"starteffect (zoom; 1; 2; 3; fader)",
                  [](const Mainvars& m) {
                    EXPECT_EQ(m.effects.zoomtarget, 2);
                    // "fader" still switches fading on, so the word is not compared as a whole.
                    // The slow form needs more than that, as "FadeSlow" above has.
                    EXPECT_TRUE(m.effects.zoomfade);
                    EXPECT_FALSE(m.effects.zoomslow);
                  }},
        StartCase{"starteffect (underwater)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.underwateron);
                    EXPECT_EQ(m.effects.underwaterscroll, 1);
                  }},
        StartCase{"starteffect (whiteflash)",
                  [](const Mainvars& m) {
                    EXPECT_TRUE(m.effects.whiteflashon);
                    EXPECT_EQ(m.effects.whiteflashin, 10);
                    EXPECT_EQ(m.effects.whiteflashout, 20);
                  }},
        StartCase{"starteffect (whiteflash; 0; 10)",
                  [](const Mainvars& m) {
                    // Given times are divided by 20 and kept at 1 or more: 0 and 10 / 20 both end
                    // as 1. In the next row 100000 / 20 = 5000 and 7000 / 20 = 350. The defaults
                    // 10 and 20 above are already in the divided unit.
                    EXPECT_EQ(m.effects.whiteflashin, 1);
                    EXPECT_EQ(m.effects.whiteflashout, 1);
                  }},
        StartCase{"starteffect (whiteflash; 100000; 7000)",
                  [](const Mainvars& m) {
                    EXPECT_EQ(m.effects.whiteflashin, 5000);
                    EXPECT_EQ(m.effects.whiteflashout, 350);
                  }},
        StartCase{"starteffect (super8)", [](const Mainvars& m) { EXPECT_TRUE(m.effects.super8on); }},
        StartCase{"starteffect (flip)", [](const Mainvars& m) { EXPECT_TRUE(m.effects.flip); }},
        StartCase{"starteffect (mirror)", [](const Mainvars& m) { EXPECT_TRUE(m.effects.mirror); }},
        StartCase{"starteffect (classicdark)", [](const Mainvars& m) { EXPECT_TRUE(m.effects.classicdark); }},
        StartCase{"starteffect (negative)", [](const Mainvars& m) { EXPECT_TRUE(m.effects.negative); }},
        StartCase{"starteffect (negativ)", [](const Mainvars& m) { EXPECT_TRUE(m.effects.negative); }},
        StartCase{"starteffect (Negative)", [](const Mainvars& m) { EXPECT_FALSE(m.effects.negative); }},
        StartCase{"starteffect (negative; 1)", [](const Mainvars& m) { EXPECT_FALSE(m.effects.negative); }},
        StartCase{"starteffect (sparkle; 50)",
                  [](const Mainvars& m) {
                    // An unknown effect name is passed over without an error. A new Reffects
                    // supplies the expected zoomvalue, so the check holds whatever the default is.
                    const Reffects fresh;
                    EXPECT_FALSE(m.effects.fogon || m.effects.bloomon || m.effects.negative);
                    EXPECT_EQ(m.effects.zoomvalue, fresh.zoomvalue);
                  }}),
    [](const testing::TestParamInfo<StartCase>& info) { return casename(info.param.statement, info.index); });

TEST_F(EffectCommandTest, EffectsThatCannotShowTogetherSwitchEachOtherOff) {
  // The later start wins: it switches off the effect it cannot show with and needs no stopeffect
  // before it.
  run("starteffect (bloom; 20)");
  run("starteffect (motionblur; 20)");
  EXPECT_FALSE(fx.bloomon);
  EXPECT_TRUE(fx.motionbluron);
  run("starteffect (emboss)");
  EXPECT_FALSE(fx.motionbluron);
  EXPECT_EQ(fx.bloomkind, 2);

  run("starteffect (pixelate; 2)");
  run("starteffect (motionblur)");
  EXPECT_FALSE(fx.pixelateon);

  run("starteffect (heat)");
  run("starteffect (underwater)");
  EXPECT_FALSE(fx.heaton);
  run("starteffect (warpspeed; 60)");
  EXPECT_FALSE(fx.underwateron);
  run("starteffect (heat)");
  EXPECT_FALSE(fx.warpspeedon);
  // Without fade heat begins at 1, not at the screen height that the fading start uses.
  EXPECT_EQ(fx.heatalpha, 1);
}

// Heat rows in runs of one layer, never stepping straight between 0 and 2,
// the last row's layer fed in next.
TEST_F(EffectCommandTest, HeatStartsInRunsOfLayers) {
  run("starteffect (heat)");
  const Table<uint8_t>& rows = fx.heatrows;
  // hi() is the last valid index, so the table has 481 entries and the loop below may read
  // rows[480]. An assertion, because a shorter table would be read past its end.
  ASSERT_EQ(rows.hi(), 480);
  // Begins at 1 for the run that row 0 belongs to; the loop adds one at each change of layer.
  int runs = 1;
  for (int y = 1; y <= 480; ++y) {
    ASSERT_LE(rows[y], 2);
    // The bytes become int before the subtraction, so a step down gives a negative number and does
    // not wrap round. With layers 0 to 2, a difference of 2 can only be a jump between the outer
    // ones.
    ASSERT_NE(std::abs(rows[y] - rows[y - 1]), 2) << y;
    if (rows[y] != rows[y - 1]) ++runs;
  }
  // Whole division makes the bound 48, one below the 49 runs that 481 rows need when none is
  // longer than 10.
  EXPECT_GE(runs, 481 / 10) << "runs of 1..10 rows";
  EXPECT_EQ(fx.heatnext, rows[480]);
  EXPECT_EQ(fx.heatrun, 0);
}

TEST_F(EffectCommandTest, LightningTakesItsEndsColourAndShape) {
  run("starteffect (lightning; 2; 10; 20; 110; 20; 255; 384; 0; 4; 0; 3)");
  // A reference, so the checks after the second statement below see the changed bolt.
  const Rlightning& bolt = m.lightnings[2];
  EXPECT_TRUE(bolt.active);
  // 384 is 0x180, of which the low byte 0x80 remains as green; 255 gives 0xFF for red, and blue is
  // 0.
  EXPECT_EQ(bolt.color, 0x0080FFu) << "red in the low byte, each the low byte of its field";
  EXPECT_EQ(bolt.segments, 4);
  EXPECT_EQ(bolt.interval, 3);
  // Without jag each point lies on the line, within half a step of its place.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(bolt.points[k].y, 20.0f);
    // Four points cut the bolt's width of 100 into five steps of 20. Point 1 thus belongs at 30
    // and may lie from 20 up to, but not at, 40.
    EXPECT_GE(bolt.points[k].x, 10 + 20 * (k - 0.5)) << k;
    EXPECT_LT(bolt.points[k].x, 10 + 20 * (k + 0.5)) << k;
  }
  EXPECT_EQ(bolt.oldpoints, bolt.points);
  EXPECT_FALSE(m.lightnings[1].active);

  // Given again with its number alone: a new shape, the same ends and colour.
  const auto before = bolt.points;
  run("starteffect (lightning; 2)");
  // before is a copy of the points, as the reference bolt already shows the new ones. The new
  // shape comes from further random numbers, with the ends and colour kept from the first
  // statement.
  EXPECT_NE(bolt.points, before);
  EXPECT_EQ(bolt.x2, 110.0);
  EXPECT_EQ(bolt.color, 0x0080FFu);
  EXPECT_EQ(bolt.oldpoints, bolt.points);
}

TEST_F(EffectCommandTest, LightningKeepsItsShapeWithinBounds) {
  struct Case {
    const char* fields;  // segments; jag; interval
    int segments;
    int jag;
    int interval;
  };
  // Segments are held to 20 at most and the interval to 1..10, while a negative jag becomes 0. An
  // interval of 0 or below is raised to 1.
  const Case cases[] = {
      {"40; 8; 50", 20, 8, 10},
      {"5; -12; 0", 5, 0, 1},  // a negative jag and a frozen interval
      {"5; 6; -3", 5, 6, 1},
  };
  for (const Case& c : cases) {
    // Each statement gives all fields, so nothing that bolt 1 kept from the case before can pass
    // for a result of this one.
    run(std::string("starteffect (lightning; 1; 0; 0; 100; 0; 1; 1; 1; ") + c.fields + ")");
    const Rlightning& bolt = m.lightnings[1];
    EXPECT_EQ(bolt.segments, c.segments) << c.fields;
    EXPECT_EQ(bolt.jag, c.jag) << c.fields;
    EXPECT_EQ(bolt.interval, c.interval) << c.fields;
  }
  // No jag: every point on the line.
  run("starteffect (lightning; 1; 0; 0; 100; 0; 1; 1; 1; 5; -12; 0)");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(m.lightnings[1].points[k].y, 0.0f);
}

TEST_F(EffectCommandTest, LightningOutsideTheTenAndBadNumbers) {
  // A number that can be read but names no bolt is passed over; one that cannot be read throws, as
  // "two" does below. Bolts count from 1, so 0 is outside as well.
  run("starteffect (lightning; 11; 1; 1; 5; 5)");
  run("starteffect (lightning; 0)");
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(m.lightnings[n].active);
  EXPECT_THROW(run("starteffect (lightning; two)"), ConversionError);
  EXPECT_THROW(run("starteffect (lightning; 1; 10; 10; 20; 20; red)"), ConversionError);
  EXPECT_THROW(run("starteffect (fog; half)"), ConversionError);
  EXPECT_THROW(run("starteffect (whiteflash; 1+1)"), ConversionError) << "not evaluated";
}

// Every effect a script starts by name, each with its settings; those of a
// family stop together ("stopeffect (bloom)" stops whichever glow shows).
struct StartedEffect {
  const char* start;  // the fields of "starteffect"
  const char* stop;   // the name "stopeffect" takes
  // Compared only for equality. An effect added to the table needs the number of the group it
  // stops with, or one that no other row has.
  int family;
};

// The order counts when a test starts the whole list, since a later effect may switch off an
// earlier one, as emboss does motionblur. negative and negativ must be spelled exactly like this,
// because a capital or a further field keeps them from being recognised.
constexpr StartedEffect startedeffects[] = {
    {"fog; 40; fade", "fog", 1},       {"noise", "noise", 2},           {"colornoise", "colornoise", 3},
    {"whiteflash", "whiteflash", 4},   {"scanlines", "scanlines", 5},   {"monitor", "monitor", 6},
    {"super8", "super8", 7},           {"slowmotion", "slowmotion", 8}, {"flip", "flip", 9},
    {"classicdark", "classicdark", 10}, {"mirror", "mirror", 11},      {"zoom; 1; 2; 40", "zoom", 12},
    {"motionblur", "motionblur", 13},  {"heat", "heat", 14},            {"warpspeed", "warpspeed", 15},
    {"underwater", "underwater", 16},  {"pixelate; 2", "pixelate", 17}, {"blur; 3", "blur", 17},
    {"drugged", "drugged", 18},        {"bloom", "bloom", 19},          {"emboss", "emboss", 19},
    {"whoosh", "whoosh", 19},          {"hell", "hell", 19},            {"bright", "bright", 19},
    {"negative", "negative", 20},      {"negativ", "negativ", 20},
};

class StopEffectTest : public EffectCommandTest {
 protected:
  // The effects as a fresh game is left by the statements, with the random
  // source started again.
  const Reffects& after(std::initializer_list<std::string> statements) {
    // Assigned in place, so the reference fx stays good. The lightning bolts lie outside Reffects
    // and need their own reset.
    m.effects = Reffects{};
    m.lightnings.reset();
    // Must follow the assignment above, which also replaced the heat rows that the fixture had
    // sized.
    size_screen_tables(m, 640, 480);
    // With the same seed two runs draw the same heat rows. Otherwise the comparisons of whole
    // effects would fail by chance.
    ts.services.random = Random(7);
    for (const std::string& statement : statements) run(statement);
    // Returns the live effects, not a copy: the next call or statement changes them. Callers that
    // need the result later store it by value.
    return fx;
  }

  static std::string start(const StartedEffect& e) { return std::string("starteffect (") + e.start + ")"; }
  static std::string stop(const char* name) { return std::string("stopeffect (") + name + ")"; }
};

// Stopping an effect by its name changes what runs, and leaves the effects
// as stopping every effect would.
TEST_F(StopEffectTest, AStopUndoesItsStart) {
  for (const StartedEffect& e : startedeffects) {
    const Reffects started = after({start(e)});
    // Both results are copies, since the next call to after overwrites the effects they come from.
    const Reffects stopped = after({start(e), stop(e.stop)});
    EXPECT_FALSE(stopped == started) << e.stop << " stops nothing";
    // Compared with stopping everything after the same start, not with a fresh state, because a
    // stop may leave settings behind: drugged keeps its corners.
    EXPECT_TRUE(stopped == after({start(e), "stopeffect (all)"})) << e.stop;
  }
}

// Stopping an effect of another family changes nothing of what runs, the
// lightning bolts included.
TEST_F(StopEffectTest, AStopLeavesTheOtherEffects) {
  for (const StartedEffect& running : startedeffects) {
    for (const StartedEffect& stopped : startedeffects) {
      // Effects of one family do stop each other, so only pairs from different families can be
      // expected to leave everything as it was.
      if (stopped.family == running.family) continue;
      // Copied before the stop, heat rows included, so any field the stop touches shows up as a
      // difference. Bolt 4 is checked apart because it is no part of Reffects.
      const Reffects before = after({"starteffect (lightning; 4)", start(running)});
      run(stop(stopped.stop));
      EXPECT_TRUE(fx == before) << running.start << ", stopped " << stopped.stop;
      EXPECT_TRUE(m.lightnings[4].active) << stopped.stop;
    }
  }
}

// After "stopeffect (all)" no single stop changes anything more. The
// negative picture is named by the whole argument as written: "ALL"
// leaves it.
TEST_F(StopEffectTest, AllStopsEveryEffect) {
  for (const char* all : {"all", "ALL"}) {
    after({});
    for (const StartedEffect& e : startedeffects) run(start(e));
    run(stop(all));
    EXPECT_EQ(fx.negative, std::string_view(all) == "ALL");
    // After "ALL" the negative picture is still on. It is switched off here, or the two negative
    // entries in the loop below would find something to change.
    run("stopeffect (negative)");
    for (const StartedEffect& e : startedeffects) {
      // Taken anew for each stop, so a failure names the one that changed something.
      const Reffects before = fx;
      run(stop(e.stop));
      EXPECT_TRUE(fx == before) << all << ", stopped " << e.stop;
    }
  }
  // Stopping an unknown name passes when nothing is thrown.
  run("stopeffect (sparkle)");
}

TEST_F(EffectCommandTest, StopLightningByNumberOrAll) {
  // Switched on directly, without statements, so that all ten bolts run before the first stop.
  for (Rlightning& bolt : m.lightnings) bolt.active = true;
  run("stopeffect (lightning; 3)");
  // There is no bolt 12, so this stop changes nothing. Leaving the number out, as further down,
  // stops all ten.
  run("stopeffect (lightning; 12)");
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(m.lightnings[n].active, n != 3) << n;
  run("stopeffect (lightning)");
  for (const Rlightning& bolt : m.lightnings) EXPECT_FALSE(bolt.active);
}

// Stopping pixelate brings smoothing back where the game smooths by
// default; stopping blur takes it away where it does not.
TEST_F(EffectCommandTest, StoppingPixelateOrBlurRestoresTheSmoothing) {
  struct Case {
    const char* name;
    bool defaultantialias;
    bool before;
    bool after;
  };
  // The default decides the result, and "all" behaves like pixelate or blur as needed. With the
  // default on, pixelate turns false into true; with it off, blur turns true into false.
  const Case cases[] = {
      {"pixelate", true, false, true}, {"pixelate", false, false, false}, {"blur", true, true, true},
      {"blur", false, true, false},    {"all", true, false, true},        {"all", false, true, false},
  };
  for (const Case& c : cases) {
    // No effect is started here: the stop sets the smoothing even when neither pixelate nor blur
    // was running.
    m.defaultantialias = c.defaultantialias;
    m.antialias = c.before;
    run(std::string("stopeffect (") + c.name + ")");
    EXPECT_EQ(m.antialias, c.after) << c.name << " " << c.defaultantialias;
  }
}

TEST_F(EffectCommandTest, StoppingDruggedSendsTheCornersHome) {
  run("starteffect (drugged; 50)");
  // Target and corner get different values, none of them 0, so it shows which of the two the stop
  // resets.
  fx.druggedtargets[2] = {30, 40};
  fx.druggedcorners[2] = {3, 4};
  run("stopeffect (drugged)");
  EXPECT_FALSE(fx.druggedon);
  // The outer parentheses are needed, because the comma inside the braces would otherwise split
  // the macro's arguments.
  EXPECT_EQ(fx.druggedtargets[2], (TPoint{0, 0}));
  EXPECT_EQ(fx.druggedcorners[2], (TPoint{3, 4})) << "the tick brings them back";
}

}  // namespace
}  // namespace quillo
