#pragma once
// The system font: a glyph picture (font.png) described by font.xml, which
// the loading screen, the console and font number 100 draw with.
//
// font.xml has a root element with `width` and `height` (the largest glyph
// box) and one `item` per character: `ascii` (a byte 0..255 in the player's
// code page) or `ucode` (a UTF-16 code unit), its rectangle `x`, `y`,
// `width`, `height` in the picture, `top` (its offset in the line), and
// `leading` and `trailing` (pixels before and after it). Sizes and offsets
// beyond ±16384 are taken as ±16384.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/codepage.hpp"
#include "platform/canvas/canvas.hpp"

namespace quillo {

struct FontGlyph {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int top = 0;
  int leading = 0;
  int trailing = 0;
};

struct FontLayout {
  int width = 0;
  int height = 0;  // the text height
  std::unordered_map<char32_t, FontGlyph> glyphs;  // by character
};

struct SystemFont {
  TextureId image = no_texture;  // no_texture: not loaded
  FontLayout layout;
};

// Parses a font.xml text; ascii items are read through the code page.
// Nothing when it is no XML or its root has no positive height.
std::optional<FontLayout> parse_font_xml(std::string_view xml, const Codepage& cp);

// Loads font.png and font.xml; nothing when either is missing or unreadable.
std::optional<SystemFont> load_system_font(Canvas& canvas, const std::string& png,
                                           const std::string& xml, const Codepage& cp);

// Width in pixels of a text (bytes in the code page).
double systemtextwidth(const FontLayout& layout, std::string_view text, const Codepage& cp);

// Draws a text with its top-left corner at (x, y) in one ARGB colour.
void systemtextout(Canvas& canvas, const SystemFont& font, std::string_view text, double x,
                   double y, std::uint32_t argb, const Codepage& cp);

}  // namespace quillo
