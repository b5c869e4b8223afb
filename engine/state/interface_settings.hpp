#pragma once
// Interface settings that the game data, the saved games and the scripts
// all set: the taskbar's transparency and what a right click does.

#include <cstdint>

#include "engine/state/mainvars.hpp"

namespace quillo {

// A transparency in percent, kept to 0..100: `barroomalpha` := 255 -
// Round(percent x 2.55), `taskbaralpha` := that byte as an alpha colour.
void settaskbartransparency(OverlayVars& vars, int32_t percent);

// `mouse.rightclick` from the cursor mode: 2 (the cursors stay) unless the
// verb coin does not take the right click and one of the cursors 2..9 has a
// first frame, then 1 (a right click cycles them); 2 whenever `donothing`.
void setrightclick(Mainvars& vars);

}  // namespace quillo
