/*
 * Draws the characters for bytes 32 to 255 with FreeType and packs them into PNG sheets, together
 * with a text that tells where glyphs lie and how far they advance. Both render functions open a
 * Face, collect the glyphs in byte order and grow the cell to the widest one. They then give
 * pngbytes a callback that maps a sheet pixel back to a cell and a glyph. A glyph's place in the
 * vector is its byte minus 32, so the order of collection decides both the sheet position and the
 * metrics entry.
 */
#include "tools/glyphs.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/state/font_files.hpp"
#include "tools/pictures.hpp"

namespace quillo {

namespace {

constexpr unsigned firstbyte = 32;
constexpr unsigned lastbyte = 255;
constexpr int cellsperrow = 16;
constexpr int cellrows = 14;  // 16 x 14 = the 224 bytes 32..255 on one page
constexpr int glyphcount = static_cast<int>(lastbyte - firstbyte + 1);

// The coverage is a copy, width bytes per row without padding, because FreeType reuses its glyph
// slot on the next load.
struct Glyph {
  int width = 0;  // bitmap
  int rows = 0;
  int left = 0;  // bearing
  int top = 0;   // rows above the baseline
  int advance = 0;
  std::vector<std::uint8_t> coverage;
};

// Owns the FreeType library and one face at a fixed pixel size. Copying is deleted because two
// owners would release the same handles twice.
class Face {
 public:
  Face(const std::filesystem::path& ttf, int pixels) {
    if (FT_Init_FreeType(&library_)) throw std::runtime_error("cannot start FreeType");
    if (FT_New_Face(library_, ttf.c_str(), 0, &face_)) {
      // The destructor does not run when a constructor throws, so the library is released by hand
      // here.
      FT_Done_FreeType(library_);
      throw std::runtime_error("cannot read the font " + ttf.string());
    }
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
    // FreeType gives these metrics in 64ths of a pixel, so 960 becomes 15. The descender is
    // negative below the baseline, so subtracting it adds the lower part to the height.
    ascent_ = static_cast<int>(face_->size->metrics.ascender >> 6);
    height_ = static_cast<int>((face_->size->metrics.ascender - face_->size->metrics.descender) >> 6);
  }
  ~Face() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  int ascent() const { return ascent_; }
  int height() const { return height_; }

  // The glyph of a character; a character the font lacks is empty with the
  // advance of the blank.
  Glyph glyph(char32_t character) const {
    // The blank is exempt from the test, which ends the recursion even in a font without one.
    if (character != U' ' && FT_Get_Char_Index(face_, character) == 0) return glyph(U' ');
    Glyph out;
    // A glyph that fails to load stays all zero: nothing is drawn and the advance is 0.
    if (FT_Load_Char(face_, character, FT_LOAD_RENDER)) return out;
    const FT_GlyphSlot slot = face_->glyph;
    out.width = static_cast<int>(slot->bitmap.width);
    out.rows = static_cast<int>(slot->bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = static_cast<int>(slot->advance.x >> 6);
    // FreeType rows are pitch bytes apart, which can be more than the width, so the source is
    // indexed by pitch while the copy is packed tightly.
    for (int y = 0; y < out.rows; ++y)
      for (int x = 0; x < out.width; ++x)
        out.coverage.push_back(slot->bitmap.buffer[y * slot->bitmap.pitch + x]);
    return out;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int ascent_ = 0;
  int height_ = 0;
};

// White with the glyph's coverage as alpha, or clear.
std::uint32_t white(std::uint8_t coverage) { return std::uint32_t{coverage} << 24 | 0xFFFFFFu; }

// Coordinates outside the bitmap count as clear, so callers can pass any position in a cell,
// negative ones included.
std::uint8_t coverageat(const Glyph& g, int x, int y) {
  if (x < 0 || y < 0 || x >= g.width || y >= g.rows) return 0;
  return g.coverage[static_cast<size_t>(y * g.width + x)];
}

}  // namespace

std::filesystem::path defaultfontfile() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

BitmapFontFiles renderbitmapfont(const std::filesystem::path& ttf, int pixels, int pages) {
  if (pages < 1 || pages > maxfontpages) throw std::invalid_argument("a bitmap font has 1 to 30 glyph pages");
  const Face face(ttf, pixels);
  std::vector<Glyph> glyphs;
  int cellwidth = 1;
  for (unsigned b = firstbyte; b <= lastbyte; ++b) {
    // The byte serves directly as the character code, since ISO 8859-1 matches the first 256
    // Unicode characters.
    glyphs.push_back(face.glyph(b));
    cellwidth = std::max({cellwidth, glyphs.back().advance, glyphs.back().left + glyphs.back().width});
  }
  // Rounded up so that all glyphs fit: 3 pages give 75 cells each in 5 rows of 16, and 30 pages
  // give 8 cells each in one row, with the last two pages clear.
  const int pagecells = (glyphcount + pages - 1) / pages;
  const int rowcells = std::min(cellsperrow, pagecells);
  const int rows = (pagecells + rowcells - 1) / rowcells;
  // The engine copies from one pixel right of the cell's left edge.
  const int patwidth = cellwidth + 1, patheight = face.height();
  BitmapFontFiles out;
  out.metrics = std::to_string(pages) + "\r\n" + std::to_string(patwidth) + "\r\n" +
                std::to_string(patheight) + "\r\n" + std::to_string(rowcells) + "\r\n" +
                std::to_string(rows) + "\r\n";
  for (const Glyph& g : glyphs) {
    const int drawn = std::max(g.advance, g.left + g.width);
    out.metrics += std::to_string(g.advance) + ";" + std::to_string(drawn) + "\r\n";
  }
  for (int page = 0; page < pages; ++page) {
    out.pages.push_back(pngbytes(patwidth * rowcells, patheight * rows, [&](int x, int y) {
      const int incell = (y / patheight) * rowcells + x / patwidth;
      const size_t cell = static_cast<size_t>(page * pagecells + incell);
      // With 75 cells in 5 rows of 16, the last 5 places are spare. Without the first test they
      // would repeat the glyphs that open the next page.
      if (incell >= pagecells || cell >= glyphs.size()) return std::uint32_t{0};
      const Glyph& g = glyphs[cell];
      // Column 0 of a cell gives -1 or less and stays clear. A negative bearing counts as 0, so
      // such a bitmap starts at column 1.
      const int gx = x % patwidth - 1 - std::max(g.left, 0);
      // Puts the baseline at the same row in all cells: with an ascent of 15, a glyph whose top is
      // 12 starts at row 3.
      const int gy = y % patheight - (face.ascent() - g.top);
      return white(coverageat(g, gx, gy));
    }));
  }
  return out;
}

SystemFontFiles rendersystemfont(const std::filesystem::path& ttf, int pixels) {
  const Face face(ttf, pixels);
  std::vector<Glyph> glyphs;
  int boxwidth = 1;
  for (unsigned b = firstbyte; b <= lastbyte; ++b) {
    glyphs.push_back(face.glyph(b));
    boxwidth = std::max(boxwidth, glyphs.back().width);
  }
  const int boxheight = face.height();
  SystemFontFiles out;
  out.xml = "<font width=\"" + std::to_string(boxwidth) + "\" height=\"" +
            std::to_string(boxheight) + "\">\n";
  for (size_t k = 0; k < glyphs.size(); ++k) {
    const Glyph& g = glyphs[k];
    const int x = static_cast<int>(k % cellsperrow) * boxwidth;
    const int y = static_cast<int>(k / cellsperrow) * boxheight;
    // Leading, width and trailing add up to the advance: advance 9, left 1 and width 7 leave a
    // trailing of 1. Trailing is negative when the bitmap reaches past the advance.
    out.xml += "  <item ucode=\"" + std::to_string(firstbyte + k) + "\" x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(g.width) +
               "\" height=\"" + std::to_string(g.rows) + "\" top=\"" +
               std::to_string(face.ascent() - g.top) + "\" leading=\"" + std::to_string(g.left) +
               "\" trailing=\"" + std::to_string(g.advance - g.left - g.width) + "\"/>\n";
  }
  out.xml += "</font>\n";
  out.png = pngbytes(boxwidth * cellsperrow, boxheight * cellrows, [&](int x, int y) {
    const size_t cell = static_cast<size_t>((y / boxheight) * cellsperrow + x / boxwidth);
    if (cell >= glyphs.size()) return std::uint32_t{0};
    // The bitmap sits in the box's top left corner without its bearing, because the XML carries
    // the offsets.
    return white(coverageat(glyphs[cell], x % boxwidth, y % boxheight));
  });
  return out;
}

}  // namespace quillo
