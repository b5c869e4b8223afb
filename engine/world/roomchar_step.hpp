#pragma once
// Room characters per tick: pictures load and unload as characters enter
// and leave the shown room, speech texts fade, and each character of slots
// 1..127 follows its linked object, glides toward its cell, turns, fires
// walk-map cell scripts, takes its next step, picks its standing, walking or
// talking set, plays its walk sound, gets bored, runs its arrival statement,
// turns on request and releases the script streams waiting for it.

#include "engine/script/services.hpp"
#include "engine/world/pathfinding.hpp"

namespace quillo {

void roomcharstep(Mainvars& m, Services& s);

// Pixels per tick a character glides toward its cell of size `cellsize`;
// 0 when its walk speed, zoom or the run speed gives no finite speed.
double glidespeed(const Mainvars& m, const Rroomchar& c, double cellsize);

}  // namespace quillo
