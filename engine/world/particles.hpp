#pragma once
// The particle step of the tick: rain, snow, leaves. New particles enter at
// the screen edges the wind blows from, the wind eases toward its set
// direction, every particle drifts with the wind and spins, stays in place
// relative to a scrolling room, and is dropped once it has left the screen
// or entered the room's particle mask.

#include "common/random.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// One tick. Right after a fast start (`particletime` > 0) the step runs
// until the count is used up, so the screen starts full.
void particlestep(Mainvars& m, Random& random);

}  // namespace quillo
