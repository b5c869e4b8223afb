#pragma once
// The scene renderer: one frame of the game world into the scene target.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// One frame of the scene into the current target. Only the loading screen
// is drawn here yet; play is drawn by the room renderer.
void renderscene(Mainvars& vars, Graphics& graphics);

}  // namespace quillo
