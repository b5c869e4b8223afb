#pragma once
// The shapes screen effects take when they start and as they run: the
// jagged points of a lightning bolt and the heat layers of the screen rows.

#include "common/random.hpp"
#include "engine/state/effects_vars.hpp"

namespace quillo {

// New jagged points 1..segments of the bolt: each a step further along the
// line between its two ends, moved up to half a step either way along it
// and shifted by up to half the jag either way on each axis. A jag below 0
// counts as 0; the other points keep their place.
void lightningpoints(Rlightning& bolt, Random& random);

// Starts the heat rows: with `heatfade` every row in layer 0, the shimmer
// rising over `screenheight` ticks; otherwise the rows in runs of 1..10 of
// one layer each, never jumping straight between layers 0 and 2. The layer
// of the last row is fed in next.
void startheat(Reffects& fx, int screenheight, Random& random);

}  // namespace quillo
