#pragma once
// The loading screen of the scene renderer, drawn while the game starts.

#include <string>

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Whether the game state shows the loading screen.
bool loadingscreenstate(GameState gamestate);

// Fades the loading picture in ("preloading" -> "loading") and out
// ("loadingdone" -> "ingame"), 10 alpha steps a frame, draws it centred,
// and below it the loading text in the system font. The frame that reaches
// "ingame" frees the picture.
void renderloadingscreen(Mainvars& vars, Graphics& graphics);

}  // namespace quillo
