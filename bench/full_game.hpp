#pragma once
// A game with every table full, for the benchmarks: the source of its
// game.dat, and the whole game folder around it with which the loading
// sequence does all the work it can.

#include <filesystem>

#include "engine/state/gamedata_source.hpp"

namespace quillo {

// Every table of game.dat full: 100 fonts, 1000 booleans, 15000 entries in
// each media list, 1000 items, 3000 objects, 300 characters each placed once,
// 1000 rooms of 200 objects, 5000 cutscenes, a password.
GameSource fullgame();

// Writes the game folder of `fullgame` grown to the loader's most: every
// font with 30 glyph pages, a picture for the dialogue rows, every cursor
// frame, a taskbar, a verb coin and an any-room whose objects fill every
// frame, every item frame, all 15000 sounds named by the items, a start
// cutscene with a sound and a main script, and a walk sound for every
// character; with every listed picture, sound and music file in its
// archive. The pictures the loader takes into image slots fit the slots.
void writemaxgame(const std::filesystem::path& folder);

}  // namespace quillo
