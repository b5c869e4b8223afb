#pragma once
// Changing the room played and editing walk maps: loadroom, unloadroom,
// setscreenchange, loadchar, setwalkmap and set_rect_walkmap. A room change
// asked for while a room is shown only stores itself and starts the
// fade-out; the world step runs it again once the screen is black.

#include <string>
#include <string_view>

#include "engine/script/services.hpp"

namespace quillo {

// The first room 1..roomcount with that (lower-case) name; -1 for none.
int findroom(const Mainvars& m, std::string_view name);

// Changes to the room of that name. While a room is shown or a fade runs,
// the fade-out starts with the change as the pending statement; on a black
// screen the room is entered at once and fades in six ticks later. An
// unknown name leaves no room shown.
void changeroom(Mainvars& m, Services& s, const std::string& name);

Flow loadroomcommand(Mainvars& m, Services& s, const Statement& statement);
Flow unloadroomcommand(Mainvars& m, Services& s, const Statement& statement);
Flow setscreenchangecommand(Mainvars& m, Services& s, const Statement& statement);
Flow loadcharcommand(Mainvars& m, Services& s, const Statement& statement);
Flow setwalkmapcommand(Mainvars& m, Services& s, const Statement& statement);
Flow set_rect_walkmapcommand(Mainvars& m, Services& s, const Statement& statement);

}  // namespace quillo
