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

// The timer speed of the game: slow motion's value scaled to 50 ticks a
// second, times the developer speed.
float gamerate(const Mainvars& m);

// The timer takes the game's speed when slow motion is on or it runs at
// another speed than Round(50 × `gamespeed`).
void followgamespeed(const Mainvars& m, FixedStepTimer& timer);

// A room character 1..127 speaks, or an off-speech text is shown.
bool somebodyspeaks(const Mainvars& m);

}  // namespace quillo
