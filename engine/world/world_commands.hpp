#pragma once
// The commands of the world: rooms, room changes, walk maps, and the view,
// light and alpha commands.

#include "engine/script/services.hpp"

namespace quillo {

void registerworldcommands(CommandTable& table);

}  // namespace quillo
