#pragma once
// Animation frames: every tick room characters, inventory items, particles
// and the objects of the shown rooms advance their frames, play their queued
// animations one after the other and run the statement of a frame as it
// begins. The cursor animates separately (`animatemouse`).

#include "engine/script/services.hpp"
#include "engine/state/character_sets.hpp"

namespace quillo {

// The tick step: characters of slots 1..127, items, particles, then the
// objects of the current room, the taskbar, the subroom, the any-room and
// the verb coin.
void animateframes(Mainvars& m, Services& s);

// Advances the cursor in use and the busy cursor 10 (twice when 10 is in
// use); nothing during a cutscene.
void animatemouse(Mainvars& m);

}  // namespace quillo
