#pragma once
// The demo game built from its sources by the builder into a program
// folder, for runs of the engine on it.

#include <filesystem>

#include "tests/support/temp_folder.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {

inline std::filesystem::path builtdemo(const TempFolder& program) {
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  return program.path();
}

}  // namespace quillo
