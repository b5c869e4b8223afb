#pragma once
// Errors the shell meets (a tick that failed, a game that cannot be loaded
// or started, a render device that cannot start): each is reported on the
// console log and stderr every time (reporterror), and shown to the player
// in a message box the first time this run its message is met.

#include <string>

#include "engine/shell/run.hpp"

namespace quillo {

void showerror(Run& run, const std::string& what);

}  // namespace quillo
