#pragma once
// The interpreter's own commands: waits, timers, script functions,
// objects, cutscenes and dialogue scenes.

#include "engine/script/services.hpp"

namespace quillo {

void registerscriptcommands(CommandTable& table);

}  // namespace quillo
