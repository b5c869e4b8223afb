/*
 * Replaces both screen-sized tables with new ones, discarding their earlier contents.
 */
#include "engine/state/engine_vars.hpp"

namespace quillo {

void size_screen_tables(EngineVars& vars, int width, int height) {
  vars.fpsgraph = Table<int32_t>(1, width);
  vars.effects.heatrows = Table<uint8_t>(0, height);
}

}  // namespace quillo
