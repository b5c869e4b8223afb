#pragma once
// Commands that set the targets the tick moves toward and the scene shows:
// the screen shake, a room's scroll position with its sliding change, the
// scroll speed, the zoom, light and alpha of room characters, the light of
// rooms and room objects, the alpha of room objects; and "switchchar",
// with which two room characters trade places and belongings.
//
// A light or alpha command sets the target and, unless its fade word
// ("fade" or "true") is given, the present value too. Every number field is
// relative to the present value of what it sets ("+20").

#include "engine/script/services.hpp"

namespace quillo {

Flow jigglecommand(Mainvars& m, Services& s, const Statement& statement);
Flow setposcommand(Mainvars& m, Services& s, const Statement& statement);
Flow scrollspeedcommand(Mainvars& m, Services& s, const Statement& statement);
Flow switchcharcommand(Mainvars& m, Services& s, const Statement& statement);
Flow stopzoomingcommand(Mainvars& m, Services& s, const Statement& statement);
Flow charzoomcommand(Mainvars& m, Services& s, const Statement& statement);
Flow setlightcommand(Mainvars& m, Services& s, const Statement& statement);
Flow setobjalphacommand(Mainvars& m, Services& s, const Statement& statement);
Flow setobjlightcommand(Mainvars& m, Services& s, const Statement& statement);
Flow setcharalphacommand(Mainvars& m, Services& s, const Statement& statement);
Flow setcharlightcommand(Mainvars& m, Services& s, const Statement& statement);

void registerviewcommands(CommandTable& table);

}  // namespace quillo
