/*
 * Renders fonts with the builder's tools and reads them back with the engine's code, so a change
 * to either side's layout shows up here. The bitmap font goes through the metrics reader and glyph
 * addressing, and its decoded pages are searched for ink where glyphs should be. The system font
 * goes through the XML parser and the text measuring in the same way. Both use the default font
 * file, so the checks rest on ink and sizes, not on exact shapes.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/render/bitmap_text.hpp"
#include "engine/render/system_font.hpp"
#include "engine/render/game_fonts.hpp"
#include "tools/glyphs.hpp"

namespace quillo {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface loadpng(const std::string& bytes) {
  // The last argument makes SDL_image close the stream itself. The stream reads the string's
  // memory in place, so the string has to outlive this call.
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  EXPECT_NE(loaded, nullptr);
  if (!loaded) return Surface(nullptr, SDL_FreeSurface);
  // Converting to ARGB8888 gives 32-bit pixels with alpha in the top eight bits, which inked()
  // relies on.
  Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  SDL_FreeSurface(loaded);
  return converted;
}

// Whether any pixel of the rectangle is not fully clear.
bool inked(const SDL_Surface& page, int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      // The pitch is in bytes and may exceed four times the width, so the row is found in bytes
      // before the cast to pixels.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(page.pixels) + y * page.pitch);
      if (row[x] >> 24) return true;
    }
  return false;
}

// The font read back by the engine's metrics reader and drawn through its
// glyph addressing, on one page and on the most pages.
class BitmapFontPages : public testing::TestWithParam<int> {};

TEST_P(BitmapFontPages, MetricsAndCellsMatchTheEnginesLayout) {
  const int pages = GetParam();
  const BitmapFontFiles files = renderbitmapfont(defaultfontfile(), 16, pages);
  Rfont font;
  readfontmetrics(font, files.metrics, "fontdata.001");
  EXPECT_EQ(font.bmpcount, pages);
  EXPECT_LE(font.rowcount, 16);
  // The page sizes below show that rowcount is the number of cells across a page and colcount the
  // number down. Together the pages must have room for the 224 glyphs of bytes 32 to 255.
  EXPECT_GE(font.rowcount * font.colcount * pages, 224);
  ASSERT_EQ(files.pages.size(), static_cast<size_t>(pages));
  std::vector<Surface> decoded;
  for (const std::string& bytes : files.pages) {
    decoded.push_back(loadpng(bytes));
    ASSERT_TRUE(decoded.back());
    EXPECT_EQ(decoded.back()->w, font.rowcount * font.patwidth);
    EXPECT_EQ(decoded.back()->h, font.colcount * font.patheight);
  }
  // The last byte is on the last page that holds glyphs.
  const std::optional<GlyphPlace> last = glyphplace(font, 255);
  ASSERT_TRUE(last);
  // Byte 255 is glyph 223 counted from 0, and pages count from 1. With 8 cells to a page, 223 / 8
  // is 27, so it would be on page 28 and later pages would hold no glyph.
  EXPECT_EQ(last->page, (223 / (font.rowcount * font.colcount)) + 1);
  const auto page = [&](const GlyphPlace& place) -> const SDL_Surface& {
    return *decoded[static_cast<size_t>(place.page - 1)];
  };
  for (int b : {int{'A'}, int{'g'}, 0xE9, 0xFF}) {
    const std::optional<GlyphPlace> place = glyphplace(font, static_cast<unsigned char>(b));
    ASSERT_TRUE(place) << b;
    EXPECT_GT(font.charwidths2[b], 0) << b;
    const SourceRect& cell = place->source;
    // The search covers the glyph's own width, not the whole cell, so ink has to lie within the
    // width the metrics state.
    EXPECT_TRUE(inked(page(*place), static_cast<int>(cell.left), static_cast<int>(cell.top), font.charwidths2[b],
                      font.patheight))
        << b;
  }
  // The blank, and the control bytes 0x80..0x9F the font has no glyph for.
  for (int b : {int{' '}, 0x85}) {
    const std::optional<GlyphPlace> place = glyphplace(font, static_cast<unsigned char>(b));
    ASSERT_TRUE(place) << b;
    const SourceRect& cell = place->source;
    EXPECT_FALSE(inked(page(*place), static_cast<int>(cell.left), static_cast<int>(cell.top), font.patwidth - 1,
                       font.patheight))
        << b;
    EXPECT_EQ(font.charwidths[b], font.charwidths[32]) << b;
  }
  EXPECT_GT(font.charwidths[32], 0);  // the blank still advances
}

// The two ends of the permitted range; the next test tries 0 and 31, just outside it.
INSTANTIATE_TEST_SUITE_P(Glyphs, BitmapFontPages, testing::Values(1, 30));

TEST(Glyphs, ABitmapFontHasOneToThirtyPages) {
  for (int pages : {0, 31}) EXPECT_THROW(renderbitmapfont(defaultfontfile(), 16, pages), std::invalid_argument);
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
  // Glyphs are keyed by Unicode character, so this also checks a letter beyond ASCII.
  EXPECT_TRUE(layout->glyphs.count(U'é'));
  EXPECT_GT(systemtextwidth(*layout, "AB", codepage(1252)), systemtextwidth(*layout, "A", codepage(1252)));
}

}  // namespace
}  // namespace quillo
