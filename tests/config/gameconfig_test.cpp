/*
 * Checks the settings dialog's logic without its window. FormCreate reads game.nfo, the displays,
 * the sound devices and a stored config.cfg into a Gameconfig, or gives a reason to stop, and
 * FormClose writes the choices back. Each test shapes the input member or the files first and then
 * opens, since a Gameconfig is a result of that moment. Most choices are positions in lists, so
 * what is stored must be checked against the lists offered now.
 */
#include "config/gameconfig.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "common/files.hpp"
#include "common/settings.hpp"
#include "common/text.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

const DisplayInfo display1{"", {0, 0, 1920, 1080}};
// The numbers are left, top, right and bottom, so this display is 3200 - 1920 = 1280 wide and
// stands to the right of the first.
const DisplayInfo display2{"", {1920, 0, 3200, 1024}};

// Gives each test its own program folder and home, one display and a valid game 600 high. The
// documents folder is only named here and does not exist until something makes it.
class GameconfigTest : public testing::Test {
 protected:
  GameconfigTest() {
    input.programfolder = program.path();
    input.documents = home.path() / "Documents";
    input.displays = {display1};
    nfo("Test Game\r\n600\r\n800\r\n");
  }

  void nfo(std::string_view text) { program.write("data/game.nfo", text); }
  fs::path savefolder() const { return input.documents / "Quillo Games/Test Game"; }
  // Puts a config.cfg in place as an earlier run would have left it. The text is written in
  // binary, so its line breaks stay as given.
  void storedconfig(std::string_view text) {
    fs::create_directories(savefolder());
    std::ofstream(savefolder() / "config.cfg", std::ios::binary) << text;
  }
  Gameconfig opened() {
    ConfigStart start = FormCreate(input, codepage(1252));
    EXPECT_EQ(start.stop, "");
    return start.config;
  }
  // A missing file reads as no lines, so a comparison fails instead of the test crashing.
  std::vector<std::string> written() {
    return read_lines(savefolder() / "config.cfg").value_or(std::vector<std::string>{});
  }

  TempFolder program;
  TempFolder home;
  ConfigInput input;
};

// 480 is the greatest height that still gets 2x, as 481 shows, and 240 gets 3x and 4x together. A
// height of 300 stays at 2x, although 900 lines would fit the display of 1080.
TEST_F(GameconfigTest, TheGameHeightLimitsTheWindowSizes) {
  struct Case {
    int height;
    std::vector<std::string> modes;
  };
  const Case cases[] = {
      {600, {"Fullscreen", "Window 1x"}},
      {481, {"Fullscreen", "Window 1x"}},
      {480, {"Fullscreen", "Window 1x", "Window 2x"}},
      {300, {"Fullscreen", "Window 1x", "Window 2x"}},
      {240, {"Fullscreen", "Window 1x", "Window 2x", "Window 3x", "Window 4x"}},
  };
  for (const Case& c : cases) {
    nfo("Test Game\n" + std::to_string(c.height) + "\n800\n");
    EXPECT_EQ(opened().modes, c.modes) << c.height;
  }
}

// A window mode past the end of the list becomes the last entry, but a display, device or sound
// past its end goes back to 0, as do negative numbers and text that is no whole number. The sound
// is stored as a device number and held as a list position: with the second device disabled, 3
// becomes position 2, and a stored 2 finds no entry and gives 0.
TEST_F(GameconfigTest, StoredValuesAndWhatTheyBecome) {
  input.displays = {display1, display2};
  input.sounddevices = {{"One", true}, {"Two", false}, {"Three", true}};
  struct Case {
    std::string config;  // "" = no file
    bool vsync;
    int screenmode, device, monitor, sound;
  };
  const Case cases[] = {
      {"", false, 0, 0, 0, 0},
      {"V-Sync = 1\nScreenmode = 1\nDevice = 2\nMonitor = 2\nSounddevice = 3\n", true, 1, 2, 2, 2},
      // The game is 600 high: window 1x is the last entry.
      {"Screenmode = 4\n", false, 1, 0, 0, 0},
      {"V-Sync = 0\nScreenmode = -1\nDevice = -1\nMonitor = -1\nSounddevice = -1\n", false, 0, 0, 0, 0},
      {"Screenmode = -3\nMonitor = -5\nDevice = 7\nSounddevice = 2\n", false, 0, 0, 0, 0},
      {"Monitor = 3\nDevice = 3\nSounddevice = 9\n", false, 0, 0, 0, 0},
      {"V-Sync = yes\nScreenmode = x\nDevice = 1.5\nMonitor = \nSounddevice = one\n", false, 0, 0, 0, 0},
      {"Screenmode =  1\nMonitor = 1\nDevice = 1\n", false, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    // Removes the last case's file, so that an empty config text really means no file.
    fs::remove_all(input.documents);
    if (!c.config.empty()) storedconfig(c.config);
    const Gameconfig config = opened();
    EXPECT_EQ(config.vsync, c.vsync) << c.config;
    EXPECT_EQ(config.screenmode, c.screenmode) << c.config;
    EXPECT_EQ(config.device, c.device) << c.config;
    EXPECT_EQ(config.monitor, c.monitor) << c.config;
    EXPECT_EQ(config.sound, c.sound) << c.config;
  }
}

// A key already in the file keeps its line and the others are appended after it, so Screenmode
// comes first here, with 4 corrected to 1. In a new file the order is that of the writes, V-Sync
// first.
TEST_F(GameconfigTest, TheFiveKeysAreWrittenInTheirOrder) {
  storedconfig("Screenmode = 4\n");
  Gameconfig config = opened();
  FormClose(config);
  EXPECT_EQ(written(), (std::vector<std::string>{"Screenmode = 1", "V-Sync = 0", "Device = 0",
                                                 "Monitor = 0", "Sounddevice = 0"}));

  fs::remove(savefolder() / "config.cfg");
  config.vsync = true;
  config.device = 2;
  FormClose(config);
  EXPECT_EQ(written(), (std::vector<std::string>{"V-Sync = 1", "Screenmode = 1", "Device = 2",
                                                 "Monitor = 0", "Sounddevice = 0"}));
}

// The limit goes by device number, not by entries listed: the disabled second device leaves a gap
// that the fifth does not fill. Position 2 is therefore device 3, which is what the file gets and
// what leads back to position 2.
TEST_F(GameconfigTest, OnlyEnabledSoundDevicesUpToTheFourthAreOffered) {
  input.sounddevices = {{"One", true}, {"Two", false}, {"Three", true}, {"Four", true}, {"Five", true}};
  Gameconfig config = opened();
  std::vector<std::pair<std::string, int>> entries;
  for (const SoundEntry& e : config.sounds) entries.emplace_back(e.name, e.device);
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{
                         {"Primary Sounddevice", 0}, {"One", 1}, {"Three", 3}, {"Four", 4}}));

  config.sound = 2;  // the second device listed
  FormClose(config);
  EXPECT_EQ(readsetting("config.cfg", savefolder(), "Sounddevice"), "3");
  EXPECT_EQ(opened().sound, 2);
}

// A display can be chosen only in fullscreen and with at least two displays. With no stored file
// the dialog opens in fullscreen, so that case is checked before the mode is changed to a window.
TEST_F(GameconfigTest, TheDisplayListAndWhenItTakesAChoice) {
  struct Case {
    std::vector<DisplayInfo> displays;
    std::vector<std::string> screens;
    bool inwindow, infullscreen;
  };
  const Case cases[] = {
      {{}, {"Default Display"}, false, false},
      {{display1}, {"Main (Display 1)", "Display 1 (1920*1080)"}, false, false},
      {{display1, display2},
       {"Main (Display 1)", "Display 1 (1920*1080)", "Display 2 (1280*1024)"},
       false,
       true},
  };
  for (const Case& c : cases) {
    input.displays = c.displays;
    Gameconfig config = opened();
    EXPECT_EQ(config.screens, c.screens);
    EXPECT_EQ(displaychoice(config), c.infullscreen);
    config.screenmode = 1;
    EXPECT_EQ(displaychoice(config), c.inwindow);
  }
}

// The caption keeps the title whole, only converted to UTF-8, while the folder name loses the
// characters a file name cannot have and ends at 255 bytes. Opening also makes the folder.
TEST_F(GameconfigTest, TheTitleNamesTheCaptionAndTheFolder) {
  struct Case {
    std::string title;
    std::string caption;
    std::string folder;
  };
  const Case cases[] = {
      {"Space: The Game", "Space: The Game Settings", "Space The Game"},
      {"Caf\xe9", "Caf\xc3\xa9 Settings", "Caf\xc3\xa9"},
      {std::string(300, 'a'), std::string(300, 'a') + " Settings", std::string(255, 'a')},
  };
  for (const Case& c : cases) {
    nfo(c.title + "\r\n480\r\n640\r\n");
    const Gameconfig config = opened();
    EXPECT_EQ(config.caption, c.caption);
    EXPECT_EQ(config.savefolder, input.documents / "Quillo Games" / c.folder);
    EXPECT_TRUE(fs::is_directory(config.savefolder));
  }
}

// A title of dots or forbidden characters cleans to nothing and would otherwise leave the save
// folder without a name of its own.
TEST_F(GameconfigTest, WhatKeepsTheDialogFromOpening) {
  struct Case {
    const char* nfo;  // nullptr: no game.nfo
    const char* stop;
  };
  const Case cases[] = {
      {nullptr, "game.nfo could not be found"},
      {"Test Game\r\n", "line 2 (screen height)"},
      {"Test Game\r\nhigh\r\n640\r\n", "line 2 (screen height)"},
      {".\r\n480\r\n640\r\n", "gives no folder name"},
      {"..\r\n480\r\n640\r\n", "gives no folder name"},
      {"?*?\r\n480\r\n640\r\n", "gives no folder name"},
  };
  for (const Case& c : cases) {
    fs::remove(program.path() / "data/game.nfo");
    if (c.nfo) nfo(c.nfo);
    ConfigStart start = FormCreate(input, codepage(1252));
    EXPECT_NE(start.stop.find(c.stop), std::string::npos) << start.stop;
    EXPECT_FALSE(fs::exists(input.documents)) << "nothing is made in Documents: " << c.stop;
  }
  input.documents = "";
  EXPECT_NE(FormCreate(input, codepage(1252)).stop, "");
}

}  // namespace
}  // namespace quillo
