#pragma once
// The scene during play: the current room in its layers, the depth-sorted
// objects and characters, the room's texts, lightning and overlays, then
// the transition fades and the old room's picture during a cross-fade or a
// sliding change.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// The play part of the scene renderer, after the loading screen. Nothing of
// the room is drawn unless the game is in play with a room shown and the
// screen not blank; the fades and covers are drawn regardless.
void renderplay(Mainvars& vars, const Graphics& graphics);

// The depth bucket 1..96 of a depth in buckets from the top of the room:
// the nearest whole number, halves down; depths beyond either end lie in
// the end bucket.
int depthbucket(double depth);

}  // namespace quillo
