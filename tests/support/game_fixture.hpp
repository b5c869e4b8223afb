#pragma once
// Game data fixtures: a small valid game that a test changes only where it
// matters, written into game.dat bytes, plus helpers to edit single member
// lines and to draw walk maps as ASCII art.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "engine/state/gamedata_writer.hpp"

namespace quillo {

struct GameFixture {
  GameSource game;
  PasswordDivisors divisors = defaultpassworddivisors;

  std::vector<MemberText> members() const { return gamemembers(game, divisors); }
  std::string gamedat() const { return gamedatarchive(members()); }
};

// Sets the screen size and its tables, as the loader finds them.
void setscreen(Mainvars& vars, int width, int height);

// The member called `name`; throws std::out_of_range when there is none.
MemberText& member(std::vector<MemberText>& members, std::string_view name);
// One member's bytes as written into game.dat.
std::string memberbytes(const std::vector<MemberText>& members, std::string_view name);
// Index of the first line of `lines` that begins with `start`; throws
// std::out_of_range when there is none.
size_t linestarting(const std::vector<std::string>& lines, std::string_view start);

// A walk-map line of game.002 with `rows` of ASCII art in the top-left
// corner of the coarse 96 x 48 grid (the fine 192 x 96 one when `fine`):
// "#" blocked, "." free, "s" free with a script, "S" blocked with a script;
// every other cell blocked. The line lists the cells column by column.
std::string walkmapart(const std::vector<std::string>& rows, bool fine = false);

// Writes a media archive of (name, bytes) members into `file`, every member
// encrypted with `password` when one is given.
void writemediaarchive(const std::filesystem::path& file,
                       const std::vector<std::pair<std::string, std::string>>& files,
                       std::string_view password = {});

}  // namespace quillo
