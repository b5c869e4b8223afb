#pragma once
// The console log: the lines the engine and the scripts write, shown by the
// developer console.

#include <string>
#include <string_view>

#include "engine/state/shell_vars.hpp"

namespace quillo {

// Lines the engine writes itself begin with this byte ("¦" in the code page).
constexpr char konsolemark = '\xA6';

// `text` as a line of the engine's own.
std::string engineconsoleline(std::string_view text);

// Appends `line`; beyond 100 lines the oldest is dropped. `maxpos` becomes
// the number of lines that are not the engine's own (empty lines included).
void konsoleadd(ShellVars& vars, std::string line);

// Writes a console line that tells of a fault (something missing, refused,
// clamped or skipped) to stderr as well, the first time this run that line
// is met.
void reportfault(ShellVars& vars, const std::string& line);

// A fault as a line of the engine's own, on the console and (once) stderr.
void konsolefault(ShellVars& vars, std::string_view text);

// An error that ended a piece of work (a statement, an event, a tick, the
// loading): written to the console log as a line of the engine's own and
// to stderr, "<where>: <what>", each time it happens. True the first time
// this run `what` is met, when the player is to be shown it: an error that
// repeats every tick never locks the game behind message boxes.
bool reporterror(ShellVars& vars, std::string_view where, const std::string& what);

}  // namespace quillo
