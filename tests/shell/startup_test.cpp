/*
 * Tests start-up from its single steps to the whole of FormCreate. The first tests feed tables of
 * cases to one step each: reading game.nfo and config.cfg, placing the viewport, lowering the
 * window factor and opening the sound device. The later ones run FormCreate on real folders and
 * check what it makes, refuses or reports there. Several Runs started on the same folders meet
 * what the earlier ones left on disk, which is how the instance lock and the ownership of the
 * temporary folder are tested.
 */
#include "engine/shell/startup.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/shell/loading.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

TEST(StartupTest, GameNfoNeedsTwoPositiveSizes) {
  struct Case {
    std::string text;
    int height, width;
    bool ok;
  };
  // The height stands before the width. Either kind of line end, spaces around a number and
  // further lines are accepted; a size that is missing, zero, negative, not a number or as large
  // as 99999 makes the whole read fail.
  const Case cases[] = {
      {"Game\r\n480\r\n640\r\nextra\r\n", 480, 640, true},
      {"Game\n 600 \n800", 600, 800, true},
      {"Game\nabc\n640\n", 0, 0, false},
      {"Game\n480\n0\n", 0, 0, false},
      {"Game\n-480\n640\n", 0, 0, false},
      {"Game\n480\n", 0, 0, false},
      {"Game\n480\n99999\n", 0, 0, false},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const ReadResult<GameNfo> r = readgamenfo(folder.write("game.nfo", c.text));
    EXPECT_EQ(static_cast<bool>(r), c.ok) << c.text << r.error;
    // The error text is empty exactly when there is a result, so a caller can rely on either.
    EXPECT_EQ(r.error.empty(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(r->title, "Game");
      EXPECT_EQ(r->height, c.height);
      EXPECT_EQ(r->width, c.width);
    }
  }
  EXPECT_FALSE(readgamenfo(folder.path() / "none").error.empty());
}

TEST(StartupTest, ConfigValuesAndTheirDefaults) {
  struct Case {
    std::string config;  // "" = no file
    bool devmode;
    bool vsync;
    int screenmode, monitorsetting, monitorindex, sounddevice, providerid;
  };
  // Monitor counts from 1 and the index from 0, so Monitor = 2 gives index 1. It falls back to 0
  // when there is no such display, and also beside Screenmode = 2. Without a file, devmode alone
  // changes the screen mode from 0 to 1. A negative Screenmode becomes 1, while one that is no
  // number gives the default 0.
  const Case cases[] = {
      {"", false, false, 0, 0, 0, -1, 0x2F000000},
      {"", true, false, 1, 0, 0, -1, 0x2F000000},
      {"V-Sync = 1\nScreenmode = 0\nMonitor = 2\nSounddevice = 3\nDevice = 1\n", false, true, 0, 2, 1, 3,
       0x10000900},
      {"Monitor = 3\nDevice = 2\n", false, false, 0, 0, 0, -1, 0x10000B00},  // two displays
      {"Screenmode = 2\nMonitor = 2\nSounddevice = 0\nDevice = 7\n", false, false, 2, 0, 0, -1, 0},
      {"Screenmode = -3\nMonitor = -5\n", false, false, 1, 0, 0, -1, 0x2F000000},
      {"Screenmode = x\nMonitor = y\n", false, false, 0, 0, 0, -1, 0x2F000000},
      // A window no display could hold: its size must not overflow.
      {"Screenmode = 1111111111\n", false, false, 16384, 0, 0, -1, 0x2F000000},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    if (!c.config.empty()) folder.write("config.cfg", c.config);
    ScreenVars screen;
    AudioVars audio;
    // The last argument is the number of displays, which is why Monitor = 3 is turned down above.
    readconfig(screen, audio, folder.path(), c.devmode, 2);
    EXPECT_EQ(screen.vsync, c.vsync) << c.config;
    EXPECT_EQ(screen.screenmode, c.screenmode) << c.config;
    EXPECT_EQ(screen.monitorsetting, c.monitorsetting) << c.config;
    EXPECT_EQ(screen.monitorindex, c.monitorindex) << c.config;
    EXPECT_EQ(audio.sounddevice, c.sounddevice) << c.config;
    EXPECT_EQ(screen.providerid, c.providerid) << c.config;
  }
}

TEST(StartupTest, GeometryOfWindowsAndFullScreen) {
  struct Case {
    int width, height, screenmode;
    TRect viewport;
    int gameaspect, monitoraspect;
  };
  // Mode 0 fits the game into the display and centres it: 640 x 480 grows by 1080 / 480 = 2.25 to
  // 1440 x 1080, which leaves (1920 - 1440) / 2 = 240 on each side. 1000 x 400 is bound by the
  // width instead, grows by 1.92 to a height of 768 and leaves 156 above and below. Other modes
  // multiply the size and start at 0, 0. The aspects are width by height in rounded hundredths, so
  // 1920 / 1080 gives 178.
  const Case cases[] = {
      {640, 480, 0, {240, 0, 1680, 1080}, 133, 178},
      {800, 600, 2, {0, 0, 1600, 1200}, 133, 178},
      {1920, 1080, 0, {0, 0, 1920, 1080}, 178, 178},
      {1000, 400, 0, {0, 156, 1920, 924}, 250, 178},
      {4096, 4096, 16384, {0, 0, 4096 * 16384, 4096 * 16384}, 100, 178},  // the largest there is
  };
  for (const Case& c : cases) {
    ScreenVars vars;
    vars.screenwidth = c.width;
    vars.screenheight = c.height;
    vars.screenmode = c.screenmode;
    setgeometry(vars, {ScreenRect{0, 0, 1920, 1080}});
    EXPECT_EQ(vars.viewport, c.viewport) << c.width;
    EXPECT_EQ(vars.gameaspect, c.gameaspect);
    EXPECT_EQ(vars.monitoraspect, c.monitoraspect);
    EXPECT_EQ(vars.monitorwidth, 1920);
  }
}

// A window factor whose window no display holds is lowered to the largest
// the largest display holds, with a console line naming config.cfg that
// loading, which empties the console, writes again.
TEST(StartupTest, WindowFactorsAreLoweredToWhatTheLargestDisplayHolds) {
  const std::vector<ScreenRect> fullhd = {ScreenRect{0, 0, 1920, 1080}};
  const std::vector<ScreenRect> two = {ScreenRect{0, 0, 1920, 1080}, ScreenRect{1920, 0, 4480, 1600}};
  struct Case {
    int width, height, screenmode;
    std::vector<ScreenRect> displays;
    int fitted;
    const char* says;  // nullptr: no line
  };
  // The fitted factor is the smaller whole quotient of the two sides, but at least 1. On 1920 x
  // 1080 a 640 x 480 game gets 3 by width and 2 by height, so 2; on the second display, 2560 x
  // 1600, it gets 4 and 3, so 3. Factor 0 is full screen and stays as it is.
  const Case cases[] = {
      {640, 480, 17, fullhd, 2, "config.cfg: Screenmode 17 makes a window of 10880 x 8160"},
      {640, 480, 50, fullhd, 2, "larger than every display; 2 is used"},
      {640, 480, 2, fullhd, 2, nullptr},
      {640, 480, 3, two, 3, nullptr},  // the second display holds 1920 x 1440
      {640, 480, 5, two, 3, "Screenmode 5"},
      {4096, 4096, 16384, fullhd, 1, "67108864 x 67108864"},
      {1920, 1080, 2, {ScreenRect{0, 0, 1024, 768}}, 1, "Screenmode 2"},  // not even 1 fits: 1
      {640, 480, 0, fullhd, 0, nullptr},
      {640, 480, 1, fullhd, 1, nullptr},
      {640, 480, 9, {}, 9, nullptr},  // no display known: nothing to fit
  };
  for (const Case& c : cases) {
    Mainvars vars;
    vars.screenwidth = c.width;
    vars.screenheight = c.height;
    vars.screenmode = c.screenmode;
    fitscreenmode(vars, vars, c.displays);
    EXPECT_EQ(vars.screenmode, c.fitted) << c.screenmode;
    vars.konsole.liste.clear();
    loadsummary(vars, {});
    // The list was emptied after fitting, so a seventh line can only come from loadsummary, which
    // puts it before its usual six.
    EXPECT_EQ(vars.konsole.liste.size(), c.says ? 7u : 6u) << c.screenmode;
    if (c.says) {
      EXPECT_NE(vars.konsole.liste.front().find(c.says), std::string::npos) << vars.konsole.liste.front();
    }
  }
}

TEST(StartupTest, TheConfiguredSoundDeviceOnlyWhenEnabled) {
  struct Case {
    int configured;
    int opened;
  };
  // Device 3 is not among the enabled 1 and 2, so the default, -1, is opened in its place and the
  // sound still plays.
  for (const Case& c : {Case{-1, -1}, Case{2, 2}, Case{3, -1}}) {
    TestPlatform platform;
    platform.enabled = {1, 2};
    FixedClock clock;
    quillo::Run run(platform, codepage(1252), clock, 7);
    run.vars.sounddevice = c.configured;
    opensound(run);
    EXPECT_EQ(platform.opened, c.opened);
    EXPECT_TRUE(platform.playing);
    EXPECT_EQ(run.vars.floatdsp, 256);
  }
}

// Gives start-up the fixture's game folder as the program folder, and a separate home for
// documents and temporary files. The two folders named inside that home are not made here, so
// start-up has to cope with their absence.
class StartupFoldersTest : public ShellTest {
 protected:
  StartupInput input() {
    StartupInput in;
    in.programfolder = folder.path();
    in.documents = home.path() / "Documents";
    in.tempbase = home.path() / "tmp";
    return in;
  }
  TempFolder home;
};

TEST_F(StartupFoldersTest, StartUpMakesTheGameFolders) {
  StartupResult r = FormCreate(run, input());
  EXPECT_EQ(r.stop, "");
  EXPECT_TRUE(r.missing.empty());
  const fs::path games = home.path() / "Documents/Quillo Games";
  EXPECT_TRUE(fs::exists(games / "ichlaufe.txt"));
  EXPECT_EQ(vars->savefolder, (games / "Test Game").string());
  // The name carries the effective user id, so users who share one temporary folder get separate
  // ones.
  const fs::path users = usertempfolder(home.path() / "tmp");
  EXPECT_EQ(users.filename(), "quilloengine-" + std::to_string(::geteuid()));
  EXPECT_EQ(vars->tempfolder, (users / "Test Game").string());
  // Both levels must be open to their owner alone, not just the inner one.
  for (const fs::path& made : {users, users / "Test Game"})
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  // The tenth line, counted from 0, names the tenth save.
  EXPECT_EQ(read_lines(games / "Test Game/saves/saves.ini")->at(9), "save10");
  EXPECT_TRUE(run.instancelock.held());
  EXPECT_EQ(r.window.title, "Test Game");
  EXPECT_EQ(r.window.scale, 0);
  // The 640 x 480 game centred on a 1920 x 1080 display, as in the geometry test.
  EXPECT_EQ(vars->viewport, (TRect{240, 0, 1680, 1080}));
  EXPECT_EQ(vars->fpsgraph.hi(), 640);
  EXPECT_TRUE(platform.playing);
  EXPECT_EQ(platform.opensbeforepads, 0) << "the pads' SDL system sets its hints before the audio thread reads them";
}

TEST_F(StartupFoldersTest, TheFirstInstanceKeepsItsTemporaryFiles) {
  FormCreate(run, input());
  const fs::path temp = vars->tempfolder;
  fs::create_directories(temp / "music");
  std::ofstream(temp / "old.png") << "x";
  std::ofstream(temp / "music/a.ogg") << "x";

  // The first run is still alive and holds the lock, so this one finds it busy and must leave the
  // shared temporary folder alone.
  quillo::Run second(platform, codepage(1252), clock, 7);
  FormCreate(second, input());
  EXPECT_TRUE(second.instancelock.busy());
  EXPECT_TRUE(fs::exists(temp / "old.png")) << "a second instance touches nothing";

  // The first ends without clearing up, as after a crash.
  run.instancelock.release();
  // With the lock free again this run becomes the first instance and clears the leftovers, but
  // only files lying directly in the folder.
  quillo::Run again(platform, codepage(1252), clock, 7);
  FormCreate(again, input());
  EXPECT_TRUE(again.instancelock.held());
  EXPECT_FALSE(fs::exists(temp / "old.png")) << "the files are emptied";
  EXPECT_TRUE(fs::exists(temp / "music/a.ogg")) << "folders stay";
}

// The temporary game folder is the engine's own: inside a folder of the
// user that the engine makes, marked as made by it. A folder of the same
// name elsewhere in the temporary folder is never touched, and one in the
// engine's folder that the engine did not make is refused as it stands.
TEST_F(StartupFoldersTest, TheTemporaryFolderIsTheEnginesOwn) {
  const fs::path tmp = home.path() / "tmp";
  const fs::path users = usertempfolder(tmp);
  auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  // Each call is a complete start-up with a Run of its own, which ends on return; the next call
  // meets the folders as this one left them.
  auto start = [&] {
    quillo::Run fresh(platform, codepage(1252), clock, 7);
    FormCreate(fresh, input());
    return fresh.vars.tempfolder;
  };

  fs::create_directories(tmp / "Test Game");
  std::ofstream(tmp / "Test Game/notes.txt") << "x";
  // Open to everyone, so that narrowing the mode by mistake would show below.
  fs::permissions(tmp / "Test Game", fs::perms::all, fs::perm_options::replace);
  EXPECT_EQ(start(), (users / "Test Game").string());
  EXPECT_TRUE(fs::exists(tmp / "Test Game/notes.txt"));
  EXPECT_EQ(mode(tmp / "Test Game"), fs::perms::all);

  // A folder the engine did not make: refused, its files and mode kept.
  fs::remove_all(users / "Test Game");
  fs::create_directory(users / "Test Game");
  std::ofstream(users / "Test Game/mine.txt") << "x";
  fs::permissions(users / "Test Game", fs::perms::all, fs::perm_options::replace);
  // Caught by hand rather than with EXPECT_THROW because the message is checked too: it must name
  // the folder.
  try {
    start();
    ADD_FAILURE() << "a folder the engine did not make is used";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Test Game was not made by quilloengine"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::exists(users / "Test Game/mine.txt"));
  EXPECT_EQ(mode(users / "Test Game"), fs::perms::all);

  // An empty one is taken: start-up may have ended before marking it.
  fs::remove_all(users / "Test Game");
  fs::create_directory(users / "Test Game");
  EXPECT_EQ(start(), (users / "Test Game").string());
  // The folder was made with an ordinary mode, so taking it over includes narrowing it to the
  // owner.
  EXPECT_EQ(mode(users / "Test Game"), fs::perms::owner_all);

  // The engine's folder named by a link: refused, what it names untouched.
  fs::remove_all(users);
  fs::create_directory(tmp / "elsewhere");
  fs::create_directory_symlink(tmp / "elsewhere", users);
  EXPECT_THROW(start(), std::runtime_error);
  // Had the link been followed, the game folder would now lie in here.
  EXPECT_TRUE(fs::is_empty(tmp / "elsewhere"));
}

TEST_F(StartupFoldersTest, WhatStopsStartUp) {
  struct Case {
    const char* file;
    const char* text;  // nullptr: delete the file
    bool stops;
    size_t missing;
  };
  // A game.nfo that is absent or unusable ends the start with a reason in stop, and nothing is
  // listed as missing. An absent picture is only listed, and the start goes on.
  const Case cases[] = {
      {"data/game.nfo", nullptr, true, 0},
      {"data/game.nfo", "???\n480\n640\n", true, 0},
      {"data/game.nfo", "Game\n480\nwide\n", true, 0},
      {"data/hole.png", nullptr, false, 1},
  };
  for (const Case& c : cases) {
    TempFolder program;
    // Each case damages a complete game folder of its own, so no case sees the damage of another.
    write_game_folder(program.path(), {});
    if (c.text) {
      program.write(c.file, c.text);
    } else {
      fs::remove(program.path() / c.file);
    }
    StartupInput in = input();
    in.programfolder = program.path();
    quillo::Run fresh(platform, codepage(1252), clock, 7);
    StartupResult r = FormCreate(fresh, in);
    EXPECT_EQ(!r.stop.empty(), c.stops) << c.file;
    EXPECT_EQ(r.missing.size(), c.missing) << c.file;
  }
  TempFolder program;
  // An empty program folder lacks game.nfo as well, but that is not in this list: its absence is
  // reported through stop, as the first case shows.
  EXPECT_EQ(missingfiles(program.path()),
            (std::vector<std::string>{"data/game.dat could not be found!",
                                      "data/font.png could not be found!",
                                      "data/hole.png could not be found!"}));
}

}  // namespace
}  // namespace quillo
