#pragma once
// The passes of the warp-speed, heat, underwater and pixelate effects. Each
// draws into the canvas's current target, which the frame chooses: copies
// of the scene go into the effect target pairs (members 0, 2, 4, 6), the
// row and band passes cut those copies down to their layer, and the layer
// passes lay them, shifted a little, over this frame's scene.

#include "common/random.hpp"
#include "engine/render/graphics.hpp"
#include "engine/state/engine_vars.hpp"

namespace quillo {

// The member of effect pair `offset` (0, 2, 4 or 6) drawn in this frame;
// -1 when the targets do not exist.
int effectpage(const ScreenVars& vars, int offset);

// The two warp layers (pairs 0 and 2), each shifted by a random tenth of a
// pixel or so, white with alpha (low byte of warpspeedalpha + 128) mod 256.
void warpspeedrender(const EngineVars& vars, const Graphics& graphics, Random& random);

// The heat layers: pair 0 shifted 0.7 pixels right, pair 2 1.4 pixels,
// each at alpha $88.
void heatrender(const EngineVars& vars, const Graphics& graphics);

// Erases every row of the current target whose heat layer is not
// `heatlayer`, run by run.
void heatrowrender(const EngineVars& vars, const Graphics& graphics);

// Erases the rows of the current target that water layer
// `underwaterlayer` (1..4) does not show: bands of each 64 rows, scrolled
// up by `underwaterscroll`.
void underwaterbandrender(const EngineVars& vars, const Graphics& graphics);

// The four water layers (pairs 0, 2, 4, 6), opaque, shifted +0.5, +1,
// -0.5 and -1 pixels.
void underwaterrender(const EngineVars& vars, const Graphics& graphics);

// The scene of the previous frame reduced to a half, a quarter or an
// eighth by `pixelatelevel` 1, 2 or 3, at the target's top left.
void pixelaterender(const EngineVars& vars, const Graphics& graphics);

}  // namespace quillo
