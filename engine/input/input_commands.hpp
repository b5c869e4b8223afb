#pragma once
// The commands of the input: "popupmenu", which acts as the Esc key.

#include "engine/script/services.hpp"

namespace quillo {

// Presses and releases Esc (opening or closing the game's menu room or the
// built-in menu as Esc does), unless the built-in menu is open without the
// menu room.
Flow popupmenucommand(Mainvars& m, Services& s, const Statement& statement);

void registerinputcommands(CommandTable& table);

}  // namespace quillo
