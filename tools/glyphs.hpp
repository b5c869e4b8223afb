#pragma once
// Fonts rendered from a TrueType file through FreeType: a bitmap font (the
// bytes 32..255 read as ISO 8859-1 on glyph pages, and its metrics text) and
// the system font (font.png with font.xml).

#include <filesystem>
#include <string>
#include <vector>

namespace quillo {

struct BitmapFontFiles {
  std::string metrics;             // the text of "fontdata.00" + N
  std::vector<std::string> pages;  // PNG bytes of "font" + N + ".pn" + K, K from 1
};

struct SystemFontFiles {
  std::string png;
  std::string xml;
};

// The TrueType font the builder renders with.
std::filesystem::path defaultfontfile();

// The bitmap font on `pages` glyph pages (1..30), the 224 bytes spread
// over them in order: one page holds 16 x 14 cells, more pages hold fewer
// cells each, in rows of at most 16 (pages past the last byte stay clear).
// Throws std::runtime_error when the font file cannot be read, and
// std::invalid_argument for a page count outside 1..30.
BitmapFontFiles renderbitmapfont(const std::filesystem::path& ttf, int pixels, int pages = 1);
SystemFontFiles rendersystemfont(const std::filesystem::path& ttf, int pixels);

}  // namespace quillo
