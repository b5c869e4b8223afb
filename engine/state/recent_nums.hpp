#pragma once
// The cache of the twenty numeric variables used last, so that setting and
// testing a number does not search all 3000 variable slots.

#include <string>
#include <string_view>

#include "engine/state/script_vars.hpp"

namespace quillo {

// Puts (name, slot) at the top of the cache; the oldest entry is lost.
// Names are not checked for duplicates.
void pushrecentnum(ScriptVars& vars, std::string name, int slot);

// The slot the cache holds for `name`: of several entries with that name the
// last one scanning from the newest; -1 when none has it.
int recentnumslot(const ScriptVars& vars, std::string_view name);

}  // namespace quillo
