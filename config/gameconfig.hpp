#pragma once
// The configuration dialog without its widgets: what its lists hold, what
// is chosen, config.cfg read when the dialog opens and written when it
// closes. The widgets (dialog_window.hpp) only show this and pass choices in.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/codepage.hpp"
#include "platform/window/displays.hpp"

namespace quillo {

// The entries of the screen mode group: full screen, then windows of one
// to four times the game size.
constexpr std::array<const char*, 5> screenmodes{"Fullscreen", "Window 1x", "Window 2x",
                                                 "Window 3x", "Window 4x"};
// The graphics interfaces the engine takes; on Linux each draws through
// OpenGL.
constexpr std::array<const char*, 3> graphicsdevices{"Open GL", "Direct X9", "Direct X11"};

// A sound output as the audio layer numbers them: device n is entry n - 1.
struct SoundDeviceInfo {
  std::string name;  // UTF-8
  bool enabled = true;
};

// Where the dialog opens and what the platform offers.
struct ConfigInput {
  std::filesystem::path programfolder;
  std::filesystem::path documents;
  std::vector<DisplayInfo> displays;  // the primary one first
  std::vector<SoundDeviceInfo> sounddevices;
};

struct SoundEntry {
  std::string name;  // UTF-8
  int device = 0;    // the audio layer's number, 0 for the default device
};

// The dialog's state from opening to closing.
struct Gameconfig {
  std::string caption;  // UTF-8
  std::filesystem::path savefolder;
  std::vector<std::string> modes;  // the first entries of screenmodes the game height allows
  int screenmode = 0;              // index into modes
  int device = 0;                  // index into graphicsdevices
  bool vsync = true;
  std::vector<std::string> screens;  // "Main (Display 1)", then each display with its size
  int monitor = 0;                   // index into screens
  std::vector<SoundEntry> sounds;    // the default device, then the enabled ones
  int sound = 0;                     // index into sounds
  // The header pictures found: settings.bmp, .jpg, .gif and .png in this
  // order; the last that loads is shown.
  std::vector<std::filesystem::path> pictures;
};

struct ConfigStart {
  // Why the dialog cannot open, for stderr; empty when it opens.
  std::string stop;
  Gameconfig config;
};

// Opens the dialog for the game of the program folder: reads game.nfo,
// lists the displays and sound devices, makes the game's folder under
// "Quillo Games" and reads config.cfg there.
ConfigStart FormCreate(const ConfigInput& input, const Codepage& cp);

// The display list takes a choice only in full screen with two or more
// displays.
bool displaychoice(const Gameconfig& config);

// Writes the five settings to config.cfg in the game's folder. Throws
// std::runtime_error when the file cannot be written.
void FormClose(const Gameconfig& config);

}  // namespace quillo
