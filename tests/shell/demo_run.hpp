#pragma once
// The demo game built from its sources by the builder into a program
// folder, for runs of the engine on it.

#include <filesystem>

#include "engine/state/mainvars.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {

inline std::filesystem::path builtdemo(const TempFolder& program) {
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  return program.path();
}

// The window pixel that shows game pixel (x, y).
inline TPoint windowpoint(const Mainvars& vars, int x, int y) {
  const TRect& v = vars.viewport;
  return {v.Left + x * (v.Right - v.Left) / vars.screenwidth, v.Top + y * (v.Bottom - v.Top) / vars.screenheight};
}

}  // namespace quillo
