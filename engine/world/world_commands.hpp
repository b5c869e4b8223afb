#pragma once
// The commands of the world: rooms, room changes and walk maps.

#include "engine/script/services.hpp"

namespace quillo {

void registerworldcommands(CommandTable& table);

}  // namespace quillo
