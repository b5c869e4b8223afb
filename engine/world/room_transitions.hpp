#pragma once
// Room changes per tick: the view goes to the room the focused character
// is in, the room fades out and in by its transition style, the room left
// is freed and the statement waiting for the black screen is started, and
// the rooms shown scroll toward their targets, the room played following
// the focused character.

#include "engine/script/services.hpp"

namespace quillo {

void roomtransitions(Mainvars& m, Services& s);

}  // namespace quillo
