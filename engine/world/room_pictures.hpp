#pragma once
// The pictures of a room: its own pictures and those of every object placed
// in it, loaded under a key prefix when the room is shown ("roo" for the
// room played) and freed when it is left.

#include <string>
#include <vector>

#include "engine/script/services.hpp"

namespace quillo {

// Loads the room's main picture (with `farpicture` also its far picture)
// and both pictures of every frame of the definitions of the objects
// placed in it, under the prefix; those not loaded yet are extracted from
// gfx.dat first, in one batch.
void loadroompictures(Mainvars& m, Services& s, const Rroom& room, const std::string& prefix,
                      bool farpicture);

// Adds both picture names of every frame of the definition's states.
void addobjectpictures(std::vector<std::string>& names, const Robj& definition);

// Frees the pictures loadroompictures loaded for the room under the prefix
// (its main picture and its objects' frames); the frames of those objects
// look their pictures up again when next drawn.
void unloadroompictures(Mainvars& m, Services& s, const Rroom& room, const std::string& prefix);

// Frees every picture loaded for the room played (keys beginning with "roo").
void freeroompictures(Mainvars& m, Services& s);

}  // namespace quillo
