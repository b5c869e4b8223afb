/*
 * Builds the demo game from the source tree and loads the result with the engine's own reader, so
 * that builder and engine are held to the same format. The test first looks for the output files,
 * then reads game.dat into a Mainvars and compares counts and settings with what the demo's
 * sources say. Last it opens the media archives through the session that the reader was given.
 * Changing the demo's content can therefore require new numbers here.
 */
#include <gtest/gtest.h>

#include "engine/state/console.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "engine/state/lookups.hpp"
#include "platform/archive/archive.hpp"
#include "common/text.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

// The path is fixed at compile time, so the source tree must still be in place when the test runs.
const std::filesystem::path demo = std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game";

TEST(DemoBuild, ReaderLoadsTheDemoWithoutComplaint) {
  TempFolder folder;
  buildgame(demo, folder.path());
  const auto data = folder.path() / "data";
  for (const char* name : {"game.nfo", "game.dat", "gfx.dat", "sfx.dat", "music.dat", "movie.dat",
                           "fonts.dat", "font.png", "font.xml", "hole.png", "loading.png", "settings.png",
                           "nil.dat"})
    EXPECT_TRUE(std::filesystem::exists(data / name)) << name;

  Mainvars vars;
  setscreen(vars, 640, 480);
  ArchiveSession media;
  LoadReport report;
  const Archive gamedat = Archive::open_file(data / "game.dat");
  // An assertion, not an expectation: the checks below index into the loaded state and mean
  // nothing after a failed read.
  ASSERT_TRUE(readgamedata(vars, gamedat, media, codepage(1252), report));
  // The reader can succeed and still report trouble in the console, so its lines are searched for
  // the words that mark a complaint.
  for (const std::string& line : vars.konsole.liste) {
    EXPECT_EQ(line.find("no "), std::string::npos) << line;
    EXPECT_EQ(line.find("skipped"), std::string::npos) << line;
    EXPECT_EQ(line.find("outside"), std::string::npos) << line;
  }
  EXPECT_EQ(vars.roomcount, 3);
  EXPECT_EQ(report.objectcount, 8);
  EXPECT_EQ(vars.roomcharcount, 2);
  EXPECT_EQ(vars.itemcount, 1);
  EXPECT_EQ(report.scriptcount, 3);
  EXPECT_EQ(vars.startcutscene, "intro");
  EXPECT_TRUE(vars.gamepadmouse);
  EXPECT_TRUE(vars.taskbarshown);
  EXPECT_EQ(vars.taskbarmode, 2) << "the task bar slides";
  EXPECT_TRUE(vars.autotaskbar);
  EXPECT_TRUE(vars.menutextonoff) << "the menu's Text ON/OFF row is offered";
  EXPECT_TRUE(vars.showlinkitem) << "the key in hand shows at the cursor";
  const Rroom& hall = vars.rooms[roomindex(vars, "hall")];
  EXPECT_EQ(hall.fxshape[1].style, 1) << "a wall mirror";
  EXPECT_EQ(hall.fxshape[2].style, 0) << "a shiny floor";
  // The owl's "colour: #C0E0FF" is kept blue-first, as the game's colours are.
  EXPECT_EQ(vars.characters[charindex(vars, "owl")].textcolor, 0xFFE0C0u);

  // The media archives open with the game's password.
  Archive& gfx = media.open(data / "gfx.dat");
  EXPECT_TRUE(gfx.read("hall.png"));
  Archive& fonts = media.open(data / "fonts.dat");
  const auto inner = fonts.read("font.001");
  ASSERT_TRUE(inner);
  Archive font = Archive::open_memory(*inner, "font.001");
  // The font is an archive inside an archive, opened from memory and not through the session, so
  // it has to be given the password by hand.
  font.set_password(*media.password());
  const auto metrics = font.read("fontdata.001");
  ASSERT_TRUE(metrics);
  // Five lines besides one for each of the 224 character codes from 32 to 255.
  EXPECT_EQ(split_lines(*metrics).size(), 5u + 224u);
  EXPECT_TRUE(font.read("font1.pn1"));
}

}  // namespace
}  // namespace quillo
