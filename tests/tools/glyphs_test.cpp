#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/render/system_font.hpp"
#include "engine/state/script_text.hpp"
#include "tools/glyphs.hpp"

namespace quillo {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface loadpng(const std::string& bytes) {
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  EXPECT_NE(loaded, nullptr);
  if (!loaded) return Surface(nullptr, SDL_FreeSurface);
  Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  SDL_FreeSurface(loaded);
  return converted;
}

// Whether any pixel of the rectangle is not fully clear.
bool inked(const SDL_Surface& page, int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(page.pixels) + y * page.pitch);
      if (row[x] >> 24) return true;
    }
  return false;
}

TEST(Glyphs, BitmapFontMetricsAndCellsMatchTheEnginesLayout) {
  const BitmapFontFiles font = renderbitmapfont(defaultfontfile(), 16);
  const auto lines = split_lines(font.metrics);
  ASSERT_EQ(lines.size(), 5u + 224u);
  EXPECT_EQ(lines[0], "1");
  const int patwidth = *parse_int32(lines[1]), patheight = *parse_int32(lines[2]);
  EXPECT_EQ(lines[3], "16");
  EXPECT_EQ(lines[4], "14");
  ASSERT_EQ(font.pages.size(), 1u);
  const Surface page = loadpng(font.pages[0]);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->w, 16 * patwidth);
  EXPECT_EQ(page->h, 14 * patheight);
  // Byte b sits in cell b - 32; the engine copies from one pixel right of
  // the cell's edge, as wide as the drawn width.
  const auto cell = [&](int b) {
    const int k = b - 32;
    return std::pair{(k % 16) * patwidth + 1, (k / 16) * patheight};
  };
  for (int b : {int{'A'}, int{'g'}, 0xE9}) {
    const auto [x, y] = cell(b);
    const int drawn = *parse_int32(getfield(lines[static_cast<size_t>(5 + b - 32)], 2));
    EXPECT_GT(drawn, 0) << b;
    EXPECT_TRUE(inked(*page, x, y, drawn, patheight)) << b;
  }
  // The blank, and the control bytes 0x80..0x9F the font has no glyph for.
  for (int b : {int{' '}, 0x85}) {
    const auto [x, y] = cell(b);
    EXPECT_FALSE(inked(*page, x, y, patwidth - 1, patheight)) << b;
    EXPECT_EQ(lines[static_cast<size_t>(5 + b - 32)], lines[5]) << b;
  }
  EXPECT_GT(*parse_int32(getfield(lines[0 + 5], 1)), 0);  // the blank still advances
}

TEST(Glyphs, SystemFontReadsBackThroughTheEnginesParser) {
  const SystemFontFiles font = rendersystemfont(defaultfontfile(), 12);
  const auto layout = parse_font_xml(font.xml, codepage(1252));
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->glyphs.size(), 224u);
  const FontGlyph& a = layout->glyphs.at(U'A');
  const Surface png = loadpng(font.png);
  ASSERT_TRUE(png);
  EXPECT_TRUE(inked(*png, a.x, a.y, a.width, a.height));
  EXPECT_TRUE(layout->glyphs.count(U'é'));
  EXPECT_GT(systemtextwidth(*layout, "AB", codepage(1252)), systemtextwidth(*layout, "A", codepage(1252)));
}

}  // namespace
}  // namespace quillo
