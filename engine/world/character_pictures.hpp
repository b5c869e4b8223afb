#pragma once
// A room character's pictures: every frame picture of its definition,
// loaded under the key prefix "cha" + its slot when it enters the shown
// room (or earlier, when a script asks), with its sounds extracted, and
// freed when it leaves.

#include "engine/script/services.hpp"

namespace quillo {

// Frees the slots of the pictures loaded under "cha" + slot.
void freecharpictures(Mainvars& m, Services& s, int slot, const Rcharacter& definition);

// Loads the pictures of room character `slot` (none without a definition),
// those not loaded yet extracted in one batch, extracts its sounds, and
// lists it among the loaded characters, marked "0".
void loadroomchar(Mainvars& m, Services& s, int slot);

}  // namespace quillo
