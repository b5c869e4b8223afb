#pragma once
// The render targets of the device, set aside once in a fixed order; the
// state's target variables hold the index of each group's first target.

#include "engine/render/graphics.hpp"
#include "engine/state/screen_vars.hpp"

namespace quillo {

// Sets aside every target (55) for a game of the state's size. Targets take
// the game's width and height, or a fraction of them (pixelate levels); the
// noise and scanline patterns are 512 x 512. The scene and interface pairs
// and the patterns are made now; the targets of the effects (pixelate,
// motion blur, the effect layers, the snapshot of room changes, the mask
// and each pair of an effect area) when a pass first asks for them, each
// group whole (graphics.hpp), so a game that never starts an effect never
// makes them. A target that cannot be made stays no_texture and sets the
// canvas's failure.
void createrendertargets(ScreenVars& vars, Graphics& graphics);

}  // namespace quillo
