#include "engine/shell/startup.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "common/files.hpp"
#include "common/text.hpp"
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

TEST(StartupTest, TheConfiguredSoundDeviceOnlyWhenEnabled) {
  struct Case {
    int configured;
    int opened;
  };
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
  EXPECT_EQ(vars->tempfolder, (home.path() / "tmp/Test Game").string());
  EXPECT_EQ(fs::status(vars->tempfolder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(read_lines(games / "Test Game/saves/saves.ini")->at(9), "save10");
  EXPECT_TRUE(run.instancelock.held());
  EXPECT_EQ(r.window.title, "Test Game");
  EXPECT_EQ(r.window.scale, 0);
  EXPECT_EQ(vars->viewport, (TRect{240, 0, 1680, 1080}));
  EXPECT_EQ(vars->fpsgraph.hi(), 640);
  EXPECT_TRUE(platform.playing);
  EXPECT_EQ(platform.opensbeforepads, 0) << "the pads' SDL system sets its hints before the audio thread reads them";
}

TEST_F(StartupFoldersTest, TheFirstInstanceKeepsItsTemporaryFiles) {
  const fs::path temp = home.path() / "tmp/Test Game";
  fs::create_directories(temp / "music");
  std::ofstream(temp / "old.png") << "x";
  std::ofstream(temp / "music/a.ogg") << "x";

  InstanceLock first;
  fs::create_directories(home.path() / "Documents/Quillo Games/Test Game");
  ASSERT_TRUE(first.take(instancelockfile(home.path() / "Documents/Quillo Games/Test Game")));
  FormCreate(run, input());
  EXPECT_TRUE(run.instancelock.busy());
  EXPECT_TRUE(fs::exists(temp / "old.png")) << "a second instance touches nothing";

  first.release();
  quillo::Run again(platform, codepage(1252), clock, 7);
  FormCreate(again, input());
  EXPECT_TRUE(again.instancelock.held());
  EXPECT_FALSE(fs::exists(temp / "old.png")) << "the files are emptied";
  EXPECT_TRUE(fs::exists(temp / "music/a.ogg")) << "folders stay";
}

TEST_F(StartupFoldersTest, WhatStopsStartUp) {
  struct Case {
    const char* file;
    const char* text;  // nullptr: delete the file
    bool stops;
    size_t missing;
  };
  const Case cases[] = {
      {"data/game.nfo", nullptr, true, 0},
      {"data/game.nfo", "???\n480\n640\n", true, 0},
      {"data/game.nfo", "Game\n480\nwide\n", true, 0},
      {"data/hole.png", nullptr, false, 1},
  };
  for (const Case& c : cases) {
    TempFolder program;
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
  EXPECT_EQ(missingfiles(program.path()),
            (std::vector<std::string>{"data/game.dat could not be found!",
                                      "data/font.png could not be found!",
                                      "data/hole.png could not be found!"}));
}

}  // namespace
}  // namespace quillo
