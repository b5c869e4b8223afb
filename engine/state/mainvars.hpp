#pragma once
// The one shared game state: the world records (rooms, objects, characters,
// room characters, items, cutscenes, the mouse) and every other table and
// scalar of the running engine. A test creates a fresh one; the engine
// holds one for the whole run.

#include "engine/state/engine_vars.hpp"
#include "engine/state/world.hpp"

namespace quillo {

struct Mainvars : WorldRecords, EngineVars {};

}  // namespace quillo
