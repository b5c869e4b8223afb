#include "engine/render/effect_passes.hpp"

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
  return drawpage(vars.effecttargets < 0 ? -1 : vars.effecttargets + offset, vars.renderpage);
}

void warpspeedrender(const EngineVars& vars, const Graphics& graphics, Random& random) {
  if (blank(vars)) return;
  const std::uint32_t alpha = ((static_cast<std::uint32_t>(vars.effects.warpspeedalpha) & 0xFF) + 128) % 256;
  for (int offset : {0, 2}) {
    const double dx = (random.below(3) - 1.5) / 10;
    const double dy = (random.below(3) - 1.5) / 10;
    drawlayer(vars, graphics, offset, dx, dy, alpha << 24 | 0xFFFFFF);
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

void underwaterbandrender(const EngineVars& vars, const Graphics& graphics) {
  const int layer = vars.effects.underwaterlayer;
  if (layer < 1 || layer > 4) return;
  for (int b = 0; b <= vars.screenheight / bandperiod + 1; ++b) {
    const int top = bandperiod * b - vars.effects.underwaterscroll;
    for (const Band& band : waterbands[static_cast<size_t>(layer - 1)])
      eraserows(vars, graphics, top + band.offset, band.height);
  }
}

void underwaterrender(const EngineVars& vars, const Graphics& graphics) {
  if (blank(vars)) return;
  drawlayer(vars, graphics, 0, 0.5, 0, opaque_white);
  drawlayer(vars, graphics, 2, 1.0, 0, opaque_white);
  drawlayer(vars, graphics, 4, -0.5, 0, opaque_white);
  drawlayer(vars, graphics, 6, -1.0, 0, opaque_white);
}

void pixelaterender(const EngineVars& vars, const Graphics& graphics) {
  const int level = vars.effects.pixelatelevel;
  if (level < 1 || level > 3) return;
  const float w = static_cast<float>(vars.screenwidth);
  const float h = static_cast<float>(vars.screenheight);
  graphics.canvas->draw_quad(rendertarget(graphics, shownpage(vars.scenetarget, vars.renderpage)),
                             rect_quad(0, 0, vars.screenwidth >> level, vars.screenheight >> level),
                             {0, 0, w, h}, same_colour(opaque_white), Blend::normal);
}

}  // namespace quillo
