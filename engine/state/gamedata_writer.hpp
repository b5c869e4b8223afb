#pragma once
// Writes game.dat from a GameSource: the members game.001 to game.006 in
// exactly the line layout the reader takes, then the zip archive. The game
// builder and the test fixtures share it.

#include <string>
#include <vector>

#include "engine/state/archive_password.hpp"
#include "engine/state/gamedata_source.hpp"

namespace quillo {

struct MemberText {
  std::string name;  // "game.001" ...
  std::vector<std::string> lines;
};

std::vector<std::string> game001lines(const GameSource& game);
std::vector<std::string> game002lines(const GameSource& game);
std::vector<std::string> game003lines(const GameSource& game);
std::vector<std::string> game004lines(const std::vector<RLang>& languages);
std::vector<std::string> game006lines(const GameSource& game);

// The members of the game, game.004 and game.005 only when the game has
// languages or a password. Throws std::invalid_argument for a password
// the divisors cannot hold.
std::vector<MemberText> gamemembers(const GameSource& game, const PasswordDivisors& divisors);

// The archive of `members`, each joined with CR LF line ends.
std::string gamedatarchive(const std::vector<MemberText>& members);

}  // namespace quillo
