#pragma once
// The commands of the drawn layers over the room: the particle system
// ("setparticles", "particleview", "startparticles", "stopparticles"), the
// picture-sequence animation ("playanimation", "stopanimation") and the
// rooms' effect shapes ("enablefxshape").

#include <string_view>

#include "engine/script/services.hpp"

namespace quillo {

void registerparticlecommands(CommandTable& table);

// Stops the picture-sequence animation and frees its pictures.
void stopanimation(Mainvars& m, Services& s);

// Whether a script's animation name may select the members of gfx.dat that
// begin with it: not empty, no path, drive or wildcard in it.
bool animationname(std::string_view name);

}  // namespace quillo
