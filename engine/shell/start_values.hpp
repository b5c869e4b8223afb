#pragma once
// The run-time state a freshly read game starts from: cells of the room
// characters, the main script, empty variables, texts and inventories, the
// armed start cutscene, the script streams at their start, every screen
// effect off.

#include "engine/script/services.hpp"

namespace quillo {

// Sets the start values in their fixed order; the start cutscene's sounds
// are extracted. Names the game gives but does not
// define (start cutscene, main script, a character's room or definition)
// are skipped with a console line.
void setstartvalues(Mainvars& m, Services& s);

}  // namespace quillo
