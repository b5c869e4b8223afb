/*
 * Draws one frame of play: the current room from back to front, then the fade and covers of a room
 * change. Within drawroom the order of the calls is the depth order, and only the middle layer,
 * where characters walk among objects, is sorted by depth. Room positions become screen positions
 * by subtracting the room's scroll position and adding its side margin. The state is passed as
 * changeable because drawing the overlays moves a counter on.
 */
#include "engine/render/scene_play.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <tuple>

#include "engine/render/bitmap_text.hpp"
#include "engine/render/copy_passes.hpp"
#include "engine/render/quads.hpp"
#include "engine/render/scene_fades.hpp"
#include "engine/render/scene_overlays.hpp"
#include "engine/render/sprites.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

constexpr int depthbuckets = 96;
constexpr std::uint32_t opaque_white = 0xFFFFFFFF;

// The layers particles are drawn in, from the front.
enum ParticleLayer { front = 1, behindfront = 2, behindmiddle = 3, back = 4 };

// What lies in a depth bucket, in the order it is drawn there.
enum class DepthKind { wallmirror, object, character };

struct DepthEntry {
  int bucket = 0;
  DepthKind kind = DepthKind::object;
  double depth = 0;  // a character's exact depth
  int number = 0;    // shape, object slot or room character
  // Compared from left to right: bucket, then kind, then exact depth, then number. The number
  // settles ties between entries, so two of them cannot swap places from frame to frame.
  auto order() const { return std::tie(bucket, kind, depth, number); }
};

// Called once for every layer, but the particle set has a single layer, so at most one of the
// calls in a frame draws it.
void drawparticles(Mainvars& vars, const Graphics& graphics, int layer) {
  if (vars.effects.classicdark || vars.particleset.layer != layer) return;
  for (int n = 1; n <= vars.particles.hi(); ++n)
    if (vars.particles[n].active) drawparticle(vars, graphics, n);
}

// A picture of the room, loaded when the room was entered, at its own size.
void drawroompicture(const Mainvars& vars, const Graphics& graphics, const std::string& name, double left,
                     double top, std::uint32_t argb) {
  // A picture without an image slot is left out silently.
  if (const Rimg* image = slotimage(vars, loadedimage(vars, "roo", name)))
    drawimage(graphics, *image, rect_quad(left, top, image->width, image->height), argb, Blend::normal);
}

// An effect area as it was drawn in the previous frame, over the screen.
void drawfxarea(const Mainvars& vars, const Graphics& graphics, int first, const Rfxshape& shape) {
  // Only the low byte of the strength counts and becomes the alpha: 0x80 gives 0x80FFFFFF.
  drawscreencopy(vars, graphics, rendertarget(graphics, shownpage(first, vars.renderpage)), 0, 0,
                 (shape.strength & 0xFF) << 24 | 0xFFFFFF);
}

void drawfloorreflections(const Mainvars& vars, const Graphics& graphics, const Rroom& room) {
  if (!vars.fxshapesenabled) return;
  for (int n = 1; n <= 3; ++n) {
    const Rfxshape& shape = room.fxshape[n];
    if (shape.active && shape.style == 0) drawfxarea(vars, graphics, vars.fxshapetargets0[n], shape);
  }
}

// Keeps a room's object count within its table, so loops up to it stay in range.
int placedobjects(const Rroom& room) { return std::clamp(room.maxobj, 0, room.objekt.hi()); }

// Draws the objects of one viewstyle in slot order. Styles 0 and 2 come through here, behind and
// in front of the characters; style 1 is sorted among them instead.
void drawobjects(Mainvars& vars, const Graphics& graphics, int number, int viewstyle) {
  const Rroom& room = vars.rooms[number];
  for (int slot = 1; slot <= placedobjects(room); ++slot) {
    const Rroomobj& object = room.objekt[slot];
    if (!object.instance.empty() && object.viewstyle == viewstyle && object.zustand > 0)
      drawobject(vars, graphics, slot, number);
  }
}

double chardepth(const Mainvars& vars, const Rroomchar& rc) {
  // The depth is measured in cells: a y of 250 with a walkpixel of 10 and cells of 5 gives 48.
  const double depth = (rc.position.y - rc.walkpixel.y) / vars.finecellsize;
  // A NaN compares false with everything and would break the ordering the sort relies on, so it
  // counts as 0.
  return std::isnan(depth) ? 0 : depth;
}

// Wall mirrors, objects among the characters and the characters of the
// room, bucket by bucket from the top of the room.
void drawdepthbuckets(Mainvars& vars, const Graphics& graphics, int number) {
  const Rroom& room = vars.rooms[number];
  // Sized for the fullest room: three mirrors, every object slot and every active character. The
  // count therefore cannot run past the end, and no memory is allocated while drawing.
  std::array<DepthEntry, 3 + decltype(Rroom::objekt)::hi() + activeroomchars> entries;
  size_t count = 0;
  for (int n = 1; n <= 3; ++n) {
    const Rfxshape& shape = room.fxshape[n];
    if (shape.active && shape.style == 1)
      entries[count++] = {depthbucket(2.0 * shape.middle), DepthKind::wallmirror, 0, n};
  }
  for (int slot = 1; slot <= placedobjects(room); ++slot) {
    const Rroomobj& object = room.objekt[slot];
    // Objects are gathered whatever their zustand, which is looked at only when their turn to be
    // drawn comes.
    if (!object.instance.empty() && object.viewstyle == 1)
      entries[count++] = {depthbucket(object.middleplus), DepthKind::object, 0, slot};
  }
  for (int c = 1; c <= activeroomchars; ++c) {
    const Rroomchar& rc = vars.roomchars[c];
    // Characters without an instance, or standing in another room, take no entry.
    if (rc.instance.empty() || rc.iswhere != room.name) continue;
    const double depth = chardepth(vars, rc);
    entries[count++] = {depthbucket(depth), DepthKind::character, depth, c};
  }
  // Sorts only the filled part of the array. Lower buckets are drawn first, so what stands nearer
  // paints over what is behind it.
  std::sort(entries.begin(), entries.begin() + count,
            [](const DepthEntry& a, const DepthEntry& b) { return a.order() < b.order(); });

  for (const DepthEntry& entry : std::span(entries.data(), count)) {
    switch (entry.kind) {
      case DepthKind::wallmirror:
        if (vars.fxshapesenabled)
          drawfxarea(vars, graphics, vars.fxshapetargets1[entry.number], room.fxshape[entry.number]);
        break;
      case DepthKind::object:
        if (room.objekt[entry.number].zustand > 0) drawobject(vars, graphics, entry.number, number);
        break;
      case DepthKind::character:
        drawcharsprite(vars, graphics, entry.number, flippedsprite(vars, vars.roomchars[entry.number]));
        break;
    }
  }
}

void drawmovie(const Mainvars& vars, const Graphics& graphics) {
  const Rmovie& movie = vars.movie;
  // Positions count from 1, so 0 or anything past the count shows nothing.
  if (!movie.active || movie.anipos < 1 || movie.anipos > movie.count) return;
  const int32_t* slot = movie.images.get(movie.anipos);
  if (const Rimg* image = slot ? slotimage(vars, *slot) : nullptr) {
    const TRect& d = movie.display;
    drawimage(graphics, *image, rect_quad(d.Left, d.Top, d.Right, d.Bottom), opaque_white, Blend::normal);
  }
}

// The texts bound to the room, in their colour lit by the room's light.
void drawroomtexts(const Mainvars& vars, const Graphics& graphics, const Rroom& room) {
  for (const RTextline& line : vars.textlines) {
    if (line.binded != 1 || line.bindtext != room.name || !line.zeigen || line.showntext.empty()) continue;
    const std::uint32_t f = line.farbe;
    // The colour is taken apart from its lowest byte up, lit by the room, and its channel order is
    // then exchanged for the canvas.
    const std::uint32_t colour = swaprgb(litcolor(room, f & 0xFF, f >> 8 & 0xFF, f >> 16 & 0xFF, 0));
    drawtext(vars, graphics, line.showntext, colour, line.fontnum, line.pos.x - room.position.x + room.wx,
             line.pos.y - room.position.y, 255, line.align);
  }
}

void drawroom(Mainvars& vars, const Graphics& graphics, int number) {
  const Rroom& room = vars.rooms[number];
  // The shift shared by both room pictures. With a scroll position of 100, the main picture moves
  // 100 pixels left of it and the far picture 50.
  const double shiftx = room.wx + vars.jigglex + vars.slideoffset.x;
  const double shifty = vars.jiggley + vars.slideoffset.y;
  // The far picture scrolls at half speed.
  if (!vars.effects.classicdark)
    drawroompicture(vars, graphics, room.paraimage, shiftx - room.position.x / 2,
                    shifty - room.position.y / 2, roomlightcolor(vars, room));
  drawparticles(vars, graphics, back);
  drawroompicture(vars, graphics, room.mainimage, shiftx - room.position.x, shifty - room.position.y,
                  roomlightcolor(vars, room));
  // Objects of style 0 go down before the floor reflections, so a reflection covers them too.
  drawobjects(vars, graphics, number, 0);
  drawfloorreflections(vars, graphics, room);
  drawparticles(vars, graphics, behindmiddle);
  // Sits between two particle layers, so particles can pass behind or in front of all the
  // characters at once.
  drawdepthbuckets(vars, graphics, number);
  drawparticles(vars, graphics, behindfront);
  drawobjects(vars, graphics, number, 2);
  drawmovie(vars, graphics);
  drawroomtexts(vars, graphics, room);
  for (const Rlightning& lightning : vars.lightnings)
    if (lightning.active) drawlightning(graphics, lightning);
  drawparticles(vars, graphics, front);
  // Last in the room, so fog, noise and flash also cover texts, lightning and the front particles.
  drawoverlays(vars, graphics, room);
}

}  // namespace

int depthbucket(double depth) {
  // Rounds to the nearest bucket with halves going down: 3.5 gives 3, and 3.6 gives 4.
  const double nearest = std::ceil(depth - 0.5);
  // Written as a negated test so that a NaN also lands in bucket 1, along with zero and negative
  // depths.
  if (!(nearest >= 1)) return 1;
  // The upper limit is applied before the conversion, so a huge or infinite depth gives 96 instead
  // of overflowing the int.
  return nearest > depthbuckets ? depthbuckets : static_cast<int>(nearest);
}

void renderplay(Mainvars& vars, const Graphics& graphics) {
  if (!graphics.canvas) return;
  // A blank screen skips the room altogether, since the covers below paint it black. The room
  // number is checked before it is used as an index.
  if (vars.gamestate == GameState::ingame && vars.fadestate != FadeState::leer && vars.rooms.valid(vars.currentroom))
    drawroom(vars, graphics, vars.currentroom);
  // Both calls run even when no room was drawn, and each decides from the fade state whether it
  // has anything to show.
  drawtransitionfade(vars, graphics);
  drawtransitioncovers(vars, graphics);
}

}  // namespace quillo
