#include "engine/render/mirror_passes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "common/numbers.hpp"
#include "engine/render/copy_passes.hpp"
#include "engine/render/sprites.hpp"
#include "engine/state/character_sets.hpp"

namespace quillo {

namespace {

constexpr int depthrows = 48;
constexpr int everyshape = 4;
constexpr std::uint32_t opaque_black = 0xFF000000;
constexpr std::uint32_t opaque_white = 0xFFFFFFFF;

// A taking-part character and the row it is drawn in.
struct Mirrored {
  int row = 0;
  double depth = 0;
  int number = 0;
};

int withinrows(int row) { return std::clamp(row, 1, depthrows); }

// The characters of the current room that have mirror images, each with its
// depth row; `row` gives the row it is drawn in.
template <class Row>
std::vector<Mirrored> takingpart(const Mainvars& vars, const Rroom& room, Row row) {
  std::vector<Mirrored> found;
  for (int n = 1; n <= activeroomchars; ++n) {
    const Rroomchar& rc = vars.roomchars[n];
    const Rcharacter* character = vars.characters.get(rc.sourcenum);
    if (rc.instance.empty() || rc.iswhere != room.name || !character || character->ghost) continue;
    const double depth = chardepthrow(rc, vars.cellsize);
    if (std::isnan(depth)) continue;
    found.push_back({row(depth), depth, n});
  }
  return found;
}

Point4 shapequad(const Rfxshape& shape, const Rroom& room) {
  Point4 quad;
  for (int k = 1; k <= 4; ++k)
    quad[static_cast<size_t>(k - 1)] = {static_cast<float>(shape.ecken[k].x - room.position.x),
                                        static_cast<float>(shape.ecken[k].y - room.position.y)};
  return quad;
}

// What sits on the near side of a line: the edge from a to b, at p,
// positive on its left (y down), in pixels away from it.
double side(Point2 a, Point2 b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  return length > 0 ? (dx * (y - a.y) - dy * (x - a.x)) / length : 0;
}

// A pixel centre lying less than this from an edge may fall either way
// (the rasterizer places edges to a 256th of a pixel or so).
constexpr double edgemargin = 0.125;

// The corners of the pixel centres of a rectangle.
std::array<Point2, 4> centres(const ScreenRect& pixels) {
  const float l = pixels.left + 0.5f, t = pixels.top + 0.5f, r = pixels.right - 0.5f, b = pixels.bottom - 0.5f;
  return {Point2{l, t}, Point2{r, t}, Point2{r, b}, Point2{l, b}};
}

// Whether every corner lies on the inner side of every edge of a convex
// polygon, clear of it.
template <size_t N>
bool holds(const std::array<Point2, N>& polygon, const std::array<Point2, 4>& corners) {
  double turn = 0;  // which way round the polygon runs
  for (size_t i = 0; i < N; ++i) turn += side(polygon[i], polygon[(i + 1) % N], polygon[(i + 2) % N].x, polygon[(i + 2) % N].y);
  if (turn == 0) return false;
  for (size_t i = 0; i < N; ++i) {
    const Point2 a = polygon[i], b = polygon[(i + 1) % N], c = polygon[(i + 2) % N];
    if ((side(a, b, c.x, c.y) > 0) != (turn > 0)) return false;  // not convex
    for (const Point2& p : corners)
      if ((turn > 0 ? side(a, b, p.x, p.y) : -side(a, b, p.x, p.y)) < edgemargin) return false;
  }
  return true;
}

// Whether a triangle keeps clear of every pixel centre of the rectangle:
// one of the rectangle's axes or of its own edges parts them.
bool misses(const std::array<Point2, 3>& triangle, const ScreenRect& pixels) {
  const std::array<Point2, 4> box = centres(pixels);
  const auto beyond = [&](auto coordinate, float low, float high) {
    return std::all_of(triangle.begin(), triangle.end(), [&](Point2 p) { return coordinate(p) < low - edgemargin; }) ||
           std::all_of(triangle.begin(), triangle.end(), [&](Point2 p) { return coordinate(p) > high + edgemargin; });
  };
  if (beyond([](Point2 p) { return p.x; }, box[0].x, box[2].x) || beyond([](Point2 p) { return p.y; }, box[0].y, box[2].y))
    return true;
  const double turn = side(triangle[0], triangle[1], triangle[2].x, triangle[2].y);
  if (turn == 0) return true;  // no area: it covers no pixel
  for (size_t i = 0; i < 3; ++i) {
    const Point2 a = triangle[i], b = triangle[(i + 1) % 3];
    if (std::all_of(box.begin(), box.end(), [&](Point2 p) {
          return (turn > 0 ? side(a, b, p.x, p.y) : -side(a, b, p.x, p.y)) < -edgemargin;
        }))
      return true;
  }
  return false;
}

}  // namespace

ScreenRect shapebounds(const Rfxshape& shape, const Rroom& room) {
  const Point4 q = shapequad(shape, room);
  const auto [left, right] = std::minmax({q[0].x, q[1].x, q[2].x, q[3].x});
  const auto [top, bottom] = std::minmax({q[0].y, q[1].y, q[2].y, q[3].y});
  return {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
          static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
}

ShapeOver shapeover(const Rfxshape& shape, const Rroom& room, const ScreenRect& pixels) {
  const Point4 q = shapequad(shape, room);
  // The quad is drawn as the triangles 1-2-3 and 1-3-4.
  if (misses({q[0], q[1], q[2]}, pixels) && misses({q[0], q[2], q[3]}, pixels)) return ShapeOver::none;
  return holds(q, centres(pixels)) ? ShapeOver::all : ShapeOver::part;
}

bool mirrorflip(const Rcharacter& character, int direction) { return character.useleft || direction != 3; }

void drawcharreflection(Mainvars& vars, const Graphics& graphics, int number, bool flipped) {
  std::optional<CharView> view = spriteview(vars, number, flipped);
  if (!view) return;
  view->reflected = true;
  view->exactsource = true;
  drawcharview(vars, graphics, number, *view);
}

void drawcharwallmirror(Mainvars& vars, const Graphics& graphics, int number, int shiftx, int shifty,
                        int line, bool useroompos) {
  const Rroomchar* rc = vars.roomchars.get(number);
  const Rroom* room = vars.rooms.get(vars.currentroom);
  const Rcharacter* character = rc ? vars.characters.get(rc->sourcenum) : nullptr;
  if (!room || !character) return;
  const double depth = chardepthrow(*rc, vars.cellsize);
  // The image stands as far behind the line as the character before it.
  const double behind = 2.0 * line - depth;
  const double distance = (depth - line) * vars.cellsize;
  const double zline = rowzoom(*rc, *character, *room, line);
  const double z = rowzoom(*rc, *character, *room, behind);
  CharView view;
  view.animation = mirroranimation(vars, rc->aktion, rc->sourcenum, rc->speaktime);
  view.zoom = z;
  view.flipped = mirrorflip(*character, rc->startdirection);
  view.shiftx = shiftx;
  if (useroompos) {
    const double centre = room->width / 2 - round_half_even(rc->position.x - rc->walkpixel.x);
    view.shiftx = centre - round_half_even(z / zline * centre);
  }
  view.shifty = std::trunc(shifty - z / zline * distance - distance);
  view.exactsource = true;
  drawcharview(vars, graphics, number, view);
}

void floorreflectionrender(Mainvars& vars, const Graphics& graphics) {
  const Rroom* room = vars.rooms.get(vars.currentroom);
  if (!room) return;
  // Rows are the nearest whole row, halves down.
  std::vector<Mirrored> chars =
      takingpart(vars, *room, [](double depth) { return withinrows(roundint(std::ceil(depth - 0.5))); });
  std::sort(chars.begin(), chars.end(), [](const Mirrored& a, const Mirrored& b) {
    return std::tie(a.row, a.depth, a.number) < std::tie(b.row, b.depth, b.number);
  });
  for (const Mirrored& c : chars) {
    vars.drawchar = c.number;
    drawcharreflection(vars, graphics, c.number, flippedsprite(vars, vars.roomchars[c.number]));
  }
}

void wallmirrorrender(Mainvars& vars, const Graphics& graphics) {
  const Rroom* room = vars.rooms.get(vars.currentroom);
  const Rfxshape* shape = room ? room->fxshape.get(vars.fxshapepass) : nullptr;
  if (!shape) return;
  // Rows are rounded half to even; only those in front of the line count.
  std::vector<Mirrored> chars =
      takingpart(vars, *room, [](double depth) { return std::max(roundint(depth), 1); });
  std::erase_if(chars, [&](const Mirrored& c) { return c.row < shape->middle; });
  for (Mirrored& c : chars) c.row = withinrows(c.row);
  std::sort(chars.begin(), chars.end(), [](const Mirrored& a, const Mirrored& b) {
    return std::tie(b.row, a.number) < std::tie(a.row, b.number);
  });
  for (const Mirrored& c : chars) {
    vars.drawchar = c.number;
    drawcharwallmirror(vars, graphics, c.number, shape->mirrorview.x, shape->mirrorview.y, shape->middle,
                       shape->useroompos);
  }
}

void fxshapemaskrender(const Mainvars& vars, const Graphics& graphics) {
  const Rroom* room = vars.rooms.get(vars.currentroom);
  if (!room) return;
  Canvas& canvas = *graphics.canvas;
  fill_rect(canvas, 0, 0, static_cast<float>(vars.screenwidth), static_cast<float>(vars.screenheight),
            opaque_black, Blend::normal);
  for (int n = 1; n <= 3; ++n) {
    const Rfxshape& shape = room->fxshape[n];
    if ((n == vars.fxshapepass || vars.fxshapepass == everyshape) && shape.active &&
        shape.style == vars.fxshapekind)
      canvas.fill_quad(shapequad(shape, *room), same_colour(opaque_white), Blend::eraser);
  }
}

void fxshapecliprender(const Mainvars& vars, const Graphics& graphics) {
  drawscreencopy(vars, graphics, rendertarget(graphics, drawpage(vars.fxshapemask, vars.renderpage)), 0, 0,
                 opaque_white, Blend::eraser);
}

}  // namespace quillo
