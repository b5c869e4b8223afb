#pragma once
// The commands of the drawn layers over the room: the particle system
// ("setparticles", "particleview", "startparticles", "stopparticles"), the
// picture-sequence animation ("playanimation", "stopanimation") and the
// rooms' effect shapes ("enablefxshape").

#include "engine/script/services.hpp"

namespace quillo {

void registerparticlecommands(CommandTable& table);

}  // namespace quillo
