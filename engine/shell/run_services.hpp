#pragma once
// What a run of the engine holds beside the shell: the media archives, the
// sound system over the mixer, the picture cache, the random source and the
// save host, wired into the tick's call of the game-data loader.

#include <cstdint>
#include <random>

#include "engine/shell/engine_save_host.hpp"
#include "engine/shell/loading.hpp"

namespace quillo {

struct RunServices {
  // The shell and the mixer must outlive this.
  RunServices(Shell& shell, Mixer& mixer, std::uint32_t seed);
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  ArchiveSession archives;
  SoundSystem sound;
  ImageCache images{&archives, {}};
  std::mt19937 generator;
  RandomSource random;
  EngineSaveHost savehost;
  LoadServices load;
};

}  // namespace quillo
