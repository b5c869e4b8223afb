#pragma once
// The scene renderer: one frame of the game world into the scene target.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// One frame of the scene into the current target: the loading screen while
// the game starts, then the room in play.
void renderscene(Mainvars& vars, Graphics& graphics);

}  // namespace quillo
