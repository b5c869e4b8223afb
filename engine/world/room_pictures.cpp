#include "engine/world/room_pictures.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/image_cache.hpp"
#include "engine/render/image_slots.hpp"

namespace quillo {

namespace {

void addname(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty()) names.push_back(name);
}

// The definitions (elements of `objects`) of the objects placed in the
// room that have a name and a known definition, in slot order.
std::vector<int> placeddefinitions(const Mainvars& m, const Rroom& room) {
  std::vector<int> found;
  for (int slot = 1; slot <= std::min(room.maxobj, room.objekt.hi()); ++slot) {
    const Rroomobj& object = room.objekt[slot];
    if (!object.instance.empty() && m.objects.valid(object.sourcenum)) found.push_back(object.sourcenum);
  }
  return found;
}

// The room's main picture (and far picture) and both pictures of every
// frame of the definitions of the objects placed in it.
std::vector<std::string> roompicturenames(const Mainvars& m, const Rroom& room, bool farpicture) {
  std::vector<std::string> names;
  addname(names, room.mainimage);
  if (farpicture) addname(names, room.paraimage);
  for (int definition : placeddefinitions(m, room)) addobjectpictures(names, m.objects[definition]);
  return names;
}

}  // namespace

void loadroompictures(Mainvars& m, Services& s, const Rroom& room, const std::string& prefix,
                      bool farpicture) {
  loadpictures(m, s.graphics, s.images, prefix, roompicturenames(m, room, farpicture));
}

void unloadroompictures(Mainvars& m, Services& s, const Rroom& room, const std::string& prefix) {
  for (const std::string& name : roompicturenames(m, room, false)) {
    const int slot = getimage(m, s.graphics, s.images, prefix, name, false);
    if (slot != -1) freeimage(m, s.graphics.canvas, slot);
  }
  for (int definition : placeddefinitions(m, room)) forgetframeslots(m.objects[definition].frame);
}

void addobjectpictures(std::vector<std::string>& names, const Robj& definition) {
  for (int state = 1; state <= definition.frame.stored(); ++state) {
    const auto& frames = definition.frame[state];
    for (int k = 1; k <= frames.stored(); ++k) {
      addname(names, frames[k].image1);
      addname(names, frames[k].image2);
    }
  }
}

void freeroompictures(Mainvars& m, Services& s) {
  for (int slot = 1; slot <= m.gameimages.hi(); ++slot)
    if (std::as_const(m.gameimages)[slot].name.starts_with("roo")) freeimage(m, s.graphics.canvas, slot);
}

}  // namespace quillo
