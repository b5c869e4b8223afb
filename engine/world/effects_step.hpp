#pragma once
// The screen effects once a tick: fog and noise fade in and out, the white
// flash ramps, the monitor bars roll, the super 8 film flickers and
// scratches, the glow pulses, the heat rows scroll, motion blur asks for a
// capture, the drugged corners wander, the water bands scroll, zoom and slow
// motion glide to their targets; and the lightning bolts change shape.

#include "common/random.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// Every effect but lightning, in the tick's order, before the timer speed
// (which follows slow motion) is set.
void effectsstep(Mainvars& m, Random& random);

// Each active bolt takes a new shape once every reshape interval (1..10
// ticks), keeping its last shape as the fainter older one.
void lightningstep(Mainvars& m, Random& random);

}  // namespace quillo
