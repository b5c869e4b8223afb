#pragma once
// The click action: the handler of the selected command on the thing under
// the mouse, held in `actionblock` until the focused character has walked
// to it, then queued; and the command reset after it.

#include "engine/state/mainvars.hpp"

namespace quillo {

// Looks up the handler of `currentcommand` in the script of the thing under
// the mouse, else the focused character's "cant" + command or "cantall"
// handler, into `actionblock`.
void doaction(Mainvars& m);

// Queues the action block once the focused character stands in the cell it
// was sent to (at once without one), or drops it when the character was
// sent elsewhere.
void dispatchaction(Mainvars& m);

// After an action was queued or dropped: the cursor's command comes back
// (right-click cycling), else the command is cleared.
void commandreset(Mainvars& m);

}  // namespace quillo
