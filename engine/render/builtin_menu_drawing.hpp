#pragma once
// The engine's built-in save and load menu on the interface: the "Really?"
// box while it asks, otherwise the menu box with its slots, buttons and
// switches, over a grey veil, all faded with the menu.

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Draws into the current target; nothing while the menu is closed.
void drawbuiltinmenu(const Mainvars& vars, const Graphics& graphics);

}  // namespace quillo
