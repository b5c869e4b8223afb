#pragma once
// The commands of the world: rooms, room changes, walk maps and the
// movement of room characters.

#include "engine/script/services.hpp"

namespace quillo {

void registerworldcommands(CommandTable& table);

}  // namespace quillo
