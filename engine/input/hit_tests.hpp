#pragma once
// Where the mouse is in the game: window pixels mapped to game pixels, and
// the hit boxes of room objects, room characters and inventory cells. Every
// box is open: a point on its edge is outside.

#include <optional>
#include <string>

#include "engine/state/mainvars.hpp"

namespace quillo {

// The game pixel under window pixel (x, y) through the viewport, rounded
// half to even; nothing while the viewport is empty (a minimised window).
std::optional<TPoint> gamepixels(const Mainvars& m, int x, int y);

// Room object `o` of room `room` (the current room, the subroom, the
// any-room, the taskbar room, the verb coin) under game pixel (x, y).
bool hitobj(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y);
bool hitsub(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y);
bool hitany(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y);
bool hitbed(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y);
bool hitcoi(const Mainvars& m, const Rroom& room, const Rroomobj& o, double x, double y);

// Room character `c` of the current room `room` under game pixel (x, y),
// by the box of its current animation at its scale.
bool hitchar(const Mainvars& m, const Rroom& room, const Rroomchar& c, double x, double y);

// The depth layer 1..96 a room character is drawn and hit in.
int charlayer(const Mainvars& m, const Rroomchar& c);

// Whether a room object takes part in hit tests: it has an instance, a
// state and a script.
bool hittable(const Rroomobj& o);

// The interface rooms that can carry an inventory grid.
enum class GridRoom { taskbar, subroom, coin };

// The inventory cell of an interface room under game pixel (x, y): "ite"
// and the item the cell shows; empty when no cell showing an item is hit.
std::string hititemcell(const Mainvars& m, GridRoom which, int x, int y);

}  // namespace quillo
