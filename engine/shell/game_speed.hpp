#pragma once
// The tick rate follows the game: slow motion and the developer speed keys
// scale it, a cutscene skip runs it at 10000 ticks a second, and the sounds
// play faster and higher with it (at most 2.5 times).

#include "engine/shell/shell.hpp"

namespace quillo {

// Sets the timer speed for this tick, then the sound rates when it changed
// (not during a skip).
void updategamespeed(Shell& shell);

// Sets every playing sound to its own rate scaled by min(speed, 125) / 50.
void setsoundrates(const Mainvars& vars, AudioHost& audio, double speed);

}  // namespace quillo
