#pragma once
// The authoring tool changes a running game through two files it writes
// into the program folder: "updatescript.txt" replaces one script of the
// game, "twowhales" ends it.

#include <string_view>

#include "engine/state/mainvars.hpp"

namespace quillo {

// Once a second (the tick whose tickcount is 10): ends the game when
// "twowhales" is there, and applies and deletes "updatescript.txt". An
// update file changed in the last 200 ms is still being written and waits
// for the next second.
void liveupdate(Mainvars& vars);

// Replaces the script the update's first line names with the lines after it
// (at least one). A header naming nothing changes nothing; a number that is
// not one is said on the console.
void applyupdate(Mainvars& vars, std::string_view text);

}  // namespace quillo
