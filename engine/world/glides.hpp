#pragma once
// Values that glide toward their targets one step a tick: free texts and
// room objects moved by the scripts, and the sliding taskbar.

#include "engine/state/mainvars.hpp"

namespace quillo {

// Every text line 1..1000 moves toward its `sollpos` by its `movespeed`,
// scaled on each axis by `speedxy`; a rest below one pixel is jumped.
void movetexts(Mainvars& m);

// The same for the placed objects of every room with a name, shown or not,
// on `position` (x first, then y).
void moveobjects(Mainvars& m);

// A shown taskbar: in mode 1 it is out or away at once; in mode 2 and above
// it slides by `taskbarslidestep` a tick toward out (`taskbarpopup`) or
// away (leaving `taskbarhandle` pixels); `taskbaroffset` follows.
void slidetaskbar(Mainvars& m);

}  // namespace quillo
