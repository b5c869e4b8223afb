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

void loadcharpictures(Mainvars& m, Services& s, int slot, const Rcharacter& definition) {
  const std::string prefix = charprefix(slot);
  const std::vector<std::string> names = charpictures(definition);
  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (getimage(m, s.graphics, s.images, prefix, name, false) == -1) missing.push_back(name);
  extractpictures(m, s.graphics, s.images, missing);
  extractsounds(m, s.archives, s.cp, SoundList::roomchar, slot);
  for (const std::string& name : names) getimage(m, s.graphics, s.images, prefix, name, true);
}

void freecharpictures(Mainvars& m, Services& s, int slot, const Rcharacter& definition) {
  const std::string prefix = charprefix(slot) + "_";
  for (const std::string& name : charpictures(definition))
    freeimage(m, s.graphics.canvas, findimage(m, prefix + name));
}

}  // namespace quillo
