#pragma once
// One frame: the render device's state, the draw passes into the targets
// of this frame's page, the present pass, then the logic ticks that are
// due and the page flip.

#include <string>

#include "engine/shell/run.hpp"

namespace quillo {

// Called by the loop once per pass, and by the game-data loader to repaint
// the loading screen from inside a tick (the ticks of that nested frame
// find "isloading" and do nothing).
void TimerEvent(Run& run);

// One logic tick: tickcount moves on (0..49), then processgame. An error
// inside the tick loses the rest of it and goes to tickerror. After a tick
// whose scripts met the statement limit no further tick is due this frame.
void processevent(Run& run);

// An error that ended a tick: written to the console log and stderr, and
// shown to the player the first time this run.
void tickerror(Run& run, const std::string& what);

}  // namespace quillo
