#pragma once
// The scene renderer: one frame of the game world into the scene target.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Whether the game state shows the loading screen.
bool loadingscreenstate(const std::string& gamestate);

// Draws the loading screen while the game starts: fades the loading
// picture in ("preloading" -> "loading") and out ("loadingdone" ->
// "ingame"), 10 alpha steps a frame, with the loading text below it.
void renderloadingscreen(Mainvars& vars, Graphics& graphics);

// One frame of the scene into the current target. Only the loading screen
// is drawn here yet; play is drawn by the room renderer.
void renderscene(Mainvars& vars, Graphics& graphics);

}  // namespace quillo
