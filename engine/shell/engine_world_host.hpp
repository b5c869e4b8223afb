#pragma once
// The world step's host in the running engine: statements go to the script
// interpreter, character pictures to the image cache, walk sounds to the
// mixer, random numbers to the run's random source.

#include "engine/render/image_cache.hpp"
#include "engine/render/pattern_passes.hpp"
#include "engine/shell/sound_streams.hpp"
#include "engine/shell/world_host.hpp"

namespace quillo {

class EngineWorldHost final : public WorldHost {
 public:
  // Everything given must outlive the host; `sound` may be null (no sound).
  EngineWorldHost(Mainvars& m, const Graphics& graphics, ImageCache& images, SoundSystem* sound,
                  const RandomSource& random)
      : m_(m), graphics_(graphics), images_(images), sound_(sound), random_(random) {}

  // Errors of the statement pass through to the caller of the world step.
  void runscriptline(const std::string& line) override;
  void loadcharpictures(int slot, const Rcharacter& definition) override;
  void freecharpictures(int slot, const Rcharacter& definition) override;
  void stopdecoder(uint32_t decoder) override;
  void resettail(uint32_t stream) override;
  void playlooped(uint32_t stream, uint32_t decoder, float volume) override;
  int random(int range) override;

 private:
  Mainvars& m_;
  const Graphics& graphics_;
  ImageCache& images_;
  SoundSystem* sound_;
  const RandomSource& random_;
};

}  // namespace quillo
