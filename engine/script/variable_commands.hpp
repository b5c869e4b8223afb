#pragma once
// The scripts' own data: game variables (set, computed, drawn at random,
// kept across games in strings.sav and nums.sav), the exchange of two
// characters' inventories, and groups of room objects.

#include <string>

#include "engine/script/services.hpp"

namespace quillo {

// The slot of a variable: the first with that name, else the first free
// one, which takes the name; -1 when every slot is taken.
int variableslot(Mainvars& m, const std::string& name);

// «setstring», «setnum», «randomnum», «sqrt», «savestring», «loadstring»,
// «savenum», «loadnum», «exchange», «group».
void registervariablecommands(CommandTable& table);

}  // namespace quillo
