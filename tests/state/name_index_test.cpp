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

}  // namespace
}  // namespace quillo
