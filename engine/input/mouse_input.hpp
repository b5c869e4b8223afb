#pragma once
// The mouse in the game: what lies under it (the hover with its "mouse" and
// "mouseout" events), the button presses and releases with their clicks,
// walks, commands and skips, and the wheel. The window calls these; the
// tick calls them again to refresh the hover of a resting mouse and to
// replay the clicks held back while a hover event was waiting.

#include <string_view>

#include "engine/script/services.hpp"

namespace quillo {

// The mouse moved to window pixel (x, y).
void mousemove(Mainvars& m, int x, int y);

// A button ("mbleft", "mbright", "mbmiddle") was pressed or released at
// window pixel (x, y). While a hover event waits to run, one press and one
// release are held back for replayclicks, except while the built-in menu is
// open: the tick replays nothing then.
void mousedown(Mainvars& m, Services& s, std::string_view button, int x, int y);
void mouseup(Mainvars& m, Services& s, std::string_view button, int x, int y);

void mousewheeldown(Mainvars& m);
void mousewheelup(Mainvars& m);

// After the script streams: the hover events that held back clicks have
// run, so the held press and release are handled now.
void replayclicks(Mainvars& m, Services& s);

// Five times a second the thing under a resting mouse is looked at again.
void hoverrefresh(Mainvars& m);

}  // namespace quillo
