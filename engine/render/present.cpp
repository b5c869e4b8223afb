/*
 * Turns the finished scene and interface pictures into the window image. Corner offsets given in
 * game pixels are scaled to window pixels, added to the viewport's corners, and passed to the
 * canvas as textured quads. The order of drawing is fixed in presentrender: underlay fills, scene,
 * glow copies, ghosts, interface, bars. The blend picked for the negative or the glow travels
 * along, so the ghosts drawn afterwards inherit it. The game state is read but not changed.
 */
#include "engine/render/present.hpp"

#include <algorithm>
#include <utility>

#include "common/numbers.hpp"
#include "engine/render/quads.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t opaque_white = 0xFFFFFFFF;
constexpr std::uint32_t opaque_black = 0xFF000000;
constexpr std::uint32_t classicdark_fill = 0xFF222222;

// Corner offsets in window pixels, corners in quad order; a positive offset
// moves its corner outward.
struct Offsets {
  std::array<Point2, 4> c{};
  Point2 shift;  // the zoom centre's shift, subtracted from every corner
};

// The window pixels of one game pixel on each axis.
Point2 viewportscale(const Mainvars& vars) {
  // A screen size of zero or less gives a scale of 1, which avoids a division by zero.
  if (vars.screenwidth <= 0 || vars.screenheight <= 0) return {1, 1};
  // A game 320 pixels wide in a viewport 960 wide gives 3; the cast keeps the fraction of an
  // uneven scale.
  return {static_cast<float>(vars.viewport.Right - vars.viewport.Left) / vars.screenwidth,
          static_cast<float>(vars.viewport.Bottom - vars.viewport.Top) / vars.screenheight};
}

// Game-pixel corner offsets and zoom shift turned into window pixels.
Offsets scaledoffsets(const Mainvars& vars, const Rcorners& corners, int dw, int dh, int sx,
                      int sy) {
  const Point2 scale = viewportscale(vars);
  Offsets o;
  for (int i = 0; i < 4; ++i) {
    // The stored corners count from 1, the array from 0.
    const TPoint& p = corners[i + 1];
    o.c[static_cast<size_t>(i)] = {p.x * scale.x, p.y * scale.y};
  }
  // The zoom's growth goes to the right and bottom corners only, so the picture grows away from
  // its top-left corner until the shift moves it back over the zoom centre.
  o.c[1].x += dw * scale.x;
  o.c[2].x += dw * scale.x;
  o.c[2].y += dh * scale.y;
  o.c[3].y += dh * scale.y;
  o.shift = {sx * scale.x, sy * scale.y};
  return o;
}

// The scene quad over the viewport with the offsets, each corner moved a
// further `outward` pixels, then flipped and mirrored as the effects say.
Point4 scenequad(const Mainvars& vars, const Offsets& o, float outward) {
  const TRect& v = vars.viewport;
  const auto& c = o.c;
  Point4 q{Point2{v.Left - c[0].x - outward, v.Top - c[0].y - outward},
           Point2{v.Right + c[1].x + outward, v.Top - c[1].y - outward},
           Point2{v.Right + c[2].x + outward, v.Bottom + c[2].y + outward},
           Point2{v.Left - c[3].x - outward, v.Bottom + c[3].y + outward}};
  for (Point2& p : q) {
    p.x -= o.shift.x;
    p.y -= o.shift.y;
  }
  // Exchanging only the y values of the top and bottom corners turns the picture over in place.
  // This comes after the offsets and the shift, so those are flipped along with it.
  if (vars.effects.flip) {
    std::swap(q[0].y, q[3].y);
    std::swap(q[1].y, q[2].y);
  }
  if (vars.effects.mirror) {
    std::swap(q[0].x, q[1].x);
    std::swap(q[3].x, q[2].x);
  }
  return q;
}

// The viewport without zoom, wobble or flip, for whatever must stay still while the scene moves.
Point4 viewportquad(const TRect& v) { return quadrect(v.Left, v.Top, v.Right, v.Bottom); }

struct Source {
  TextureId texture = no_texture;
  SourceRect rect;
};

// The scene picture of the previous frame, or its pixelated copy.
Source scenesource(const Mainvars& vars, const Graphics& graphics) {
  // Any pixelate level other than 1 to 3 keeps the full-size scene with a divisor of 1.
  int first = vars.scenetarget;
  int divisor = 1;
  if (vars.effects.pixelateon) {
    switch (vars.effects.pixelatelevel) {
      case 1: first = vars.pixelatetarget1, divisor = 2; break;
      case 2: first = vars.pixelatetarget2, divisor = 4; break;
      case 3: first = vars.pixelatetarget3, divisor = 8; break;
      default: break;
    }
  }
  // The whole-number division matches the sizes the pixelate targets are created with: a width of
  // 641 at level 1 gives 320 in both places.
  return {rendertarget(graphics, shownpage(first, vars.renderpage)),
          {0, 0, static_cast<float>(vars.screenwidth / divisor),
           static_cast<float>(vars.screenheight / divisor)}};
}

// The glow blend of a bloom kind; other kinds keep the current blend.
Blend bloomblend(int kind, Blend current) {
  switch (kind) {
    case 1: return Blend::add;
    case 2: return Blend::inverse_multiply;
    case 3: return Blend::normal;
    case 4: return Blend::multiply;
    case 5: return Blend::src_colour_add;
    default: return current;
  }
}

// How many enlarged copies make up the glow; kinds 1, 3 and unlisted ones take 6.
int bloompasses(int kind) {
  if (kind == 2) return 3;
  if (kind == 4 || kind == 5) return 2;
  return 6;
}

// Lays copies of the scene over itself, each reaching 4 window pixels further out than the last:
// 4, 8 and 12 for three passes. The blend is handed back to the caller through the reference, and
// the ghosts are drawn with it.
void drawbloom(const Mainvars& vars, Canvas& canvas, const Source& source, const Offsets& o,
               Blend& blend) {
  const Reffects& fx = vars.effects;
  blend = bloomblend(fx.bloomkind, blend);
  // The strength's alpha byte; bloomvalue stays within 0..1.
  const double strength = std::clamp(round_half_even(fx.bloomtarget * fx.bloomvalue), 0.0, 4294967295.0);
  // The clamp keeps the conversion within 32 bits, and only the top byte survives: a target of
  // 0x40000000 at a value of 0.5 gives 0x20000000, an alpha of 0x20.
  const std::uint32_t alpha = static_cast<std::uint32_t>(strength) & 0xFF000000;
  for (int i = 1; i <= bloompasses(fx.bloomkind); ++i) {
    canvas.draw_quad(source.texture, scenequad(vars, o, 4.0f * i), source.rect,
                     same_colour(alpha | 0xFFFFFF), blend);
  }
}

// Draws four of the five slots of a ring, leaving out the one just before motionblurslot. With
// motionblurslot at 3 the order is 1, 5, 4, 3.
void drawghosts(const Mainvars& vars, const Graphics& graphics, const Offsets& current, int sx,
                int sy, Blend blend) {
  const Reffects& fx = vars.effects;
  for (int k = 4; k >= 1; --k) {
    int slot = fx.motionblurslot - 1 + k;
    if (slot > 5) slot -= 5;
    const Rcorners* stored = fx.motionblurcorners.get(slot);
    if (!stored) continue;
    // While druggedrest is set the ghosts take the present offsets; otherwise each takes the
    // corners stored for its slot, without the zoom's growth.
    const Offsets o = fx.druggedrest ? current : scaledoffsets(vars, *stored, 0, 0, sx, sy);
    // A negative group index has to stay negative: -1 with slot 5 would otherwise add up to 3, the
    // index of another picture.
    const int index = vars.motionblurtargets < 0 ? -1 : vars.motionblurtargets + slot - 1;
    const TextureId ghost = rendertarget(graphics, index);
    if (ghost == no_texture) continue;
    // The strength is the alpha byte; white is combined with it bit by bit.
    graphics.canvas->draw_quad(ghost, scenequad(vars, o, 0),
                               {0, 0, static_cast<float>(vars.screenwidth),
                                static_cast<float>(vars.screenheight)},
                               same_colour(fx.motionblurcolor | 0xFFFFFF), blend);
  }
}

// Drawn last because a zoomed or glowing scene can spill out of the viewport. The right and bottom
// bars take their thickness from the left and top ones, which counts on a centred viewport: at
// 240..1680 on a monitor of 1920, the right bar is 250 wide and runs 10 pixels past the edge.
void drawbars(const Mainvars& vars, Canvas& canvas) {
  const TRect& v = vars.viewport;
  const int mw = vars.monitorwidth;
  const int mh = vars.monitorheight;
  if (v.Left > 0) fill_rect(canvas, 0, 0, v.Left, mh, opaque_black, Blend::normal);
  if (v.Right < mw) fill_rect(canvas, v.Right, 0, v.Left + 10, mh, opaque_black, Blend::normal);
  if (v.Top > 0) fill_rect(canvas, 0, 0, mw, v.Top, opaque_black, Blend::normal);
  if (v.Bottom < mh) fill_rect(canvas, 0, v.Bottom, mw, v.Top + 10, opaque_black, Blend::normal);
}

}  // namespace

void presentrender(const Mainvars& vars, Graphics& graphics) {
  Canvas& canvas = *graphics.canvas;
  const Reffects& fx = vars.effects;
  const int w = vars.screenwidth;
  const int h = vars.screenheight;
  const TRect& v = vars.viewport;
  const bool blank = vars.fadestate == FadeState::leer;

  // The zoom is a percentage: a width of 320 at 150 grows by 160.
  const int dw = roundint(w / 100.0 * fx.zoomvalue - w);
  const int dh = roundint(h / 100.0 * fx.zoomvalue - h);
  // The shift holds the zoom centre in place: a centre at 100 moves to 150 at a zoom of 150, and
  // the shift of 50 brings it back.
  const int sx = roundint(fx.zoomx / 100.0 * fx.zoomvalue) - fx.zoomx;
  const int sy = roundint(fx.zoomy / 100.0 * fx.zoomvalue) - fx.zoomy;
  const Offsets offsets = scaledoffsets(vars, fx.druggedcorners, dw, dh, sx, sy);

  if (fx.classicdark) {
    canvas.fill_quad(viewportquad(v), same_colour(classicdark_fill), Blend::normal);
  }
  const Source source = scenesource(vars, graphics);
  if (source.texture != no_texture) {
    // The filter belongs to the texture, and the texture changes with the page and the pixelate
    // level, so it is set again each time.
    canvas.set_filter(source.texture, vars.antialias ? Filter::linear : Filter::nearest);
  }

  Blend blend = Blend::normal;
  if (!blank && fx.negative) {
    // The scene is blended against this white, so the fill has to come before it.
    canvas.fill_quad(viewportquad(v), same_colour(opaque_white), Blend::normal);
    blend = Blend::inverse_multiply;
  }
  // Outside play the picture fills the viewport unmoved, and the return skips glow, ghosts,
  // interface and bars.
  if (vars.gamestate != GameState::ingame) {
    canvas.draw_quad(source.texture, viewportquad(v), source.rect, same_colour(opaque_white),
                     Blend::normal);
    return;
  }
  canvas.draw_quad(source.texture, scenequad(vars, offsets, 0), source.rect,
                   same_colour(opaque_white), blend);
  if (!blank && fx.bloomvalue > 0) drawbloom(vars, canvas, source, offsets, blend);
  if (fx.motionbluron && !blank && fx.motionblurage > 10) {
    drawghosts(vars, graphics, offsets, sx, sy, blend);
  }
  // The interface has its own normal blend and the plain viewport, so negative, zoom and wobble
  // leave it alone.
  canvas.draw_quad(rendertarget(graphics, shownpage(vars.interfacetarget, vars.renderpage)),
                   viewportquad(v), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                   same_colour(opaque_white), Blend::normal);
  drawbars(vars, canvas);
}

}  // namespace quillo
