#pragma once
// The interpreter's own commands: waits, timers and script functions,
// objects, cursor commands and flags, items and inventories, cutscenes and
// dialogue scenes.

#include "engine/script/services.hpp"

namespace quillo {

void registerscriptcommands(CommandTable& table);

}  // namespace quillo
