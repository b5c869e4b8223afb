#pragma once
// The scripts' own data: game variables (set, computed, drawn at random,
// kept across games in strings.sav and nums.sav), the exchange of two
// characters' inventories, and groups of room objects.

#include "engine/script/services.hpp"

namespace quillo {

// «setstring», «setnum», «randomnum», «sqrt», «savestring», «loadstring»,
// «savenum», «loadnum», «exchange», «group».
void registervariablecommands(CommandTable& table);

}  // namespace quillo
