/*
 * Checks how the finished frame is laid out in the window: the scene quad, the effect quads over
 * it, the interface quad and the fills. The tests set the viewport and the effects in a game
 * state, run one frame and compare the recorded calls with corners and colours worked out by hand.
 * Quads are looked up by position, so the order scene, effects, interface is part of what is
 * checked. Corners run clockwise from the top left, and a flip or mirror shows as a change in that
 * order.
 */
#include "engine/render/present.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/quads.hpp"
#include "engine/render/render_targets.hpp"
#include "platform/canvas/recording_canvas.hpp"

namespace quillo {
namespace {

// A 640 x 480 game in play on a recording canvas with its targets.
class PresentTest : public testing::Test {
 protected:
  // The canvas goes into graphics before the targets are created, as that call is given no other
  // canvas. The state stands in play and fully shown, since a blank room drops some of the effects
  // under test.
  PresentTest() {
    vars->screenwidth = 640;
    vars->screenheight = 480;
    size_screen_tables(*vars, 640, 480);
    graphics.canvas = canvas;
    createrendertargets(*vars, graphics);
    vars->gamestate = GameState::ingame;
    vars->fadestate = FadeState::voll;
  }

  // Scale 1: a 640 x 480 window. Scale 2: full screen on 1480 x 960, the
  // game letterboxed at (100, 0)-(1380, 960).
  void scale(int factor) {
    if (factor == 1) {
      vars->viewport = {0, 0, 640, 480};
      vars->monitorwidth = 640;
      vars->monitorheight = 480;
    } else {
      vars->viewport = {100, 0, 1380, 960};
      vars->monitorwidth = 1480;
      vars->monitorheight = 960;
    }
  }

  void present() {
    // Unsets a target left from the setup and then clears the record, so that quad counts and
    // positions cover this one frame.
    canvas->set_target(no_texture);
    canvas->forget_calls();
    presentrender(*vars, graphics);
  }

  TextureId scene() const { return rendertarget(graphics, vars->scenetarget + vars->renderpage); }

  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
  RecordingCanvas recording;
  RecordingCanvas* canvas = &recording;
  Graphics graphics;
};

Point4 corners(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  return {Point2{x1, y1}, Point2{x2, y2}, Point2{x3, y3}, Point2{x4, y4}};
}

TEST_F(PresentTest, TheSceneQuadFollowsZoomFlipAndMirrorAtEveryScale) {
  struct Case {
    int scale;
    int zoom, zoomx, zoomy;
    bool flip, mirror;
    Point4 expected;
  };
  const Case cases[] = {
      {1, 100, 0, 0, false, false, quadrect(0, 0, 640, 480)},
      {2, 100, 0, 0, false, false, quadrect(100, 0, 1380, 960)},
      // 150 %: 320 x 240 wider and taller, shifted by 50, 25 game pixels.
      {1, 150, 100, 50, false, false, corners(-50, -25, 910, -25, 910, 695, -50, 695)},
      {2, 150, 100, 50, false, false, corners(0, -50, 1920, -50, 1920, 1390, 0, 1390)},
      {1, 100, 0, 0, true, false, corners(0, 480, 640, 480, 640, 0, 0, 0)},
      {1, 100, 0, 0, false, true, corners(640, 0, 0, 0, 0, 480, 640, 480)},
      {2, 100, 0, 0, true, true, corners(1380, 960, 100, 960, 100, 0, 1380, 0)},
  };
  // Every case writes all five effect values, so nothing carries over from the case before. At
  // scale 2 the 150 % picture starts at 100 - 2 * 50 = 0 and is 2 * 960 = 1920 wide.
  for (const Case& c : cases) {
    scale(c.scale);
    vars->effects.zoomvalue = c.zoom;
    vars->effects.zoomx = c.zoomx;
    vars->effects.zoomy = c.zoomy;
    vars->effects.flip = c.flip;
    vars->effects.mirror = c.mirror;
    present();
    auto quads = canvas->calls_of<recorded::DrawQuad>();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, scene());
    EXPECT_EQ(quads[0].corners, c.expected) << "scale " << c.scale << " zoom " << c.zoom;
    EXPECT_EQ(quads[0].source, (SourceRect{0, 0, 640, 480}));
    EXPECT_EQ(quads[1].corners, quadrect(vars->viewport.Left, 0, vars->viewport.Right, vars->viewport.Bottom))
        << "the interface is never zoomed";
  }
}

TEST_F(PresentTest, WobbleOffsetsAreGamePixels) {
  scale(2);
  vars->effects.druggedcorners[1] = {3, 4};
  vars->effects.druggedcorners[3] = {-1, 2};
  present();
  // The first corner's offset is subtracted and the third's added, both doubled by the scale: 100
  // - 2 * 3 = 94 and 1380 + 2 * (-1) = 1378.
  EXPECT_EQ(canvas->calls_of<recorded::DrawQuad>()[0].corners,
            corners(100 - 6, -8, 1380, 0, 1380 - 2, 960 + 4, 100, 960));
}

TEST_F(PresentTest, LetterboxBarsCoverTheRestOfTheDisplay) {
  scale(2);
  present();
  auto fills = canvas->calls_of<recorded::FillQuad>();
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].corners, rect_quad(0, 0, 100, 960));
  // The right bar starts where the viewport ends and runs to 1490, past the display's edge at
  // 1480.
  EXPECT_EQ(fills[1].corners, rect_quad(1380, 0, 110, 960));
  EXPECT_EQ(fills[1].colours, same_colour(0xFF000000));
  scale(1);
  present();
  EXPECT_TRUE(canvas->calls_of<recorded::FillQuad>().empty());
}

TEST_F(PresentTest, TheLoadingScreenIsThePlainPicture) {
  scale(2);
  vars->gamestate = GameState::isloading;
  // Zoom and glow are set to show that they have no effect while loading: one unzoomed quad is
  // expected.
  vars->effects.zoomvalue = 150;
  vars->effects.bloomvalue = 1;
  present();
  auto quads = canvas->calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].corners, quadrect(100, 0, 1380, 960));
  EXPECT_TRUE(canvas->calls_of<recorded::FillQuad>().empty());
}

TEST_F(PresentTest, ClassicDarkFillsTheViewport) {
  scale(2);
  vars->effects.classicdark = true;
  present();
  auto fills = canvas->calls_of<recorded::FillQuad>();
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].corners, quadrect(100, 0, 1380, 960));
  EXPECT_EQ(fills[0].colours, same_colour(0xFF222222));
}

TEST_F(PresentTest, NegativeAndGlowFollowTheRoomFade) {
  scale(1);
  vars->effects.negative = true;
  vars->effects.bloomvalue = 0.5;
  vars->effects.bloomtarget = 0x80000000;
  vars->effects.bloomkind = 5;
  present();
  auto quads = canvas->calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 4u);  // scene, two glow passes, interface
  EXPECT_EQ(quads[0].blend, Blend::inverse_multiply);
  EXPECT_EQ(quads[1].corners, quadrect(-4, -4, 644, 484));
  EXPECT_EQ(quads[2].corners, quadrect(-8, -8, 648, 488));
  EXPECT_EQ(quads[2].blend, Blend::src_colour_add);
  // The alpha 0x80 of bloomtarget times the glow of 0.5 gives 0x40.
  EXPECT_EQ(quads[2].colours, same_colour(0x40FFFFFF));
  // With the room blank both glow passes fall away; scene and interface remain.
  vars->fadestate = FadeState::leer;
  present();
  EXPECT_EQ(canvas->calls_of<recorded::DrawQuad>().size(), 2u);
}

TEST_F(PresentTest, GhostsAreTheFourOlderCapturesInTheirColour) {
  scale(1);
  vars->effects.motionbluron = true;
  vars->effects.motionblurage = 11;
  vars->effects.motionblurslot = 3;
  vars->effects.motionblurcolor = 0x80000001;  // strength bits below the alpha are dropped
  present();
  auto quads = canvas->calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 6u);
  // From slot 3 the slots count up and wrap after 5: k = 1 takes 3, k = 2 takes 4, k = 3 takes 5
  // and k = 4 takes 1. Slots start at 1 but targets at 0, hence the - 1 below.
  const int slots[] = {1, 5, 4, 3};  // k = 4, 3, 2, 1
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(quads[1 + i].texture, rendertarget(graphics, vars->motionblurtargets + slots[i] - 1));
    EXPECT_EQ(quads[1 + i].colours, same_colour(0x80FFFFFF));
  }
}

}  // namespace
}  // namespace quillo
