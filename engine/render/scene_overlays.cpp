/*
 * Draws lightning and the whole-screen effects straight onto the current target, in screen pixels.
 * In drawoverlays each effect is tested in turn and blends over everything drawn before it, so the
 * order of the tests decides the look. Strengths come either in the top byte of a 32-bit field or
 * as a plain byte, and fieldcolour and bytecolour turn them into colours. The monitor bars advance
 * their own counter as they are drawn, so the overlays must run once a frame.
 */
#include "engine/render/scene_overlays.hpp"

#include <algorithm>

#include "engine/render/quads.hpp"
#include "engine/render/sprites.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

// The x value that marks a point as not yet set. It is compared exactly, so it must be stored as
// exactly this number.
constexpr float unplaced = -199;
constexpr int maxsegments = 20;
constexpr int noisepatterns = 8;  // each noise pattern is shown for two frames
constexpr int monitorcycle = 50;  // frames
constexpr int monitorroll = 26;   // the frame of the cycle from which the bars are rolled down
constexpr std::uint32_t opaque_black = 0xFF000000;

// An effect field's alpha (kept in its top byte) over rgb.
std::uint32_t fieldcolour(std::uint32_t field, std::uint32_t rgb) {
  // The field's lower 24 bits are dropped: 0x80123456 over white gives 0x80FFFFFF.
  return (field & 0xFF000000) | (rgb & 0xFFFFFF);
}

std::uint32_t bytecolour(std::uint8_t alpha, std::uint32_t rgb) {
  // The byte is widened before the shift; as a plain int, a high alpha would be shifted into the
  // sign bit.
  return std::uint32_t{alpha} << 24 | (rgb & 0xFFFFFF);
}

// The alphas of a lightning chain: at its two ends, at its first point,
// and along the points.
struct ChainAlphas {
  std::uint8_t ends;
  std::uint8_t first;
  std::uint8_t along;
};

// Draws one line more than the bolt has segments: with 3 segments, from the start to point 1, on
// to 2 and 3, then to the end.
void drawchain(Canvas& canvas, const Rlightning& bolt, const FixedTable<TPoint2, 1, 20>& points,
               std::uint32_t rgb, ChainAlphas alphas) {
  const int n = bolt.segments;
  // The segment count is tested before it is used as an index, since the table holds points 1 to
  // 20.
  if (points[1].x == unplaced || n < 1 || n > maxsegments) return;
  const auto at = [&](int k) { return Point2{points[k].x, points[k].y}; };
  const Point2 start{static_cast<float>(bolt.x1), static_cast<float>(bolt.y1)};
  const Point2 end{static_cast<float>(bolt.x2), static_cast<float>(bolt.y2)};
  canvas.smooth_line(start, at(1), bytecolour(alphas.ends, rgb), bytecolour(alphas.first, rgb),
                     Blend::normal);
  for (int k = 1; k < n; ++k)
    canvas.smooth_line(at(k), at(k + 1), bytecolour(alphas.along, rgb), bytecolour(alphas.along, rgb),
                       Blend::normal);
  canvas.smooth_line(at(n), end, bytecolour(alphas.along, rgb), bytecolour(alphas.ends, rgb), Blend::normal);
}

// A 512-pixel pattern laid over the screen tile by tile, as if it wrapped.
void drawpattern(const EngineVars& vars, const Graphics& graphics, int group, int frame, std::uint32_t argb) {
  // Frames 0 and 1 show the first pattern, 14 and 15 the last; from frame 16 nothing is drawn.
  const int pattern = frame / 2;
  if (group < 0 || pattern < 0 || pattern >= noisepatterns) return;
  Canvas& canvas = *graphics.canvas;
  const TextureId texture = rendertarget(graphics, group + pattern);
  const int pw = canvas.width(texture);
  const int ph = canvas.height(texture);
  // A size of zero would also keep the loops below from ever advancing.
  if (pw <= 0 || ph <= 0) return;
  for (int y = 0; y < vars.screenheight; y += ph) {
    for (int x = 0; x < vars.screenwidth; x += pw) {
      // Tiles at the right and bottom edges are cut, not squeezed: on a width of 640 the second
      // tile is 128 wide and takes 128 pixels of the pattern.
      const float w = static_cast<float>(std::min(pw, vars.screenwidth - x));
      const float h = static_cast<float>(std::min(ph, vars.screenheight - y));
      canvas.draw_quad(texture, rect_quad(x, y, w, h), {0, 0, w, h}, same_colour(argb), Blend::normal);
    }
  }
}

void drawmonitor(EngineVars& vars, Canvas& canvas) {
  Reffects& fx = vars.effects;
  const int h = vars.screenheight;
  // The counter runs from 1 to 50 and starts over.
  if (++fx.monitorcount > monitorcycle) fx.monitorcount = 1;
  // From frame 26 the bars sit a quarter of the height lower: at a height of 480 they move from 0,
  // 240 and 480 to 120, 360 and 600, before the offset is added. The third shows only when the
  // offset is negative enough to lift it onto the screen.
  const int a = fx.monitorcount >= monitorroll ? h / 4 : 0;
  for (int y : {0, h / 2, h})
    fill_rect(canvas, 0, fx.monitoroffset + y + a, vars.screenwidth, h / 5, fieldcolour(fx.monitoralpha, 0),
              Blend::normal);
}

void drawsuper8(const EngineVars& vars, Canvas& canvas) {
  const Reffects& fx = vars.effects;
  const float w = static_cast<float>(vars.screenwidth);
  const float h = static_cast<float>(vars.screenheight);
  // The flicker becomes a grey that is added to the picture: 4 gives 60 in all three channels.
  // Values above 17 wrap around in the byte.
  const std::uint32_t g = static_cast<std::uint8_t>(fx.super8flicker * 15);
  fill_rect(canvas, 0, 0, w, h, opaque_black | g << 16 | g << 8 | g, Blend::add);
  for (int x : fx.super8scratches)
    canvas.smooth_line({static_cast<float>(x), 0}, {static_cast<float>(x) + 4, h}, 0x44000000, 0x66000000,
                       Blend::normal);
  // Dust shows only while its counter is below 4.
  if (fx.super8dustcount >= 4) return;
  for (const auto& dust : fx.super8dust) {
    const Point4 corners{Point2{dust[1].x, dust[1].y}, Point2{dust[2].x, dust[2].y},
                         Point2{dust[3].x, dust[3].y}, Point2{dust[4].x, dust[4].y}};
    canvas.fill_quad(corners, {0x66000000, 0x44000000, 0x99000000, 0x77000000}, Blend::normal);
  }
}

}  // namespace

// The current chain goes first, so the opaque older one lies over it where they cross.
void drawlightning(const Graphics& graphics, const Rlightning& lightning) {
  const std::uint32_t rgb = swaprgb(lightning.color);
  drawchain(*graphics.canvas, lightning, lightning.points, rgb, {0, 0x77, 0x88});
  drawchain(*graphics.canvas, lightning, lightning.oldpoints, rgb, {0xFF, 0xFF, 0xFF});
}

void drawoverlays(Mainvars& vars, const Graphics& graphics, const Rroom& room) {
  Canvas& canvas = *graphics.canvas;
  const Reffects& fx = vars.effects;
  const float w = static_cast<float>(vars.screenwidth);
  const float h = static_cast<float>(vars.screenheight);
  if (fx.fogalpha > 0) {
    // Halves the three channels in one step; the mask removes the bit each channel drops into its
    // neighbour, so 0xFF8040 becomes 0x7F4020.
    const std::uint32_t halved = roomlightcolor(vars, room) >> 1 & 0x7F7F7F;
    fill_rect(canvas, 0, 0, w, h, fieldcolour(fx.fogalpha, halved), Blend::normal);
  }
  if (fx.noisealpha > 0)
    drawpattern(vars, graphics, vars.noisetargets, fx.noiseframe, fieldcolour(fx.noisealpha, 0xFFFFFF));
  if (fx.colornoisealpha > 0)
    drawpattern(vars, graphics, vars.colornoisetargets, fx.colornoiseframe,
                fieldcolour(fx.colornoisealpha, 0xFFFFFF));
  if (fx.scanlineson) {
    const TextureId lines = rendertarget(graphics, vars.scanlinetarget);
    // The single scanline pattern is stretched over the screen, unlike the tiled noise.
    canvas.draw_quad(
        lines, rect_quad(0, 0, w, h),
        {0, 0, static_cast<float>(canvas.width(lines)), static_cast<float>(canvas.height(lines))},
        same_colour(fieldcolour(fx.scanlinesalpha, 0xFFFFFF)), Blend::shadow);
  }
  if (fx.monitoron) drawmonitor(vars, canvas);
  if (fx.super8on) drawsuper8(vars, canvas);
  if (fx.whiteflashalpha > 0)
    fill_rect(canvas, 0, 0, w, h, bytecolour(fx.whiteflashalpha, 0xFFFFFF), Blend::normal);
  // These bars come after all other overlays, so noise and flash do not brighten them.
  if (vars.widescreen && room.wx > 0) {
    fill_rect(canvas, 0, 0, room.wx, h, opaque_black, Blend::normal);
    fill_rect(canvas, w - room.wx, 0, room.wx, h, opaque_black, Blend::normal);
  }
}

}  // namespace quillo
