#pragma once
// Commands that move and turn room characters and choose the player
// character: walkto (and runto), stepto, follow, lookto, beamto, setchar,
// runspeed and setfocus. They set targets; the world step walks.

#include "engine/script/services.hpp"

namespace quillo {

Flow walktocommand(Mainvars& m, Services& s, const Statement& statement);
Flow steptocommand(Mainvars& m, Services& s, const Statement& statement);
Flow followcommand(Mainvars& m, Services& s, const Statement& statement);
Flow looktocommand(Mainvars& m, Services& s, const Statement& statement);
Flow beamtocommand(Mainvars& m, Services& s, const Statement& statement);
Flow setcharcommand(Mainvars& m, Services& s, const Statement& statement);
Flow runspeedcommand(Mainvars& m, Services& s, const Statement& statement);
Flow setfocuscommand(Mainvars& m, Services& s, const Statement& statement);

}  // namespace quillo
