#pragma once
// The present pass: the scene and interface pictures of the previous frame
// drawn into the viewport of the window, with the effects that act on the
// whole picture (zoom, wobble, flip, mirror, negative, glow, motion-blur
// ghosts) and the letterbox bars.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Draws into the canvas's current target (the window, cleared to black).
void presentrender(const Mainvars& vars, Graphics& graphics);

}  // namespace quillo
