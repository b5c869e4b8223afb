/*
 * Maps window pixels to game pixels and tests game pixels against the boxes of objects, characters
 * and inventory cells. The object tests share `hitplaced` and differ in how they shift the point
 * and whether they count `wx`; the taskbar and the verb coin move the point, not the box.
 * Inventory cells are computed from the room's grid settings on each call, with `gridplace` giving
 * the same shifts for the cells instead. Nothing here changes the game state.
 */
#include "engine/input/hit_tests.hpp"

#include <algorithm>
#include <cmath>

#include "common/numbers.hpp"
#include "engine/state/inventories.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

constexpr int depthlayers = 96;

// The open box (left, top, width, height) holds the point.
bool inbox(double left, double top, double width, double height, double x, double y) {
  // Strict comparisons: a box at 10 with a width of 5 takes the whole pixels 11 to 14.
  return x > left && x < left + width && y > top && y < top + height;
}

// The box of an object placed in a room, `wx` counted or not.
bool hitplaced(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y, bool withwx) {
  const Robj* definition = m.objects.get(o.sourcenum);
  // An object whose source number has no definition has no size and is never hit.
  if (!definition) return false;
  const double left = double(o.position.x) - room.position.x + (withwx ? room.wx : 0);
  const double top = double(o.position.y) - room.position.y;
  return inbox(left, top, definition->width, definition->height, x, y);
}

// The room an interface grid belongs to and where its cells are moved.
struct GridPlace {
  int room = -1;
  int dx = 0;
  int dy = 0;
};

GridPlace gridplace(const Mainvars& m, GridRoom which) {
  switch (which) {
    case GridRoom::taskbar:
      // The same downward shift that `hitbed` takes off the point, so the two must change
      // together.
      return {m.taskbarroom, 0, m.screenheight + m.taskbaroffset - m.taskbary};
    case GridRoom::subroom: return {m.subroom, 0, 0};
    case GridRoom::coin: return {m.coinroom, m.coinpos.x, m.coinpos.y};
  }
  return {};
}

}  // namespace

std::optional<TPoint> gamepixels(const Mainvars& m, int x, int y) {
  const TRect& v = m.viewport;
  const double width = v.Right - v.Left;
  const double height = v.Bottom - v.Top;
  if (width <= 0 || height <= 0 || m.screenwidth <= 0 || m.screenheight <= 0) return std::nullopt;
  // With a viewport from 100 to 1380 and a game 640 wide, one game pixel is 2 window pixels and x
  // = 500 becomes 200. Points outside the viewport are not clamped and can come out negative.
  return TPoint{roundint((x - v.Left) / (width / m.screenwidth)),
                roundint((y - v.Top) / (height / m.screenheight))};
}

bool hitobj(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y) {
  return hitplaced(m, room, o, x, y, true);
}

bool hitsub(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y) {
  return hitplaced(m, room, o, x, y, true);
}

bool hitany(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y) {
  return hitplaced(m, room, o, x, y, true);
}

bool hitbed(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y) {
  return hitplaced(m, room, o, x, y - (m.screenheight - m.taskbary + m.taskbaroffset), true);
}

bool hitcoi(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y) {
  return hitplaced(m, room, o, x - m.coinpos.x, y - m.coinpos.y, false);
}

bool hitchar(const Mainvars& m, const Rroom& room, const Rroomchar& c, double x, double y) {
  const Rcharacter* d = m.characters.get(c.sourcenum);
  const int a = c.aktion;
  // The action indexes the per-animation sizes and middles, so it has to be checked before they
  // are read.
  if (!d || a < 1 || a > 36) return false;
  const double z = c.zoom;
  // Moves the point into room coordinates, where the character's position is kept, instead of
  // moving the box to the screen.
  const double px = x + room.position.x - room.wx;
  const double py = y + room.position.y;
  const double width = d->width[a] * z;
  const double height = d->height[a] * z;
  const double top = double(c.position.y) - c.walkpixel.y - d->middle[a].y * z;
  if (!(py > top && py < top + height)) return false;
  // With position 200, middle 30, width 100 and zoom 1 the plain box spans 170 to 270, the
  // mirrored one 130 to 230. Mirroring applies only to direction 4 without `useleft`.
  if (d->useleft || c.startdirection != 4) {
    const double left = double(c.position.x) - c.walkpixel.x - d->middle[a].x * z;
    return px > left && px < left + width;
  }
  // Drawn mirrored: the box hangs left of its right edge.
  const double right = double(c.position.x) - c.walkpixel.x + d->middle[a].x * z;
  return px > right - width && px < right;
}

int charlayer(const Mainvars& m, const Rroomchar& c) {
  const double depth = (double(c.position.y) - c.walkpixel.y) / m.finecellsize;
  // Zero divided by a zero cell size is not a number, which the clamp could not bring into range.
  // Otherwise a depth of 200 pixels with cells of 4 gives layer 50, and 1000 pixels gives 250, cut
  // to 96.
  if (std::isnan(depth)) return 1;
  return std::clamp(roundint(depth), 1, depthlayers);
}

bool hittable(const Rroomobj& o) { return !o.instance.empty() && o.zustand > 0 && !o.skript.empty(); }

std::string hititemcell(const Mainvars& m, GridRoom which, int x, int y) {
  const GridPlace place = gridplace(m, which);
  const Rroom* room = m.rooms.get(place.room);
  if (!room || !room->has_itemmap) return {};
  const InventoryView list = inventoryview(m, m.focuschar);
  if (!list.names) return {};
  // An item width of 1.28 gives cells 64 pixels wide.
  const int iw = roundint(room->itemwidth / 0.02);
  const int ih = roundint(room->itemheight / 0.02);
  const int sp = room->itemspacing;
  // In `itemmap`, Right and Bottom hold the numbers of columns and rows, not edges; Left and Top
  // are the grid's origin.
  const int columns = room->itemmap.Right;
  const int rows = room->itemmap.Bottom;
  const int scroll = std::max(list.scroll, 1);
  const int64_t count = static_cast<int64_t>(list.names->size());
  std::string thing;
  for (int f = 1; f <= columns; ++f) {
    for (int r = 1; r <= rows; ++r) {
      // Counts from 0 while scroll, row and column count from 1: with scroll 1 and four columns,
      // row 2, column 3 is entry 6, the seventh name.
      const int64_t entry = int64_t(scroll) + int64_t(columns) * (r - 1) + f - 2;
      if (count < entry + 1) continue;
      const double x0 =
          double(room->itemmap.Left) + room->wx + (f - 1) * double(sp + iw) - room->position.x + 30 + place.dx;
      const double y0 = double(room->itemmap.Top) + (r - 1) * double(sp + ih) - room->position.y + 5 + place.dy;
      if (!inbox(x0, y0, iw, ih, x, y)) continue;
      const std::string& name = (*list.names)[static_cast<size_t>(entry)];
      const int item = itemindex(m, name);
      // An unknown, out-of-range or empty name leaves `thing` as it was. The search goes on after
      // a hit, so if cells overlap the last one wins.
      if (item != -1 && item <= m.itemcount && !name.empty()) thing = "ite" + std::to_string(item);
    }
  }
  return thing;
}

}  // namespace quillo
