#pragma once
// What the fuzz targets share: the demo game as the builder writes it and as
// the loader reads it, the members of game.dat packed into one input, and a
// private folder for the files a target writes.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/gamedata_writer.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

// game.001 to game.006 packed into one input, the members apart by NUL
// bytes; a member that is not there is empty.
constexpr size_t packedmembers = 6;
std::string packmembers(const std::vector<MemberText>& members);
std::array<std::string_view, packedmembers> unpackmembers(std::string_view input);

// Reads the members in the loader's order into `vars` (screen 640 x 480):
// an empty game.004 counts as missing, an empty game.005 is not read.
// Throws GameDataError as the loader does.
void readmembers(Mainvars& vars, const std::array<std::string_view, packedmembers>& members);

// The demo game's sources, read by the builder.
GameSource demogame();

// The demo game's state as the loader leaves it, made once, its game and
// save folders in fuzzfolder().
const Mainvars& demostate();

// The state `from` copied into one object kept for the process. A game
// state holds its tables at their largest (over a megabyte of strings), so
// copying into kept storage costs far less than building a new one for
// each input.
Mainvars& reusedstate(const Mainvars& from);

// A state as built fresh, for reusedstate.
const Mainvars& blankstate();

// A folder of this process, removed when it ends.
const std::filesystem::path& fuzzfolder();

// Writes bytes into a file, replacing it.
void writebytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace quillo
