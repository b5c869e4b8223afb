#pragma once
// Animation frames: every tick room characters, inventory items, particles
// and the objects of the shown rooms advance their frames, play their queued
// animations one after the other and run the statement of a frame as it
// begins. The cursor animates separately (`animatemouse`).

#include "engine/script/services.hpp"

namespace quillo {

// The tick step: characters of slots 1..127, items, particles, then the
// objects of the current room, the taskbar, the subroom, the any-room and
// the verb coin.
void animateframes(Mainvars& m, Services& s);

// Advances the cursor in use and the busy cursor 10 (twice when 10 is in
// use); nothing during a cutscene.
void animatemouse(Mainvars& m);

// The set character definition d shows from the opposite side (in a wall
// mirror) for set `action` while speaking `speaktime` ticks; an action
// outside 1..36 is returned unchanged.
int mirroranimation(const WorldRecords& world, int action, int definition, int speaktime);

// Frame 1 of the definition's set has a picture.
bool hasframes(const Rcharacter* definition, int set);

}  // namespace quillo
