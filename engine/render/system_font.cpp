/*
 * Reads a bitmap font from an XML glyph table and a picture, then measures and draws text with it.
 * A text byte goes through the codepage to a Unicode character, which is the key of the glyph
 * table. Measuring and drawing share one walk of the pen, so their widths agree. Parsing and
 * drawing need the same codepage, since entries given as bytes are stored under its characters.
 */
#include "engine/render/system_font.hpp"

#include <pugixml.hpp>

#include <algorithm>

#include "common/files.hpp"
#include "engine/state/font_limits.hpp"

namespace quillo {

namespace {

// A character without a glyph, or with an empty one, advances this far.
constexpr int missing_advance = 5;

// A size or offset of the file beyond maxfontmetric is taken as that bound.
int metric(pugi::xml_attribute attribute) {
  // A missing attribute reads as 0.
  return std::clamp(attribute.as_int(), -maxfontmetric, maxfontmetric);
}

const FontGlyph* find_glyph(const FontLayout& layout, unsigned char byte, const Codepage& cp) {
  auto found = layout.glyphs.find(cp.to_unicode[byte]);
  if (found == layout.glyphs.end()) return nullptr;
  const FontGlyph& g = found->second;
  // An empty glyph is reported like a missing one, so the pen moves by missing_advance and its own
  // leading and trailing are ignored.
  return g.width > 0 && g.height > 0 ? &g : nullptr;
}

// Walks the pen over a text, calling draw(glyph, pen x) for each glyph
// drawn; returns the pen's travel.
template <class Draw>
double walk_text(const FontLayout& layout, std::string_view text, const Codepage& cp, Draw draw) {
  double pen = 0;
  for (char c : text) {
    const FontGlyph* g = find_glyph(layout, static_cast<unsigned char>(c), cp);
    if (!g) {
      pen += missing_advance;
      continue;
    }
    pen += g->leading;
    draw(*g, pen);
    // Leading 1, width 8 and trailing 2 draw the glyph at 1 and leave the pen at 10, one less than
    // their sum.
    pen += g->width + g->trailing - 1;
  }
  return pen;
}

}  // namespace

std::optional<FontLayout> parse_font_xml(std::string_view xml, const Codepage& cp) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
  pugi::xml_node root = doc.document_element();
  FontLayout layout;
  layout.width = metric(root.attribute("width"));
  layout.height = metric(root.attribute("height"));
  // This also refuses a font without a height attribute; a width of 0 is accepted.
  if (layout.height <= 0) return std::nullopt;
  for (pugi::xml_node item : root.children("item")) {
    char32_t key;
    // When an item has both attributes, ascii decides and ucode is not read.
    if (pugi::xml_attribute ascii = item.attribute("ascii")) {
      int byte = ascii.as_int(-1);
      if (byte < 0 || byte > 255) continue;
      key = cp.to_unicode[static_cast<size_t>(byte)];
    } else if (pugi::xml_attribute ucode = item.attribute("ucode")) {
      int unit = ucode.as_int(-1);
      if (unit < 0 || unit > 0xFFFF) continue;
      key = static_cast<char32_t>(unit);
    } else {
      continue;
    }
    // find_glyph looks up unmapped bytes under this same value, so a glyph stored here would
    // appear for all of them.
    if (key == unmapped_char) continue;
    // A later item for the same character replaces the earlier one.
    layout.glyphs[key] = {metric(item.attribute("x")),       metric(item.attribute("y")),
                          metric(item.attribute("width")),   metric(item.attribute("height")),
                          metric(item.attribute("top")),     metric(item.attribute("leading")),
                          metric(item.attribute("trailing"))};
  }
  return layout;
}

std::optional<SystemFont> load_system_font(Canvas& canvas, const std::string& png,
                                           const std::string& xml, const Codepage& cp) {
  // The table is read and parsed before the picture is loaded, so a bad table leaves no texture
  // behind.
  std::optional<std::string> text = read_file(xml);
  if (!text) return std::nullopt;
  std::optional<FontLayout> layout = parse_font_xml(*text, cp);
  if (!layout) return std::nullopt;
  TextureId image = canvas.load_image(png);
  if (image == no_texture) return std::nullopt;
  return SystemFont{image, std::move(*layout)};
}

// The walk runs with a callback that draws nothing; only the pen's travel is wanted.
double systemtextwidth(const FontLayout& layout, std::string_view text, const Codepage& cp) {
  return walk_text(layout, text, cp, [](const FontGlyph&, double) {});
}

// y is the top of the line, from which each glyph hangs by its own top offset.
void systemtextout(Canvas& canvas, const SystemFont& font, std::string_view text, double x,
                   double y, std::uint32_t argb, const Codepage& cp) {
  walk_text(font.layout, text, cp, [&](const FontGlyph& g, double pen) {
    Point4 quad = rect_quad(static_cast<float>(x + pen), static_cast<float>(y + g.top),
                            static_cast<float>(g.width), static_cast<float>(g.height));
    SourceRect source{static_cast<float>(g.x), static_cast<float>(g.y),
                      static_cast<float>(g.width), static_cast<float>(g.height)};
    canvas.draw_quad(font.image, quad, source, same_colour(argb), Blend::normal);
  });
}

}  // namespace quillo
