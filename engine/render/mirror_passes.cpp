#include "engine/render/mirror_passes.hpp"

#include <algorithm>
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

}  // namespace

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
