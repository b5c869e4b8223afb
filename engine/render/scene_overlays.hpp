#pragma once
// Lightning bolts and the overlay effects laid over the whole scene: fog,
// noise, colour noise, scanlines, the rolling monitor bars, super 8 film,
// the white flash and the side bars of a narrow room on a wide screen.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// A bolt as two chains of lines through its jagged points: the current
// points faint and fading out toward both ends, the older points opaque.
// A chain is drawn only while its first point is placed and the bolt has
// 1..20 segments.
void drawlightning(const Graphics& graphics, const Rlightning& lightning);

// The overlays that are on, in their fixed order over the screen. The
// monitor bars roll on by one step a drawn frame.
void drawoverlays(Mainvars& vars, const Graphics& graphics, const Rroom& room);

}  // namespace quillo
