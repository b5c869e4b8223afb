#pragma once
// Commands on room objects, cursor commands, simulated clicks and flags:
// setobj, instobj, instmouse, command, simclick, charsimclick,
// itemsimclick, setbool, break and turnitoff; and showinfo, the text of the
// thing under the mouse.

#include <string_view>

#include "engine/script/services.hpp"

namespace quillo {

Flow setobjcommand(Mainvars& m, Services& s, const Statement& statement);
Flow instobjcommand(Mainvars& m, Services& s, const Statement& statement);
Flow instmousecommand(Mainvars& m, Services& s, const Statement& statement);
Flow commandcommand(Mainvars& m, Services& s, const Statement& statement);
Flow simclickcommand(Mainvars& m, Services& s, const Statement& statement);
Flow charsimclickcommand(Mainvars& m, Services& s, const Statement& statement);
Flow itemsimclickcommand(Mainvars& m, Services& s, const Statement& statement);
Flow setboolcommand(Mainvars& m, Services& s, const Statement& statement);
Flow breakcommand(Mainvars& m, Services& s, const Statement& statement);
Flow turnitoffcommand(Mainvars& m, Services& s, const Statement& statement);
Flow showinfocommand(Mainvars& m, Services& s, const Statement& statement);

// A click as if the player had made it on every room object of that
// instance (one a room), the room character or the item of that name: its
// "click" handler is queued and the handler of the selected command waits
// as the click action, else the player character's "cant" + command or
// "cantall" handler.
void simclick(Mainvars& m, std::string_view instance);
void charsimclick(Mainvars& m, std::string_view instance);
void itemsimclick(Mainvars& m, std::string_view name);

}  // namespace quillo
