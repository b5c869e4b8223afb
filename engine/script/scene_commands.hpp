#pragma once
// Cutscenes, minicuts and dialogue scenes: the commands that start and
// steer them. The cutscene stream and the dialogue rows are stepped by the
// tick; these only set their state.

#include "engine/script/services.hpp"

namespace quillo {

// «cutscene (name; donthide)»: ends a skip, then starts the named script as
// the "cut" stream with the interface hidden (shown with "donthide"). An
// unknown name ends the statement after the skip has ended.
Flow cutscenecommand(Mainvars& m, Services& s, const Statement& statement);

// «minicut (donthide)»: the rest of the running event block runs as a
// cutscene.
Flow minicutcommand(Mainvars& m, Services& s, const Statement& statement);

// «stopskip ()»: ends a running skip (see stopskip).
Flow stopskipcommand(Mainvars& m, Services& s, const Statement& statement);

// The end of a cutscene skip: the timer back to the game's speed, then the
// music and room statements held back while skipping run, then the
// running stream waits half a second. Nothing when no skip runs.
void stopskip(Mainvars& m, Services& s);

// «textscene (name; x; y; width; itemsize)»: starts the dialogue of the
// named script at level 1, its box fading in.
Flow textscenecommand(Mainvars& m, Services& s, const Statement& statement);

// «textscenestyle (useitem)» or «textscenestyle (usetext)»: rows of items
// or of text.
Flow textscenestylecommand(Mainvars& m, Services& s, const Statement& statement);

// «activate (scene; level; row)» and «deactivate (...)»: a row offered or
// not; "self" names the running dialogue. Levels and rows outside 1..9 and
// unknown scenes change nothing.
Flow activatecommand(Mainvars& m, Services& s, const Statement& statement);
Flow deactivatecommand(Mainvars& m, Services& s, const Statement& statement);

// «gotolevel (level)»: the level whose rows are built next; a level
// outside 1..9 changes nothing.
Flow gotolevelcommand(Mainvars& m, Services& s, const Statement& statement);

// «endscene ()»: the dialogue ends, once its box has faded when it fades.
Flow endscenecommand(Mainvars& m, Services& s, const Statement& statement);

}  // namespace quillo
