#pragma once
// The single pictures a scene and the interface rooms are made of: a room
// character in its animation frame, scaled by the room's perspective; a room
// object in its state frame; a particle; the inventory grid of a room. Each
// draws through the canvas into the current target, and draws nothing for
// a thing whose definition, animation, state or frame does not exist.
//
// Frame pictures are found through the slot numbers cached in the frames;
// a cached slot is looked up again when it is unknown or when the slot has
// since been given to another picture.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Black with the alpha: alpha x 2^24.
std::uint32_t alphatocolor(std::uint8_t alpha);

// A thing's three light components (red, green, blue) lit by the room's
// light, each Round(l x r / 255), with the alpha: ARGB.
std::uint32_t litcolor(const Rroom& room, int l1, int l2, int l3, std::uint8_t alpha);

// The room's light, opaque: its light components as red, green and blue;
// opaque black under the classic-dark effect.
std::uint32_t roomlightcolor(const EngineVars& vars, const Rroom& room);

// The picture name of an item's current frame; nullptr when the frame
// does not exist.
const std::string* itempicture(const RItem& item);

// The slot's picture when the slot is one of 1..15100 and holds one.
const Rimg* slotimage(const ScreenVars& vars, int slot);

// The slot of a picture already loaded under prefix + "_" + name; -1 for an
// empty name or a picture not loaded. Nothing is loaded here.
int loadedimage(const ScreenVars& vars, const std::string& prefix, const std::string& name);

// A picture whole, stretched onto the quad.
void drawimage(const Graphics& graphics, const Rimg& image, const Point4& corners, std::uint32_t argb,
               Blend blend);

// The scale lost per depth row for a room's zoom factor: 1, 2 and 4..9 are
// hundredths; any other factor is 0.03.
double zoomstep(int zoomfactor);

// The depth row of a room character: its foot line in rows of `cellsize`.
double chardepthrow(const Rroomchar& roomchar, int cellsize);

// The scale of a room character standing in depth row `row` of the room,
// between the room's two depth lines: full size on the second line and
// below, shrinking by the zoom step per row above it up to the first line,
// and kept above that; then its own zoom percent, never below 5 %.
double rowzoom(const Rroomchar& roomchar, const Rcharacter& character, const Rroom& room, double row);

// The scale of a room character in the current room at its own depth row
// (rowzoom), stored into its `zoom` unless `stopzoom` holds it; the result
// is the stored zoom.
double charzoom(Rroomchar& roomchar, const Rcharacter& character, const Rroom& room, int cellsize);

// How a room character's picture is laid: as the sprite itself, reflected
// upside down below its feet, or as its image in a wall mirror (another
// set, shifted).
struct CharView {
  int animation = 0;  // the set shown
  double zoom = 1;
  bool flipped = false;  // mirrored left to right
  double shiftx = 0;     // moved from the sprite's place
  double shifty = 0;
  // Mirrored about the foot line and raised by screenheight div 60 pixels.
  bool reflected = false;
  // The source rectangle is kept in fractions even when smoothing is off.
  bool exactsource = false;
};

// Room character `number` in its frame of the view's set at its place in
// the current room, as the view lays it; lit, faded and blended as the
// sprite is (white erasing it under the classic-dark effect).
void drawcharview(Mainvars& vars, const Graphics& graphics, int number, const CharView& view);

// A character facing left is drawn mirrored unless its definition has
// sets of its own for the left.
bool flippedsprite(const WorldRecords& world, const Rroomchar& rc);

// How room character `number` is laid as its sprite in the current room:
// its current set, scaled by charzoom (which stores the zoom), mirrored left
// to right when flipped; nothing when the character or the room is missing.
std::optional<CharView> spriteview(Mainvars& vars, int number, bool flipped);

// Room character `number` in its current frame at its place in the current
// room, as spriteview lays it.
void drawcharsprite(Mainvars& vars, const Graphics& graphics, int number, bool flipped);

// Room object `slot` of room `room`. The subroom, the verb coin, the taskbar
// and the any-room draw their objects unlit at their own fade and place;
// any other room's objects are lit by the current room and move with the
// screen shake and a sliding room change.
void drawobject(Mainvars& vars, const Graphics& graphics, int slot, int room);

// Particle n (1..500) in its frame, turned by its angle about its centre,
// in the current room's light.
void drawparticle(Mainvars& vars, const Graphics& graphics, int n);

// The inventory grid of an interface room, in the drawing colour `argb`:
// owner "none" for the active global inventory, else the active inventory
// of the room character of that instance name. ybase, yadd, xadd and yadd2
// move the grid with its room; alpha is that of the item counts.
void drawinventory(Mainvars& vars, const Graphics& graphics, const std::string& owner, int room, int ybase,
                   int yadd, int xadd, std::uint8_t alpha, std::uint32_t argb, int yadd2);

}  // namespace quillo
