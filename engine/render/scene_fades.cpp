/*
 * Covers the scene during a room change, first with the shape of the fade, then with black or the
 * old room's snapshot. Both steps are driven by fadelevel: a high level leaves the scene open, and
 * a falling one closes it. Every size is worked out afresh from the level, so no progress is kept
 * here. Styles up to 5 are drawn as shapes, higher ones as a cross-fade.
 */
#include "engine/render/scene_fades.hpp"

#include <algorithm>
#include <cstdint>

#include "common/numbers.hpp"
#include "engine/render/copy_passes.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/render/quads.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t opaque_black = 0xFF000000;
constexpr std::uint32_t opaque_white = 0xFFFFFFFF;
constexpr int blinds = 10;

enum FadeStyle { fadeblack = 1, rectangle = 2, circle = 3, shutters = 4, clock = 5 };

// Takes a width and height, not a right and bottom edge. Callers often pass sizes that overrun the
// screen and leave the rest to be cut off.
void black(Canvas& canvas, double left, double top, double width, double height) {
  fill_rect(canvas, static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
            static_cast<float>(height), opaque_black, Blend::normal);
}

// A frame of black bars closing in from the edges.
void closingframe(Canvas& canvas, int w, int h, int n) {
  // The bars grow evenly with n: for a height of 480, n = 51 gives 48 rows and n = 255 gives 240,
  // the middle.
  const double t = round_half_even((h / 2) / 255.0 * n);
  const double s = round_half_even((w / 2) / 255.0 * n);
  black(canvas, 0, 0, w, t);
  black(canvas, 0, h - t, w, h);
  black(canvas, 0, t, s, h - t);
  black(canvas, w - s, t, w, h - t);
}

// The hole picture stretched around the middle, black beyond it.
void iris(const EngineVars& vars, Canvas& canvas, int w, int h, int level) {
  // The doubled level makes the hole reach the screen's edges about halfway. For a height of 480,
  // level 51 gives a half height of 96, and level 255 gives 480, well outside the screen.
  const double v = round_half_even((h / 2) / 255.0 * (2 * level));
  const double u = round_half_even((w / 2) / 255.0 * (2 * level));
  const double left = w / 2 - u;
  const double top = h / 2 - v;
  const double right = w / 2 + u;
  const double bottom = h / 2 + v;
  const Rimg& hole = vars.holeimage;
  canvas.draw_quad(slottexture(hole.id), quadrect(left, top, right, bottom),
                   {0, 0, static_cast<float>(hole.width), static_cast<float>(hole.height)},
                   same_colour(opaque_white), Blend::normal);
  // Once the hole's edge lies more than a pixel outside, no bar is needed, and the test keeps the
  // height top + 1 from turning negative.
  if (top >= -1) {
    black(canvas, -1, -1, w + 2, top + 1);
    black(canvas, -1, bottom, w + 2, h + 2);
  }
  if (left >= -1) {
    black(canvas, -1, -1, left + 1, h + 2);
    black(canvas, right, -1, w + 1, h + 2);
  }
}

// Ten bands growing down from their tops; from the unclamped level, so
// they are all full only some way past a level of 0.
void shutterbands(Canvas& canvas, int w, int h, int64_t fadelevel) {
  const int b = h / blinds;
  for (int i = 0; i < blinds; ++i) {
    // Each band starts 10 levels after the one above it. At level 200 with bands of 48 rows, band
    // 0 is full, band 5 is 6 rows deep, and band 6 has not started.
    const int64_t open = 256 - fadelevel - 10 * i;
    if (open > 0) black(canvas, 0, i * b, w, static_cast<double>(std::min<int64_t>(b, open)));
  }
}

// Four quarters swept one after another around the middle, each as the
// level falls through 64 steps of its own.
void clockwipe(Canvas& canvas, int w, int h, int64_t fadelevel) {
  const float cx = static_cast<float>(w / 2);
  const float cy = static_cast<float>(h / 2);
  for (int quarter = 0; quarter < 4; ++quarter) {
    // At level 150 the first quarter is full at 64, the second stands at 41, and the third is
    // still negative and skipped. The last one reaches 64 only at level -1, which is why the level
    // arrives unclamped.
    const int64_t k = std::min<int64_t>(64, 255 - 64 * quarter - fadelevel);
    if (k <= 0) continue;
    const float dx = static_cast<float>(round_half_even(w / 64.0 * static_cast<double>(k)));
    const float dy = static_cast<float>(round_half_even(h / 64.0 * static_cast<double>(k)));
    const Point2 middle{cx, cy};
    Point2 edge, swept;
    // The points run along a diamond around the screen whose sides pass through the screen's
    // corners, so four full quarters cover everything. A quarter's swept point ends where the next
    // quarter's edge begins.
    switch (quarter) {
      case 0: edge = {cx, -cy}, swept = {cx + dx, dy - cy}; break;
      case 1: edge = {3 * cx, cy}, swept = {3 * cx - dx, cy + dy}; break;
      case 2: edge = {cx, 3 * cy}, swept = {cx - dx, 3 * cy - dy}; break;
      default: edge = {-cx, cy}, swept = {dx - cx, cy - dy}; break;
    }
    // Giving the swept point twice turns the quad into a triangle.
    canvas.fill_quad({middle, edge, swept, swept}, same_colour(opaque_black), Blend::normal);
  }
}

}  // namespace

void drawtransitionfade(const EngineVars& vars, const Graphics& graphics) {
  // A fade-in is drawn in every game state, a fade-out only in play.
  const bool fading =
      vars.fadestate == FadeState::fadein || (vars.fadestate == FadeState::fadeout && vars.gamestate == GameState::ingame);
  if (!graphics.canvas || !fading) return;
  Canvas& canvas = *graphics.canvas;
  const int w = vars.screenwidth;
  const int h = vars.screenheight;
  // The clamp keeps 255 - level within a byte for the alpha shift; the blinds and the clock take
  // the raw level.
  const int level = std::clamp(vars.fadelevel, 0, 255);
  switch (vars.fadestyle) {
    case fadeblack:
      fill_rect(canvas, 0, 0, w, h, static_cast<std::uint32_t>(255 - level) << 24, Blend::normal);
      break;
    case rectangle: closingframe(canvas, w, h, 255 - level); break;
    case circle: iris(vars, canvas, w, h, level); break;
    case shutters: shutterbands(canvas, w, h, vars.fadelevel); break;
    case clock: clockwipe(canvas, w, h, vars.fadelevel); break;
    default: break;
  }
}

void drawtransitioncovers(const EngineVars& vars, const Graphics& graphics) {
  if (!graphics.canvas) return;
  const bool ingame = vars.gamestate == GameState::ingame;
  const int w = vars.screenwidth;
  const int h = vars.screenheight;
  if (ingame && vars.fadestate == FadeState::leer) black(*graphics.canvas, -1, -1, w + 2, h + 2);
  const bool crossfade = ingame && vars.fadestyle > 5 && vars.fadestate != FadeState::voll;
  const TPoint slide = vars.slideoffset;
  // The snapshot is asked for only where it shows: the first ask makes it.
  if (!crossfade && slide.x == 0 && slide.y == 0) return;
  const TextureId snapshot = rendertarget(graphics, vars.snapshottarget);
  if (crossfade) {
    const bool inrange = vars.fadelevel >= 0 && vars.fadelevel <= 255;
    // During a fade-in the old picture thins out as the level rises: level 200 leaves an alpha of
    // 55. In other states, or with a level outside 0..255, it is opaque.
    const std::uint32_t alpha = vars.fadestate == FadeState::fadein && inrange ? 255 - vars.fadelevel : 255;
    drawscreencopy(vars, graphics, snapshot, 0, 0, alpha << 24 | 0xFFFFFF);
  }
  // The snapshot touches the shifted new room: with a width of 640 and a slide of 100 it starts at
  // -540 and ends at 100, where the new room begins.
  if (slide.x > 0) drawscreencopy(vars, graphics, snapshot, slide.x - w, 0, opaque_white);
  if (slide.x < 0) drawscreencopy(vars, graphics, snapshot, w + slide.x, 0, opaque_white);
  if (slide.y > 0) drawscreencopy(vars, graphics, snapshot, 0, slide.y - h, opaque_white);
  if (slide.y < 0) drawscreencopy(vars, graphics, snapshot, 0, h + slide.y, opaque_white);
}

}  // namespace quillo
