/*
 * Finds records by name with plain linear scans, all built on firstmatch. The wrappers choose the
 * table, the key field and, for room characters, the last slot to look at. groupmembers and
 * roomobjectsnamed build on these searches to turn one name into several results.
 */
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

template <class Tab, class Key>
int firstmatch(const Tab& table, Key key, std::string_view name, int last) {
  // valid is tested before the entry is read, so a last beyond the table ends the scan at the
  // table's end, and a last below lo() gives -1.
  for (int i = table.lo(); i <= last && table.valid(i); ++i)
    if (table[i].*key == name) return i;
  return -1;
}

template <class Tab, class Key>
int firstmatch(const Tab& table, Key key, std::string_view name) {
  return firstmatch(table, key, name, table.hi());
}

}  // namespace

int roomindex(const WorldRecords& world, std::string_view name) {
  return firstmatch(world.rooms, &Rroom::name, name);
}

int objindex(const WorldRecords& world, std::string_view name) {
  return firstmatch(world.objects, &Robj::name, name);
}

int charindex(const WorldRecords& world, std::string_view name) {
  return firstmatch(world.characters, &Rcharacter::name, name);
}

int itemindex(const WorldRecords& world, std::string_view name) {
  return firstmatch(world.items, &RItem::name, name);
}

int cutsceneindex(const WorldRecords& world, std::string_view name) {
  return firstmatch(world.cutscenes, &Rcutscene::name, name);
}

int gameintindex(const ScriptVars& vars, std::string_view name) {
  return firstmatch(vars.gameints, &Rgameint::name, name);
}

int roomcharindex(const WorldRecords& world, std::string_view instance, int last) {
  return firstmatch(world.roomchars, &Rroomchar::instance, instance, last);
}

int roomobjindex(const Rroom& room, std::string_view instance) {
  return firstmatch(room.objekt, &Rroomobj::instance, instance);
}

int groupindex(const ScriptVars& vars, std::string_view name) {
  // Without this test an empty name would match the first unnamed group.
  return name.empty() ? -1 : firstmatch(vars.groups, &RGroup::name, name);
}

std::vector<std::string> groupmembers(const ScriptVars& vars, std::string_view name) {
  if (name.empty()) return {};
  const int group = groupindex(vars, name);
  // Only a missing group falls back to the name itself; a group whose first member is empty gives
  // an empty list.
  if (group == -1) return {std::string(name)};
  std::vector<std::string> members;
  for (const std::string& member : vars.groups[group].objs) {
    if (member.empty()) break;
    members.push_back(member);
  }
  return members;
}

// Results come in room order, at most one a room: with two matches in room 2 and one in room 5,
// two pointers return. They lead into the rooms' own tables, so writing through them changes the
// world.
std::vector<Rroomobj*> roomobjectsnamed(WorldRecords& world, int roomcount, std::string_view instance) {
  std::vector<Rroomobj*> found;
  for (int r = 1; r <= roomcount && world.rooms.valid(r); ++r) {
    Rroom& room = world.rooms[r];
    if (room.name.empty()) continue;
    const int slot = roomobjindex(room, instance);
    if (slot != -1) found.push_back(room.objekt.edit(slot));
  }
  return found;
}

}  // namespace quillo
