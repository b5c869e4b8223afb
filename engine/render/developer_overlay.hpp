#pragma once
// What the developer sees over the game: the status line (the thing under
// the mouse, the speed, the pause, the frame rate), the variable viewer,
// the console with its log and input line, and the frame-time graph.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// The name the status line gives the thing under the mouse.
std::string statusname(const Mainvars& vars);

void drawdeveloperoverlay(Mainvars& vars, const Graphics& graphics, int framerate);

}  // namespace quillo
