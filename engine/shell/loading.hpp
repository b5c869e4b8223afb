#pragma once
// The game-data loader: run once, inside the tick that leaves "loading",
// it reads game.dat, sets the start values, writes the restart point,
// extracts the music, loads the fonts, preloads the pictures of the cursors,
// the overlay rooms and the items, draws the effect patterns, makes the
// walk sounds and ends in "loadingdone". After each step's loading text it
// repaints the loading screen through the repaint the frame handed down.

#include <functional>

#include "engine/shell/run.hpp"
#include "engine/state/gamedata_reader.hpp"

namespace quillo {

// The console summary of what game.dat held, after the lines of start-up.
void loadsummary(Mainvars& m, const LoadReport& report);

// The whole loading sequence. A refused game version, and any error while
// loading (a game file that cannot be read, a missing archive or member),
// is shown to the player and ends the program cleanly: the close is asked
// for and goes through, the loading screen never stays up. Asked to end
// (`services.stop`), loading stops at its next repaint.
void loadgamedata(Run& run, const std::function<void()>& repaint);

}  // namespace quillo
