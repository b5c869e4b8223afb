#pragma once
// Which animation set of a character definition shows: whether a set has
// pictures, and the set that shows a character from its other side (its
// image in a wall mirror).

#include "engine/state/world.hpp"

namespace quillo {

// Frame 1 of the definition's set has a picture.
bool hasframes(const Rcharacter* definition, int set);

// The set character definition d shows from the opposite side (in a wall
// mirror) for set `action` while speaking `speaktime` ticks; an action
// outside 1..36 is returned unchanged.
int mirroranimation(const WorldRecords& world, int action, int definition, int speaktime);

}  // namespace quillo
