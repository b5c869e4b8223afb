#pragma once
// Links and movers. "linkchar" ties room characters to a room object, which
// they then move with, and "unlinkchar" lets one go where it stands;
// "givelink" and "link" start the two-thing actions of the verb interface
// (the action line shows the first half while the player picks the
// second). "movetext" and "moveobj" send a text line, or room objects and
// whole groups, toward a target at a speed the tick moves them by.

#include "engine/script/services.hpp"

namespace quillo {

Flow linkcharcommand(Mainvars& m, Services& s, const Statement& statement);
Flow unlinkcharcommand(Mainvars& m, Services& s, const Statement& statement);
Flow givelinkcommand(Mainvars& m, Services& s, const Statement& statement);
Flow linkcommand(Mainvars& m, Services& s, const Statement& statement);

// «movetext (name; x; y; time; wait)»: x and y relative to the present
// target; the time "Nms" or a speed level 0..9 (pixels a tick: 0 at once,
// 1 fastest, 9 slowest); "wait" holds the stream until the text arrives.
Flow movetextcommand(Mainvars& m, Services& s, const Statement& statement);

// «moveobj (object or group; x; y; time; wait)» as movetext for the first
// object of that name in every named room; a group's members keep their
// places around the group's corner when sent to an absolute position.
Flow moveobjcommand(Mainvars& m, Services& s, const Statement& statement);

void registerlinkcommands(CommandTable& table);

}  // namespace quillo
