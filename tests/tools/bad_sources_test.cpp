/*
 * Feeds the project reader deliberately broken game sources and checks the exact error text it
 * throws. A valid miniature game is written to a temporary folder, then one table row overwrites
 * or adds a file, and readproject runs on the result. Because the rest of the game is sound, the
 * error can be pinned to the row's own file. The last test stands apart from the table and reads
 * an empty folder.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_folder.hpp"
#include "tools/game_project.hpp"
#include "tools/source_file.hpp"
#include "tests/support/test_names.hpp"

namespace quillo {
namespace {

// A small valid game; each case replaces one of its files.
void writesmallgame(const TempFolder& folder) {
  // These files refer to one another by name: the start field names the intro cutscene, the hall
  // uses the picture "room", the man stands in the hall and uses the picture "man", and the intro
  // loads the hall. Renaming one here without the others would make unrelated rows fail with a
  // missing-name error.
  folder.write("game.txt", "title: Small\nstart: intro\n");
  folder.write("pictures.txt", "room: fill 64 48 #102030\nman: figure 10 20 #FF0000 0 0\n");
  folder.write("rooms/hall.txt", "picture: room\nfloor: 1 10 10 12\n");
  folder.write("characters/man.txt", "room: hall 20 40\nstand-down: man\n");
  folder.write("cutscenes/intro.txt", "script:\nloadroom (hall)\n");
}

// One row: the file to write, its whole new text and the expected end of the message. A row for
// movies.txt adds a file, since the small game has none.
struct BadSource {
  const char* file;
  const char* text;
  const char* message;  // the error text after the file name
};

// gtest finds this through the argument's namespace, so it has to stay beside BadSource. Without
// it a failing row would be printed as the raw bytes of its pointers.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.file; }

class BadSources : public testing::TestWithParam<BadSource> {};

TEST_P(BadSources, StopWithFileAndLine) {
  TempFolder folder;
  writesmallgame(folder);
  const BadSource& bad = GetParam();
  // The written path is kept because the message begins with it. For the first row the whole
  // expected text is the path of rooms/hall.txt followed by :2: unknown field "colour".
  const auto file = folder.write(bad.file, bad.text);
  try {
    readproject(folder.path());
    // FAIL returns from the test, so a project that reads without an error cannot pass. An
    // exception of another type is not caught here and gtest reports it as a failure.
    FAIL() << "no error for " << bad.file;
  } catch (const BuildError& error) {
    EXPECT_EQ(std::string(error.what()), file.string() + bad.message);
  }
}

// The line number in a message counts from 1 within the row's text. The "outro" row expects none,
// just the file name. Several rows share a file, and gtest needs unique test names, so the row's
// index is passed to casename as well.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSources,
    testing::Values(
        BadSource{"rooms/hall.txt", "picture: room\ncolour: red\n", ":2: unknown field \"colour\""},
        BadSource{"rooms/hall.txt", "picture: lobby\n", ":1: no picture \"lobby\" in pictures.txt"},
        BadSource{"cutscenes/intro.txt", "script:\nloadroom (hall)\n// go\n",
                  ":3: a script line may not begin with \"//\"; use (* ... *) comments"},
        BadSource{"characters/man.txt", "room: ../hall 20 40\nstand-down: man\n",
                  ":1: \"../hall\" is no plain name"},
        BadSource{"characters/man.txt", "room: hall 20 40\nstand-down: sub/man\n",
                  ":2: \"sub/man\" is no plain name"},
        BadSource{"characters/man.txt", "room: attic 20 40\nstand-down: man\n",
                  ":1: no room \"attic\" in rooms/"},
        BadSource{"rooms/hall.txt", "picture: room\nfloor: 1 10 10\n",
                  ":2: field \"floor\" needs 4 values"},
        BadSource{"rooms/hall.txt", "picture: room\nfloor: 0 10 10 12\n",
                  ":2: cells run from 1 1 to 96 48, first corner first"},
        BadSource{"rooms/hall.txt", "picture: room\nreflection: 0 1 1 2 1 2 2 1 2\n",
                  ":2: the strength is 1..255"},
        BadSource{"rooms/hall.txt", "picture: room\nmirror: 0 0 0 99 1 1 2 1 2 2 1 2\n",
                  ":2: a mirror's line is a depth row 1..48"},
        BadSource{"rooms/hall.txt", "picture: room\nmirror: 10 0 0 99 1 1 2 1 2 2 1 2 middle\n",
                  ":2: a mirror ends with its corners or \"centre\""},
        BadSource{"rooms/hall.txt",
                  "picture: room\nparticlearea: 1 1 2 1 2 2 1 2\nparticlearea: 1 1 2 1 2 2 1 2\n"
                  "particlearea: 1 1 2 1 2 2 1 2\nreflection: 9 1 1 2 1 2 2 1 2\n",
                  ":5: a room has at most three effect areas"},
        BadSource{"pictures.txt", "room: fill 64 48 blue\n", ":1: \"blue\" is no #RRGGBB colour"},
        BadSource{"rooms/hall.txt", "picture: room\nlight: 100 256 0\n", ":2: a light component is 0..255"},
        BadSource{"game.txt", "title: Small\nstart: intro\nmenu: #FFFFFF #000000 white\n",
                  ":3: \"white\" is no #RRGGBB colour"},
        BadSource{"game.txt", "title: Small\nstart: intro\nmenu: #FFFFFF #000000 #FFFFFF switch\n",
                  ":3: \"switch\" is none of \"textswitch\""},
        BadSource{"game.txt",
                  "title: Small\nstart: intro\ndialogue: opaque rows #FFFFFF #000000 #202020 #FFFFFF\n",
                  ":3: \"opaque\" is none of \"solid\", \"half\", \"add\", \"none\""},
        BadSource{"game.txt", "title: Small\nstart: outro\n", ": no cutscene \"outro\" in cutscenes/"},
        BadSource{"game.txt", "title Small\n", ":1: expected \"key: value\""},
        BadSource{"game.txt", "title: Small\nstart: intro\ntaskbar: hall fast\n",
                  ":3: a taskbar word is \"slide\" or \"auto\""},
        BadSource{"movies.txt", "intro: video 2000 room sound bell\n",
                  ":1: no sound \"bell\" in sounds.txt or music.txt"},
        BadSource{"movies.txt", "intro: video 2000 attic\n", ":1: no picture \"attic\" in pictures.txt"},
        BadSource{"movies.txt", "intro: video 50 room\n", ":1: a video lasts 100..60000 milliseconds"},
        BadSource{"movies.txt", "intro: video 2000 room sound\n",
                  ":1: a video is \"video MILLISECONDS PICTURE... [sound SOUND]\""}),
    [](const testing::TestParamInfo<BadSource>& info) { return casename(info.param.file, info.index); });

TEST(BadSources, MissingGameFileIsNamed) {
  TempFolder folder;
  try {
    readproject(folder.path());
    FAIL();
  } catch (const BuildError& error) {
    // Nothing was written to the folder, so more than one file is absent, and pictures.txt is the
    // one the error has to name. A search is enough here because the text around it is not under
    // test.
    EXPECT_NE(std::string(error.what()).find("pictures.txt: cannot be read"), std::string::npos);
  }
}

}  // namespace
}  // namespace quillo
