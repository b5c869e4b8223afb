#pragma once
// Engine phase, loading and timing, the developer console and functions,
// and the folders and process of the running game.

#include <cstdint>
#include <numbers>
#include <optional>
#include <set>
#include <string>

#include "common/table.hpp"
#include "engine/state/geometry.hpp"

namespace quillo {

// The developer console.
struct Rkonsole {
  bool active = false;  // shown
  // The console log, at most 100 lines; lines the engine writes begin with "¦".
  TStringList liste;
  std::string zeile;  // the input line
  int32_t pos = 0;
  int32_t maxpos = 0;  // log lines that do not begin with "¦"
  int32_t scrollpos = 0;
};

// The engine's phase: start-up in this order, then play; "closing" while
// the program closes.
enum class GameState { prepreloading, preloading, loading, isloading, loadingdone, ingame, closing };

// A file by its time of change and size.
struct FileStamp {
  int64_t time = 0;
  uintmax_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

struct ShellVars {
  GameState gamestate = GameState::prepreloading;
  // A close was asked for (by the player, a script, a failure); the shell
  // carries it out after the frame, never inside a tick.
  bool closerequested = false;
  bool versionrefused = false;  // the engine itself ended start-up
  bool windowlost = false;      // the main window was destroyed from outside: the close goes through
  std::string loadingtext;
  int32_t loadingalpha = 0;
  bool loadingshown = false;
  int32_t tickcount = 0;                       // 0..49
  double ticklength = 2.3148148148148148e-07;  // one tick (1/50 s) in days
  double degtorad = std::numbers::pi / 180.0;
  double gamespeed = 1.0;  // developer speed factor 1.0..3.0
  int32_t lagcount = 0;
  double lagtesttime = 0;
  // Frame-time graph by screen column 1..screenwidth; sized with the
  // screen (size_screen_tables).
  Table<int32_t> fpsgraph;
  int32_t fpsgraphpos = 0;
  double fpsgraphtime = 0;

  bool devmode = false;
  Rkonsole konsole;
  // Console lines of start-up, written again once loading has emptied the
  // console.
  TStringList startupnotes;
  // Errors already shown in a message box, and fault lines already written
  // to stderr: each is shown once a run.
  std::set<std::string> shownerrors;
  std::set<std::string> reportedfaults;
  bool paused = false;
  bool showgameinfo = false;
  bool gameinfomore = false;
  bool showfpsgraph = false;
  bool devkeyheld = false;
  int32_t gameinfokind = 1;  // 1 numbers, 2 booleans, 3 strings
  int32_t gameinfopage = 1;
  int32_t devkeyticks = 0;

  std::string programfolder;
  std::string savefolder;
  std::string tempfolder;
  std::string gamefolder;
  uint32_t instancemutex = 0;  // the single-instance lock; 0 = none
  // The authoring tool's update file that could not be deleted: applied
  // once, not again every second.
  std::optional<FileStamp> keptupdate;
};

// Asks for a close; the shell carries it out after the frame.
inline void requestclose(ShellVars& vars) { vars.closerequested = true; }

}  // namespace quillo
