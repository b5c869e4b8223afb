#pragma once
// Writes the game folder of a project: data/game.nfo, data/game.dat, the
// media archives gfx.dat, sfx.dat, music.dat, movie.dat and fonts.dat
// (encrypted when the game has a password), the system font font.png with
// font.xml, hole.png, the loading and settings pictures and nil.dat.

#include <filesystem>

#include "tools/game_project.hpp"

namespace quillo {

void writegamefolder(const GameProject& project, const std::filesystem::path& folder);

// readproject, then writegamefolder.
void buildgame(const std::filesystem::path& sources, const std::filesystem::path& folder);

}  // namespace quillo
