#pragma once
// Engine phase, loading and timing, the developer console and functions,
// and the folders and process of the running game.

#include <cstdint>
#include <numbers>
#include <string>

#include "common/clock.hpp"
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

struct ShellVars {
  // "prepreloading", "preloading", "loading", "isloading", "loadingdone",
  // "ingame" in that order; "closing" while the program closes.
  std::string gamestate = "prepreloading";
  bool versionrefused = false;  // the engine itself ended start-up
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
  bool paused = false;
  bool showgameinfo = false;
  bool gameinfomore = false;
  bool showfpsgraph = false;
  bool devkeyheld = false;
  int32_t gameinfokind = 1;  // 1 numbers, 2 booleans, 3 strings
  int32_t gameinfopage = 1;
  int32_t devkeyticks = 0;

  // The clock of the date and time values; the shell and the script
  // interpreter read the same one.
  const Clock* clock = &system_clock();

  std::string programfolder;
  std::string savefolder;
  std::string tempfolder;
  std::string gamefolder;
  uint32_t instancemutex = 0;  // the single-instance lock; 0 = none
};

}  // namespace quillo
