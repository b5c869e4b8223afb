#pragma once
// The pads SDL finds, through its game controller API where SDL knows the
// pad and as a plain joystick where it does not.

#include <filesystem>
#include <memory>
#include <string_view>

#include "common/codepage.hpp"
#include "platform/gamepad/joysticks.hpp"

namespace quillo {

// The name of the player's own file of SDL controller mappings, looked for
// in the per-game folder.
constexpr std::string_view padmappingfile = "gamecontrollerdb.txt";

// Starts SDL's joystick and game controller system.
//
// Pads are numbered as they come: one plugged in takes the lowest number no
// other pad holds and keeps it until it is unplugged, so unplugging the
// first pad leaves the second where it is. Each query first lets SDL look at
// its devices, so pads come and go without the window's event pump; SDL's
// joystick events are switched off, as nothing reads them.
//
// A pad with a controller mapping (SDL's own database, the mappings SDL
// itself reads from SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE,
// then those of `mappings` when that file exists) is read as JoyState lays
// out a gamepad. Any other pad gives its first six axes as X, Y, Z, R, U and
// V, its first 32 buttons as bits 0 to 31 and its first hat as the point of
// view. Pads are read whether or not the game's window has the focus. Names
// are converted into `cp`, which must outlive the joysticks.
//
// When SDL's joystick system cannot start, no pad is ever connected.
std::unique_ptr<Joysticks> open_sdl_joysticks(const Codepage& cp,
                                              const std::filesystem::path& mappings);

}  // namespace quillo
