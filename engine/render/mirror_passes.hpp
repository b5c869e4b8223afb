#pragma once
// The rooms' mirror and reflection areas. Before the scene, the frame draws
// for each active area the room's characters into the area's own target
// (a floor reflection: upside down below their feet; a wall mirror: their
// other side, smaller and higher up), then a mask opaque outside the area,
// and cuts the area's target down to the area with it. The scene lays the
// areas over the room a frame later.
//
// A character takes part when it is placed in the current room and is no
// ghost. Depth rows here are rows of `cellsize`, 1..48; a character below
// row 48 is reflected and mirrored in row 48.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// A wall-mirror image is mirrored left to right unless the character faces
// right (direction 3) without sets of its own for the left.
bool mirrorflip(const Rcharacter& character, int direction);

// Room character `number` as the sprite would draw it, turned upside down
// about its foot line and raised by screenheight div 60 pixels.
void drawcharreflection(Mainvars& vars, const Graphics& graphics, int number, bool flipped);

// Room character `number` from its other side, as seen in a wall mirror
// whose line is row `line`: the mirrored row as far behind the line as the
// character stands before it, scaled as a character standing there, shifted
// by (shiftx, shifty), or with `useroompos` pulled toward the room's
// middle instead of shifted by shiftx.
void drawcharwallmirror(Mainvars& vars, const Graphics& graphics, int number, int shiftx, int shifty,
                        int line, bool useroompos);

// The reflections of the taking-part characters, row by row from the back,
// each row's characters by depth.
void floorreflectionrender(Mainvars& vars, const Graphics& graphics);

// The mirror images for area `fxshapepass` of the current room: characters
// in front of its line, row by row from the front, so those nearer the
// mirror cover the others.
void wallmirrorrender(Mainvars& vars, const Graphics& graphics);

// Opaque black over the screen, erased inside each active area of style
// `fxshapekind`: area `fxshapepass`, or every such area when it is 4.
void fxshapemaskrender(const Mainvars& vars, const Graphics& graphics);

// Erases the current target wherever this frame's mask is opaque.
void fxshapecliprender(const Mainvars& vars, const Graphics& graphics);

// The pixels the shape's quad may cover, and a pixel around them: all of
// an area's target that the cut may leave.
ScreenRect shapebounds(const Rfxshape& shape, const Rroom& room);

// How much of a rectangle of an area's target the shape's quad covers, as
// the mask draws it: every pixel, none, or some (or too near its edges to
// tell). Where it covers all, the cut leaves the rectangle as it is; where
// none, it erases it all.
enum class ShapeOver { all, none, part };
ShapeOver shapeover(const Rfxshape& shape, const Rroom& room, const ScreenRect& pixels);

}  // namespace quillo
