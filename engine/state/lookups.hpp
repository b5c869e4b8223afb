#pragma once
// Finding world elements by their key name. Keys are stored lower-cased and
// the caller lower-cases the search key; the first element whose key equals
// it exactly wins, scanning upward from 1; -1 when none does. An empty key
// finds the first element without a name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/state/script_vars.hpp"
#include "engine/state/world.hpp"

namespace quillo {

int roomindex(const WorldRecords& world, std::string_view name);
int objindex(const WorldRecords& world, std::string_view name);
int charindex(const WorldRecords& world, std::string_view name);
int itemindex(const WorldRecords& world, std::string_view name);
int cutsceneindex(const WorldRecords& world, std::string_view name);
int gameintindex(const ScriptVars& vars, std::string_view name);

// The room character named `instance` among slots 1..last: activeroomchars
// for the tick, drawing and hit tests, all slots (roomchars.hi()) for the
// script, game-data and saved-game readers.
int roomcharindex(const WorldRecords& world, std::string_view instance, int last);

// The object placed in `room` named `instance`, among all its slots.
int roomobjindex(const Rroom& room, std::string_view instance);

// The first group (of all 25) with that name; -1 when none has it or the
// name is empty.
int groupindex(const ScriptVars& vars, std::string_view name);

// The room object names a script's object name stands for: the members of
// the first group (of all 25) with that name, in order up to the first
// empty member; else the name itself. An empty name stands for none.
std::vector<std::string> groupmembers(const ScriptVars& vars, std::string_view name);

// The first object named `instance` of each named room 1..roomcount.
std::vector<Rroomobj*> roomobjectsnamed(WorldRecords& world, int roomcount, std::string_view instance);

}  // namespace quillo
