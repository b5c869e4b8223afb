#pragma once
// Reads the game.dat of a game the builder made into `vars`, on a 640 x 480
// screen, as the engine's loader reads it.

#include <filesystem>

#include "engine/state/gamedata_reader.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/archive/archive.hpp"

namespace quillo {

inline bool readbuiltgame(Mainvars& vars, const std::filesystem::path& game) {
  setscreen(vars, 640, 480);
  ArchiveSession media;
  LoadReport report;
  const Archive gamedat = Archive::open_file(game / "data" / "game.dat");
  return readgamedata(vars, gamedat, media, codepage(1252), report);
}

}  // namespace quillo
