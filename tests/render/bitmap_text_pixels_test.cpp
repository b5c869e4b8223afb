// Bitmap-font text drawn on a real canvas: the glyph's cell is copied one
// pixel in from its left edge, in the text's colour.

#include <gtest/gtest.h>

#include "common/files.hpp"
#include "engine/render/bitmap_text.hpp"
#include "tests/platform/canvas/canvas_fixture.hpp"
#include "tests/render/font_fixture.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

constexpr std::uint32_t opaque_white = 0xFFFFFFFF;
constexpr std::uint32_t opaque_black = 0xFF000000;

// One page of 16 x 6 cells of 4 x 4 pixels; only the three columns of "A"
// (cell 33: column 1, row 2) that a glyph copies are white.
std::string glyph_page(const TempFolder& folder) {
  const auto file = folder.path() / "page.png";
  write_png(file, 65, 24, [](int x, int y) { return x >= 5 && x <= 7 && y >= 8 && y <= 11 ? opaque_white : 0u; });
  return read_file(file).value();
}

class BitmapTextPixelsTest : public CanvasTest {};

TEST_F(BitmapTextPixelsTest, AGlyphIsCopiedFromItsCellInTheTextColour) {
  TempFolder folder;
  const std::string page = glyph_page(folder);
  EngineVars vars;
  vars.fontcount = 1;
  vars.gamefonts[1] = fixedfont(4, 4, 4, 3, 1);
  vars.gamefonts[1].images[1] = static_cast<int>(
      canvas_->load_image(std::span(reinterpret_cast<const unsigned char*>(page.data()), page.size())));
  Graphics graphics;
  graphics.canvas = canvas_.get();

  const TextureId t = target(64, 40, opaque_black);
  drawtext(vars, graphics, "AA", 0x0000FF, 1, 10, 10, 255, 0);

  const std::uint32_t red = 0xFFFF0000;
  struct Case {
    int x, y;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {10, 10, red}, {12, 13, red}, {13, 10, opaque_black}, {9, 10, opaque_black},
      {14, 10, red}, {16, 13, red}, {17, 10, opaque_black}, {10, 14, opaque_black},
  };
  for (const Case& c : cases) EXPECT_TRUE(near_colour(pixel(t, c.x, c.y), c.colour)) << c.x << "," << c.y;
}

}  // namespace
}  // namespace quillo
