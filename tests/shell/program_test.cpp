// The quilloengine program, run as a process on a game folder with a
// private home and temporary folder (SDL_VIDEODRIVER=offscreen).

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "engine/shell/instance_lock.hpp"
#include "engine/shell/startup.hpp"
#include "engine/state/script_text.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/hostile_files.hpp"
#include "tests/support/loading_game.hpp"
#include "tests/support/video_file.hpp"
#include "tests/support/x_server.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int exitcode = -1;
  std::string errors;  // what it wrote on stderr
};

class ProgramTest : public testing::Test {
 protected:
  ProgramTest() {
    write_game_folder(game.path(), {});
    fs::copy_file(QUILLO_ENGINE_PATH, game.path() / "quilloengine");
  }

  // Runs the engine copied into the game folder, as scripts run a game;
  // under an X server of its own when xvfb is set.
  ProgramRun run(bool xvfb = false) {
    std::optional<XServer> x;
    if (xvfb && x.emplace().display().empty()) return {.errors = "Xvfb did not start"};
    return runshell(enginecommand(x ? x->display() : ""));
  }

  // The command that runs the engine, on the X display given or offscreen.
  std::string enginecommand(const std::string& display) const {
    return "env HOME='" + home.path().string() + "' XDG_DOCUMENTS_DIR='" + documents().string() +
           "' TMPDIR='" + (home.path() / "tmp").string() +
           "' SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
           (!display.empty() ? "SDL_VIDEODRIVER=x11 DISPLAY=" + display + " '"
                             : std::string("SDL_VIDEODRIVER=offscreen '")) +
           (game.path() / "quilloengine").string() + "' 2>'" + (home.path() / "stderr.txt").string() + "'";
  }

  // Runs a shell script whose status is the engine's.
  ProgramRun runshell(const std::string& script) {
    fs::create_directories(home.path() / "tmp");
    const int status = std::system(script.c_str());
    ProgramRun result;
    result.exitcode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = read_file(home.path() / "stderr.txt").value_or("");
    return result;
  }

  void secondinstance(bool xvfb);

  fs::path documents() const { return home.path() / "Documents"; }
  fs::path tempfolder() const { return usertempfolder(home.path() / "tmp") / "Test Game"; }
  fs::path savefolder() const { return documents() / "Quillo Games/Test Game"; }

  TempFolder game;
  TempFolder home;
};

TEST_F(ProgramTest, ASecondInstanceEndsCleanlyAndTouchesNothing) {
  for (bool xvfb : {false, true}) {
    SCOPED_TRACE(xvfb ? "xvfb" : "offscreen");
    secondinstance(xvfb);
  }
}

void ProgramTest::secondinstance(bool xvfb) {
  fs::create_directories(savefolder());
  InstanceLock first;
  ASSERT_TRUE(first.take(instancelockfile(savefolder())));
  const fs::path temp = tempfolder();
  fs::create_directories(temp);
  std::ofstream(temp / "first.png") << "x";

  ProgramRun r = run(xvfb);
  EXPECT_EQ(r.exitcode, 0) << r.errors;
  EXPECT_TRUE(fs::exists(temp / "first.png"));
  EXPECT_TRUE(fs::exists(savefolder() / "saves/saves.ini"));
}

// Archives with members named by paths that lead out of the temporary
// folder, and a cursor picture that claims to be 100000 pixels square: the
// game plays to its end, says what it refused, and writes nothing outside
// its own folders.
TEST_F(ProgramTest, AHostileGameFolderPlaysAndWritesOnlyItsOwnFolders) {
  GameFixture fixture = loadinggame();
  fixture.game.cutscenes[0].skript = {"wait (1)", "quit ()"};
  write_loading_game(game.path(), fixture, {});
  const fs::path data = game.path() / "data";
  for (const char* archive : {"game.dat", "gfx.dat", "music.dat", "sfx.dat", "fonts.dat"})
    for (const std::string& name : {std::string("../../outside.png"), (home.path() / "outside.png").string(),
                                    std::string("..\\..\\outside.png")})
      addmember(data / archive, name, "x");
  addmember(data / "gfx.dat", "cursor1.png", hugepng(100000, 100000));
  const auto before = filetree(game.path());

  ProgramRun r = run();
  EXPECT_EQ(r.exitcode, 0) << r.errors;
  EXPECT_NE(r.errors.find("100000 x 100000"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("its name is not a plain file name"), std::string::npos) << r.errors;
  EXPECT_EQ(filetree(game.path()), before);
  for (const auto& [file, size] : filetree(home.path()))
    EXPECT_TRUE(file.starts_with("Documents/Quillo Games/") || file == "stderr.txt") << file << " was written";
}

// The main window taken away from outside once the game plays (its start
// cutscene notes that in nums.sav): destroyed, as a window manager does, or
// killed together with the program's connection to the X server, as xkill
// does. Either way the program ends as after an accepted close.
TEST_F(ProgramTest, AWindowDestroyedOrKilledFromOutsideEndsTheProgramAsAClose) {
  GameFixture fixture = loadinggame();
  fixture.game.cutscenes[0].skript = {"setnum (playing; 1) savenum (playing)"};
  write_loading_game(game.path(), fixture, {});
  for (const std::string action : {"windowclose", "windowkill"}) {
    SCOPED_TRACE(action);
    XServer x;
    ASSERT_FALSE(x.display().empty());
    const fs::path playing = savefolder() / "saves/nums.sav";
    fs::remove(playing);
    const std::string script =
        enginecommand(x.display()) + " & engine=$!; "
        "for k in $(seq 600); do [ -f '" + playing.string() + "' ] && break; sleep 0.1; done; "
        "DISPLAY=" + x.display() + " xdotool search --onlyvisible --name 'Test Game' " + action + "; "
        "wait $engine";
    ProgramRun r = runshell(script);
    EXPECT_TRUE(fs::exists(playing)) << r.errors;
    EXPECT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_FALSE(fs::exists(tempfolder())) << "the temporary folder is removed";
    EXPECT_FALSE(fs::exists(documents() / "Quillo Games/ichlaufe.txt"));
  }
}

// A click block that simulates its own click, started by the start
// cutscene: the engine goes on from tick to tick, each ending at the
// statement limit, and SIGTERM (SIGINT is caught alike) then ends it as an
// accepted close.
TEST_F(ProgramTest, ARunawayScriptEndsTheTickAndSigtermEndsTheProgramCleanly) {
  GameFixture fixture = loadinggame();
  fixture.game.rooms[0].room.objekt.write(1).skript = {"on (click) { setnum (clicks; +1) simclick (lamp1) }"};
  fixture.game.cutscenes[0].skript = {"simclick (lamp1)"};
  write_loading_game(game.path(), fixture, {});
  const fs::path errors = home.path() / "stderr.txt";
  const std::string script =
      enginecommand("") + " & engine=$!; "
      "for k in $(seq 1200); do grep -qs '100000 statements' '" + errors.string() + "' && break; sleep 0.1; done; "
      "kill -TERM $engine; wait $engine";
  ProgramRun r = runshell(script);
  EXPECT_NE(r.errors.find("Scripts ran 100000 statements without a wait"), std::string::npos) << r.errors;
  EXPECT_EQ(r.exitcode, 0) << r.errors;
  EXPECT_FALSE(fs::exists(tempfolder())) << "the temporary folder is removed";
  EXPECT_FALSE(fs::exists(documents() / "Quillo Games/ichlaufe.txt"));
}

// In full screen a video plays in a borderless window of its own, which
// takes the keyboard. With no window manager to give it back, the main
// window takes it itself once the video window hides: a key pressed after
// the start cutscene's video reaches the game, and again after the game
// restarts and plays the video anew. nums.sav counts the videos seen and
// the keys heard; the second key ends the game.
TEST_F(ProgramTest, AfterAVideoInFullScreenTheKeysReachTheGame) {
  GameFixture fixture = loadinggame();
  GameSource& g = fixture.game;
  g.movies = {{"intro", "intro.avi"}};
  g.settings.mainscriptname = "watch";
  g.cutscenes = {{"intro", {"loadroom (hall)", "playvideo (intro; true)", "loadnum (seen) setnum (seen; +1) savenum (seen)"}, {}},
                 {"watch",
                  {"if_keydown (K) {", "loadnum (heard) setnum (heard; +1) savenum (heard)",
                   "if_num (heard; 1) restart ()", "if_num (heard; 2) quit ()", "}"},
                  {}}};
  write_loading_game(game.path(), fixture, {});
  write_video_file(home.path() / "intro.avi", {.sound_rate = 0});
  write_zip_archive(game.path() / "data/movie.dat", {{"intro.avi", read_file(home.path() / "intro.avi").value(), false}});

  XServer x;
  ASSERT_FALSE(x.display().empty());
  const fs::path nums = savefolder() / "saves/nums.sav";
  // Waits up to a minute for a line of nums.sav; presses K meanwhile when
  // asked to.
  const std::string await =
      "await() { for k in $(seq 300); do grep -q \"^$1\" '" + nums.string() + "' 2>/dev/null && return 0; "
      "[ -n \"$2\" ] && DISPLAY=" + x.display() + " xdotool key k; sleep 0.2; done; return 1; }; ";
  const std::string script = await + enginecommand(x.display()) + " & engine=$!; " +
                             "await 'seen = 1' && await 'heard = 1' press && await 'seen = 2' && "
                             "await 'heard = 2' press || kill $engine; wait $engine";
  ProgramRun r = runshell(script);
  EXPECT_EQ(read_lines(nums), (std::vector<std::string>{"seen = 2", "heard = 2"})) << r.errors;
  EXPECT_EQ(r.exitcode, 0) << r.errors;
}

// The test folder's game.dat holds game.001 alone: the game cannot be
// loaded, which is said once, and the program fails.
TEST_F(ProgramTest, AGameThatCannotBeLoadedSaysWhyOnceAndFails) {
  ProgramRun r = run();
  EXPECT_EQ(r.exitcode, 1) << r.errors;
  const std::string said = "The game could not be loaded";
  const size_t first = r.errors.find(said);
  ASSERT_NE(first, std::string::npos) << r.errors;
  EXPECT_EQ(r.errors.find(said, first + 1), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(tempfolder())) << "the temporary folder is removed";
}

TEST_F(ProgramTest, WithoutGameNfoItSaysWhyAndFails) {
  fs::remove(game.path() / "data/game.nfo");
  ProgramRun r = run();
  EXPECT_EQ(r.exitcode, 1);
  EXPECT_NE(r.errors.find("game.nfo could not be found"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(documents() / "Quillo Games"));
}

// A size that is no number, or larger than the engine can keep pictures of
// in memory, ends the program with the line at fault.
TEST_F(ProgramTest, AGameSizeThatIsNoNumberOrTooLargeSaysWhyAndFails) {
  for (const char* width : {"wide", "4097", "16384"}) {
    std::ofstream(game.path() / "data/game.nfo", std::ios::trunc) << "Test Game\n480\n" << width << "\n";
    ProgramRun r = run();
    EXPECT_EQ(r.exitcode, 1) << width;
    EXPECT_NE(r.errors.find("line 3 (screen width) must be a number of pixels from 1 to 4096"), std::string::npos)
        << r.errors;
  }
}

// A game whose start cutscene counts its runs in nums.sav. The first run
// sets variables, changes rooms twice, saves to slot 1 and quits; the
// second loads slot 1, and the function it names for after the load waits
// for the room to be entered again, notes the room in strings.sav and
// quits. Each entered room counts its visit in nums.sav.
GameFixture savingandquittinggame() {
  GameFixture fixture = loadinggame();
  GameSource& g = fixture.game;
  for (const char* name : {"kitchen", "garden"}) {
    RoomSource room;
    room.room.name = name;
    room.room.mainimage = "hallpic";
    room.room.skript = {"on (enter) { setnum (visits; +1) savenum (visits) }"};
    room.walkmap = walkmapart({"."});
    g.rooms.push_back(room);
  }
  g.cutscenes = {
      {"intro",
       {"loadnum (runs)", "if_num (runs; 1) { loadgame (1; Resumed) wait (10) }",
        "setnum (runs; 1) savenum (runs)", "setnum (score; 7/2) setstring (hero; Ada)",
        "loadroom (kitchen) wait (1)", "loadroom (garden) wait (1)", "savegame (1) quit () wait (10)"},
       {"door"}},
      {"resumed", {"wait (1)", "setstring (where; [currentroom])", "savestring (where)", "quit ()"}, {}},
  };
  return fixture;
}

TEST_F(ProgramTest, AGameSavesQuitsAndGoesOnFromItsSaveInTheNextRun) {
  write_loading_game(game.path(), savingandquittinggame(), {});
  const fs::path saves = savefolder() / "saves";

  ProgramRun first = run();
  ASSERT_EQ(first.exitcode, 0) << first.errors;
  const std::vector<std::string> save = read_lines(saves / "save.001").value_or(std::vector<std::string>{});
  ASSERT_GT(save.size(), 3u) << first.errors;
  EXPECT_EQ(getfield(save[2], 1), "5") << "the garden, room 5, is the current room";
  for (const char* variable : {"i;runs;1;no;;1", "i;score;4;no;;3.5", "i;hero;0;yes;Ada;0", "i;visits;2;no;;2"})
    EXPECT_NE(std::find(save.begin(), save.end(), variable), save.end()) << variable;

  ProgramRun second = run();
  ASSERT_EQ(second.exitcode, 0) << second.errors;
  EXPECT_EQ(read_lines(saves / "strings.sav"), (std::vector<std::string>{"where = Garden"}));
  EXPECT_EQ(read_lines(saves / "nums.sav"), (std::vector<std::string>{"runs = 1", "visits = 3"}));
}

}  // namespace
}  // namespace quillo
