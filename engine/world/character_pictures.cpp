/*
 * Loads and frees the frame pictures of a room character under keys that contain its slot, such as
 * "cha7_" and the picture name. Two slots that share a definition therefore hold separate images,
 * and freeing one leaves the other's alone.
 */
#include "engine/world/character_pictures.hpp"

#include <string>
#include <vector>

#include "engine/render/image_cache.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/state/sound_files.hpp"

namespace quillo {

namespace {

std::string charprefix(int slot) { return "cha" + std::to_string(slot); }

// Every non-empty frame picture name of the definition, in frame order.
std::vector<std::string> charpictures(const Rcharacter& definition) {
  // A name used by several frames is listed once for each use.
  std::vector<std::string> names;
  for (int set = 1; set <= definition.frame.stored(); ++set) {
    const auto& frames = definition.frame[set];
    for (int k = 1; k <= frames.stored(); ++k) {
      for (const std::string* name : {&frames[k].image1, &frames[k].image2})
        if (!name->empty()) names.push_back(*name);
    }
  }
  return names;
}

}  // namespace

void freecharpictures(Mainvars& m, Services& s, int slot, const Rcharacter& definition) {
  const std::string prefix = charprefix(slot) + "_";
  // The names are gathered anew from `definition`, so it must be the one the pictures were loaded
  // from.
  for (const std::string& name : charpictures(definition))
    freeimage(m, s.graphics.canvas, findimage(m, prefix + name));
}

void loadroomchar(Mainvars& m, Services& s, int slot) {
  const Rroomchar& c = m.roomchars[slot];
  if (const Rcharacter* definition = m.characters.get(c.sourcenum))
    loadpictures(m, s.graphics, s.images, charprefix(slot), charpictures(*definition));
  extractsounds(m, s.archives, s.cp, SoundList::roomchar, slot);
  m.loadedchars.push_back({c.instance, c.source, "0"});
}

}  // namespace quillo
