// Broken and hostile game folders and save files, each run through the
// engine's own start-up and loading on a real canvas
// (SDL_VIDEODRIVER=offscreen): every case ends in a message that names the
// file and what is wrong, the game plays or ends cleanly, and nothing is
// written outside the game's folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/script/saved_games.hpp"
#include "tests/shell/game_run.hpp"
#include "tests/support/hostile_files.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// plays expects runtoplay to succeed and a close requested afterwards to go through. fails expects
// it to return false, with engine.failed set and at least one message shown. In both cases the
// engine itself must have started.
enum class Ends { plays, fails };

// One entry of the table. The two functions act at different times: game edits the fixture while
// it is still a structure in memory, files changes the bytes on disk once the game is written, so
// damage to archives and loose files belongs in files.
struct HostileCase {
  std::string name;
  std::function<void(GameFixture&)> game;          // changes to the game before it is written
  std::function<void(const fs::path& data)> files;  // changes to the written data folder
  Ends ends;
  std::string said;  // a text the message or the console holds
};

// Builds the table without touching the disk; the lambdas run later, in the test's loop. They
// capture path, archive, sound and value by copy because those variables are gone by then.
std::vector<HostileCase> hostilecases() {
  auto none = [](GameFixture&) {};
  auto nofiles = [](const fs::path&) {};
  std::vector<HostileCase> cases;
  // A climb to the parent folder, an absolute path and a backslash, which separates folders on
  // Windows. All three end in a four-character extension, which the sound case below relies on
  // when it cuts the name.
  for (const std::string& path : {std::string("../escape.png"), std::string("/tmp/escape.png"), std::string("a\\b.png")}) {
    // The game and the archive use the same odd name, so a matching member does exist. The
    // expected "not found" shows that the name itself keeps the picture from loading.
    cases.push_back({"a picture named " + path,
                     [path](GameFixture& f) { f.game.images[0].file = path; },
                     [path](const fs::path& data) { addmember(data / "gfx.dat", path, pngbytes(4, 4, 0xFF00FF00)); },
                     Ends::plays, "not found"});
    cases.push_back({"game.dat with a member " + path, none,
                     [path](const fs::path& data) { addmember(data / "game.dat", path, "x"); }, Ends::plays, ""});
    for (const char* archive : {"music.dat", "fonts.dat"}) {
      // Nothing in the game refers to this member, yet its name has to be reported while the game
      // still plays.
      cases.push_back({std::string(archive) + " with a member " + path, none,
                       [path, archive](const fs::path& data) { addmember(data / archive, path, "x"); },
                       Ends::plays, "its name is not a plain file name"});
    }
    // For ../escape.png this gives ../escape: 13 characters less the 4 of the extension.
    const std::string sound = path.substr(0, path.size() - 4);  // its member: sound + ".wav"
    cases.push_back({"an item sound named " + sound,
                     [sound](GameFixture& f) {
                       // The sound's definition and the item's list must carry the same name, or
                       // the item would not refer to this sound.
                       f.game.sounds[0].name = sound;
                       f.game.items[0].exlist = {sound};
                     },
                     [sound](const fs::path& data) { addmember(data / "sfx.dat", sound + ".wav", "x"); },
                     Ends::plays, "its name is not a plain file name"});
  }
  cases.push_back({"game.dat cut in half", none,
                   [](const fs::path& data) { editfile(data / "game.dat", [](std::string& b) { b.resize(b.size() / 2); }); },
                   Ends::fails, "game.dat"});
  cases.push_back({"game.002 with its data cut short", none,
                   [](const fs::path& data) {
                     editfile(data / "game.dat", [](std::string& b) {
                       // The first occurrence of the name is taken, and bytes 20 to 59 counted
                       // from its start are zeroed. The name itself takes 8 bytes, so the 12 after
                       // it are kept and the next 40 are lost, while the archive keeps its length.
                       const size_t at = b.find("game.002");
                       for (size_t k = at + 20; k < at + 60; ++k) b[k] = 0;
                     });
                   },
                   Ends::fails, "game.002"});
  // 0x7FFFFFFF is 2147483647, the largest signed 32-bit number and one byte less than 2 GB. The
  // archive holds far less, so the read has to fail and name both the member and the archive.
  cases.push_back({"game.002 claiming 2 GB", none,
                   [](const fs::path& data) { editfile(data / "game.dat", [](std::string& b) { claimsize(b, "game.002", 0x7FFFFFFFu); }); },
                   Ends::fails, "Cannot read game.002 from game.dat"});
  // The same claim that ends the game for game.002 costs just the picture here.
  cases.push_back({"a picture claiming 2 GB", none,
                   [](const fs::path& data) { editfile(data / "gfx.dat", [](std::string& b) { claimsize(b, "cursor1.png", 0x7FFFFFFFu); }); },
                   Ends::plays, "Cannot read cursor1.png from gfx.dat"});
  cases.push_back({"an empty game.001", none,
                   [](const fs::path& data) { addmember(data / "game.dat", "game.001", ""); }, Ends::fails, "game.001"});
  cases.push_back({"an empty picture", none,
                   [](const fs::path& data) { addmember(data / "gfx.dat", "cursor1.png", ""); }, Ends::plays, "cursor1.png"});
  // That makes 10000000000 pixels, a count that does not fit in 32 bits; at four bytes a pixel it
  // would take 40 GB.
  cases.push_back({"a picture of 100000 x 100000 pixels", none,
                   [](const fs::path& data) { addmember(data / "gfx.dat", "cursor1.png", hugepng(100000, 100000)); },
                   Ends::plays, "100000 x 100000"});
  // Kinds of picture whose size is not read are not decoded, whatever the
  // member is called: a PNM of a few bytes claims 12000 x 12000 pixels.
  cases.push_back({"a PNM picture claiming 12000 x 12000 pixels", none,
                   [](const fs::path& data) {
                     // A P6 picture of this size needs 12000 x 12000 x 3 = 432000000 bytes of
                     // pixels; 3000 follow the header.
                     addmember(data / "gfx.dat", "cursor1.png", "P6\n12000 12000\n255\n" + std::string(3000, '\x7F'));
                   },
                   Ends::plays, "cursor1.png could not be loaded: it cannot be decoded: it is no PNG, JPEG, BMP or GIF picture"});
  cases.push_back({"a glyph page of 100000 x 100000 pixels", none,
                   [](const fs::path& data) {
                     // A font is an archive inside fonts.dat, holding its metrics and its pages.
                     // The metrics are left as they should be, so the oversized page is the one
                     // fault, and it does not keep the game from playing.
                     addmember(data / "fonts.dat", fontarchivename(1),
                               zip_archive({{fontmetricsname(1), fixedmetrics(1), false},
                                            {fontpagename(1, 1), hugepng(100000, 100000), false}}));
                   },
                   Ends::plays, "100000 x 100000"});
  cases.push_back({"a loading picture of 100000 x 100000 pixels", none,
                   [](const fs::path& data) { std::ofstream(data / "loading.png", std::ios::binary) << hugepng(100000, 100000); },
                   Ends::plays, "100000 x 100000"});
  // Without its system font the render device does not start.
  cases.push_back({"a system font of 100000 x 100000 pixels", none,
                   [](const fs::path& data) { std::ofstream(data / "font.png", std::ios::binary) << hugepng(100000, 100000); },
                   Ends::fails, "100000 x 100000"});
  cases.push_back({"a font of 2000000000 glyph pages", none,
                   [](const fs::path& data) {
                     std::string metrics = fixedmetrics(1);
                     // The first line of the metrics is the page count. Its first digit gives way
                     // to the new number and the rest of the text stays as it was.
                     metrics.replace(0, 1, "2000000000");
                     addmember(data / "fonts.dat", fontarchivename(1), zip_archive({{fontmetricsname(1), metrics, false}}));
                   },
                   Ends::fails, "fontdata.001"});
  // Two numbers near the ends of the 32-bit range, and 16385, one above the largest size the
  // metrics reader accepts. They go into the metrics as text; for the spacing std::stoi makes an
  // int of them, which can hold all three.
  for (const char* value : {"2000000000", "-2000000000", "16385"}) {
    cases.push_back({std::string("a glyph advance of ") + value, none,
                     [value](const fs::path& data) {
                       std::string metrics = fixedmetrics(1);
                       // Replaces the 8 of the first "8;7" and keeps the rest, so that line then
                       // reads, for example, 16385;7.
                       metrics.replace(metrics.find("8;7"), 1, value);
                       addmember(data / "fonts.dat", fontarchivename(1),
                                 zip_archive({{fontmetricsname(1), metrics, false},
                                              {fontpagename(1, 1), pngbytes(128, 60, 0xFFFFFFFF), false}}));
                     },
                     Ends::fails, "fontdata.001"});
    cases.push_back({std::string("a glyph cell width of ") + value, none,
                     [value](const fs::path& data) {
                       std::vector<std::string> lines = split_lines(fixedmetrics(1));
                       lines[1] = value;
                       addmember(data / "fonts.dat", fontarchivename(1),
                                 zip_archive({{fontmetricsname(1), join_lines(lines), false},
                                              {fontpagename(1, 1), pngbytes(128, 60, 0xFFFFFFFF), false}}));
                     },
                     Ends::fails, "fontdata.001"});
    cases.push_back({std::string("a font spacing of ") + value,
                     [value](GameFixture& f) { f.game.fonts[0].spacing = std::stoi(value); }, nofiles, Ends::fails,
                     "game.001"});
  }
  // With the fixture's three rooms this makes 2003. Size alone is no fault, so the game has to
  // play.
  cases.push_back({"2000 rooms", [](GameFixture& f) {
                     for (int k = 0; k < 2000; ++k) {
                       RoomSource room;
                       room.room.name = "extra" + std::to_string(k);
                       room.walkmap = walkmapart({"."});
                       f.game.rooms.push_back(room);
                     }
                   },
                   nofiles, Ends::plays, "rooms"});
  cases.push_back({"an encrypted picture archive without its password", none,
                   [](const fs::path& data) {
                     writemediaarchive(data / "gfx.dat", {{"cursor1.png", pngbytes(4, 4, 0xFF00FF00)}}, "secret");
                   },
                   Ends::plays, "cursor1.png"});
  // The same kind of fault ends differently for the two archives: the game plays without its
  // pictures but not without its fonts.
  cases.push_back({"an encrypted font archive without its password", none,
                   [](const fs::path& data) {
                     writemediaarchive(data / "fonts.dat", {{fontarchivename(1), fontarchive(1, 1)}}, "secret");
                   },
                   Ends::fails, "fonts.dat"});
  return cases;
}

// Runs the case's game from start-up until it plays or closes, in a home
// and temporary folder of its own.
TEST(HostileGameTest, EveryBrokenGameEndsInAMessageAndWritesOnlyItsOwnFolders) {
  // Each case gets fresh folders. An ASSERT that fails leaves the whole test, so the cases after
  // it would not run.
  for (const HostileCase& c : hostilecases()) {
    SCOPED_TRACE(c.name);
    TempFolder program;
    write_game_folder(program.path(), {});
    GameFixture fixture = loadinggame();
    c.game(fixture);
    write_loading_game(program.path(), fixture, {});
    c.files(program.path() / "data");
    // Taken after both changes, so that the comparison at the end sees what the engine did and not
    // the damage done here.
    const auto programbefore = filetree(program.path());

    // Declared outside the block because run, which owns the home folder, is gone when the list is
    // checked.
    std::map<std::string, std::uintmax_t> homeafter;
    {
      // Faults met before the game's data is read reach stderr only: the
      // console starts afresh with game.001.
      testing::internal::CaptureStderr();
      // The engine starts up in this constructor, so the capture has to begin before it.
      EngineRun run(program.path());
      ASSERT_TRUE(run.started);
      pin_gl_libraries();
      const bool played = run.runtoplay();
      // Ends the capture. Stderr, the messages and the console are joined into one text, so a case
      // need not say where its text appears.
      std::string said = testing::internal::GetCapturedStderr();
      for (const std::string& m : run.platform.messages) said += m + "\n";
      for (const std::string& line : run.vars.konsole.liste) said += line + "\n";
      if (c.ends == Ends::plays) {
        EXPECT_TRUE(played) << said;
      } else {
        EXPECT_FALSE(played);
        EXPECT_TRUE(run.engine.failed);
        EXPECT_FALSE(run.platform.messages.empty());
      }
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      if (played) {
        // The condition is false throughout, so the limit of 2 ends the run, and the close has to
        // be through by then.
        requestclose(run.vars);
        run.rununtil([] { return false; }, 2);
        EXPECT_TRUE(run.engine.closed);
      }
      // Comes before the listing, so that files written while the engine is taken down are listed
      // too.
      FormDestroy(run.engine);
      homeafter = filetree(run.home.path());
    }
    // The lists pair file names with sizes, so a file added, removed or resized makes them differ.
    EXPECT_EQ(filetree(program.path()), programbefore);
    for (const auto& [file, size] : homeafter)
      EXPECT_TRUE(file.starts_with("Documents/Quillo Games/")) << file << " was written";
  }
}

// A game of more rooms and characters than the one that loads its save.
GameFixture largergame() {
  GameFixture fixture = loadinggame();
  // The fixture has three rooms, so extra1 to extra3 become rooms 4 to 6. A save made in extra3
  // therefore holds room 6, which the smaller game lacks.
  for (int k = 1; k <= 3; ++k) {
    RoomSource room;
    room.room.name = "extra" + std::to_string(k);
    room.room.mainimage = "hallpic";
    room.walkmap = walkmapart({"."});
    fixture.game.rooms.push_back(room);
    // The copy keeps the source of the fixture's character, so no new definition is needed; its
    // instance name and its room are replaced.
    Rroomchar placed = fixture.game.roomchars[0];
    placed.instance = "guest" + std::to_string(k);
    placed.iswhere = room.room.name;
    fixture.game.roomchars.push_back(placed);
  }
  // Moves play into room 6 and sets a number and a string, so the save is made with more changed
  // than the room.
  fixture.game.cutscenes[0].skript = {"loadroom (extra3)", "setnum (score; 12) setstring (hero; Ada)"};
  return fixture;
}

TEST(HostileGameTest, ASaveOfALargerGameIsRefusedWithAMessageAndChangesNothing) {
  // Lives outside the block: the larger game ends with the block, and the bytes of its save go on
  // to the second game.
  std::string save;
  {
    GameRun larger(largergame());
    ASSERT_TRUE(larger.reachplay());
    // Reaching play does not mean that the cutscene has run, so the save waits until loadroom has
    // changed the room.
    ASSERT_TRUE(larger.rununtil([&] { return larger.vars.currentroom == 6; }));
    savegame(larger.vars, larger.engine.services, 1);
    save = read_file(savefile(1, larger.vars.savefolder, larger.vars.tempfolder)).value();
  }
  GameRun run(loadinggame());
  ASSERT_TRUE(run.reachplay());
  const fs::path file = savefile(1, run.vars.savefolder, run.vars.tempfolder);
  // The temporary stream is closed at the end of this statement, so the whole save is on disk
  // before loadgame reads it.
  std::ofstream(file, std::ios::binary) << save;
  const int room = run.vars.currentroom;
  loadgame(run.vars, run.engine.services, 1);
  // Lets the game go on after the refusal, so that a room change or a close in a later frame would
  // show in the checks below.
  run.rununtil([] { return false; }, 100);
  EXPECT_FALSE(run.engine.closed);
  EXPECT_EQ(run.vars.currentroom, room) << "the game goes on where it was";
  std::string said;
  for (const std::string& line : run.vars.konsole.liste) said += line + "\n";
  // The number of the line is left open; the file and the reason are what counts.
  EXPECT_NE(said.find("save.001, line "), std::string::npos) << said;
  EXPECT_NE(said.find("the current room 6 is not a room of this game"), std::string::npos) << said;
}

TEST(HostileGameTest, ATitleOfDotsStopsBeforeAnyFolderIsMade) {
  // As a folder name, ".." is the parent and "." the folder itself. The other titles add spaces or
  // put a separator in front.
  for (const char* title : {"..", ".", " . . ", "/..", "\\.."}) {
    SCOPED_TRACE(title);
    TempFolder program;
    write_game_folder(program.path(), {.title = title});
    EngineRun run(program.path());
    // Here start-up itself has to refuse, whereas in the table above the engine starts and fails
    // while loading.
    EXPECT_FALSE(run.started);
    EXPECT_TRUE(filetree(run.home.path()).empty());
  }
}

}  // namespace
}  // namespace quillo
