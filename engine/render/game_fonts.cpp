/*
 * Loads the bitmap fonts in two steps, so that archive reading and picture decoding run on workers
 * while the game state and the canvas are changed outside them. readfontsahead starts the
 * extraction and one readfont task per font; each task hands back a FontAhead with the metrics
 * text and decoded pages, or the exception that stopped it. loadgamefonts then collects these in
 * font order, parses the metrics into `gamefonts` and puts the pages on the canvas.
 */
#include "engine/render/game_fonts.hpp"

#include <filesystem>
#include <span>

#include "engine/state/console.hpp"
#include "engine/state/member_lines.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

constexpr int firstglyph = 32;
constexpr int lastglyph = 255;

// One member of an archive; its absence is a load error.
std::string requiredmember(const Archive& archive, const std::string& name, const std::string& in) {
  std::optional<std::string> bytes = archive.read(name);
  if (!bytes) throw GameDataError(in + " has no member " + name);
  return std::move(*bytes);
}

// Font n read on a worker: its inner archive from fonts.dat, the metrics
// (read here too, for the number of pages) and every page decoded.
FontAhead readfont(ArchiveHandles& handles, const ArchiveFile& fontsdat, int n) {
  FontAhead ahead;
  // Failures are carried back as data, so loadgamefonts raises them by font number and not by
  // which worker ended first.
  try {
    const ArchiveHandles::Lease fonts = handles.borrow(fontsdat);
    const std::string name = fontarchivename(n);
    Archive inner = Archive::open_memory(requiredmember(*fonts, name, "fonts.dat"), name);
    if (fontsdat.password) inner.set_password(*fontsdat.password);
    ahead.metrics = requiredmember(inner, fontmetricsname(n), name);
    // The text is kept because it is parsed twice: here into a throwaway Rfont for its page count,
    // later into the game's own font.
    Rfont font;
    readfontmetrics(font, ahead.metrics, fontmetricsname(n));
    for (int k = 1; k <= font.bmpcount; ++k) {
      const std::string page = requiredmember(inner, fontpagename(n, k), name);
      ahead.pages.emplace_back(std::span(reinterpret_cast<const unsigned char*>(page.data()), page.size()));
    }
  } catch (...) {
    ahead.failure = std::current_exception();
  }
  return ahead;
}

void loadpages(Mainvars& m, Canvas& canvas, Rfont& font, const FontAhead& ahead, int n) {
  // Entries above the page count, and pages that fail below, keep this -1.
  font.images.fill(-1);
  for (int k = 1; k <= font.bmpcount; ++k) {
    // Page k sits at k - 1: readfont appended pages 1..bmpcount in order, counted from the same
    // metrics text.
    const TextureId texture = canvas.load_image(ahead.pages[static_cast<size_t>(k - 1)]);
    if (texture == no_texture) {
      konsolefault(m, "Glyph page " + fontpagename(n, k) + " of fonts.dat could not be loaded: " + canvas.load_error() + ".");
      continue;
    }
    font.images[k] = static_cast<int32_t>(texture);
  }
}

}  // namespace

void readfontmetrics(Rfont& font, std::string_view text, const std::string& file) {
  MemberLines in(file, text);
  font.bmpcount = in.integer("the number of glyph pages");
  // Checked before use, as the count bounds the page loops and indexes `images`.
  if (font.bmpcount < 1 || font.bmpcount > maxfontpages)
    in.fail("glyph pages 1..30", std::to_string(font.bmpcount));
  auto metric = [&](int32_t value, std::string_view what) {
    return in.bounded(value, -largestfontmetric, largestfontmetric, what);
  };
  font.patwidth = metric(in.integer("the glyph cell width"), "the glyph cell width");
  font.patheight = metric(in.integer("the glyph cell height"), "the glyph cell height");
  font.rowcount = metric(in.integer("the cells in a row"), "the cells in a row");
  font.colcount = metric(in.integer("the rows of cells"), "the rows of cells");
  // 224 lines follow the five header values, one per byte and matched by position alone.
  for (int b = firstglyph; b <= lastglyph; ++b) {
    const std::string line(in.next("the widths of a glyph"));
    font.charwidths[b] = metric(in.integer(getfield(line, 1), "a glyph advance"), "a glyph advance");
    const std::string drawn = getfield(line, 2);
    // "9;7" gives advance 9 and drawn width 7; "9" has an empty second field and gives 9 for both.
    font.charwidths2[b] =
        drawn.empty() ? font.charwidths[b] : metric(in.integer(drawn, "a drawn glyph width"), "a drawn glyph width");
  }
}

PendingFonts readfontsahead(ArchiveReaders& readers, const Mainvars& m, const ArchiveFile& fontsdat,
                            const Codepage& cp) {
  PendingFonts pending{PendingExtract(readers, fontsdat, std::nullopt, fs::path(m.tempfolder) / "fonts", cp), {}};
  // Stops at the first number `gamefonts` has no entry for. The tasks copy `fontsdat` but refer to
  // `readers`, which must outlive them.
  for (int n = 1; n <= m.fontcount && m.gamefonts.get(n); ++n)
    pending.fonts.push_back(readers.workers.submit([&readers, fontsdat, n] { return readfont(readers.handles, fontsdat, n); }));
  return pending;
}

void loadgamefonts(Mainvars& m, Canvas& canvas, PendingFonts& pending) {
  for (const std::string& line : pending.files.result().messages) konsolefault(m, line);
  std::vector<FontAhead> fonts = gather(pending.fonts);
  for (int n = 1; n <= static_cast<int>(fonts.size()); ++n) {
    const FontAhead& ahead = fonts[static_cast<size_t>(n - 1)];
    // Fonts with lower numbers are already in place when this throws.
    if (ahead.failure) std::rethrow_exception(ahead.failure);
    Rfont& font = m.gamefonts[n];
    readfontmetrics(font, ahead.metrics, fontmetricsname(n));
    loadpages(m, canvas, font, ahead, n);
  }
  konsoleadd(m, engineconsoleline("Gamefonts loaded (" + std::to_string(m.fontcount) + ")."));
}

}  // namespace quillo
