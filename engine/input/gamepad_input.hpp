#pragma once
// The two gamepads in the game state: the scripts test their buttons and
// directions and read their axes from there.

#include "engine/state/mainvars.hpp"
#include "platform/gamepad/gamepad.hpp"

namespace quillo {

// Copies pads 1 and 2 into the game state, once a tick, through the one
// reader: the name (empty while a pad is not connected, which leaves the
// rest as it was), buttons 0..11 and the four directions as newly pressed
// (until a script consumes it) and held, and the unfiltered axes. A pad seen
// again after it was missing is calibrated first.
void readgamepads(Mainvars& vars, TGamepad& reader);

}  // namespace quillo
