/*
 * Carries the world step's requests to the script interpreter, image cache and mixer. Pictures are
 * loaded and freed by the same slot prefix and name list, so both must be built alike. Without a
 * sound system the sound requests do nothing.
 */
#include "engine/shell/engine_world_host.hpp"

#include <vector>

#include "engine/render/image_slots.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/shell/preload.hpp"
#include "engine/shell/sound_loading.hpp"

namespace quillo {

namespace {

std::string charprefix(int slot) { return "cha" + std::to_string(slot); }

// Every non-empty frame picture name of the definition, in frame order.
std::vector<std::string> charpictures(const Rcharacter& definition) {
  // A name used by several frames stands in the list once for each use.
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

// The qualifier picks the free function; the plain name would find this member.
void EngineWorldHost::runscriptline(const std::string& line) { quillo::runscriptline(m_, line); }

void EngineWorldHost::loadcharpictures(int slot, const Rcharacter& definition) {
  const std::string prefix = charprefix(slot);
  const std::vector<std::string> names = charpictures(definition);
  std::vector<std::string> missing;
  // The first pass only collects the names that give -1, so they can be extracted together before
  // every picture is asked for again.
  for (const std::string& name : names)
    if (getimage(m_, graphics_, images_, prefix, name, false) == -1) missing.push_back(name);
  Preload preload{m_, graphics_, images_};
  extractpictures(preload, missing);
  if (sound_) extractsounds(m_, *sound_, "cha", slot, 0);
  for (const std::string& name : names) getimage(m_, graphics_, images_, prefix, name, true);
}

void EngineWorldHost::freecharpictures(int slot, const Rcharacter& definition) {
  // Slot 3 and the name "walk1" give "cha3_walk1", the name looked up in the image table.
  const std::string prefix = charprefix(slot) + "_";
  for (const std::string& name : charpictures(definition))
    freeimage(m_, graphics_.canvas, findimage(m_, prefix + name));
}

void EngineWorldHost::stopdecoder(uint32_t decoder) {
  if (sound_) sound_->mixer.stop(decoder);
}

void EngineWorldHost::resettail(uint32_t stream) {
  if (sound_) quillo::resettail(*sound_, stream);
}

void EngineWorldHost::playlooped(uint32_t stream, uint32_t decoder, float volume) {
  if (!sound_) return;
  Mixer& mixer = sound_->mixer;
  // Position and loop belong to the decoder, volume and play to the stream; the sound is set up
  // from its start before it plays.
  mixer.set_position(decoder, 0);
  mixer.set_volume(stream, volume);
  mixer.set_loop(decoder, true);
  mixer.play(stream, true);
}

// An empty random source gives 0.
int EngineWorldHost::random(int range) { return random_ ? random_(range) : 0; }

}  // namespace quillo
