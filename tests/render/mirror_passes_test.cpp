#include "engine/render/mirror_passes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/numbers.hpp"
#include "engine/render/quads.hpp"
#include "engine/render/sprites.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/render/scene_fixture.hpp"

namespace quillo {
namespace {

// The garden of a 640 x 480 game (rows of 20 pixels) on a recording
// canvas, its effect-area targets made.
class MirrorPassTest : public testing::Test {
 protected:
  MirrorPassTest() {
    scene.addtargets();
    m.fxshapemask = static_cast<int>(scene.graphics.rendertargets.size());
    for (int k = 0; k < 2; ++k) scene.graphics.rendertargets.push_back(canvas.create_target(640, 480));
    scene.room().width = 800;
    scene.room().height = 480;
    canvas.forget_calls();
  }

  // The room characters whose pictures the recorded quads show, in order.
  std::vector<int> drawnchars() const {
    std::vector<int> drawn;
    for (const auto& quad : canvas.calls_of<recorded::DrawQuad>())
      for (int n = 1; n <= 9; ++n)
        if (scene.slotof("cha" + std::to_string(n) + "_stand") != -1 && quad.texture == charpicture(n))
          drawn.push_back(n);
    return drawn;
  }

  TextureId charpicture(int n) const { return const_cast<SceneState&>(scene).charpicture(n); }

  // Room character n placed as the scene fixture places it, showing the
  // same picture from behind (set 2, the wall mirror's).
  Rroomchar& placefigure(int n, float x, float y) {
    Rroomchar& rc = scene.placecharacter(n, x, y);
    Rcharacter& character = m.characters[n];
    character.frame.write(2).write(1).image1 = "stand";
    character.width[2] = character.width[1];
    character.middle[2] = character.middle[1];
    return rc;
  }

  Rfxshape& wallmirror(int n, int middle) {
    Rfxshape& shape = scene.room().fxshape[n];
    shape.active = true;
    shape.style = 1;
    shape.middle = middle;
    m.fxshapepass = n;
    return shape;
  }

  RecordingCanvas canvas;
  SceneState scene{canvas};
  Mainvars& m = *scene.vars;
};

TEST_F(MirrorPassTest, AReflectionHangsUpsideDownFromTheFeet) {
  scene.placecharacter(1, 100, 300);  // 20 x 40, feet at (100, 300)
  struct Case {
    int scroll;
    Point4 expected;
  };
  // The sprite stands at 260..300; its reflection runs up from
  // 300 + 300 - 260 - 480 div 60 = 332 to 292: raised 8 pixels.
  for (const Case& c : {Case{0, quadrect(90, 332, 110, 292)}, Case{50, quadrect(90, 282, 110, 242)}}) {
    scene.room().position = {0, c.scroll};
    canvas.forget_calls();
    floorreflectionrender(m, scene.graphics);
    const auto quads = canvas.calls_of<recorded::DrawQuad>();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners, c.expected) << "scrolled " << c.scroll;
    EXPECT_EQ(quads[0].source, (SourceRect{0, 0, 20, 40}));
  }
  m.roomchars[1].startdirection = 4;
  canvas.forget_calls();
  floorreflectionrender(m, scene.graphics);
  EXPECT_EQ(canvas.calls_of<recorded::DrawQuad>()[0].corners, quadrect(110, 282, 90, 242))
      << "flipped as the sprite";
}

// Deeper reflections are drawn later; ghosts and characters elsewhere have none.
TEST_F(MirrorPassTest, ReflectionsInDepthOrderWithoutGhosts) {
  scene.placecharacter(1, 100, 270);   // row 13.5
  scene.placecharacter(2, 150, 250);   // row 12.5
  scene.placecharacter(3, 200, 260);   // row 13
  scene.placecharacter(4, 250, 1500);  // far below the grid: row 48
  scene.placecharacter(5, 300, 200);
  m.characters[5].ghost = true;
  scene.placecharacter(6, 350, 200).iswhere = "attic";
  floorreflectionrender(m, scene.graphics);
  EXPECT_EQ(drawnchars(), (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(MirrorPassTest, AWallMirrorShowsTheOtherSideTwiceTheDistanceHigher) {
  placefigure(1, 100, 600);  // row 30 before a line at row 20
  Rfxshape& mirror = wallmirror(2, 20);
  mirror.mirrorview = {5, 7};
  wallmirrorrender(m, scene.graphics);
  const auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 1u);
  // Own size (no depth lines), 2 x 10 rows of 20 pixels higher, shifted by
  // (5, 7), mirrored: it faces the viewer.
  EXPECT_EQ(quads[0].corners, quadmirror(100 - 10 + 5, 600 - 40 - 400 + 7, 20, 40));
  EXPECT_EQ(quads[0].texture, charpicture(1));

  m.roomchars[1].startdirection = 3;
  canvas.forget_calls();
  wallmirrorrender(m, scene.graphics);
  EXPECT_EQ(canvas.calls_of<recorded::DrawQuad>()[0].corners, rect_quad(95, 167, 20, 40))
      << "facing right: unmirrored";
}

TEST_F(MirrorPassTest, AWallMirrorWithTheRoomsMiddlePullsImagesInward) {
  Rroom& room = scene.room();
  room.deepline1 = 0;
  room.deepline2 = 40;
  room.zoomfactor = 1;       // 0.01 a row
  placefigure(1, 100, 400);  // row 20 before a line at row 15
  Rfxshape& mirror = wallmirror(1, 15);
  mirror.useroompos = true;
  mirror.mirrorview = {300, 0};  // not used with the room's middle
  wallmirrorrender(m, scene.graphics);
  const auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 1u);
  // On the line 0.75, in row 10 0.7: 300 from the middle (400), pulled in
  // by 300 - Round(0.7 / 0.75 x 300) = 20; 5 rows before the line, the
  // image stands 100 + 0.7 / 0.75 x 100 higher.
  const double zline = 1 - zoomstep(1) * 25;
  const double z = 1 - zoomstep(1) * 30;
  const double pull = 300 - round_half_even(z / zline * 300);
  EXPECT_EQ(pull, 20);
  const double left = 100 - 10 + pull + std::trunc((1 - z) * 10);
  const double top = 400 - 40 + std::trunc(0 - z / zline * 100 - 100) + std::trunc((1 - z) * 40);
  EXPECT_EQ(quads[0].corners, quadmirror(left, top, std::trunc(20 * z), std::trunc(40 * z)));
  EXPECT_EQ(m.roomchars[1].zoom, 1.0) << "the mirror stores no zoom";
}

// Rows here round halves to even: 19.5 stands on a line at 20, 18.5 not.
// Images are drawn from the front row back, a row's characters in
// number order.
TEST_F(MirrorPassTest, WallMirrorRowsFromTheFrontWithHalvesToEven) {
  placefigure(1, 100, 390);   // row 19.5: 20
  placefigure(2, 120, 370);   // row 18.5: 18, behind the line
  placefigure(3, 140, 450);   // row 22.5: 22
  placefigure(4, 160, 430);   // row 21.5: 22
  placefigure(5, 180, 1200);  // row 60: in row 48
  placefigure(6, 200, 470);
  m.characters[6].ghost = true;
  wallmirror(3, 20);
  wallmirrorrender(m, scene.graphics);
  EXPECT_EQ(drawnchars(), (std::vector<int>{5, 3, 4, 1}));
}

TEST_F(MirrorPassTest, TheMaskLetsThroughTheAreasOfItsKind) {
  Rroom& room = scene.room();
  room.position = {40, 10};
  for (int n = 1; n <= 3; ++n) {
    Rfxshape& shape = room.fxshape[n];
    shape.active = n != 2;
    shape.style = n == 3 ? 1 : 0;
    for (int k = 1; k <= 4; ++k) shape.ecken[k] = {100 * n + 10 * k, 50 + k};
  }
  room.fxshape[2].style = 0;
  struct Case {
    int pass;
    int kind;
    std::vector<int> shapes;
  };
  for (const Case& c : {Case{1, 0, {1}}, Case{2, 0, {}}, Case{4, 0, {1}}, Case{4, 1, {3}}, Case{3, 0, {}}}) {
    m.fxshapepass = c.pass;
    m.fxshapekind = c.kind;
    canvas.forget_calls();
    fxshapemaskrender(m, scene.graphics);
    const auto fills = canvas.calls_of<recorded::FillQuad>();
    ASSERT_EQ(fills.size(), 1 + c.shapes.size()) << c.pass << " " << c.kind;
    EXPECT_EQ(fills[0].corners, rect_quad(0, 0, 640, 480));
    EXPECT_EQ(fills[0].colours, same_colour(0xFF000000));
    for (size_t k = 0; k < c.shapes.size(); ++k) {
      const int n = c.shapes[k];
      EXPECT_EQ(fills[k + 1].blend, Blend::eraser);
      EXPECT_EQ(fills[k + 1].corners[0], (Point2{100.0f * n + 10 - 40, 51 - 10}));
      EXPECT_EQ(fills[k + 1].corners[3], (Point2{100.0f * n + 40 - 40, 54 - 10}));
    }
  }
}

TEST_F(MirrorPassTest, TheClipErasesWithThisFramesMask) {
  m.renderpage = 1;
  fxshapecliprender(m, scene.graphics);
  const auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, rendertarget(scene.graphics, m.fxshapemask));
  EXPECT_EQ(quads[0].blend, Blend::eraser);
  EXPECT_EQ(quads[0].corners, rect_quad(0, 0, 640, 480));
}

TEST(MirrorFlip, ImagesFacingRightStayUnmirrored) {
  Rcharacter plain, leftsets;
  leftsets.useleft = true;
  for (int direction = 1; direction <= 4; ++direction) {
    EXPECT_EQ(mirrorflip(plain, direction), direction != 3) << direction;
    EXPECT_TRUE(mirrorflip(leftsets, direction)) << direction;
  }
}

}  // namespace
}  // namespace quillo

namespace quillo {
namespace {

// A shape's quad over rectangles of its area's target, in a room scrolled
// 10 pixels: the cut keeps all of a rectangle the quad holds with room to
// spare, erases all of one it keeps clear of, and needs its mask for the
// rest.
TEST(ShapeOver, TheQuadHoldsARectangleAllOfItNoneOrSome) {
  struct Case {
    const char* what;
    std::array<TPoint, 4> corners;  // in room pixels
    ScreenRect pixels;              // of the target
    ShapeOver over;
  };
  const std::array<TPoint, 4> floor = {TPoint{10, 300}, TPoint{650, 300}, TPoint{650, 480}, TPoint{10, 480}};
  const std::array<TPoint, 4> diamond = {TPoint{110, 0}, TPoint{210, 100}, TPoint{110, 200}, TPoint{10, 100}};
  const Case cases[] = {
      {"well inside", floor, {240, 392, 280, 480}, ShapeOver::all},
      {"on its edge", floor, {240, 290, 280, 320}, ShapeOver::part},
      {"a pixel short of its edge", floor, {240, 300, 280, 480}, ShapeOver::all},
      {"a row across its edge", floor, {240, 299, 280, 480}, ShapeOver::part},
      {"above it", floor, {240, 205, 280, 295}, ShapeOver::none},
      {"just above it", floor, {240, 205, 280, 300}, ShapeOver::none},
      {"inside a diamond", diamond, {90, 80, 110, 120}, ShapeOver::all},
      {"beside a diamond's tip, within its box", diamond, {0, 0, 40, 40}, ShapeOver::none},
      {"over a diamond's edge", diamond, {30, 30, 80, 80}, ShapeOver::part},
      {"a quad of no area", {TPoint{50, 50}, TPoint{50, 50}, TPoint{50, 50}, TPoint{50, 50}}, {0, 0, 640, 480},
       ShapeOver::none},
      {"a bow tie, its crossing inside", {TPoint{10, 0}, TPoint{210, 200}, TPoint{210, 0}, TPoint{10, 200}},
       {90, 90, 110, 110}, ShapeOver::part},
  };
  Rroom room;
  room.position = {10, 0};
  for (const Case& c : cases) {
    Rfxshape shape;
    for (int k = 0; k < 4; ++k) shape.ecken[k + 1] = c.corners[static_cast<size_t>(k)];
    EXPECT_EQ(shapeover(shape, room, c.pixels), c.over) << c.what;
  }
  Rfxshape shape;
  for (int k = 0; k < 4; ++k) shape.ecken[k + 1] = diamond[static_cast<size_t>(k)];
  EXPECT_EQ(shapebounds(shape, room), (ScreenRect{-1, -1, 201, 201}));
}

}  // namespace
}  // namespace quillo
