// A room's effect areas written by the builder come back from game.dat as
// the engine reads them.

#include <gtest/gtest.h>

#include "engine/state/lookups.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/tools/built_game.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

// The three areas land in fxshape slots 1, 2 and 3 in the order of the source lines, whatever
// their kind. The kind is kept in style: 2 for the particle area, 1 for the mirror, 0 for the
// reflection.
TEST(EffectAreas, TheBuilderWritesThemIntoTheRoom) {
  TempFolder sources, game;
  sources.write("game.txt", "title: Areas\n");
  sources.write("pictures.txt", "room: fill 640 480 #102030\n");
  sources.write("rooms/hall.txt",
                "picture: room\n"
                "particlearea: 1 2 3 4 5 6 7 8\n"
                "mirror: 15 -4 95 200 342 172 398 172 398 278 342 278 centre\n"
                "reflection: 80 0 300 640 300 640 480 0 480\n");
  buildgame(sources.path(), game.path());

  Mainvars vars;
  ASSERT_TRUE(readbuiltgame(vars, game.path()));
  const Rroom& hall = vars.rooms[roomindex(vars, "hall")];

  const Rfxshape& area = hall.fxshape[1];
  EXPECT_TRUE(area.active);
  EXPECT_EQ(area.style, 2);
  // Corners count from 1, so the eight numbers 1 to 8 make four points and the last is (7, 8).
  EXPECT_EQ(area.ecken[4], (TPoint{7, 8}));
  const Rfxshape& mirror = hall.fxshape[2];
  EXPECT_EQ(mirror.style, 1);
  // The mirror line is read as depth row 15, view offset (-4, 95), strength 200, then four
  // corners. The closing word "centre" is what sets useroompos.
  EXPECT_EQ(mirror.middle, 15);
  EXPECT_EQ(mirror.mirrorview, (TPoint{-4, 95}));
  EXPECT_EQ(mirror.strength, 200u);
  EXPECT_TRUE(mirror.useroompos);
  EXPECT_EQ(mirror.ecken[1], (TPoint{342, 172}));
  EXPECT_EQ(mirror.ecken[3], (TPoint{398, 278}));
  EXPECT_EQ(mirror.roomname, "hall");
  const Rfxshape& floor = hall.fxshape[3];
  EXPECT_EQ(floor.style, 0);
  // A reflection has one number, its strength, before the corners, so the second corner is (640,
  // 300).
  EXPECT_EQ(floor.strength, 80u);
  EXPECT_FALSE(floor.useroompos);
  EXPECT_EQ(floor.ecken[2], (TPoint{640, 300}));
}

}  // namespace
}  // namespace quillo
