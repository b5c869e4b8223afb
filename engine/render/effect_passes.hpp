#pragma once
// The passes of the warp-speed, heat, underwater and pixelate effects. Each
// draws into the canvas's current target, which the frame chooses: copies
// of the scene go into the effect target pairs (members 0, 2, 4, 6), the
// heat rows cut those copies down to their layer, and the layer passes lay
// them, shifted a little, over this frame's scene. The layers of one copy
// that no pass cuts (warp speed) or whose rows are drawn straight from it
// (underwater) share it.

#include <vector>

#include "common/random.hpp"
#include "engine/render/graphics.hpp"
#include "engine/state/engine_vars.hpp"

namespace quillo {

// The member of effect pair `offset` (0, 2, 4 or 6) drawn in this frame;
// -1 when the targets do not exist.
int effectpage(const ScreenVars& vars, int offset);

// The two warp layers, both the copy in pair 0, each shifted by a random
// tenth of a pixel or so, white with alpha (low byte of warpspeedalpha +
// 128) mod 256.
void warpspeedrender(const EngineVars& vars, const Graphics& graphics, Random& random);

// The heat layers: pair 0 shifted 0.7 pixels right, pair 2 1.4 pixels,
// each at alpha $88.
void heatrender(const EngineVars& vars, const Graphics& graphics);

// Erases every row of the current target whose heat layer is not
// `heatlayer`, run by run.
void heatrowrender(const EngineVars& vars, const Graphics& graphics);

// Rows top..bottom - 1.
struct RowRun {
  int top = 0;
  int bottom = 0;
  bool operator==(const RowRun&) const = default;
};

// The rows of the screen that water layer 1..4 shows, from the top: in
// every 64 rows, scrolled up by `underwaterscroll`, layer 1 shows rows 4..11
// and 56..63, layer 2 rows 12..23, layer 3 rows 36..43 and 56..63, layer 4
// rows 44..55; the other rows of a layer are cut away.
std::vector<RowRun> underwaterrows(const EngineVars& vars, int layer);

// Water layer `underwaterlayer` (1..4): its rows of this frame's scene copy
// in pair 0, opaque, shifted +0.5, +1, -0.5 and -1 pixels for layers 1 to
// 4. Its other rows would show nothing, and are not drawn.
void underwaterrender(const EngineVars& vars, const Graphics& graphics);

// The scene of the previous frame reduced to a half, a quarter or an
// eighth by `pixelatelevel` 1, 2 or 3, at the target's top left.
void pixelaterender(const EngineVars& vars, const Graphics& graphics);

}  // namespace quillo
