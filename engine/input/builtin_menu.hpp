#pragma once
// The menu a game opens with Esc: its own menu room, shown as a subroom,
// or the engine's built-in menu, a box with ten named save slots, LOAD,
// SAVE, NEW and QUIT, the text speed and text on/off switches, and a
// "Really?" box before NEW and QUIT. The slot names live in saves.ini in
// the saves folder. While the built-in menu is open the sound output is
// paused and the world step stops.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/script/services.hpp"

namespace quillo {

// Esc: opens or closes the game's menu room or the built-in menu. The
// built-in menu opens fading in; closing turns its fade around, and the
// tick's menu fade closes it once faded out.
void togglemenu(Mainvars& m, Services& s);

// The ten slot names of saves.ini in `saves`. The file is the player's: a
// missing file gives "save1".."save10", a shorter one keeps those names for
// its missing lines, and lines beyond the tenth are dropped.
std::vector<std::string> readsavenames(const std::filesystem::path& saves);

// Writes the ten slot names to saves.ini (CR LF lines, replacing the file
// whole). Throws std::runtime_error when it cannot.
void writesavenames(const Mainvars& m);

// The menu item under the mouse (`mousepos`): `menuconfirmitem` while the
// "Really?" box is shown, else `menuitem`.
void menuhover(Mainvars& m);

// A mouse button pressed while the built-in menu is open. True when the
// click ends in the menu; false after the "Really?" box had it, when the
// click goes on into the game beneath.
bool menuclick(Mainvars& m, Services& s);

// A typed character while the built-in menu is open: the selected slot's
// name, or y, z, n and Esc on the "Really?" box.
void menukeypress(Mainvars& m, Services& s, unsigned char character);

}  // namespace quillo
