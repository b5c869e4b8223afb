#pragma once
// Mouse input during the tick.

#include "engine/state/mainvars.hpp"

namespace quillo {

// After the script streams: the hover events that held back clicks have
// run, so clicks are no longer held.
void replayclicks(Mainvars& m);

}  // namespace quillo
