#pragma once
// The interface drawn over the scene each frame: dialogue choices, the
// subroom, taskbar, any-room and verb coin with their objects, inventories
// and texts, free texts, the text-entry line, the action line, speech,
// off-speech, the hover text, the built-in menu and the cursor, and the
// developer's status line, variable viewer, console and frame-time graph.
// Nothing is drawn outside play.

#include "engine/render/graphics.hpp"
#include "engine/render/image_cache.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Draws into the current target; `framerate` is the frames drawn in the
// last second, for the developer's status line.
void renderinterface(Mainvars& vars, const Graphics& graphics, ImageCache& images, int framerate);

// The hover text's top-left corner for a text `width` pixels wide: centred
// over the cursor's picture, kept on the screen, one line above it.
TPoint hovertextplace(const Mainvars& vars, int width);

// Each channel of a window-system colour raised by $20, at most $FF.
std::uint32_t brighter(std::uint32_t colour);

}  // namespace quillo
