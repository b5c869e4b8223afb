// The looks a game's sources give its interface and rooms come back from
// game.dat as the engine reads them: colours said as #RRGGBB arrive as the
// engine draws them, whether the game keeps them as drawing colours or as
// window-system colours (blue first).

#include <gtest/gtest.h>

#include <vector>

#include "engine/state/lookups.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/tools/built_game.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

// Builds the sources and returns the state read back. The game folder lives just for this call, so
// callers can check the state but not the files. EXPECT_TRUE is used because gtest's ASSERT macros
// cannot stand in a function that returns a value.
Mainvars built(const TempFolder& sources) {
  TempFolder game;
  buildgame(sources.path(), game.path());
  Mainvars vars;
  EXPECT_TRUE(readbuiltgame(vars, game.path()));
  return vars;
}

// The menu line gives frame, box and text colour in that order; the dialogue line gives two style
// words, then frame, text, highlight and a second text colour. The last colour of each line is
// stored blue first, the others as written.
TEST(InterfaceLooks, TheBuilderWritesThemAsTheEngineDrawsThem) {
  TempFolder sources;
  sources.write("game.txt",
                "title: Looks\n"
                "menu: #A0B0C0 #102030 #F0E0D0 textswitch\n"
                "dialogue: add block #112233 #445566 #778899 #AABBCC\n"
                "helditem: 22 -5\n");
  sources.write("pictures.txt", "room: fill 640 480 #102030\n");
  sources.write("rooms/garden.txt", "picture: room\nlight: 150 165 220\n");
  sources.write("rooms/hall.txt", "picture: room\n");
  const Mainvars vars = built(sources);

  EXPECT_EQ(vars.menuframecolor, 0xA0B0C0u);
  EXPECT_EQ(vars.menuboxcolor, 0x102030u);
  // The source says #F0E0D0; with red and blue exchanged it becomes D0E0F0.
  EXPECT_EQ(vars.menutextcolor, 0xD0E0F0u) << "a window-system colour";
  EXPECT_TRUE(vars.menutextonoff);
  // The words "add" and "block" are both stored as 3, in separate fields. The test below expects 2
  // and 1 when no dialogue line is given, so neither value here can come from a default.
  EXPECT_EQ(vars.textscenebg, 3);
  EXPECT_EQ(vars.textsceneframe, 3);
  EXPECT_EQ(vars.textsceneframecolor, 0x112233u);
  EXPECT_EQ(vars.textscenecolor, 0x445566u);
  EXPECT_EQ(vars.textscenehighlight, 0x778899u);
  EXPECT_EQ(vars.textscenetextcolor, 0xCCBBAAu) << "a window-system colour";
  // No field asks for this by name: giving a helditem offset turns the display on.
  EXPECT_TRUE(vars.showlinkitem);
  for (int c : {1, 2, 10}) EXPECT_EQ(vars.mouse.itempoint[c], (TPoint{22, -5})) << "cursor " << c;

  const Rroom& garden = vars.rooms[roomindex(vars, "garden")];
  // The light components sit at indexes 1 to 3; gathering them in a vector compares them at once.
  EXPECT_EQ((std::vector<int32_t>{garden.lightist[1], garden.lightist[2], garden.lightist[3]}),
            (std::vector<int32_t>{150, 165, 220}));
  const Rroom& hall = vars.rooms[roomindex(vars, "hall")];
  EXPECT_EQ((std::vector<int32_t>{hall.lightist[1], hall.lightist[2], hall.lightist[3]}),
            (std::vector<int32_t>{255, 255, 255}))
      << "full light unless given";
}

// The sources leave out the menu, dialogue and helditem lines, so these values are what the game
// has when nothing sets them.
TEST(InterfaceLooks, WithoutThemTheGameKeepsTheDefaults) {
  TempFolder sources;
  sources.write("game.txt", "title: Plain\n");
  sources.write("pictures.txt", "room: fill 640 480 #102030\n");
  sources.write("rooms/hall.txt", "picture: room\n");
  const Mainvars vars = built(sources);
  EXPECT_FALSE(vars.menutextonoff);
  EXPECT_FALSE(vars.showlinkitem);
  EXPECT_EQ(vars.textscenebg, 2);
  EXPECT_EQ(vars.textsceneframe, 1);
}

}  // namespace
}  // namespace quillo
