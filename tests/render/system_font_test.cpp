/*
 * Checks how a bitmap font is read from XML into a glyph table, how text is measured with it, and
 * how it is drawn glyph by glyph on a recording canvas. Parsing comes first and needs no canvas;
 * loading joins the parsed layout with a picture and yields no font if either part fails.
 * Measuring and drawing share the same advance rule, so the widths checked in one test explain the
 * pen positions in another.
 */
#include "engine/render/system_font.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/canvas/recording_canvas.hpp"
#include "tests/support/game_folder.hpp"

namespace quillo {
namespace {

const Codepage& cp1252() { return codepage(1252); }

TEST(SystemFontTest, ReadsItemsByByteOrCodeUnit) {
  // The ascii value is a byte read through the code page, while ucode is taken directly as a code
  // unit, 1046 = U+0416. 300 does not fit in a byte, so that item is dropped, and unknown
  // attributes and elements are passed over: two glyphs remain.
  const std::string xml =
      "<f width=\"9\" height=\"14\"><item ascii=\"65\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" "
      "top=\"5\" leading=\"6\" trailing=\"7\" unknown=\"x\"/><item ucode=\"1046\" x=\"9\"/>"
      "<item ascii=\"300\" x=\"1\"/><other/></f>";
  std::optional<FontLayout> layout = parse_font_xml(xml, codepage(1251));
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->width, 9);
  EXPECT_EQ(layout->height, 14);
  EXPECT_EQ(layout->glyphs.size(), 2u);
  const FontGlyph& a = layout->glyphs.at(U'A');
  EXPECT_EQ((std::array{a.x, a.y, a.width, a.height, a.top, a.leading, a.trailing}),
            (std::array{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(layout->glyphs.at(U'\u0416').x, 9);
}

TEST(SystemFontTest, RefusesTextsThatAreNoFont) {
  // Besides empty and unclosed text, a font without a height or with height 0 is refused.
  for (const char* xml : {"", "<font", "<font width=\"5\"/>", "<font height=\"0\"/>"}) {
    EXPECT_FALSE(parse_font_xml(xml, cp1252())) << xml;
  }
}

TEST(SystemFontTest, WidthAddsLeadingGlyphAndTrailingLessOne) {
  const FontLayout layout = *parse_font_xml(fixture_font_xml(), cp1252());
  struct Case {
    const char* text;
    double width;
  };
  // A glyph advances 1 + 6 + 1 - 1 = 7; a character without one 5.
  for (const Case& c : {Case{"", 0}, Case{"A", 7}, Case{"Ab", 14}, Case{"A b?", 24}}) {
    EXPECT_EQ(systemtextwidth(layout, c.text, cp1252()), c.width) << c.text;
  }
}

TEST(SystemFontTest, SizesAndOffsetsBeyondTheBoundAreClamped) {
  struct Case {
    const char* value;
    int read;
    double width;  // of "AAA": a glyph advances leading + width + trailing - 1, none 5
  };
  // At the bound an advance is 3 x 16384 - 1 = 49151. Unclamped, the sum for 2147483647 would not
  // fit in an int. The negative values would move the pen backwards, so such a glyph counts 5,
  // like a missing one.
  for (const Case& c : {Case{"16384", 16384, 3 * 49151.0}, Case{"16385", 16384, 3 * 49151.0},
                        Case{"2147483647", 16384, 3 * 49151.0}, Case{"-16385", -16384, 15},
                        Case{"-2147483648", -16384, 15}}) {
    const std::string v = std::string("\"") + c.value + "\"";
    // The height stays at 14 so that the font itself is accepted whatever the other values are.
    const std::string xml = "<f width=" + v + " height=\"14\"><item ascii=\"65\" x=" + v + " y=" + v +
                            " width=" + v + " height=" + v + " top=" + v + " leading=" + v +
                            " trailing=" + v + "/></f>";
    const std::optional<FontLayout> layout = parse_font_xml(xml, cp1252());
    ASSERT_TRUE(layout) << c.value;
    EXPECT_EQ(layout->width, c.read) << c.value;
    const FontGlyph& a = layout->glyphs.at(U'A');
    EXPECT_EQ((std::array{a.x, a.y, a.width, a.height, a.top, a.leading, a.trailing}),
              (std::array{c.read, c.read, c.read, c.read, c.read, c.read, c.read}))
        << c.value;
    EXPECT_EQ(systemtextwidth(*layout, "AAA", cp1252()), c.width) << c.value;
  }
}

TEST(SystemFontTest, TextOutDrawsEachGlyphAtThePen) {
  TempFolder folder;
  write_game_folder(folder.path(), {});
  RecordingCanvas canvas;
  std::optional<SystemFont> font =
      load_system_font(canvas, (folder.path() / "data/font.png").string(),
                       (folder.path() / "data/font.xml").string(), cp1252());
  ASSERT_TRUE(font);
  // The glyph is placed at the pen plus its leading and top: 10 + 1 and 20 + 2. The space draws no
  // quad but still moves the pen by 5.
  systemtextout(canvas, *font, "A b", 10, 20, 0x80FFFFFF, cp1252());
  auto quads = canvas.calls_of<recorded::DrawQuad>();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].corners, rect_quad(11, 22, 6, 10));
  EXPECT_EQ(quads[0].source, (SourceRect{0, 0, 6, 10}));
  EXPECT_EQ(quads[1].corners, rect_quad(10 + 7 + 5 + 1, 22, 6, 10));
  // The glyph for b lies 27 cells of 6 pixels to the right of the one for A.
  EXPECT_EQ(quads[1].source, (SourceRect{6 * 27, 0, 6, 10}));
  EXPECT_EQ(quads[1].colours, same_colour(0x80FFFFFF));
  EXPECT_EQ(quads[1].texture, font->image);
}

TEST(SystemFontTest, AMissingOrBrokenFileIsNoFont) {
  TempFolder folder;
  write_game_folder(folder.path(), {});
  const std::string png = (folder.path() / "data/font.png").string();
  const std::string xml = (folder.path() / "data/font.xml").string();
  const std::string none = (folder.path() / "none").string();
  const std::string broken = folder.write("broken.xml", "<font").string();
  RecordingCanvas canvas;
  // One argument is spoiled at a time, so each refusal has a single cause. In the last call the
  // picture file exists but holds XML.
  EXPECT_FALSE(load_system_font(canvas, none, xml, cp1252()));
  EXPECT_FALSE(load_system_font(canvas, png, none, cp1252()));
  EXPECT_FALSE(load_system_font(canvas, png, broken, cp1252()));
  EXPECT_FALSE(load_system_font(canvas, xml, xml, cp1252()));  // no picture
}

}  // namespace
}  // namespace quillo
