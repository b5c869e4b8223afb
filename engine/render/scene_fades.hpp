#pragma once
// What a room change draws over the scene: the fade of its transition
// style, the black of a blank screen, and the old room's picture during a
// cross-fade or a sliding change.

#include "engine/render/graphics.hpp"
#include "engine/state/engine_vars.hpp"

namespace quillo {

// While a room fades in, or out during play: style 1 darkens the screen,
// 2 closes a black frame, 3 an iris, 4 blinds, 5 a clock wipe; other styles
// draw nothing here.
void drawtransitionfade(const EngineVars& vars, const Graphics& graphics);

// During play, a blank screen is black, and a cross-fade (styles above 5)
// lays the old room's picture over the new one. A sliding change shows
// the old room's picture beside the shifted new one.
void drawtransitioncovers(const EngineVars& vars, const Graphics& graphics);

}  // namespace quillo
