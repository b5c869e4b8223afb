/*
 * Shifts the cache down for a new entry; lookups scan all of it.
 */
#include "engine/state/recent_nums.hpp"

#include <utility>

namespace quillo {

void pushrecentnum(ScriptVars& vars, std::string name, int slot) {
  auto& cache = vars.recentnums;
  // Runs from the end, so an entry is moved on before it is overwritten.
  for (int i = cache.hi(); i > cache.lo(); --i) cache[i] = std::move(cache[i - 1]);
  cache[cache.lo()] = Rrecentnum{std::move(name), slot};
}

int recentnumslot(const ScriptVars& vars, std::string_view name) {
  int slot = -1;
  for (const Rrecentnum& entry : vars.recentnums)
    if (entry.name == name) slot = entry.pos;
  return slot;
}

}  // namespace quillo
