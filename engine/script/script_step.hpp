#pragma once
// The script half of the world step: every stream stepped in its order,
// then the pending click action.

#include "engine/script/services.hpp"

namespace quillo {

// Once per tick, in this order: the main script, the cutscene (after the
// speech gate), the enter/exit queue, the functions, the event queue (with
// the end of a minicut), loop 1 and loop 2, the command reset and the loop
// wait countdown, `doaction` when pending, and the dispatch of the action
// block. Errors of statements pass through: run it under `runcaught`.
void runscripts(Mainvars& m, Services& s);

// The end of a cutscene skip: the timer speed back to normal (after a
// cutscene only when it differs, with `speedtest`), the music and room
// statements held back while skipping run.
void endskipping(Mainvars& m, Services& s, bool speedtest);

}  // namespace quillo
