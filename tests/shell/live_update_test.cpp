/*
 * Feeds script updates to applyupdate as text and to liveupdate as a file in the program folder,
 * then checks which script changed and what the console says. The first character of an update
 * picks the kind of target, the rest of that line names it by number, name or both, and the lines
 * after it become the script. liveupdate adds the polling: it acts on certain ticks, leaves a file
 * written just now and deletes one it has taken. Calls within a test share one Mainvars, so later
 * ones see what earlier ones left.
 */
#include "engine/shell/live_update.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/state/console.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class LiveUpdateTest : public testing::Test {
 protected:
  LiveUpdateTest() {
    vars->programfolder = folder.path().string();
    // Tick 10 is one at which liveupdate polls, so a test can call it at once; at tick 9 it does
    // nothing.
    vars->tickcount = 10;
    vars->cutscenes[1].name = "intro";
    vars->items[2].name = "key";
    vars->rooms[1].name = "kitchen";
    vars->rooms[2].name = "hall";
    vars->roomchars[3].instance = "guard";
    vars->rooms[1].objekt.edit(12)->instance = "cupboard";
  }

  // The update file as the tool leaves it: written a second ago.
  fs::path writeupdate(const std::string& text, bool settled = true) {
    const fs::path file = folder.path() / "updatescript.txt";
    // Appending lets a second call continue the same file, like a tool that is still writing.
    std::ofstream(file, std::ios::binary | std::ios::app) << text;
    // Without the earlier time liveupdate takes the file for unfinished and leaves it alone.
    if (settled) fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(1));
    return file;
  }

  size_t consolelines() const { return vars->konsole.liste.size(); }

  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
  TempFolder folder;
};

TEST_F(LiveUpdateTest, TheHeaderNamesTheScriptReplaced) {
  const TStringList script{"say (hello)", "wait (1)"};
  struct Case {
    const char* header;
    // A function and not a plain pointer, because the walk map's cell gains its script through the
    // update; it is called afterwards.
    std::function<const TStringList*(Mainvars&)> target;
    const char* said;  // nullptr: no console line
  };
  // 6012kitchen is kind 6, object 012 and the room's name; 5010005hall is kind 5, cell 010, 005
  // and the room. Names match whatever their case, as 0Intro does for intro.
  const Case cases[] = {
      {"0Intro", [](Mainvars& v) { return &v.cutscenes[1].skript; }, "Script : intro."},
      {"1KEY", [](Mainvars& v) { return &v.items[2].skript; }, "Item : key."},
      {"8hall", [](Mainvars& v) { return &v.rooms[2].skript; }, "Room : hall."},
      {"73", [](Mainvars& v) { return &v.roomchars[3].charskript; }, "Character : 3."},
      {"6012kitchen", [](Mainvars& v) { return &v.rooms[1].objekt[12].skript; }, "Roomobject."},
      {"5010005hall", [](Mainvars& v) { return v.rooms[2].walkmap.script(10, 5); }, "Walkmapscript."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    applyupdate(*vars, std::string(c.header) + "\r\nsay (hello)\r\nwait (1)\r\n");
    EXPECT_EQ(*c.target(*vars), script);
    EXPECT_TRUE(consolehas(*vars, std::string(1, konsolemark) + "Script-Update received for " + c.said));
  }
  EXPECT_TRUE(vars->rooms[2].walkmap.get(10, 5)->hasscript) << "the cell gained a script";
  applyupdate(*vars, "0intro");
  EXPECT_EQ(vars->cutscenes[1].skript.size(), 1u) << "a header alone gives one blank line";
}

TEST_F(LiveUpdateTest, HeadersNamingNothingChangeNothing) {
  const size_t before = consolelines();
  applyupdate(*vars, "9whatever\nline");
  applyupdate(*vars, "");
  EXPECT_EQ(consolelines(), before) << "no console line for an unknown kind";
  // Unknown names, numbers with nothing behind them and cells off the map: 7301 asks for character
  // 301, 6201kitchen for object 201, and the hall has no cell at 193, 097 or 000.
  for (const char* header : {"0outro", "7301", "74", "6201kitchen", "6012hall", "5193001hall", "5001097hall",
                             "5000001hall", "5001001cellar"}) {
    applyupdate(*vars, std::string(header) + "\nline");
  }
  EXPECT_TRUE(vars->cutscenes[1].skript.empty());
  EXPECT_TRUE(vars->rooms[1].objekt[12].skript.empty());
  EXPECT_FALSE(vars->rooms[2].walkmap.stored()) << "no cell of the hall was touched";
}

TEST_F(LiveUpdateTest, HostileHeadersAreSaidAndTheFileIsConsumed) {
  // Kinds 5, 6 and 7 need digits after the kind. The long row of nines is too large for a 64-bit
  // integer and has to be refused like text that is no number.
  for (const char* header : {"7abc", "7", "7 99999999999999999999", "6x1zkitchen", "6", "5ab", "501x", "5"}) {
    SCOPED_TRACE(header);
    const fs::path file = writeupdate(std::string(header) + "\nline");
    liveupdate(*vars);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(consolehas(*vars, "is no number; the update is ignored."));
  }
  EXPECT_TRUE(vars->roomchars[3].charskript.empty());
}

TEST_F(LiveUpdateTest, BothFilesInOneSecondCloseAndUpdate) {
  // An empty file is enough: its presence asks for the close.
  std::ofstream(folder.path() / "twowhales") << "";
  const fs::path file = writeupdate("0intro\nline");
  vars->tickcount = 9;
  liveupdate(*vars);
  EXPECT_FALSE(vars->closerequested) << "polled once a second only";
  vars->tickcount = 10;
  liveupdate(*vars);
  EXPECT_TRUE(vars->closerequested);
  EXPECT_FALSE(fs::exists(folder.path() / "twowhales"));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(vars->cutscenes[1].skript, TStringList{"line"});
}

TEST_F(LiveUpdateTest, AFileStillBeingWrittenIsAppliedWhole) {
  const fs::path file = writeupdate("8kitchen\nfirst\n", false);
  liveupdate(*vars);
  EXPECT_TRUE(fs::exists(file)) << "written just now: left for the next second";
  EXPECT_TRUE(vars->rooms[1].skript.empty());
  // Adds the second line and sets the time back, so the next poll takes both lines together.
  writeupdate("second\n");
  liveupdate(*vars);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(vars->rooms[1].skript, (TStringList{"first", "second"}));
}

// A folder in the update file's place can be neither read nor deleted.
TEST_F(LiveUpdateTest, AFileThatCannotBeDeletedIsAppliedOnce) {
  const fs::path file = folder.path() / "updatescript.txt";
  fs::create_directory(file);
  std::ofstream(file / "inside") << "x";
  // Comes after the file inside is made, because adding an entry renews the folder's own time.
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(1));
  liveupdate(*vars);
  EXPECT_TRUE(consolehas(*vars, "updatescript.txt could not be read"));
  EXPECT_TRUE(consolehas(*vars, "updatescript.txt could not be deleted"));
  const size_t lines = consolelines();
  // The tick is still 10, so this call polls again and finds the same folder with the same time.
  liveupdate(*vars);
  EXPECT_EQ(consolelines(), lines) << "not again at the next poll";
}

}  // namespace
}  // namespace quillo
