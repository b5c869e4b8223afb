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

}  // namespace

void loadroompictures(Mainvars& m, Services& s, const Rroom& room, const std::string& prefix,
                      bool farpicture) {
  std::vector<std::string> names;
  addname(names, room.mainimage);
  if (farpicture) addname(names, room.paraimage);
  for (int slot = 1; slot <= std::min(room.maxobj, room.objekt.hi()); ++slot) {
    const Rroomobj& object = room.objekt[slot];
    const Robj* definition = m.objects.get(object.sourcenum);
    if (!object.instance.empty() && definition) addobjectpictures(names, *definition);
  }
  loadpictures(m, s.graphics, s.images, prefix, names);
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
