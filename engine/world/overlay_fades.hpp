#pragma once
// The fades of the windows drawn over the room: the subroom, the verb coin,
// the built-in menu and the dialogue box. Each moves its position one tick
// toward shown or gone and sets the alpha the renderer draws it with; a
// fade length of 0 (or below) shows the window at once, at full alpha.

#include "engine/script/services.hpp"

namespace quillo {

// One tick of the four fades, in this order. A subroom or coin room whose
// fade-out has ended is closed by its "realreturn" or "realcoinreturn"
// statement (run every tick until it closes); the built-in menu closes when
// its fade-out ends; a dialogue set closing ends when its box has faded.
void overlayfades(Mainvars& m, Services& s);

}  // namespace quillo
