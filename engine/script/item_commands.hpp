#pragma once
// Items and inventories: additem and delitem (to and from the global
// inventories or a room character's), showinv, inv_up and inv_down (the
// inventory shown and its scrolling), setitem (an item's animation state)
// and pickup (a room character's taking gesture).

#include "engine/script/services.hpp"

namespace quillo {

void registeritemcommands(CommandTable& table);

}  // namespace quillo
