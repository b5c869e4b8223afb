#include "engine/render/builtin_menu_drawing.hpp"

#include <gtest/gtest.h>

#include "tests/render/menu_layout.hpp"
#include "platform/canvas/recording_canvas.hpp"

namespace quillo {
namespace {

using recorded::FillQuad;
using recorded::Line;

struct MenuDrawingTest : ::testing::Test {
  MenuDrawingTest() {
    graphics.cp = &codepage(1252);
    graphics.canvas = &canvas;
    laymenu(m);
    m.menuboxcolor = 0x204060;
    m.menuframecolor = 0x40C0C0;
    // Halfway through a fade: text alpha 128, frame alpha 128, box alpha 42.
    m.menutextalpha = 128;
    m.menuframealpha = static_cast<int32_t>(0x80000000u);
    m.menuboxalpha = 0x2A000000;
  }

  std::vector<FillQuad> fills() const { return canvas.calls_of<FillQuad>(); }

  Mainvars m;
  RecordingCanvas canvas;
  Graphics graphics;
};

TEST_F(MenuDrawingTest, NothingWhileClosed) {
  drawbuiltinmenu(m, graphics);
  EXPECT_TRUE(canvas.calls().empty());
}

TEST_F(MenuDrawingTest, TheMenuOverAGreyVeil) {
  m.menuopen = true;
  drawbuiltinmenu(m, graphics);
  const std::vector<FillQuad> f = fills();
  ASSERT_GE(f.size(), 2u);
  // The veil: grey 255 - 128 / 2 = 191 with the box alpha, over the screen.
  EXPECT_EQ(f[0].corners, rect_quad(0, 0, 640, 480));
  EXPECT_EQ(f[0].colours, same_colour(0x2ABFBFBF));
  EXPECT_EQ(f[1].corners, rect_quad(208, 90, 224, 300));
  EXPECT_EQ(f[1].colours, same_colour(0x2A204060));
  // The outer frame a shade darker than the others.
  EXPECT_EQ(f[2].colours, same_colour(0x8030B0B0));
  EXPECT_EQ(f[6].colours, same_colour(0x8040C0C0));
  // LOAD's button a shade lighter than the box, at the button's place.
  bool button = false;
  for (const FillQuad& q : f)
    button |= q.corners == rect_quad(370, 110, 50, 30) && q.colours == same_colour(0x2A305070);
  EXPECT_TRUE(button);
  // Nine lines under the slots and one above the switches.
  EXPECT_EQ(canvas.calls_of<Line>().size(), 10u);
}

TEST_F(MenuDrawingTest, TheReallyBoxAlone) {
  m.menuopen = true;
  m.menuconfirm = true;
  drawbuiltinmenu(m, graphics);
  const std::vector<FillQuad> f = fills();
  ASSERT_EQ(f.size(), 2u + 4u);  // veil, box, and the box's frame
  const int tw = 7 * 8;  // "Really?" in the 8-pixel font
  EXPECT_EQ(f[1].corners, rect_quad(320 - tw / 2 - 10, 240 - 20 - 3, tw + 20, 46));
  EXPECT_TRUE(canvas.calls_of<Line>().empty());
}

}  // namespace
}  // namespace quillo
