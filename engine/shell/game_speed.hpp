#pragma once
// The tick rate follows the game: slow motion and the developer speed keys
// scale it, a cutscene skip runs it at 10000 ticks a second, and the sounds
// play faster and higher with it (at most 2.5 times).

#include "engine/script/services.hpp"

namespace quillo {

// Sets the frame timer's speed for this tick, then the sound rates when it
// changed (not during a skip).
void updategamespeed(Mainvars& vars, Services& s);

}  // namespace quillo
