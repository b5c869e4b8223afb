#pragma once
// The dialogue step: while a dialogue scene runs, the rows of its current
// level are built from the scene's "level" and "row" blocks once nobody
// speaks, offered until one is chosen, and built again when the chosen
// row's block has run.

#include "engine/script/services.hpp"

namespace quillo {

// One tick of the running dialogue (see the phases of `Rtextmode`):
// - the rows wait until no character speaks and no off-speech text shows;
// - phase 3 goes back to 1 when the event queue has run empty, the box
//   fading in again;
// - phase 1 looks up the block of the current level (level 1 when the
//   level has none or lies outside 1..9) and offers its rows in state 1 in
//   `rowtexts` (the row number followed by its text), a row seen for the
//   first time taking its state from its third field. With no row to offer
//   the dialogue goes back to level 1, and ends at level 1. Rows numbered
//   outside 1..9 are skipped. A scene that no script names, or whose script
//   has no block for level 1, ends the dialogue with a console line.
void dialoguestep(Mainvars& m, Services& s);

}  // namespace quillo
