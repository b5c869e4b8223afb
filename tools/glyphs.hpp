#pragma once
// Fonts rendered from a TrueType file through FreeType: a bitmap font (one
// glyph page of 16 x 14 cells for the bytes 32..255 read as ISO 8859-1, and
// its metrics text) and the system font (font.png with font.xml).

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

// Throws std::runtime_error when the font file cannot be read.
BitmapFontFiles renderbitmapfont(const std::filesystem::path& ttf, int pixels);
SystemFontFiles rendersystemfont(const std::filesystem::path& ttf, int pixels);

}  // namespace quillo
