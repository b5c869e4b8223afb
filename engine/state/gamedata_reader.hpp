#pragma once
// Reading game.dat: the members game.001 to game.006 fill the game state
// line by line. A member that ends early, a value that is no number where
// one belongs, a missing required member or a bad game.005 throws
// GameDataError naming the member, the line and what was expected. Values
// that would reach outside a table are refused or clamped with a console
// line.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/codepage.hpp"
#include "engine/state/archive_password.hpp"
#include "engine/state/mainvars.hpp"
#include "engine/state/member_lines.hpp"
#include "platform/archive/archive.hpp"
#include "platform/archive/archive_session.hpp"

namespace quillo {

// Shown in an error box when game.001 is of another format version.
inline constexpr std::string_view versionrefusedmessage =
    "This game was created with an older version of Quillo and cannot be run with this version "
    "of the engine. Please re-create the game with the latest version of Quillo.";

// How a loading run reports besides the state it fills.
struct LoadReport {
  // Called after each change of `loadingtext`, to show it.
  std::function<void()> repaint;
  int objectcount = 0;  // object definitions read from game.002
  int scriptcount = 0;  // named scripts read from game.003
};

// The whole run: game.001 to game.006 from `gamedat`, the password of
// game.005 given to `media`; the game's text is in code page `cp`. False
// when game.001's version is refused (`versionrefused` set, nothing else
// read).
bool readgamedata(Mainvars& vars, const Archive& gamedat, ArchiveSession& media, const Codepage& cp,
                  LoadReport& report);
// The run in two parts: game.001 (false when its version is refused), then
// game.002 to game.006.
bool opengamedata(Mainvars& vars, const Archive& gamedat, LoadReport& report);
void readgameelements(Mainvars& vars, const Archive& gamedat, ArchiveSession& media, const Codepage& cp,
                      LoadReport& report);

// The archive password game.005 gives, read out of turn; nothing when there
// is no game.005 or it cannot be read (which its turn then reports).
std::optional<std::string> peekpassword(const Archive& gamedat);

// The members one by one, each from its bytes.
bool readgame001(Mainvars& vars, std::string_view member);
// Returns the number of object definitions.
int readgame002(Mainvars& vars, std::string_view member, const Codepage& cp);
int readgame002(Mainvars& vars, MemberLines& in, const Codepage& cp);
// Returns the number of named scripts.
int readgame003(Mainvars& vars, std::string_view member);
// Without game.004 only the "*NEU*" marks are taken off (none are there).
void readgame004(Mainvars& vars, std::optional<std::string_view> member);
std::string readgame005(std::string_view member, const PasswordDivisors& divisors);
void readgame006(Mainvars& vars, std::string_view member);

}  // namespace quillo
