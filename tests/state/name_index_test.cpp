#include "engine/state/name_index.hpp"

#include <gtest/gtest.h>

#include "engine/state/lookups.hpp"

namespace quillo {
namespace {

TEST(NameIndex, AnswersLikeTheLookup) {
  WorldRecords world;
  world.rooms[2].name = "hall";
  world.rooms[3].name = "cellar";
  world.rooms[4].name = "hall";
  NameIndex index(world, roomindex);
  index.addall(world.rooms, &Rroom::name);
  for (const char* name : {"hall", "cellar", "attic", ""})
    EXPECT_EQ(index.find(name), roomindex(world, name)) << name;
  EXPECT_EQ(index.find("hall"), 2);
  EXPECT_EQ(index.find(""), 1);
}

TEST(NameIndex, ManyNamesWithRepeats) {
  // Enough names that the index grows several times; every later room
  // repeats the name of an earlier one.
  WorldRecords world;
  for (int r = world.rooms.lo(); r <= world.rooms.hi(); ++r)
    world.rooms[r].name = "room" + std::to_string(r % 700);
  NameIndex index(world, roomindex);
  index.addall(world.rooms, &Rroom::name);
  for (int n = 0; n < 800; ++n) {
    const std::string name = "room" + std::to_string(n);
    EXPECT_EQ(index.find(name), roomindex(world, name)) << name;
  }
}

}  // namespace
}  // namespace quillo
