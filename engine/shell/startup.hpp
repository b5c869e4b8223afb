#pragma once
// Start-up before the first frame: the game's size and title from
// game.nfo, the folders and files of the game, the required files, the
// player's configuration, the screen geometry and the sound output.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/codepage.hpp"
#include "common/read_result.hpp"
#include "engine/shell/run.hpp"
#include "platform/window/screen_geometry.hpp"
#include "platform/window/window.hpp"

namespace quillo {

struct GameNfo {
  std::string title;  // as read, bytes in the code page
  int32_t height = 0;
  int32_t width = 0;
};

// game.nfo: title, height, width. On failure the error says why (a missing
// file, a missing line, a size that is not a number from 1 to 4096).
ReadResult<GameNfo> readgamenfo(const std::filesystem::path& file);

// Makes the game's folders: "Quillo Games" in Documents with the running
// marker, the game's folder with its "saves" folder and saves.ini, and the
// temporary game folder, the clean title in the user's own folder of the
// engine (usertempfolder). The instance lock is taken in the game's folder
// first; a second instance touches no temporary folder, and only with the
// lock held is it emptied. The engine marks each temporary game folder it
// makes and never uses or empties one it did not make. Throws
// std::runtime_error (or a filesystem error) when a folder cannot be made
// or is not the engine's.
void makegamefolders(Run& run, const std::filesystem::path& documents,
                     const std::filesystem::path& tempbase);

// The messages of the required files that are missing, in order.
std::vector<std::string> missingfiles(const std::filesystem::path& programfolder);

// Reads config.cfg of the game's folder into the state: vsync, screen
// mode, monitor, sound device, render provider. Out-of-range values are
// clamped.
void readconfig(ScreenVars& screen, AudioVars& audio, const std::filesystem::path& savefolder,
                bool devmodearg, int displaycount);

// A window factor whose window no display holds is lowered to the largest
// whose window the largest display holds (at least 1), with a console line
// naming config.cfg, kept in `startupnotes`.
void fitscreenmode(ScreenVars& screen, ShellVars& shell, const std::vector<ScreenRect>& displays);

// The monitor size, aspects and viewport for the screen mode, on the
// display of monitorindex (the first display when it does not exist).
void setgeometry(ScreenVars& vars, const std::vector<ScreenRect>& displays);

// Opens and starts the configured sound output, or the default one when it
// is not enabled; without one, play goes on silently.
void opensound(Run& run);

// Everything start-up needs from outside.
struct StartupInput {
  std::filesystem::path programfolder;
  std::filesystem::path documents;
  std::filesystem::path tempbase;
  bool devmodearg = false;  // "-devmode" was the first argument
};

struct StartupResult {
  // Start-up cannot go on: why, for stderr. The program ends non-zero.
  std::string stop;
  // Required files that are missing: each is shown, then the program ends.
  std::vector<std::string> missing;
  // The main window to open when the game runs.
  WindowSetup window;
};

// The whole start-up: fills the state, makes the folders, opens the
// gamepads, then the sound.
StartupResult FormCreate(Run& run, const StartupInput& input);

// Start-up as the program runs it: FormCreate, then the main window. False
// when the game cannot start; why went to stderr, or each missing file to a
// message box.
bool startrun(Run& run, const StartupInput& input);

// The folder of the running program (/proc/self/exe); empty when unknown.
std::filesystem::path programfolderpath();
// The temporary folder: $TMPDIR, else /tmp.
std::filesystem::path gettemppath();
// The engine's folder of this user in a temporary folder:
// "quilloengine-" and the user id, mode 0700, made at start-up.
std::filesystem::path usertempfolder(const std::filesystem::path& tempbase);

}  // namespace quillo
