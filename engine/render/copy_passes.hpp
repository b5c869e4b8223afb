#pragma once
// Passes that copy a whole picture of the screen, such as the scene drawn
// in the previous frame, into the current target.

#include <cstdint>

#include "engine/render/graphics.hpp"
#include "engine/state/screen_vars.hpp"

namespace quillo {

// A screen-sized picture (a target of the screen's size) drawn with its
// top-left corner at (left, top), in the colour argb.
void drawscreencopy(const ScreenVars& vars, const Graphics& graphics, TextureId picture, double left,
                    double top, std::uint32_t argb, Blend blend = Blend::normal);

// The scene drawn in the previous frame, over the screen.
void copyrender(const ScreenVars& vars, const Graphics& graphics);
// The scene drawn in this frame, over the screen.
void copyrender2(const ScreenVars& vars, const Graphics& graphics);

// Opaque black a little beyond the screen, then the scene of the previous
// frame over it: the picture a cross-fade or a sliding room change starts
// from.
void copyrenderblack(const ScreenVars& vars, const Graphics& graphics);

// That picture drawn into the snapshot target, outside the frame: the room
// and view commands keep the screen with it before they change it.
void takesnapshot(const ScreenVars& vars, const Graphics& graphics);

}  // namespace quillo
