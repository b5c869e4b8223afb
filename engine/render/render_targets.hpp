#pragma once
// The render targets of the device, created once in a fixed order; the
// state's target variables hold the index of each group's first target.

#include "engine/render/graphics.hpp"
#include "engine/state/screen_vars.hpp"

namespace quillo {

// Creates every target (55) for a game of the state's size. Targets take
// the game's width and height, or a fraction of them (pixelate levels); the
// noise and scanline patterns are 512 x 512. A target that cannot be made
// leaves no_texture in the list and sets the canvas's failure.
void createrendertargets(ScreenVars& vars, Graphics& graphics);

}  // namespace quillo
