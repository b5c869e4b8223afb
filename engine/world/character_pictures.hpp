#pragma once
// A room character's pictures: every frame picture of its definition,
// loaded under the key prefix "cha" + its slot when it enters the shown
// room, with its sounds extracted, and freed when it leaves.

#include "engine/script/services.hpp"

namespace quillo {

// Extracts the pictures not loaded yet in one batch, then the character's
// sounds, then takes every picture into a slot.
void loadcharpictures(Mainvars& m, Services& s, int slot, const Rcharacter& definition);

// Frees the slots of the pictures loaded under "cha" + slot.
void freecharpictures(Mainvars& m, Services& s, int slot, const Rcharacter& definition);

}  // namespace quillo
