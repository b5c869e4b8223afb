#pragma once
// Text in the game's bitmap fonts (1..99) and the system font (100):
// measuring, one line, and word-wrapped blocks that fade.
//
// Texts are bytes in the player's code page; each byte is decoded through
// it and then mapped to the glyph byte of the font's character set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/graphics.hpp"
#include "engine/state/engine_vars.hpp"

namespace quillo {

// Font 100 is the system font; a number outside 1..100 counts as 1.
constexpr int systemfontnumber = 100;
int textfont(int font);

// The bitmap font of a number 1..99, or nothing when the game did not
// declare it (or its pages hold no cells): such a font measures 0 and
// draws nothing.
const Rfont* bitmapfont(const TextVars& vars, int font);

// The glyph byte that shows a byte of game text in a font; control
// characters, which have no glyph, show as the blank.
unsigned char glyphbyte(const Rfont& font, const Codepage& cp, unsigned char textbyte);

// Where a glyph byte lies on the font's pages: the page 1..30 and the part
// of it to copy. Nothing when the page is beyond the pages the font has.
struct GlyphPlace {
  int page = 0;
  SourceRect source;
};
std::optional<GlyphPlace> glyphplace(const Rfont& font, unsigned char glyph);

// Width of a text in whole pixels.
int textwidth(const EngineVars& vars, const Graphics& graphics, std::string_view text, int font);

// One line with its top-left corner (after alignment) at (x, y): align 0
// left, 1 centred, 2 right end at x. The colour is a window-system colour
// (red in the low byte).
void drawtext(const EngineVars& vars, const Graphics& graphics, std::string_view text,
              std::uint32_t colour, int font, double x, double y, std::uint8_t alpha, int align);

// The alpha of a block at a fade step: fadetime x 255 / fading, as a byte.
// Beyond 0..fading it wraps instead of clamping; short speech lines, whose
// fade step goes below 0, rely on that to show.
std::uint8_t blockalpha(int fadetime, int fading);

// The lines of a block: a line breaks after the blank that makes it wider
// than a third of the screen; words are never split, and the blank stays at
// the end of its line. At most 20 lines: further words join line 20.
std::vector<std::string> blocklines(const EngineVars& vars, const Graphics& graphics,
                                    std::string_view text, int font);

// The line height of a block: the system font's own for font 100.
int blocklineheight(const EngineVars& vars, int font);

// A word-wrapped block (blocklines) whose last line ends at y, placed by
// align ("center", "left", "right"; anything else draws nothing) and kept
// on the screen; flipped and mirrored with the screen. x and y are wide:
// a place a script gives may lie anywhere.
void drawtextblock(const EngineVars& vars, const Graphics& graphics, std::string_view text, std::int64_t x,
                   std::int64_t y, std::uint32_t colour, int font, int fadetime, std::string_view align);

}  // namespace quillo
