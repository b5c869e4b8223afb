#pragma once
// The commands of the world: rooms, room changes, walk maps, the movement
// of room characters, the view, light and alpha commands, the particles,
// picture animations and effect shapes, and the rooms laid over the room
// played (subroom, verb coin, taskbar).

#include "engine/script/services.hpp"

namespace quillo {

void registerworldcommands(CommandTable& table);

}  // namespace quillo
