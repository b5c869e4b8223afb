#pragma once
// The commands of the world: rooms, room changes, walk maps, the movement
// of room characters, the view, light and alpha commands, and the
// particles, picture animations and effect shapes.

#include "engine/script/services.hpp"

namespace quillo {

void registerworldcommands(CommandTable& table);

}  // namespace quillo
