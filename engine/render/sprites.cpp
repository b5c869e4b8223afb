/*
 * Draws room characters, objects, particles and inventory cells as textured quads on the canvas.
 * Characters, objects and particles take one path: the record is looked up, its state and position
 * pick a frame, the frame's two pictures are resolved to image slots, and colour and place are
 * worked out before the quads go out. Drawing is not free of side effects: it refreshes the slot
 * numbers cached in the frames, and laying a character as its sprite stores its zoom. Colours are
 * ARGB, with light components clamped to a byte before they are packed. Inventory cells look their
 * pictures up by name on each draw instead of through a cached slot.
 */
#include "engine/render/sprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "common/numbers.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/render/image_cache.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/render/quads.hpp"
#include "engine/state/inventories.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t opaque_white = 0xFFFFFFFF;
constexpr double minzoom = 0.05;

// Clamping keeps a component from spilling into its neighbour when argbof shifts it: 300 becomes
// 255 and -5 becomes 0.
std::uint32_t colourbyte(int64_t value) {
  return static_cast<std::uint32_t>(std::clamp<int64_t>(value, 0, 255));
}

// The alpha is already a byte and needs no clamp. For example alpha 255 with 255, 128, 0 packs to
// 0xFFFF8000.
std::uint32_t argbof(std::uint8_t alpha, int64_t red, int64_t green, int64_t blue) {
  return std::uint32_t{alpha} << 24 | colourbyte(red) << 16 | colourbyte(green) << 8 | colourbyte(blue);
}

// A light component l lit by the room's component r; each counts within
// 0..255, so a light set beyond never reaches the next colour byte.
int64_t lit(int64_t l, int64_t r) {
  // Both factors are clamped before the product, so it stays within 65025 and the result within
  // 0..255: 128 lit by 128 is 16384 / 255, which gives 64.
  return round_div(std::clamp<int64_t>(l, 0, 255) * std::clamp<int64_t>(r, 0, 255), 255);
}

// Whether the slot's key is prefix + "_" + name.
bool slotholds(const Rimg& image, std::string_view prefix, std::string_view name) {
  const std::string_view key = image.name;
  // The length is compared first, so the index of the underscore lies inside the key and prefix
  // and name cannot overlap. "cha1" and "walk" match only the nine characters "cha1_walk", and no
  // joined string has to be built for the test.
  return key.size() == prefix.size() + 1 + name.size() && key.starts_with(prefix) &&
         key[prefix.size()] == '_' && key.ends_with(name);
}

// The slot of a frame picture through the number cached in the frame.
int frameslot(const ScreenVars& vars, int32_t& cached, const std::string& prefix, const std::string& name) {
  const Rimg* image = slotimage(vars, cached);
  // A cached number is trusted only while its slot still holds this very picture.
  if (image && slotholds(*image, prefix, name)) return cached;
  // A failed search stores -1, which slotimage rejects, so the next draw searches again and finds
  // a picture loaded in the meantime.
  cached = loadedimage(vars, prefix, name);
  return cached;
}

// A picture of a frame with its offset; no image when it has no slot.
struct FramePicture {
  const Rimg* image = nullptr;
  double x = 0;
  double y = 0;
};

// The frame's two pictures under the prefix, image1 first, their slots
// resolved.
std::array<FramePicture, 2> framepictures(const ScreenVars& vars, Rframe& frame, const std::string& prefix) {
  // frameslot writes the number it finds back into the frame, which is why the frame is taken by
  // mutable reference. A picture without a slot keeps its place in the pair with a null image, and
  // the drawing loops skip it.
  return {FramePicture{slotimage(vars, frameslot(vars, frame.image1num, prefix, frame.image1)),
                       static_cast<double>(frame.x1), static_cast<double>(frame.y1)},
          FramePicture{slotimage(vars, frameslot(vars, frame.image2num, prefix, frame.image2)),
                       static_cast<double>(frame.x2), static_cast<double>(frame.y2)}};
}

// The frame at (row, column) of a grid when it shows a picture; nullptr
// otherwise, also for a place outside the grid. It is the stored frame, so
// its cached slots can be written.
template <int Rows, int Columns>
Rframe* pictureframe(GrowGrid<Rframe, Rows, Columns>& grid, int row, int column) {
  // The place is checked through the const view first; edit is reached only for a frame that
  // exists and has a picture.
  const auto* frames = std::as_const(grid).get(row);
  const Rframe* frame = frames ? frames->get(column) : nullptr;
  if (!frame || !haspicture(*frame)) return nullptr;
  return grid.edit(row)->edit(column);
}

// The frame a thing shows in an animation or state, with its position in
// it; nullptr when either lies outside the tables.
template <class Positions, int Rows, int Columns>
Rframe* currentframe(GrowGrid<Rframe, Rows, Columns>& grid, int row, const Positions& positions) {
  // The same row indexes both tables: positions gives the column now shown in that row, and the
  // grid gives the frame there.
  const auto* position = positions.get(row);
  return position ? pictureframe(grid, row, *position) : nullptr;
}

// How an interface room draws its objects; `scene` is any other room.
enum class RoomRole { subroom, coin, taskbar, anyroom, scene };

// The tests run in order, so a room number that fits several roles takes the first one.
RoomRole roomrole(const EngineVars& vars, int room) {
  if (room == vars.subroom) return RoomRole::subroom;
  if (room == vars.coinroom) return RoomRole::coin;
  if (room == vars.taskbarroom) return RoomRole::taskbar;
  if (room == vars.anyroom) return RoomRole::anyroom;
  return RoomRole::scene;
}

// The prefix is part of the slot key, so one picture name has a separate slot for each kind of
// room. A definition drawn as "roo" and then as "sub" fails the slotholds test on the cached
// number and is looked up anew.
const char* roleprefix(RoomRole role) {
  switch (role) {
    case RoomRole::subroom: return "sub";
    case RoomRole::coin: return "coi";
    case RoomRole::taskbar: return "tas";
    case RoomRole::anyroom: return "any";
    case RoomRole::scene: break;
  }
  return "roo";
}

// The colour and blend mode that one thing uses for both pictures of its frame.
struct Look {
  std::uint32_t argb = 0;
  Blend blend = Blend::normal;
};

// The interface roles return before the classic-dark test, so that effect changes only objects of
// the scene.
Look objectlook(const EngineVars& vars, const Rroom* current, RoomRole role, const Rroomobj& object,
                const Robj& definition) {
  const auto unlit = [&](std::uint8_t alpha) {
    return argbof(alpha, object.lightist[1], object.lightist[2], object.lightist[3]);
  };
  const auto faded = [&](std::uint8_t roomalpha) {
    // The object's own alpha and its room's fade multiply: 200 under a room alpha of 128 gives
    // 25600 / 255, rounded to 100.
    return unlit(static_cast<std::uint8_t>(round_div(int64_t{object.alphaist} * roomalpha, 255)));
  };
  const Blend blend = definition.drawadd ? Blend::add : Blend::normal;
  switch (role) {
    case RoomRole::subroom: return {faded(vars.subroomalpha), blend};
    case RoomRole::coin: return {faded(vars.coinalpha), blend};
    case RoomRole::taskbar:
    case RoomRole::anyroom: return {faded(vars.barroomalpha), blend};
    case RoomRole::scene: break;
  }
  // This comes before the additive case, so under the effect a drawadd object is a black shadow
  // too, with only its alpha kept.
  if (vars.effects.classicdark) return {alphatocolor(object.alphaist), Blend::shadow};
  // Without a room shown there is no light to take: the object shows as it is lit itself.
  if (definition.drawadd || !current) return {unlit(object.alphaist), blend};
  return {litcolor(*current, object.lightist[1], object.lightist[2], object.lightist[3], object.alphaist),
          blend};
}

// The shift that drawobject adds to an object's place within its room. Only scene objects follow
// the slide of a room change; the taskbar and the any-room do not even take the screen shake.
TPoint objectoffset(const EngineVars& vars, RoomRole role, const Rroom& room) {
  const TPoint shake{vars.jigglex, vars.jiggley};
  switch (role) {
    // With a screen height of 600, an offset of 0 and a taskbary of 80, the taskbar's objects move
    // down by 520.
    case RoomRole::taskbar: return {0, vars.screenheight + vars.taskbaroffset - vars.taskbary};
    case RoomRole::anyroom: return {0, 0};
    // drawobject adds the room's wx to each left edge; taking it off here cancels that, so the
    // coin stays at coinpos.
    case RoomRole::coin: return {vars.coinpos.x - room.wx + shake.x, vars.coinpos.y + shake.y};
    case RoomRole::subroom: return shake;
    case RoomRole::scene: break;
  }
  return {shake.x + vars.slideoffset.x, shake.y + vars.slideoffset.y};
}

// The picture an item shows now; nullptr when its state or frame position
// lies outside its frames.
const RItem* itemnamed(const Mainvars& vars, const std::string& name) {
  // Finds an item by its name. The smaller of the item count and the table's upper end bounds the
  // search, so a larger count never indexes past the table. The first of several equal names wins,
  // and an unknown name gives nullptr.
  for (int i = 1; i <= std::min(vars.itemcount, vars.items.hi()); ++i)
    if (vars.items[i].name == name) return &vars.items[i];
  return nullptr;
}

}  // namespace

// The item's state picks both the row of frames and the position within it, and entry 1 of that
// frame is the picture name. The pointer leads into the item itself, so it must not outlive it.
const std::string* itempicture(const RItem& item) {
  const auto* frames = item.frame.get(item.zustand);
  const int32_t* position = item.ani_pos.get(item.zustand);
  const auto* frame = frames && position ? frames->get(*position) : nullptr;
  return frame ? &(*frame)[1] : nullptr;
}

std::uint32_t alphatocolor(std::uint8_t alpha) { return std::uint32_t{alpha} << 24; }

std::uint32_t litcolor(const Rroom& room, int l1, int l2, int l3, std::uint8_t alpha) {
  return argbof(alpha, lit(l1, room.lightist[1]), lit(l2, room.lightist[2]), lit(l3, room.lightist[3]));
}

std::uint32_t roomlightcolor(const EngineVars& vars, const Rroom& room) {
  if (vars.effects.classicdark) return 0xFF000000;
  return argbof(255, room.lightist[1], room.lightist[2], room.lightist[3]);
}

// Numbers below 1 are turned away before the table is asked, so the -1 of loadedimage can be
// passed straight in. A record without a texture counts as no picture.
const Rimg* slotimage(const ScreenVars& vars, int slot) {
  const Rimg* image = slot >= 1 ? vars.gameimages.get(slot) : nullptr;
  return image && slottexture(image->id) != no_texture ? image : nullptr;
}

// Without the test for an empty name the search would run for the bare prefix and underscore.
int loadedimage(const ScreenVars& vars, const std::string& prefix, const std::string& name) {
  return name.empty() ? -1 : findimage(vars, prefix + "_" + name);
}

// The canvas is used unchecked here; the draw functions of this file return early when it is null.
void drawimage(const Graphics& graphics, const Rimg& image, const Point4& corners, std::uint32_t argb,
               Blend blend) {
  graphics.canvas->draw_quad(slottexture(image.id), corners,
                             {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)},
                             same_colour(argb), blend);
}

// Factor 3 goes to the default, which is the same 0.03. Factors 0 and 10 land there as well, while
// 9 gives 0.09.
double zoomstep(int zoomfactor) {
  const bool hundredths = zoomfactor >= 1 && zoomfactor <= 9 && zoomfactor != 3;
  return hundredths ? zoomfactor / 100.0 : 0.03;
}

double rowzoom(const Rroomchar& roomchar, const Rcharacter& character, const Rroom& room, double row) {
  const double d1 = room.deepline1;
  const double d2 = room.deepline2;
  double z = 1;
  // With depth lines at 10 and 30 and a step of 0.02, row 20 gives 1 - 0.02 x 10 = 0.8, and row 5,
  // above the first line, stays at 1 - 0.02 x 20 = 0.6. A charzoom_ist of 50 then halves either.
  if (row < d2) z = 1 - zoomstep(room.zoomfactor) * (row <= d1 ? d2 - d1 : d2 - row);
  z = z * roomchar.charzoom_ist / 100;
  // This drops the character's own percentage along with the perspective.
  if (character.dontzoom) z = 1;
  // The floor also catches negative scales: a step of 0.09 over 20 rows would give -0.8 and
  // becomes 0.05.
  return z < minzoom ? minzoom : z;
}

double charzoom(Rroomchar& roomchar, const Rcharacter& character, const Rroom& room, int cellsize) {
  const double z = rowzoom(roomchar, character, room, chardepthrow(roomchar, cellsize));
  // While stopzoom is set, the last stored scale is returned whatever row the character has
  // reached.
  if (!roomchar.stopzoom) roomchar.zoom = z;
  return roomchar.zoom;
}

// Dividing as double keeps fractions of a row, so the scale changes gradually: a foot line of 396
// with cells of 8 is row 49.5.
double chardepthrow(const Rroomchar& roomchar, int cellsize) {
  return (roomchar.position.y - roomchar.walkpixel.y) / static_cast<double>(cellsize);
}

// Lays out both pictures of one frame: the unscaled origin is found once, then each picture is
// scaled about the character's anchor, mirrored or reflected as the view asks, and drawn. The
// scale comes from the view alone, so the stored zoom is neither read nor changed here.
void drawcharview(Mainvars& vars, const Graphics& graphics, int number, const CharView& view) {
  Rroomchar* rc = vars.roomchars.get(number);
  const Rroom* room = vars.rooms.get(vars.currentroom);
  Rcharacter* character = rc ? vars.characters.get(rc->sourcenum) : nullptr;
  if (!graphics.canvas || !room || !character) return;
  const int a = view.animation;
  Rframe* frame = currentframe(character->frame, a, rc->anipos);
  if (!frame) return;
  const double z = view.zoom;
  // An enlarged sprite reads slightly less of its source: at zoom 1.5 a picture 64 wide is read to
  // 63.5, or to 63 once truncated. At zoom 1 and below nothing is taken off.
  const double m = std::max(z - 1, 0.0);

  // The slots first: a flipped frame is placed by its pictures' widths.
  std::array<FramePicture, 2> pictures = framepictures(vars, *frame, "cha" + std::to_string(number));
  double mx = character->middle[a].x;
  const double my = character->middle[a].y;
  if (view.flipped) {
    const double width = character->width[a];
    // Offsets and anchor are mirrored within the animation's width: in a width of 100, a picture
    // 30 wide at 10 moves to 60, and an anchor at 40 moves to 60.
    for (FramePicture& p : pictures) p.x = width - p.x - (p.image ? p.image->width : 0);
    mx = width - mx;
  }

  const Look look =
      vars.effects.classicdark
          ? Look{opaque_white, Blend::eraser}
          : Look{litcolor(*room, rc->lightist[1], rc->lightist[2], rc->lightist[3], rc->alphaist),
                 Blend::normal};
  // The place of the frame's origin on screen at full size. Position and walkpixel are rounded
  // separately, so the foot line used for a reflection is built from the same whole numbers.
  const double left = round_half_even(rc->position.x) + vars.jigglex + vars.slideoffset.x + room->wx -
                      room->position.x - mx - round_half_even(rc->walkpixel.x) + view.shiftx;
  const double top = round_half_even(rc->position.y) + vars.jiggley + vars.slideoffset.y - room->position.y -
                     my - round_half_even(rc->walkpixel.y) + view.shifty;
  // A reflection hangs from the foot line, raised a little.
  const double foot = round_half_even(rc->position.y) - round_half_even(rc->walkpixel.y);
  const double raise = vars.screenheight / 60;
  for (const auto& [image, px, py] : pictures) {
    if (!image) continue;
    // Offsets are scaled about the anchor.
    const double x = left + std::trunc((1 - z) * mx + z * px);
    double y = top + std::trunc((1 - z) * my + z * py);
    double sourcewidth = image->width - m;
    double sourceheight = image->height - m;
    if (!vars.antialias && !view.exactsource) {
      sourcewidth = std::trunc(sourcewidth);
      sourceheight = std::trunc(sourceheight);
    }
    const double width = std::trunc(image->width * z);
    double height = std::trunc(image->height * z);
    if (view.reflected) {
      // foot is in room coordinates and y already on screen, hence the room position is taken off
      // twice. Foot 400, room 100, y 250 and raise 10 give 340: the top edge was 50 above the foot
      // at 300 and is now 50 below it, less the raise. The negative height then runs the picture
      // upwards from there, which turns it over.
      y = 2 * foot - y - 2 * room->position.y - raise;
      height = -height;
    }
    const Point4 corners = view.flipped ? quadmirror(x, y, width, height) : rect_quad(x, y, width, height);
    graphics.canvas->draw_quad(slottexture(image->id), corners,
                               {0, 0, static_cast<float>(sourcewidth), static_cast<float>(sourceheight)},
                               same_colour(look.argb), look.blend);
  }
}

bool flippedsprite(const WorldRecords& world, const Rroomchar& rc) {
  const Rcharacter* character = world.characters.get(rc.sourcenum);
  return rc.startdirection == 4 && character && !character->useleft;
}

// The shifts, reflected and exactsource keep their defaults. Both records are checked before
// charzoom runs, so a missing one leaves the stored zoom untouched.
std::optional<CharView> spriteview(Mainvars& vars, int number, bool flipped) {
  Rroomchar* rc = vars.roomchars.get(number);
  const Rroom* room = vars.rooms.get(vars.currentroom);
  const Rcharacter* character = rc ? vars.characters.get(rc->sourcenum) : nullptr;
  if (!room || !character) return std::nullopt;
  CharView view;
  view.animation = rc->aktion;
  view.zoom = charzoom(*rc, *character, *room, vars.cellsize);
  view.flipped = flipped;
  return view;
}

void drawcharsprite(Mainvars& vars, const Graphics& graphics, int number, bool flipped) {
  if (const std::optional<CharView> view = spriteview(vars, number, flipped))
    drawcharview(vars, graphics, number, *view);
}

// Two rooms play a part: the object's place comes from the room that holds it, its light from the
// current room, which may be missing.
void drawobject(Mainvars& vars, const Graphics& graphics, int slot, int room) {
  const Rroom* home = vars.rooms.get(room);
  const Rroomobj* object = home ? home->objekt.get(slot) : nullptr;
  Robj* definition = object ? vars.objects.get(object->sourcenum) : nullptr;
  if (!graphics.canvas || !definition) return;
  Rframe* frame = currentframe(definition->frame, object->zustand, object->ani_pos);
  if (!frame) return;
  const RoomRole role = roomrole(vars, room);
  const Look look = objectlook(vars, vars.rooms.get(vars.currentroom), role, *object, *definition);
  const TPoint offset = objectoffset(vars, role, *home);
  for (const auto& [image, px, py] : framepictures(vars, *frame, roleprefix(role))) {
    if (!image) continue;
    double left = object->position.x - home->position.x + px + offset.x + home->wx;
    double top = object->position.y - home->position.y + py + offset.y;
    // Without smoothing the corner is put on whole pixels; with it, fractions of a pixel are kept.
    if (!vars.antialias) {
      left = round_half_even(left);
      top = round_half_even(top);
    }
    drawimage(graphics, *image, rect_quad(left, top, image->width, image->height), look.argb, look.blend);
  }
}

void drawparticle(Mainvars& vars, const Graphics& graphics, int n) {
  const Rparticle* particle = vars.particles.get(n);
  const Rroom* room = vars.rooms.get(vars.currentroom);
  Robj* definition = particle ? vars.objects.get(particle->object) : nullptr;
  if (!graphics.canvas || !room || !definition) return;
  Rframe* frame = currentframe(definition->frame, particle->state, particle->anipos);
  if (!frame) return;
  // Additive particles are drawn in plain white, untouched by the room's light.
  const Look look =
      definition->drawadd
          ? Look{opaque_white, Blend::add}
          : Look{argbof(255, room->lightist[1], room->lightist[2], room->lightist[3]), Blend::normal};
  const double c = std::cos(particle->angle);
  const double s = std::sin(particle->angle);
  for (const auto& [image, px, py] : framepictures(vars, *frame, "par")) {
    if (!image) continue;
    const double cx = image->width / 2;
    const double cy = image->height / 2;
    // The particle's position is used as a screen place: neither the room's scroll nor the shake
    // is added. The frame's offset moves the centre of the picture and is not turned with it.
    const double centrex = round_half_even(particle->x) + px;
    const double centrey = round_half_even(particle->y) + py;
    const Point4 flat = rect_quad(-cx, -cy, image->width, image->height);
    Point4 turned;
    // Each corner is turned about the origin, then moved to the centre. A quarter turn (cosine 0,
    // sine 1) takes the corner (-8, -8) to (8, -8), which is clockwise with y growing downwards.
    // The angle is in radians.
    for (size_t i = 0; i < turned.size(); ++i) {
      const double u = flat[i].x;
      const double v = flat[i].y;
      turned[i] = {static_cast<float>(centrex + u * c - v * s), static_cast<float>(centrey + u * s + v * c)};
    }
    drawimage(graphics, *image, turned, look.argb, look.blend);
  }
}

void drawinventory(Mainvars& vars, const Graphics& graphics, const std::string& owner, int room, int ybase,
                   int yadd, int xadd, std::uint8_t alpha, std::uint32_t argb, int yadd2) {
  const Rroom* home = vars.rooms.get(room);
  const InventoryView view = inventoryview(vars, owner);
  if (!graphics.canvas || !home || !view.names) return;
  // Dividing by 0.02 makes one unit of item size 50 pixels, so 1.5 gives 75; rounding removes the
  // error of the fraction.
  const double w = round_half_even(home->itemwidth / 0.02);
  const double h = round_half_even(home->itemheight / 0.02);
  const int spacing = home->itemspacing;
  // Right and Bottom of itemmap hold the numbers of columns and rows, not edges; Left and Top are
  // the grid's origin in pixels.
  const int columns = home->itemmap.Right;
  const int rows = home->itemmap.Bottom;
  const int taskbarshift = room == vars.taskbarroom ? vars.screenheight : 0;
  for (int c = 1; c <= columns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      // The scroll position counts from 1; cells outside the list stay empty.
      const int64_t index = int64_t{view.scroll} + int64_t{columns} * (r - 1) + c - 2;
      if (index < 0 || index >= static_cast<int64_t>(view.names->size())) continue;
      const std::string& entry = (*view.names)[static_cast<size_t>(index)];
      const RItem* item = itemnamed(vars, entry);
      const std::string* picture = item ? itempicture(*item) : nullptr;
      if (!picture) continue;
      const double left =
          home->itemmap.Left + xadd + 30 + (c - 1) * (spacing + w) - home->position.x + home->wx;
      const double top = home->itemmap.Top + yadd + (r - 1) * (spacing + h) + 5 - home->position.y - ybase +
                         yadd2 + taskbarshift;
      // A picture that is not loaded leaves out only the picture; the count below is still drawn.
      if (const Rimg* image = slotimage(vars, loadedimage(vars, "ite", *picture)))
        drawimage(graphics, *image, quadrect(left, top, left + w, top + h), argb, Blend::normal);
      // The list of counts may be shorter than the names; an entry beyond it counts as 0 and gets
      // no number.
      const int count = index < view.counts->Count() ? view.counts->Get(static_cast<int>(index)) : 0;
      if (vars.stackitems && count >= 2) {
        const std::string text = std::to_string(count);
        // The number ends at the cell's right edge: in a cell at 150 with width 50, a text 12 wide
        // starts at 188.
        drawtext(vars, graphics, text, vars.infotextcolor, systemfontnumber,
                 left + w - textwidth(vars, graphics, text, systemfontnumber), top - 2, alpha, 0);
      }
    }
  }
}

}  // namespace quillo
