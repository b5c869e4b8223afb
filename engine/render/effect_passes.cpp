/*
 * Draws the full-screen effects from copies of the picture kept in the effect targets, and
 * pixelation from the previous frame's scene. Heat and water are split into layers: heatrowrender
 * erases the rows that do not belong to the current heat layer, while underwaterrender draws only
 * the rows its layer keeps. The layer numbers, scroll position and alphas are read from
 * vars.effects and never changed here.
 */
#include "engine/render/effect_passes.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/copy_passes.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t opaque_white = 0xFFFFFFFF;
constexpr std::uint32_t heatcolour = 0x88FFFFFF;
constexpr int bandperiod = 64;

// A part of the rows each water band period erases.
struct Band {
  int offset;
  int height;
};

// The erased bands of water layers 1..4.
const std::array<std::vector<Band>, 4> waterbands = {{
    {{0, 4}, {12, 12}, {24, 32}},
    {{0, 12}, {24, 40}},
    {{0, 36}, {44, 12}},
    {{0, 44}, {56, 8}},
}};

// Effect pair `offset` of this frame over the screen, shifted.
void drawlayer(const EngineVars& vars, const Graphics& graphics, int offset, double dx, double dy,
               std::uint32_t argb) {
  drawscreencopy(vars, graphics, rendertarget(graphics, effectpage(vars, offset)), dx, dy, argb);
}

void eraserows(const EngineVars& vars, const Graphics& graphics, int top, int height) {
  fill_rect(*graphics.canvas, 0, static_cast<float>(top), static_cast<float>(vars.screenwidth),
            static_cast<float>(height), opaque_white, Blend::eraser);
}

bool blank(const EngineVars& vars) { return vars.fadestate == FadeState::leer; }

}  // namespace

int effectpage(const ScreenVars& vars, int offset) {
  // A negative base stands for no targets and is passed on as -1; adding the offset to it could
  // otherwise give a valid-looking number.
  return drawpage(vars.effecttargets < 0 ? -1 : vars.effecttargets + offset, vars.renderpage);
}

void warpspeedrender(const EngineVars& vars, const Graphics& graphics, Random& random) {
  if (blank(vars)) return;
  // The alpha is shifted by half its range and wraps: 0 gives 128 and 200 gives 328 - 256 = 72.
  const std::uint32_t alpha = ((static_cast<std::uint32_t>(vars.effects.warpspeedalpha) & 0xFF) + 128) % 256;
  for (int layer = 0; layer < 2; ++layer) {
    // A draw of 0 shifts the copy by -0.15 pixels and a draw of 2 by 0.05, so the two layers can
    // land slightly apart.
    const double dx = (random.below(3) - 1.5) / 10;
    const double dy = (random.below(3) - 1.5) / 10;
    drawlayer(vars, graphics, 0, dx, dy, alpha << 24 | 0xFFFFFF);
  }
}

void heatrender(const EngineVars& vars, const Graphics& graphics) {
  if (blank(vars)) return;
  drawlayer(vars, graphics, 0, 0.7, 0, heatcolour);
  drawlayer(vars, graphics, 2, 1.4, 0, heatcolour);
}

void heatrowrender(const EngineVars& vars, const Graphics& graphics) {
  const Reffects& fx = vars.effects;
  // Rows beyond the table (none while it is sized with the screen) count
  // as layer 0.
  const auto layer = [&](int y) {
    const std::uint8_t* row = fx.heatrows.get(y);
    return row ? *row : 0;
  };
  // The loop has no step of its own; both paths move y on. Neighbouring rows are erased as one
  // rectangle: if rows 3 to 9 belong to another layer, top is 3 and the height 7.
  for (int y = 0; y <= vars.screenheight;) {
    if (layer(y) == fx.heatlayer) {
      ++y;
      continue;
    }
    const int top = y;
    while (y <= vars.screenheight && layer(y) != fx.heatlayer) ++y;
    eraserows(vars, graphics, top, y - top);
  }
}

std::vector<RowRun> underwaterrows(const EngineVars& vars, int layer) {
  // A negative height would turn into a huge vector size.
  const int h = std::max(vars.screenheight, 0);
  if (layer < 1 || layer > 4) return {};
  std::vector<bool> cut(static_cast<size_t>(h), false);
  // The additional periods fill the bottom rows that scrolling uncovers: at height 480 and scroll
  // 60, periods 0 to 7 end at row 452, and period 8 covers the rest.
  for (int b = 0; b <= h / bandperiod + 1; ++b) {
    const int top = bandperiod * b - vars.effects.underwaterscroll;
    for (const Band& band : waterbands[static_cast<size_t>(layer - 1)])
      for (int y = std::max(top + band.offset, 0); y < std::min(top + band.offset + band.height, h); ++y)
        cut[static_cast<size_t>(y)] = true;
  }
  // The rows left are joined into runs with an exclusive bottom. Layer 1 at scroll 10 and height
  // 480 begins with the runs 0 to 2, 46 to 54 and 58 to 66.
  std::vector<RowRun> rows;
  for (int y = 0; y < h; ++y) {
    if (cut[static_cast<size_t>(y)]) continue;
    if (!rows.empty() && rows.back().bottom == y) {
      rows.back().bottom = y + 1;
    } else {
      rows.push_back({y, y + 1});
    }
  }
  return rows;
}

void underwaterrender(const EngineVars& vars, const Graphics& graphics) {
  static constexpr double shifts[] = {0.5, 1.0, -0.5, -1.0};
  const int layer = vars.effects.underwaterlayer;
  // The layer must be checked before it indexes shifts.
  if (blank(vars) || layer < 1 || layer > 4) return;
  const TextureId copy = rendertarget(graphics, effectpage(vars, 0));
  const float w = static_cast<float>(vars.screenwidth);
  for (const RowRun& rows : underwaterrows(vars, layer)) {
    const float height = static_cast<float>(rows.bottom - rows.top);
    // Source and target use the same rows, so the picture moves only sideways.
    graphics.canvas->draw_quad(copy, rect_quad(shifts[layer - 1], rows.top, w, height),
                               {0, static_cast<float>(rows.top), w, height}, same_colour(opaque_white),
                               Blend::normal);
  }
}

void pixelaterender(const EngineVars& vars, const Graphics& graphics) {
  const int level = vars.effects.pixelatelevel;
  if (level < 1 || level > 3) return;
  const float w = static_cast<float>(vars.screenwidth);
  const float h = static_cast<float>(vars.screenheight);
  // The scene is shrunk into the top-left corner, halved once per level: 640 x 480 becomes 320 x
  // 240 at level 1 and 80 x 60 at level 3.
  graphics.canvas->draw_quad(rendertarget(graphics, shownpage(vars.scenetarget, vars.renderpage)),
                             rect_quad(0, 0, vars.screenwidth >> level, vars.screenheight >> level),
                             {0, 0, w, h}, same_colour(opaque_white), Blend::normal);
}

}  // namespace quillo
