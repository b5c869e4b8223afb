/*
 * Checks the quads and fills that the warp, heat, water and pixelate passes send to a recording
 * canvas. Most passes read a copy of the scene from an effect target and lay it over the picture
 * slightly shifted, while the heat row pass erases the rows that belong to other layers. What a
 * pass does depends on fields of the shared effects state, such as the layer, scroll or level,
 * which have to be set before the call.
 */
#include "engine/render/effect_passes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/quads.hpp"
#include "engine/render/render_targets.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/canvas/recording_canvas.hpp"

namespace quillo {
namespace {

// A 640 x 480 game in play on a recording canvas with its targets, drawing
// page 1 (the page shown is 0).
class EffectPassTest : public testing::Test {
 protected:
  // The screen tables are sized before anything touches the heat rows, and the calls are forgotten
  // last, so that the tests see only what the passes themselves draw.
  EffectPassTest() {
    vars->screenwidth = 640;
    vars->screenheight = 480;
    size_screen_tables(*vars, 640, 480);
    graphics.canvas = &canvas;
    createrendertargets(*vars, graphics);
    vars->gamestate = GameState::ingame;
    vars->fadestate = FadeState::voll;
    canvas.forget_calls();
  }

  // The targets come in pairs, one for each page, and the 1 picks the page being drawn. Offset 0
  // is therefore the first layer and offset 2 the second.
  TextureId effectlayer(int offset) const { return rendertarget(graphics, vars->effecttargets + offset + 1); }

  // The effects reference below is bound to this object, so vars has to stay declared before it.
  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
  Reffects& fx = vars->effects;
  RecordingCanvas canvas;
  Graphics graphics;
  Random random{3};
};

// The expected alphas are the value plus 128, kept as a byte: 60 gives 188 = 0xBC, 128 wraps to 0,
// and 316 gives 444 - 256 = 188 again.
TEST_F(EffectPassTest, WarpLayersShowWithTheirAlphaSlightlyShifted) {
  struct Case {
    int warpspeedalpha;
    std::uint32_t colour;
  };
  for (const Case& c :
       {Case{60, 0xBCFFFFFF}, Case{128, 0x00FFFFFF}, Case{200, 0x48FFFFFF}, Case{316, 0xBCFFFFFF}}) {
    fx.warpspeedalpha = c.warpspeedalpha;
    canvas.forget_calls();
    warpspeedrender(*vars, graphics, random);
    const auto quads = canvas.calls_of<recorded::DrawQuad>();
    ASSERT_EQ(quads.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(quads[k].texture, effectlayer(0)) << "both layers are the one copy";
      EXPECT_EQ(quads[k].colours, same_colour(c.colour)) << c.warpspeedalpha;
      EXPECT_EQ(quads[k].source, (SourceRect{0, 0, 640, 480}));
      const Point2 shift = quads[k].corners[0];
      // The shift is random, so each axis is only required to be one of the three possible steps.
      // The unshifted quad starts at 0, 0, which makes its first corner the shift itself.
      for (float d : {shift.x, shift.y}) {
        EXPECT_TRUE(d == -0.15f || d == -0.05f || d == 0.05f) << d;
      }
    }
  }
}

// The second layer moves twice as far as the first, 1.4 against 0.7 pixels, and each reads its own
// target.
TEST_F(EffectPassTest, HeatLayersAreShiftedRightAtAlpha88) {
  heatrender(*vars, graphics);
  const auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].texture, effectlayer(0));
  EXPECT_EQ(quads[0].corners, rect_quad(0.7, 0, 640, 480));
  EXPECT_EQ(quads[1].texture, effectlayer(2));
  EXPECT_EQ(quads[1].corners, rect_quad(1.4, 0, 640, 480));
  EXPECT_EQ(quads[1].colours, same_colour(0x88FFFFFF));
}

// Rows of other layers are erased run by run; rows 0..480 are scanned.
TEST_F(EffectPassTest, HeatRowsLeaveOnlyTheirLayer) {
  struct Case {
    int layer;
    std::vector<std::pair<int, int>> erased;  // top, height
  };
  // Rows 0..9 layer 1, 10..19 layer 2, 20..29 layer 1, the rest layer 0.
  for (int y = 0; y <= 480; ++y) fx.heatrows[y] = y < 10 || (y >= 20 && y < 30) ? 1 : y < 20 ? 2 : 0;
  // Neighbouring rows of different foreign layers merge into one run: for layer 2, rows 20 to 29
  // of layer 1 and 30 to 480 of layer 0 are erased together, 461 rows. The scan includes row 480,
  // hence 451 and not 450 in the first case.
  const Case cases[] = {
      {1, {{10, 10}, {30, 451}}},
      {2, {{0, 10}, {20, 461}}},
      {0, {{0, 30}}},
  };
  for (const Case& c : cases) {
    fx.heatlayer = static_cast<uint8_t>(c.layer);
    // The recording would otherwise still hold the fills of the previous layer.
    canvas.forget_calls();
    heatrowrender(*vars, graphics);
    const auto fills = canvas.calls_of<recorded::FillQuad>();
    ASSERT_EQ(fills.size(), c.erased.size()) << c.layer;
    for (size_t k = 0; k < fills.size(); ++k) {
      EXPECT_EQ(fills[k].corners, rect_quad(0, c.erased[k].first, 640, c.erased[k].second)) << c.layer;
      EXPECT_EQ(fills[k].blend, Blend::eraser);
      EXPECT_EQ(fills[k].colours, same_colour(0xFFFFFFFF));
    }
  }
}

// A game 1200 rows high: every row has its layer, the last one too.
TEST(HeatRows, EveryRowOfATallGameHasItsLayer) {
  Mainvars vars;
  vars.screenwidth = 800;
  vars.screenheight = 1200;
  size_screen_tables(vars, 800, 1200);
  std::fill(vars.effects.heatrows.begin(), vars.effects.heatrows.end(), 1);
  // The row table has one entry more than the game has rows, since the scan includes the row equal
  // to the height. Only this entry differs from the layer being kept, so exactly one fill of
  // height 1 is due.
  vars.effects.heatrows[1200] = 2;
  vars.effects.heatlayer = 1;
  RecordingCanvas canvas;
  Graphics graphics;
  graphics.canvas = &canvas;
  heatrowrender(vars, graphics);
  const auto fills = canvas.calls_of<recorded::FillQuad>();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].corners, rect_quad(0, 1200, 800, 1));
}

// Scrolled up by one row: each layer shows its rows of every 64 one row
// higher, down to the last period that reaches the screen.
TEST_F(EffectPassTest, WaterLayersShowTheirRowsOfEachPeriod) {
  fx.underwaterscroll = 1;
  struct Case {
    int layer;
    std::vector<RowRun> firstperiod;
    size_t runs;  // over 480 rows
    RowRun last;
  };
  // Rows repeat every 64, and a run's bottom is exclusive. The eighth period starts at 448 and is
  // cut by the screen's end: layer 1 still gets 451 to 459 but not 503, making 8 + 7 = 15 runs,
  // while layer 3 would start at 483 and stops after seven periods with 14.
  const Case cases[] = {
      {1, {{3, 11}, {55, 63}}, 15, {451, 459}},
      {2, {{11, 23}}, 8, {459, 471}},
      {3, {{35, 43}, {55, 63}}, 14, {439, 447}},
      {4, {{43, 55}}, 7, {427, 439}},
  };
  for (const Case& c : cases) {
    const std::vector<RowRun> rows = underwaterrows(*vars, c.layer);
    ASSERT_EQ(rows.size(), c.runs) << c.layer;
    for (size_t k = 0; k < c.firstperiod.size(); ++k) EXPECT_EQ(rows[k], c.firstperiod[k]) << c.layer;
    EXPECT_EQ(rows.back(), c.last) << c.layer;
  }
  // Without scrolling the run sits one row lower, at 12 instead of 11. A layer number past the
  // four has no rows.
  fx.underwaterscroll = 0;
  EXPECT_EQ(underwaterrows(*vars, 2).front(), (RowRun{12, 24}));
  EXPECT_TRUE(underwaterrows(*vars, 5).empty());
}

// Each layer's rows of the one copy of the scene, shifted its own way.
TEST_F(EffectPassTest, WaterLayersAreShiftedBothWays) {
  const float shifts[] = {0.5f, 1.0f, -0.5f, -1.0f};
  for (int layer = 1; layer <= 4; ++layer) {
    fx.underwaterlayer = layer;
    canvas.forget_calls();
    underwaterrender(*vars, graphics);
    const auto quads = canvas.calls_of<recorded::DrawQuad>();
    const std::vector<RowRun> rows = underwaterrows(*vars, layer);
    ASSERT_EQ(quads.size(), rows.size()) << layer;
    for (size_t k = 0; k < rows.size(); ++k) {
      // Only the destination moves sideways. The source keeps x 0 and the same rows, so the
      // picture is shifted and not stretched.
      const float top = static_cast<float>(rows[k].top), height = static_cast<float>(rows[k].bottom - rows[k].top);
      EXPECT_EQ(quads[k].texture, effectlayer(0));
      EXPECT_EQ(quads[k].corners, rect_quad(shifts[layer - 1], top, 640, height)) << layer;
      EXPECT_EQ(quads[k].source, (SourceRect{0, top, 640, height})) << layer;
      EXPECT_EQ(quads[k].colours, same_colour(0xFFFFFFFF));
    }
  }
}

TEST_F(EffectPassTest, ABlankRoomShowsNoLayers) {
  vars->fadestate = FadeState::leer;
  // Layer 1 does have rows, so the empty recording comes from the blank fade state and not from a
  // missing layer.
  fx.underwaterlayer = 1;
  warpspeedrender(*vars, graphics, random);
  heatrender(*vars, graphics);
  underwaterrender(*vars, graphics);
  EXPECT_TRUE(canvas.calls().empty());
}

// The size is halved once for each level: 640 x 480 shifted right by 3 gives 80 x 60. The source
// is page 0 of the scene, the one being shown, because page 1 is still being drawn.
TEST_F(EffectPassTest, PixelateReducesThePreviousScene) {
  struct Case {
    int level;
    int width;
    int height;
  };
  for (const Case& c : {Case{1, 320, 240}, Case{2, 160, 120}, Case{3, 80, 60}}) {
    fx.pixelatelevel = c.level;
    canvas.forget_calls();
    pixelaterender(*vars, graphics);
    const auto quads = canvas.calls_of<recorded::DrawQuad>();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, rendertarget(graphics, vars->scenetarget));
    EXPECT_EQ(quads[0].corners, rect_quad(0, 0, c.width, c.height));
    EXPECT_EQ(quads[0].source, (SourceRect{0, 0, 640, 480}));
  }
  // Level 4 lies past the last reduction and draws nothing at all.
  fx.pixelatelevel = 4;
  canvas.forget_calls();
  pixelaterender(*vars, graphics);
  EXPECT_TRUE(canvas.calls().empty());
}

}  // namespace
}  // namespace quillo
