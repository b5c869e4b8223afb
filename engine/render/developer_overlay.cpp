/*
 * Draws up to four developer layers over the finished picture, each behind its own switch in vars.
 * They are painted in a fixed order, so the console covers the variable viewer and the graph
 * covers both. The viewer also writes back whether its page was filled, which is why the overlay
 * takes vars by non-const reference. The canvas is used without a test, so the caller must supply
 * one.
 */
#include "engine/render/developer_overlay.hpp"

#include <algorithm>
#include <string>

#include "common/numbers.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/render/quads.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr int consolelines = 15;

void systemtext(const Mainvars& vars, const Graphics& graphics, std::string_view text, double x, double y,
                std::uint32_t argb) {
  // Both the canvas and the code page are dereferenced here, so neither may be null.
  systemtextout(*graphics.canvas, graphics.systemfont, text, x, y, argb, *graphics.cp);
}

// A rectangle's outline with a colour per corner (top left, top right,
// bottom right, bottom left); each edge runs from one corner's colour to
// the next.
void framecorners(Canvas& canvas, double left, double top, double right, double bottom,
                  const CornerColours& colours) {
  // The right and bottom edges are exclusive, hence the - 1: a frame from 0 to 640 draws its last
  // column at 639.
  const Point2 corners[4] = {{float(left), float(top)},
                             {float(right - 1), float(top)},
                             {float(right - 1), float(bottom - 1)},
                             {float(left), float(bottom - 1)}};
  for (int k = 0; k < 4; ++k)
    canvas.smooth_line(corners[k], corners[(k + 1) % 4], colours[k], colours[(k + 1) % 4], Blend::normal);
}

void drawstatusline(const Mainvars& vars, const Graphics& graphics, int framerate) {
  std::string line = statusname(vars);
  // The speed is shown only above 1 and cut to three characters, so a speed written as 1.25 reads
  // 1.2X.
  if (vars.gamespeed > 1) line += " >> " + format_real(vars.gamespeed).substr(0, 3) + "X";
  if (vars.paused) line += " [PAUSE]";
  line += " " + std::to_string(framerate);
  drawtext(vars, graphics, line, white, systemfontnumber, 1, 1, 255, 0);
}

void drawvariableviewer(Mainvars& vars, const Graphics& graphics) {
  const int w = vars.screenwidth, h = vars.screenheight;
  fill_rect(*graphics.canvas, 0, 0, w, h, 0x88888888, Blend::normal);
  const std::uint32_t argb = 0xFF000000 | white;
  systemtext(vars, graphics, "Gameinfo : 1=Nums, 2=Bools, 3=Strings, N=NextPage", 1, 25, argb);
  const char* kinds[] = {"Showing Numbers Page ", "Showing Bools Page ", "Showing Strings Page "};
  // The clamp keeps the index into kinds valid whatever number vars holds.
  const int kind = std::clamp(vars.gameinfokind, 1, 3);
  systemtext(vars, graphics, kinds[kind - 1] + std::to_string(vars.gameinfopage), 1, 40, argb);
  // The header takes 65 pixels and each row 15: a height of 480 gives 415 / 15 = 27 rows. Page 3
  // then skips 54 entries, and its last row starts at 60 + 15 * 26 = 450.
  const int perpage = std::max((h - 65) / 15, 0);
  int skip = perpage * (vars.gameinfopage - 1);
  int line = 0;
  auto write = [&](const std::string& text) {
    // Only entries that pass the filters below reach this count, so pages hold full rows of the
    // chosen kind.
    if (skip > 0) {
      --skip;
      return;
    }
    if (line >= perpage) return;
    systemtext(vars, graphics, text, 20, 60 + 15 * line, argb);
    ++line;
  };
  if (kind == 2) {
    for (const RGamebool& flag : vars.gamebools)
      if (!flag.name.empty()) write(flag.name + " = " + (flag.checked ? "true" : "false"));
  } else {
    // Numbers and strings share this table, and isstring tells them apart.
    for (const Rgameint& value : vars.gameints)
      if (!value.name.empty() && value.isstring == (kind == 3))
        write(value.name + " = " + (kind == 3 ? value.text : std::to_string(value.wert)));
  }
  vars.gameinfomore = line == perpage;
}

void drawconsole(const Mainvars& vars, const Graphics& graphics) {
  Canvas& canvas = *graphics.canvas;
  const int w = vars.screenwidth;
  const int third = vars.screenheight / 3;
  fill_rect(canvas, 0, 0, w, third, 0xAA006478, Blend::normal);
  framecorners(canvas, 0, 0, w, third, {0xFF004456, 0xFF004456, 0xFF000000, 0xFF000000});
  const CornerColours inner{0xAA000817, 0xAA000817, 0xFF000000, 0xFF000000};
  framecorners(canvas, 1, 1, w - 1, third - 1, inner);
  framecorners(canvas, 2, third - 24, w - 2, third, inner);
  const std::string banner = "Quillo Studio Gameengine Version 3.1.4 (" + vars.devicetech + ")";
  const int bannerwidth = roundint(systemtextwidth(graphics.systemfont.layout, banner, *graphics.cp));
  systemtext(vars, graphics, banner, w - bannerwidth - 5, third - 19, 0x88006478);
  const TStringList& log = vars.konsole.liste;
  const int count = static_cast<int>(log.size());
  // The scroll position stays within the log.
  const int scroll = std::clamp(vars.konsole.scrollpos, 0, std::max(count - 1, 0));
  for (int k = scroll + 1; k <= std::min(count, scroll + consolelines); ++k) {
    // The log is read from its end, so the newest entry stands lowest: with 30 entries and scroll
    // 5, k starts at 6 and reads index 24.
    const std::string& text = log[static_cast<size_t>(count - k)];
    // The mark at the start of a line selects its colour and is cut off before drawing.
    const bool engine = !text.empty() && text[0] == konsolemark;
    const double y = third - (k - scroll) * 14 - 27;
    systemtext(vars, graphics, engine ? text.substr(1) : text, 4, y, engine ? 0xFFBBCCDD : 0xFFAAEEFF);
  }
  systemtext(vars, graphics, vars.konsole.zeile, 4, third - 21, 0xFFAAEEFF);
  // The cursor shows only while tickcount is above 25. The input starts at x 4, so the cursor at
  // width + 6 stands 2 pixels after its end.
  if (vars.tickcount > 25) {
    const int width = roundint(systemtextwidth(graphics.systemfont.layout, vars.konsole.zeile, *graphics.cp));
    framecorners(canvas, width + 6, third - 9, width + 16, third - 7, {0xFF7799AA, 0xFF7799AA, 0xFFAAEEFF, 0xFFAAEEFF});
  }
}

void drawfpsgraph(const Mainvars& vars, const Graphics& graphics) {
  Canvas& canvas = *graphics.canvas;
  const float h = float(vars.screenheight);
  for (int x = 1; x <= vars.screenwidth; ++x) {
    const int32_t* value = vars.fpsgraph.get(x);
    // Each unit is 2 pixels high, so a value of 16 gives a bar of 32; a column without a value
    // gets no height.
    const float top = h - 2.0f * float(value ? *value : 0);
    canvas.line({float(x), h}, {float(x), top}, x == vars.fpsgraphpos ? 0xAAFF5555 : 0xAAFFFFFF, Blend::normal);
  }
}

}  // namespace

std::string statusname(const Mainvars& vars) {
  const std::string& thing = vars.mouseobject;
  // This name has no number part, so it is handled before the split into a three-letter kind and a
  // number.
  if (thing == "walk") return "walkmap";
  if (thing.size() < 4) return {};
  const std::string kind = thing.substr(0, 3);
  // "obj12" splits into "obj" and 12. A number that does not parse becomes -1 and goes through the
  // same lookups.
  const int n = parse_int32(thing.substr(3)).value_or(-1);
  // The three object kinds differ only in the room searched; a missing room or object gives an
  // empty name.
  auto objectin = [&](int room) -> std::string {
    const Rroom* r = vars.rooms.get(room);
    const Rroomobj* o = r ? r->objekt.get(n) : nullptr;
    return o ? o->instance : std::string();
  };
  if (kind == "obj") return objectin(vars.currentroom);
  if (kind == "sub") return objectin(vars.subroom);
  if (kind == "bed") return objectin(vars.taskbarroom);
  if (kind == "ite") return vars.items.get(n) ? vars.items[n].name : std::string();
  if (kind == "chr") return vars.roomchars.get(n) ? vars.roomchars[n].instance : std::string();
  return {};
}

void drawdeveloperoverlay(Mainvars& vars, const Graphics& graphics, int framerate) {
  if (vars.devmode) drawstatusline(vars, graphics, framerate);
  if (vars.showgameinfo) drawvariableviewer(vars, graphics);
  if (vars.konsole.active) drawconsole(vars, graphics);
  if (vars.showfpsgraph) drawfpsgraph(vars, graphics);
}

}  // namespace quillo
