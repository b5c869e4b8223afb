#pragma once
// Every command handler of the engine, each registered by its subsystem.

#include "engine/script/services.hpp"

namespace quillo {

void registerenginecommands(CommandTable& table);

}  // namespace quillo
