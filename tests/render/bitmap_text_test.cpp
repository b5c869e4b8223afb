/*
 * Checks how bitmap-font text is measured, laid out and drawn, reading back recorded canvas calls
 * instead of pixels. A text byte goes through the code page and the font's charset to a glyph
 * number, then to a page and cell, and ends as one quad on the canvas. On top of that come width
 * sums, single lines with an alignment, and blocks that wrap, stay on the screen and fade. The
 * fixture's recording grows with every draw, so loops that look at quads case by case forget the
 * earlier calls first.
 */
#include "engine/render/bitmap_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/system_font.hpp"
#include "engine/state/font_files.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/render/font_fixture.hpp"

namespace quillo {
namespace {

// A fixed-width font: 16 cells of 8 x 10 a row, 6 rows a page, three pages;
// every glyph advances 6 and copies 5 pixels.
class BitmapTextTest : public testing::Test {
 protected:
  // The page pictures are 128 x 60 because 16 cells of 8 and 6 rows of 10 fill them exactly.
  // Forgetting the calls comes last, so that nothing done during setup can show up among a test's
  // quads.
  BitmapTextTest() {
    vars.screenwidth = 300;
    vars.screenheight = 200;
    vars.fontcount = 1;
    vars.gamefonts[1] = fixedfont(8, 10, 6, 5, 3);
    for (int page = 1; page <= 3; ++page) font().images[page] = static_cast<int>(canvas.create_target(128, 60));
    graphics.canvas = &canvas;
    canvas.set_target(canvas.create_target(300, 200));
    canvas.forget_calls();
  }
  // Hands out a reference, so a metric changed through it is the one textwidth and drawtext read
  // from vars.
  Rfont& font() { return vars.gamefonts[1]; }
  std::vector<recorded::DrawQuad> quads() const { return canvas.calls_of<recorded::DrawQuad>(); }

  EngineVars vars;
  RecordingCanvas canvas;
  Graphics graphics;
};

// Glyphs start at byte 32 and a page holds 16 x 6 = 96 of them. Byte 255 is cell 223 = 2 x 96 +
// 31, so it lies on page 3 in row 1, column 15: left 15 x 8 + 1 = 121, top 10.
TEST_F(BitmapTextTest, GlyphAddressing) {
  struct Case {
    int glyph;
    int page;
    float left, top;
  };
  const Case cases[] = {
      {32, 1, 1, 0},     // first cell
      {127, 1, 121, 50}, // row 5, column 15: 15 x 8 + 1
      {128, 2, 1, 0},    // first cell of page 2
      {255, 3, 121, 10}, // cell 31 of page 3
  };
  for (const Case& c : cases) {
    auto place = glyphplace(font(), static_cast<unsigned char>(c.glyph));
    ASSERT_TRUE(place) << c.glyph;
    EXPECT_EQ(place->page, c.page) << c.glyph;
    EXPECT_EQ(place->source, (SourceRect{c.left, c.top, 5, 10})) << c.glyph;
  }
  // The byte just below the first cell has no glyph.
  EXPECT_FALSE(glyphplace(font(), 31));
}

// A glyph needs a page that the font counts and that the picture table can hold; either limit
// alone is not enough.
TEST_F(BitmapTextTest, PagesTheFontLacksHaveNoGlyphs) {
  font().bmpcount = 1;
  EXPECT_TRUE(glyphplace(font(), 127));
  EXPECT_FALSE(glyphplace(font(), 128));

  // One cell a page: glyph 100 would lie on page 69 of a table of 30.
  font().rowcount = 1;
  font().colcount = 1;
  // The count now covers every glyph, so only the table's size can refuse one: glyph 61 is on page
  // 61 - 32 + 1 = 30, the last entry, and glyph 62 would need page 31.
  font().bmpcount = 224;
  EXPECT_TRUE(glyphplace(font(), 61));
  EXPECT_FALSE(glyphplace(font(), 62));
  EXPECT_FALSE(glyphplace(font(), 100));

  // With no rows a page holds no cells, and dividing by that number must not happen.
  font().rowcount = 0;
  EXPECT_FALSE(glyphplace(font(), 65));
}

TEST_F(BitmapTextTest, AGlyphOnAMissingPageIsSkippedButAdvances) {
  font().bmpcount = 1;
  // The literal is split because a hex escape would otherwise take the following b as another
  // digit. Byte 0xE9 is cell 201, on page 3, which this font no longer has. It still takes its 6
  // pixels, so b lands at 10 + 6 + 6 = 22.
  drawtext(vars, graphics, "a\xE9" "b", 0, 1, 10, 20, 255, 0);
  const auto q = quads();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].corners[0], (Point2{10, 20}));
  EXPECT_EQ(q[1].corners[0], (Point2{22, 20}));
}

// The same byte can be one character or another depending on the code page, and the charset then
// decides whether the font has it. Whatever has no counterpart falls back to 32, the blank; an
// unknown charset name does so even for plain letters.
TEST_F(BitmapTextTest, TextBytesGoThroughTheCodePageToTheFontsCharset) {
  struct Case {
    const char* charset;
    int codepage;
    unsigned char textbyte;
    unsigned char glyph;
  };
  const Case cases[] = {
      {"westerneurope", 1252, 0xE9, 0xE9},
      {"westerneurope", 1252, 0x80, 32},  // the euro sign is not in ISO 8859-1
      {"westerneurope", 1252, 0x81, 32},  // no character in 1252
      {"westerneurope", 1252, 0x07, 32},  // control characters show blank
      {"westerneurope", 1252, 'A', 'A'},
      {"cyrillic", 1251, 0xC6, 0xC6},
      {"cyrillic", 1252, 0xC6, 32},  // "Æ" is no Cyrillic letter
      {"easteurope", 1250, 0xA3, 0xA3},
      {"vietnamese", 1258, 0xC3, 0xC3},
      {"nonsense", 1252, 'A', 32},
  };
  for (const Case& c : cases) {
    font().charsetname = c.charset;
    EXPECT_EQ(glyphbyte(font(), codepage(c.codepage), c.textbyte), c.glyph)
        << c.charset << " " << int(c.textbyte);
  }
}

// Spacing is added after every glyph, the last one included: (4 + 2) + (5 + 2) = 13.
TEST_F(BitmapTextTest, WidthSumsAdvancesAndSpacing) {
  font().spacing = 2;
  font().charwidths['a'] = 4;
  font().charwidths['b'] = 5;
  EXPECT_EQ(textwidth(vars, graphics, "ab", 1), 4 + 5 + 4);
  EXPECT_EQ(textwidth(vars, graphics, "", 1), 0);
  EXPECT_EQ(textwidth(vars, graphics, "\x01", 1), 6 + 2);  // as the blank
}

// The widest glyphs a font may have, over a long text: the sum outgrows 32
// bits and the width stops at the largest.
TEST_F(BitmapTextTest, TheWidthOfAVeryWideTextStopsAtTheLargest) {
  font().spacing = largestfontmetric;
  font().charwidths['a'] = largestfontmetric;
  const std::string text(200000, 'a');
  EXPECT_EQ(textwidth(vars, graphics, text, 1), std::numeric_limits<int32_t>::max());
}

// Numbers outside 1 to 100 fall back to font 1, whose three glyphs make 3 x 6 = 18. An undeclared
// number inside the range does not fall back: it measures 0 and draws nothing.
TEST_F(BitmapTextTest, FontNumbersOutsideTheRangeCountAsOneAndUndeclaredFontsAreEmpty) {
  for (int font : {0, -3, 101, 5000}) {
    EXPECT_EQ(textfont(font), 1);
    EXPECT_EQ(textwidth(vars, graphics, "abc", font), 18) << font;
  }
  // Font 7 was never declared: its record is all zero.
  for (int font : {7, 99}) {
    EXPECT_EQ(textwidth(vars, graphics, "abc", font), 0);
    drawtext(vars, graphics, "abc", 0, font, 10, 10, 255, 1);
    drawtextblock(vars, graphics, "abc def", 100, 100, 0, font, 5, "center");
  }
  // Fonts 0 and 101 both become font 1, whose record is still filled in; the count alone now makes
  // it undeclared.
  vars.fontcount = 0;
  drawtext(vars, graphics, "abc", 0, 0, 10, 10, 255, 0);
  drawtextblock(vars, graphics, "abc", 10, 10, 0, 101, 0, "left");
  EXPECT_TRUE(quads().empty());
}

// Alignment 1 centres on x, 2 ends at x, and another value such as 7 starts at x. The half width
// is a whole number, 51 / 2 = 25, while the fraction of x is kept: 100.5 - 25 = 75.5. The colour
// has red in its low byte and the canvas wants it high, so 0x123456 turns into 0x563412 below the
// alpha.
TEST_F(BitmapTextTest, LineColourAlignmentAndGlyphs) {
  font().charwidths['W'] = 51;
  drawtext(vars, graphics, "W", 0x0000FF, 1, 100.5, 20, 0x80, 1);
  drawtext(vars, graphics, "W", 0x123456, 1, 100, 40, 0xFF, 2);
  drawtext(vars, graphics, "ab", 0x123456, 1, 100, 60, 0xFF, 7);
  const auto q = quads();
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].corners[0], (Point2{75.5f, 20}));  // 25 left of x
  EXPECT_EQ(q[0].colours, same_colour(0x80FF0000));
  EXPECT_EQ(q[0].blend, Blend::normal);
  EXPECT_EQ(q[0].texture, static_cast<TextureId>(font().images[1]));
  EXPECT_EQ(q[0].source, (SourceRect{(('W' - 32) % 16) * 8 + 1, (('W' - 32) / 16) * 10, 5, 10}));
  // The quad is 5 wide although the advance is 51: the advance moves the next glyph and does not
  // stretch this one.
  EXPECT_EQ(q[0].corners, (Point4{Point2{75.5f, 20}, {80.5f, 20}, {80.5f, 30}, {75.5f, 30}}));
  EXPECT_EQ(q[1].corners[0], (Point2{49, 40}));
  EXPECT_EQ(q[1].colours, same_colour(0xFF563412));
  EXPECT_EQ(q[2].corners[0], (Point2{100, 60}));
  EXPECT_EQ(q[3].corners[0], (Point2{106, 60}));
}

// Font 100 takes its glyphs and picture from the graphics state, not from gamefonts. Its block
// line height is systemlineheight, 14, and not the layout's 12, which puts the top at 100 - 14 =
// 86.
TEST_F(BitmapTextTest, SystemFontMeasuresAndDrawsFontHundred) {
  graphics.systemfont.image = canvas.create_target(64, 16);
  graphics.systemfont.layout.height = 12;
  graphics.systemfont.layout.glyphs[U'a'] = FontGlyph{0, 0, 6, 10, 0, 1, 1};
  const int width = textwidth(vars, graphics, "aa", 100);
  EXPECT_EQ(width, 14);
  vars.systemlineheight = 14;
  drawtextblock(vars, graphics, "aa", 150, 100, 0xFFFFFF, 100, 0, "center");
  const auto q = quads();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].texture, graphics.systemfont.image);
  EXPECT_EQ(q[0].corners[0], (Point2{144, 86}));  // 1 pixel of leading after 150 - 7
}

// The alpha is fadetime / fading x 255, rounded and cut to its low byte, so 268 becomes 268 - 256
// = 12 and -13 becomes 243. A fading of zero or less means fully opaque.
TEST(BlockAlpha, FadeStepAsAByteThatWraps) {
  struct Case {
    int fadetime, fading, alpha;
  };
  const Case cases[] = {
      {10, 20, 128},  // 127.5 rounds to even
      {20, 20, 255}, {0, 20, 0}, {5, 0, 255}, {5, -3, 255},
      {-1, 20, 243},  // -12.75 -> -13, kept as a byte: short speech lines rely on it
      {21, 20, 12},   // 267.75 -> 268
  };
  for (const Case& c : cases) EXPECT_EQ(blockalpha(c.fadetime, c.fading), c.alpha) << c.fadetime << "/" << c.fading;
}

// One drawn line of a block: where its first glyph went and how many glyphs.
struct DrawnLine {
  float x, y;
  int glyphs;
  bool operator==(const DrawnLine&) const = default;
};

// Groups quads by the y of their top left corner, relying on a line's glyphs being drawn one after
// another. Blanks count too, which is why "hello world" has 11 glyphs.
std::vector<DrawnLine> drawnlines(const std::vector<recorded::DrawQuad>& quads) {
  std::vector<DrawnLine> lines;
  for (const auto& q : quads) {
    if (lines.empty() || lines.back().y != q.corners[0].y)
      lines.push_back({q.corners[0].x, q.corners[0].y, 0});
    ++lines.back().glyphs;
  }
  return lines;
}

// The block's bottom rests on y: one line at 100 starts at 92, two at 84. A line breaks at the
// blank that takes it past 100 and keeps that blank: 17 x 6 = 102, centred at 150 - 51 = 99. The
// right edge outranks the left, so 360 pixels start at 300 - 360 = -60. Mirror and flip reflect
// the anchor, not the text: x 100 becomes 200, less 33 is 167.
TEST_F(BitmapTextTest, BlockPlacement) {
  // The screen is 300 x 200, a line breaks past 100 pixels; glyphs advance
  // 6 and lines are Round(10 x 0.8) = 8 high.
  const std::string sixteen(16, 'a');
  struct Case {
    const char* what;
    std::string text;
    int x, y;
    const char* align;
    bool flip, mirror;
    std::vector<DrawnLine> lines;
  };
  const Case cases[] = {
      {"one line", "hello world", 150, 100, "center", false, false, {{117, 92, 11}}},
      {"wrapped", sixteen + " bbbb cc", 150, 100, "center", false, false, {{99, 84, 17}, {129, 92, 7}}},
      {"no blank: one line however wide", std::string(60, 'x'), 150, 100, "center", false, false,
       {{-60, 92, 60}}},
      {"a last breaking blank leaves an empty line", sixteen + " ", 150, 100, "center", false, false,
       {{99, 84, 17}}},
      {"pushed down from the top", sixteen + " bb", 150, 5, "center", false, false, {{99, 0, 17}, {144, 8, 2}}},
      {"pulled up to the bottom edge", "hello world", 150, 500, "center", false, false, {{117, 192, 11}}},
      {"centre kept on the left edge", "hello world", 10, 100, "center", false, false, {{0, 92, 11}}},
      {"centre kept on the right edge", "hello world", 290, 100, "center", false, false, {{234, 92, 11}}},
      {"left", "hello world", 20, 100, "left", false, false, {{20, 92, 11}}},
      {"left kept on the screen", "hello world", 280, 100, "left", false, false, {{234, 92, 11}}},
      {"right", "hello world", 200, 100, "right", false, false, {{134, 92, 11}}},
      {"right kept on the screen", "hello world", 20, 100, "right", false, false, {{0, 92, 11}}},
      {"each line clamps from the same x", sixteen + " b", 280, 100, "left", false, false,
       {{198, 84, 17}, {280, 92, 1}}},
      {"mirrored", "hello world", 100, 100, "center", false, true, {{167, 92, 11}}},
      {"flipped", "hello world", 150, 50, "center", true, false, {{117, 142, 11}}},
      {"unknown align draws nothing", "hello world", 150, 100, "middle", false, false, {}},
  };
  for (const Case& c : cases) {
    canvas.forget_calls();
    vars.effects.flip = c.flip;
    vars.effects.mirror = c.mirror;
    drawtextblock(vars, graphics, c.text, c.x, c.y, 0xFFFFFF, 1, 0, c.align);
    EXPECT_EQ(drawnlines(quads()), c.lines) << c.what;
  }
}

// The alpha is the top byte of each corner's colour and equals what blockalpha gives for the same
// fade time and fading.
TEST_F(BitmapTextTest, BlockAlphaFollowsTheFontsFading) {
  font().fading = 20;
  for (auto [fadetime, alpha] : {std::pair{10, 0x80u}, {20, 0xFFu}, {-1, 0xF3u}}) {
    canvas.forget_calls();
    drawtextblock(vars, graphics, "hi", 150, 100, 0x000000, 1, fadetime, "center");
    const auto q = quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].colours[0] >> 24, alpha) << fadetime;
  }
}

// Each word with its blank is 102 pixels wide and so fills a line. Nineteen lines hold one word
// each and the twentieth takes the remaining 25 - 19 = 6, without breaking again.
TEST_F(BitmapTextTest, ABlockHoldsTwentyLinesAndTheRestJoinsTheLast) {
  std::string word(16, 'w');
  word += ' ';
  std::string text;
  for (int i = 0; i < 25; ++i) text += word;
  const std::vector<std::string> lines = blocklines(vars, graphics, text, 1);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], word);
  std::string last;
  for (int i = 0; i < 6; ++i) last += word;
  EXPECT_EQ(lines[19], last);
}

}  // namespace
}  // namespace quillo
