#pragma once
// The commands of the world: rooms, room changes, walk maps, the movement
// of room characters, and the view, light and alpha commands.

#include "engine/script/services.hpp"

namespace quillo {

void registerworldcommands(CommandTable& table);

}  // namespace quillo
