// Effect passes drawn on a real canvas, looked at pixel by pixel: the heat
// layers, the water layers, the negative picture, an effect area cut down
// to its quad, and a character's floor reflection.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/copy_passes.hpp"
#include "engine/render/effect_passes.hpp"
#include "engine/render/mirror_passes.hpp"
#include "engine/render/present.hpp"
#include "engine/render/render_targets.hpp"
#include "tests/platform/canvas/canvas_fixture.hpp"
#include "tests/render/scene_fixture.hpp"

namespace quillo {
namespace {

constexpr int width = 64;
constexpr int height = 40;
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;

// A 64 x 40 game in play with every target, drawing page 1.
class EffectPixelTest : public CanvasTest {
 protected:
  EffectPixelTest() {
    createrendertargets(m, scene.graphics);
    m.viewport = {0, 0, width, height};
    m.monitorwidth = width;
    m.monitorheight = height;
  }

  TextureId at(int index) const { return rendertarget(scene.graphics, index); }
  std::vector<std::uint32_t> pixels(int index) { return canvas_->read_pixels(at(index)); }
  std::uint32_t pixel(int index, int x, int y) {
    return pixels(index).at(static_cast<size_t>(y * width + x));
  }

  // Red left of x 32, blue right of it, into the target.
  void halves(int index) {
    drawinto(scene.graphics, index, true, red);
    fill_rect(*canvas_, 32, 0, 32, height, blue, Blend::normal);
  }

  SceneState scene{*canvas_, width, height};
  Mainvars& m = *scene.vars;
};

// Every row in layer 1: the first layer keeps the whole scene, the second
// is erased, and the scene shows its first layer laid over it shifted.
TEST_F(EffectPixelTest, HeatWithEveryRowInTheFirstLayer) {
  size_screen_tables(m, width, height);
  std::fill(m.effects.heatrows.begin(), m.effects.heatrows.end(), 1);
  m.effects.heatalpha = 1;
  const int scenepage = drawpage(m.scenetarget, m.renderpage);
  halves(scenepage);
  const std::vector<std::uint32_t> scenepixels = pixels(scenepage);
  for (int offset : {0, 2}) {
    drawinto(scene.graphics, effectpage(m, offset), true);
    copyrender2(m, scene.graphics);
  }
  for (uint8_t layer : {1, 2}) {
    m.effects.heatlayer = layer;
    drawinto(scene.graphics, effectpage(m, 2 * (layer - 1)), false);
    heatrowrender(m, scene.graphics);
  }
  EXPECT_EQ(pixels(effectpage(m, 0)), scenepixels) << "layer 1 untouched";
  const std::vector<std::uint32_t> second = pixels(effectpage(m, 2));
  EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](std::uint32_t p) { return p >> 24 == 0; }))
      << "layer 2 erased";

  drawinto(scene.graphics, scenepage, false);
  heatrender(m, scene.graphics);
  // Colours only: the layers blend into the alpha too.
  EXPECT_TRUE(near_colour(pixel(scenepage, 10, 20) | 0xFF000000, red));
  EXPECT_TRUE(near_colour(pixel(scenepage, 50, 20) | 0xFF000000, blue));
  const std::uint32_t edge = pixel(scenepage, 32, 20);
  EXPECT_GT(edge >> 16 & 0xFF, 0x30u) << hex(edge) << ": the red shimmers over the edge";
  EXPECT_GT(edge & 0xFF, 0x30u) << hex(edge);
}

// The water layers drawn straight from one copy of the scene show what the
// four copies, each cut to its rows, showed: a game 150 rows high with a
// stripe in every row and column, some not quite opaque, scrolled 5 rows.
TEST_F(EffectPixelTest, WaterLayersFromOneCopyShowAsFourCutCopiesWould) {
  SceneState tall(*canvas_, width, 150);
  Mainvars& t = *tall.vars;
  createrendertargets(t, tall.graphics);
  t.effects.underwaterscroll = 5;
  const auto stripes = [&](TextureId into) {
    canvas_->set_target(into);
    canvas_->clear(0xFF204060);
    for (int y = 0; y < 150; y += 3)
      fill_rect(*canvas_, 0, static_cast<float>(y), width, 1, 0xFF000000u | static_cast<std::uint32_t>(y * 0x10305), Blend::normal);
    for (int x = 0; x < width; x += 4)
      fill_rect(*canvas_, static_cast<float>(x), 0, 2, 150, 0xA0FFE0C0u - static_cast<std::uint32_t>(x), Blend::normal);
  };
  const int scenepage = drawpage(t.scenetarget, t.renderpage);
  const TextureId scene = rendertarget(tall.graphics, scenepage);
  stripes(scene);
  const TextureId cutscene = target(width, 150, 0);
  stripes(cutscene);

  // Four copies, each with the rows of the other layers erased, laid over.
  const float shifts[] = {0.5f, 1.0f, -0.5f, -1.0f};
  for (int layer = 1; layer <= 4; ++layer) {
    const TextureId copy = target(width, 150, 0);
    canvas_->draw_quad(scene, rect_quad(0, 0, width, 150), {0, 0, width, 150}, same_colour(0xFFFFFFFF), Blend::normal);
    int shown = 0;
    for (const RowRun& rows : underwaterrows(t, layer)) {
      fill_rect(*canvas_, 0, static_cast<float>(shown), width, static_cast<float>(rows.top - shown), 0xFFFFFFFF, Blend::eraser);
      shown = rows.bottom;
    }
    fill_rect(*canvas_, 0, static_cast<float>(shown), width, static_cast<float>(150 - shown), 0xFFFFFFFF, Blend::eraser);
    canvas_->set_target(cutscene);
    canvas_->draw_quad(copy, rect_quad(shifts[layer - 1], 0, width, 150), {0, 0, width, 150}, same_colour(0xFFFFFFFF),
                       Blend::normal);
  }

  drawinto(tall.graphics, effectpage(t, 0), true);
  copyrender2(t, tall.graphics);
  drawinto(tall.graphics, scenepage, false);
  for (int layer = 1; layer <= 4; ++layer) {
    t.effects.underwaterlayer = layer;
    underwaterrender(t, tall.graphics);
  }
  EXPECT_EQ(canvas_->read_pixels(scene), canvas_->read_pixels(cutscene));
}

TEST_F(EffectPixelTest, TheNegativeOfAGrey) {
  drawinto(scene.graphics, shownpage(m.scenetarget, m.renderpage), true, 0xFF606060);
  m.effects.negative = true;
  const TextureId window = target(width, height, 0xFF000000);
  presentrender(m, scene.graphics);
  const std::vector<std::uint32_t> shown = canvas_->read_pixels(window);
  for (std::uint32_t p : {shown.front(), shown[shown.size() / 2], shown.back()})
    EXPECT_TRUE(near_colour(p & 0xFFFFFF, 0x9F9F9F)) << hex(p);

  m.fadestate = FadeState::leer;  // a blank room shows no negative
  canvas_->set_target(window);
  canvas_->clear(0xFF000000);
  presentrender(m, scene.graphics);
  EXPECT_TRUE(near_colour(canvas_->read_pixels(window)[100] | 0xFF000000, 0xFF606060));
}

// A diamond of a scrolled room: the mask is clear inside it, the area's
// target keeps only what lies inside.
TEST_F(EffectPixelTest, TheMaskAndClipCutAnAreaToItsQuad) {
  Rroom& room = scene.room();
  room.position = {10, 0};
  Rfxshape& shape = room.fxshape[2];
  shape.active = true;
  shape.ecken[1] = {42, 2};
  shape.ecken[2] = {70, 20};
  shape.ecken[3] = {42, 38};
  shape.ecken[4] = {14, 20};
  m.fxshapepass = 2;
  m.fxshapekind = 0;
  const int area = drawpage(m.fxshapetargets0[2], m.renderpage);
  drawinto(scene.graphics, area, true, red);
  const int mask = drawpage(m.fxshapemask, m.renderpage);
  drawinto(scene.graphics, mask, true, 0xFFFFFFFF);
  fxshapemaskrender(m, scene.graphics);
  drawinto(scene.graphics, area, false);
  fxshapecliprender(m, scene.graphics);

  EXPECT_EQ(pixel(mask, 32, 20) >> 24, 0u);
  EXPECT_TRUE(near_colour(pixel(mask, 1, 1), 0xFF000000));
  struct Spot {
    int x, y;
    bool inside;
  };
  for (const Spot& s : {Spot{32, 20, true}, Spot{32, 5, true}, Spot{10, 20, true}, Spot{55, 20, true},
                        Spot{1, 1, false}, Spot{60, 3, false}, Spot{2, 38, false}, Spot{62, 36, false}}) {
    const std::uint32_t p = pixel(area, s.x, s.y);
    if (s.inside) {
      EXPECT_TRUE(near_colour(p, red)) << s.x << "," << s.y << " " << hex(p);
    } else {
      EXPECT_EQ(p >> 24, 0u) << s.x << "," << s.y << " " << hex(p);
    }
  }
}

// An 8 x 16 figure, its head white over a red body, standing with its feet
// on row 60 of a game 120 high: the reflection hangs head down from row 58.
TEST_F(EffectPixelTest, AFloorReflectionOfACharacter) {
  SceneState tall(*canvas_, width, 120);
  Mainvars& t = *tall.vars;
  tall.placecharacter(1, 32, 60, 8, 16);
  canvas_->set_target(tall.charpicture(1));
  canvas_->clear(red);
  fill_rect(*canvas_, 0, 0, 8, 4, 0xFFFFFFFF, Blend::normal);
  const TextureId area = target(width, 120, 0);
  floorreflectionrender(t, tall.graphics);
  const std::vector<std::uint32_t> drawn = canvas_->read_pixels(area);
  const auto at = [&](int x, int y) { return drawn.at(static_cast<size_t>(y * width + x)); };
  struct Row {
    int y;
    std::uint32_t colour;  // 0: nothing
  };
  for (const Row& r :
       {Row{57, 0}, Row{58, red}, Row{69, red}, Row{70, 0xFFFFFFFF}, Row{73, 0xFFFFFFFF}, Row{74, 0}}) {
    const std::uint32_t p = at(30, r.y);
    if (r.colour == 0) {
      EXPECT_EQ(p >> 24, 0u) << r.y << " " << hex(p);
    } else {
      EXPECT_TRUE(near_colour(p, r.colour)) << r.y << " " << hex(p);
    }
  }
  EXPECT_EQ(at(27, 65) >> 24, 0u) << "as wide as the figure";
  EXPECT_TRUE(near_colour(at(28, 65), red));
}

}  // namespace
}  // namespace quillo
