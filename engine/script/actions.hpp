#pragma once
// The click action: the handler of the selected command on the thing under
// the mouse, held in `actionblock` until the focused character has walked
// to it, then queued; and the command reset after it.

#include <string>
#include <string_view>

#include "engine/state/mainvars.hpp"

namespace quillo {

// The word of cursor `cursor`'s command; empty for no command.
std::string cursorcommand(const Mainvars& m, int cursor);

// The rooms whose objects "obj", "sub" and "coi" things name.
struct ThingRooms {
  int room = -1;
  int subroom = -1;
  int coinroom = -1;
};
inline ThingRooms shownrooms(const Mainvars& m) { return {m.currentroom, m.subroom, m.coinroom}; }

// The script that receives the events of a thing under the mouse: a kind
// ("obj", "any", "bed", "sub", "coi", "chr", "ite", "tsi") and an element
// number; nullptr for a thing that names nothing.
const TStringList* thingscript(const Mainvars& m, std::string_view thing, ThingRooms rooms);

// Whether the thing is of a kind that takes clicks and commands: obj, chr,
// ite, bed, sub, any or coi.
bool clickablekind(std::string_view thing);

// Looks up the focused character's (slots 1..127) handler of `event` into
// `actionblock`; nothing when it is not among them.
void cantblock(Mainvars& m, std::string_view event);

// Looks up the handler of `currentcommand` in the script of the thing under
// the mouse, else the focused character's "cant" + command or "cantall"
// handler, into `actionblock`.
void doaction(Mainvars& m);

// Queues the action block once the focused character stands in the cell it
// was sent to (at once without one), or drops it when the character was
// sent elsewhere.
void dispatchaction(Mainvars& m);

// After an action was queued or dropped: the cursor's command comes back
// (right-click cycling), else the command is cleared.
void commandreset(Mainvars& m);

}  // namespace quillo
