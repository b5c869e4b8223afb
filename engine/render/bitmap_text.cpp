/*
 * Draws and measures text either with a bitmap font, whose glyphs sit in a grid on one or more
 * page images, or with the system font. A font number goes through textfont first and then picks
 * one of the two paths. For bitmap text, measuring and drawing map each byte with glyphbyte and
 * advance by the same widths, so alignment fits what appears. Text blocks build on this: they are
 * split into lines, kept on the screen and drawn line by line with one alpha.
 */
#include "engine/render/bitmap_text.hpp"

#include "common/numbers.hpp"
#include "engine/render/charsets.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/render/quads.hpp"
#include "engine/render/system_font.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

constexpr unsigned char blank = 32;
constexpr size_t maxblocklines = 20;

// The drawing colour: alpha over the window-system colour turned to ARGB.
std::uint32_t textcolour(std::uint32_t colour, std::uint8_t alpha) {
  // The mask clears the colour's top byte, so only alpha decides the opacity.
  return (std::uint32_t{alpha} << 24) | (swaprgb(colour) & 0xFFFFFF);
}

// Align 2 ends the text at x, 1 centres it, and any other value starts it there. The half width is
// a whole number: width 7 centred on 100 starts at 97.
double alignedstart(double x, int width, int align) {
  if (align == 2) return x - width;
  if (align == 1) return x - width / 2;
  return x;
}

void drawglyphs(Canvas& canvas, const Rfont& font, const Codepage& cp, std::string_view text,
                double x, double y, std::uint32_t argb) {
  for (unsigned char c : text) {
    const unsigned char b = glyphbyte(font, cp, c);
    if (std::optional<GlyphPlace> place = glyphplace(font, b)) {
      canvas.draw_quad(slottexture(font.images[place->page]),
                       rect_quad(x, y, font.charwidths2[b], font.patheight), place->source,
                       same_colour(argb), Blend::normal);
    }
    // The pen moves even when the glyph has no place on a page, which keeps the drawn text as long
    // as textwidth says.
    x += font.charwidths[b] + font.spacing;
  }
}

// Left end of a block line of width w around x, kept on the screen; nothing
// for an align text that is none of the three.
std::optional<int> linestart(std::int64_t x, int w, int screenwidth, std::string_view align) {
  if (align == "center") {
    if (x - w / 2 < 0) x = w / 2;
    // This check comes second and wins for a line wider than the screen: w 700 on 640 gives x 350,
    // then 290, so the line starts at -60.
    if (x + w / 2 > screenwidth) x = screenwidth - w / 2;
    return clampint(x - w / 2);
  }
  if (align == "left") {
    if (x + w > screenwidth) x = screenwidth - w;
    return clampint(x);
  }
  if (align == "right") {
    if (x - w < 0) x = w;
    return clampint(x - w);
  }
  return std::nullopt;
}

}  // namespace

int textfont(int font) { return font >= 1 && font <= systemfontnumber ? font : 1; }

// A font returned here has positive row and column counts, and callers must handle null, which the
// system font's number also gives.
const Rfont* bitmapfont(const TextVars& vars, int font) {
  if (font < 1 || font >= systemfontnumber || font > vars.fontcount) return nullptr;
  const Rfont* found = vars.gamefonts.get(font);
  if (!found || found->rowcount <= 0 || found->colcount <= 0) return nullptr;
  return found;
}

unsigned char glyphbyte(const Rfont& font, const Codepage& cp, unsigned char textbyte) {
  const unsigned char b = charsetbyte(font.charsetname, cp.to_unicode[textbyte]);
  return b < blank ? blank : b;
}

// Glyphs are numbered from the blank, row by row, with rowcount cells across. With rowcount 10 and
// colcount 5 a page holds 50: glyph 90 is number 58, so page 2, k 8, column 8 of the top row.
std::optional<GlyphPlace> glyphplace(const Rfont& font, unsigned char glyph) {
  const int cells = font.rowcount * font.colcount;
  if (font.rowcount <= 0 || font.colcount <= 0 || glyph < blank) return std::nullopt;
  const int page = (glyph - blank) / cells + 1;
  if (page > font.bmpcount || !font.images.valid(page)) return std::nullopt;
  const int k = (glyph - blank) % cells;
  return GlyphPlace{page, SourceRect{static_cast<float>((k % font.rowcount) * font.patwidth + 1),
                                     static_cast<float>((k / font.rowcount) * font.patheight),
                                     static_cast<float>(font.charwidths2[glyph]),
                                     static_cast<float>(font.patheight)}};
}

int textwidth(const EngineVars& vars, const Graphics& graphics, std::string_view text, int font) {
  font = textfont(font);
  if (font == systemfontnumber)
    return roundint(systemtextwidth(graphics.systemfont.layout, text, *graphics.cp));
  const Rfont* bitmap = bitmapfont(vars, font);
  if (!bitmap) return 0;
  // Summed wide: a long text of wide glyphs outgrows 32 bits.
  double width = 0;
  for (unsigned char c : text)
    width += static_cast<double>(bitmap->charwidths[glyphbyte(*bitmap, *graphics.cp, c)]) + bitmap->spacing;
  return roundint(width);
}

void drawtext(const EngineVars& vars, const Graphics& graphics, std::string_view text,
              std::uint32_t colour, int font, double x, double y, std::uint8_t alpha, int align) {
  if (!graphics.canvas) return;
  const std::uint32_t argb = textcolour(colour, alpha);
  font = textfont(font);
  const double start = alignedstart(x, textwidth(vars, graphics, text, font), align);
  if (font == systemfontnumber) {
    systemtextout(*graphics.canvas, graphics.systemfont, text, start, y, argb, *graphics.cp);
  } else if (const Rfont* bitmap = bitmapfont(vars, font)) {
    drawglyphs(*graphics.canvas, *bitmap, *graphics.cp, text, start, y, argb);
  }
}

// With fading 100, a fadetime of 50 gives 127.5, rounded to 128, while 101 gives 258, which wraps
// to 2.
std::uint8_t blockalpha(int fadetime, int fading) {
  if (fading <= 0) return 255;
  // Deliberately modular: see the header.
  return static_cast<std::uint8_t>(
      static_cast<std::int64_t>(round_half_even(fadetime * 255.0 / fading)));
}

// A line breaks only after a space that leaves it wider than a third of the screen, so words stay
// whole and lines may exceed that width. Once there are 20 lines, the last takes all remaining
// text. Empty text gives one empty line.
std::vector<std::string> blocklines(const EngineVars& vars, const Graphics& graphics,
                                    std::string_view text, int font) {
  std::vector<std::string> lines(1);
  bool breaknext = false;
  for (char c : text) {
    if (breaknext && lines.size() < maxblocklines) lines.emplace_back();
    breaknext = false;
    lines.back() += c;
    if (c == ' ') breaknext = textwidth(vars, graphics, lines.back(), font) > vars.screenwidth / 3;
  }
  if (breaknext && lines.size() < maxblocklines) lines.emplace_back();
  return lines;
}

int blocklineheight(const EngineVars& vars, int font) {
  font = textfont(font);
  if (font == systemfontnumber) return vars.systemlineheight;
  const Rfont* bitmap = bitmapfont(vars, font);
  return bitmap ? roundint(bitmap->patheight * 0.8) : 0;
}

// The block stands on y: its last line is drawn at y - h and its first at y - n * h. Mirroring and
// flipping come before the limits, so these act on the final screen position.
void drawtextblock(const EngineVars& vars, const Graphics& graphics, std::string_view text, std::int64_t x,
                   std::int64_t y, std::uint32_t colour, int font, int fadetime, std::string_view align) {
  if (vars.effects.flip) y = vars.screenheight - y;
  if (vars.effects.mirror) x = vars.screenwidth - x;
  const Rfont* bitmap = bitmapfont(vars, textfont(font));
  // The system font has no bitmap font here, so its blocks are always opaque.
  const std::uint8_t alpha = blockalpha(fadetime, bitmap ? bitmap->fading : 0);

  const std::vector<std::string> lines = blocklines(vars, graphics, text, font);
  const int n = static_cast<int>(lines.size());
  const int h = blocklineheight(vars, font);
  if (y - n * h < 0) y = n * h;
  // Applied last, so a block taller than the screen loses its top lines, not its bottom ones.
  if (y > vars.screenheight) y = vars.screenheight;

  for (int j = 1; j <= n; ++j) {
    const std::string& line = lines[static_cast<size_t>(j - 1)];
    std::optional<int> start = linestart(x, textwidth(vars, graphics, line, font), vars.screenwidth, align);
    if (!start) return;
    drawtext(vars, graphics, line, colour, font, *start, static_cast<int>(y) - h * (n - j + 1), alpha, 0);
  }
}

}  // namespace quillo
