#pragma once
// Rooms laid over the room played: a subroom (a close-up, an inventory,
// the game's menu room), the verb coin opened at the mouse, and the
// taskbar at a screen edge. Opening one sets its state, prepares its
// pictures and queues its "enter" block; "return" and "coinreturn" only
// turn the fade round, and the tick runs "realreturn" or "realcoinreturn"
// once the overlay has faded out.

#include "engine/script/services.hpp"

namespace quillo {

// «subroom (room; fade ms)»: an unknown room changes nothing.
Flow subroomcommand(Mainvars& m, Services& s, const Statement& statement);
Flow returncommand(Mainvars& m, Services& s, const Statement& statement);
Flow realreturncommand(Mainvars& m, Services& s, const Statement& statement);
// «unloadsub (room)»: frees the pictures of a subroom that is not shown.
Flow unloadsubcommand(Mainvars& m, Services& s, const Statement& statement);

// «coinsub (room; fade ms)»: the room as the verb coin; an unknown room
// changes nothing.
Flow coinsubcommand(Mainvars& m, Services& s, const Statement& statement);
// The game's verb coin at the mouse, kept on the screen; once only until
// it is closed.
Flow popupcoincommand(Mainvars& m, Services& s, const Statement& statement);
Flow coinreturncommand(Mainvars& m, Services& s, const Statement& statement);
Flow realcoinreturncommand(Mainvars& m, Services& s, const Statement& statement);

Flow autotaskbarcommand(Mainvars& m, Services& s, const Statement& statement);
// Pops the taskbar up or down (see the definition for when).
Flow popuptaskbarcommand(Mainvars& m, Services& s, const Statement& statement);

void registeroverlaycommands(CommandTable& table);

}  // namespace quillo
