#pragma once
// Saving and loading a game in the running engine: the file through the
// saved-game writer and reader, then what the engine does around them (the
// menu room closes, the sounds stop, the room is entered again).

#include <string_view>

#include "engine/script/services.hpp"
#include "engine/state/savegame.hpp"

namespace quillo {

// The pending statement of a load that waits for the fade-out: the fade
// calls loadgame with slot -1 once the screen is black.
inline constexpr std::string_view deferredload = "\"loadgame\"";

// Writes the slot's file (a failed write throws and keeps the old file);
// the menu room, opened as a subroom, closes.
void savegame(Mainvars& m, Services& s, int slot);

// Whether a load of the slot goes ahead: the restart point always, a slot
// from 0 up when its file exists.
bool slotsaved(const Mainvars& m, int slot);

// Restores the game from the slot's file (slot -1: the slot a fade
// deferred). A slot without a file changes nothing. While a room is shown
// the load waits for a fade-out. A file that cannot be read changes nothing
// but drops the function asked for after the load, and says so on the
// console (after a fade-out the room it left is shown again).
void loadgame(Mainvars& m, Services& s, int slot);

// Loads the restart point and then the slot over it, so that what the
// slot's file does not hold starts afresh. While a room is shown both wait
// for one fade-out. A slot without a file changes nothing, and so does one
// whose file cannot be read (said on the console as by loadgame).
void loadoverrestart(Mainvars& m, Services& s, int slot);

// «loadgame (slot; [function])», «savegame (slot)» and «restart ()»: the
// script's own saves and loads, registered with the settings commands.
Flow loadgamecommand(Mainvars& m, Services& s, const Statement& st);
Flow savegamecommand(Mainvars& m, Services& s, const Statement& st);
Flow restartcommand(Mainvars& m, Services& s, const Statement& st);

}  // namespace quillo
