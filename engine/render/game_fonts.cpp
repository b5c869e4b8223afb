#include "engine/render/game_fonts.hpp"

#include <filesystem>
#include <span>

#include "engine/state/console.hpp"
#include "engine/state/font_limits.hpp"
#include "engine/state/member_lines.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

constexpr int firstglyph = 32;
constexpr int lastglyph = 255;
// Cell sizes, counts and widths beyond maxfontmetric are refused.
int32_t metric(const MemberLines& in, int32_t value) {
  if (value < -maxfontmetric || value > maxfontmetric)
    in.fail("a size within -16384..16384", std::to_string(value));
  return value;
}

// One member of an archive; its absence is a load error.
std::string requiredmember(const Archive& archive, const std::string& name, const std::string& in) {
  std::optional<std::string> bytes = archive.read(name);
  if (!bytes) throw GameDataError(in + " has no member " + name);
  return std::move(*bytes);
}

void loadpages(Mainvars& m, Canvas& canvas, Rfont& font, const Archive& inner, int n) {
  font.images.fill(-1);
  for (int k = 1; k <= font.bmpcount; ++k) {
    const std::string page = requiredmember(inner, fontpagename(n, k), fontarchivename(n));
    const auto* bytes = reinterpret_cast<const unsigned char*>(page.data());
    const TextureId texture = canvas.load_image(std::span(bytes, page.size()));
    if (texture == no_texture) {
      konsolefault(m, "Glyph page " + fontpagename(n, k) + " could not be decoded.");
      continue;
    }
    font.images[k] = static_cast<int32_t>(texture);
  }
}

}  // namespace

void readfontmetrics(Rfont& font, std::string_view text, const std::string& file) {
  MemberLines in(file, text);
  font.bmpcount = in.integer("the number of glyph pages");
  if (font.bmpcount < 1 || font.bmpcount > maxfontpages)
    in.fail("glyph pages 1..30", std::to_string(font.bmpcount));
  font.patwidth = metric(in, in.integer("the glyph cell width"));
  font.patheight = metric(in, in.integer("the glyph cell height"));
  font.rowcount = metric(in, in.integer("the cells in a row"));
  font.colcount = metric(in, in.integer("the rows of cells"));
  for (int b = firstglyph; b <= lastglyph; ++b) {
    const std::string line(in.next("the widths of a glyph"));
    font.charwidths[b] = metric(in, in.integer(getfield(line, 1), "a glyph advance"));
    const std::string drawn = getfield(line, 2);
    font.charwidths2[b] = drawn.empty() ? font.charwidths[b] : metric(in, in.integer(drawn, "a drawn glyph width"));
  }
}

void loadgamefonts(Mainvars& m, Canvas& canvas, ArchiveSession& archives, const Codepage& cp) {
  const fs::path folder = fs::path(m.tempfolder) / "fonts";
  const Archive& fonts = archives.open(fs::path(m.programfolder) / "data" / "fonts.dat");
  for (const std::string& line : fonts.extract_all(folder, cp).messages)
    konsolefault(m, line);
  for (int n = 1; n <= m.fontcount; ++n) {
    Rfont* font = m.gamefonts.get(n);
    if (!font) break;
    const std::string name = fontarchivename(n);
    Archive inner = Archive::open_memory(requiredmember(fonts, name, "fonts.dat"), name);
    if (archives.password()) inner.set_password(*archives.password());
    const std::string metrics = fontmetricsname(n);
    readfontmetrics(*font, requiredmember(inner, metrics, name), metrics);
    loadpages(m, canvas, *font, inner, n);
  }
  konsoleadd(m, engineconsoleline("Gamefonts loaded (" + std::to_string(m.fontcount) + ")."));
}

}  // namespace quillo
