#pragma once
// What a run of the engine holds beside the shell: the media archives, the
// sound system over the mixer, the picture cache, the random source and the
// save host, wired into the tick's call of the game-data loader; the script
// interpreter's hooks; and the world step's host over all of them, wired
// into the tick's script, character and animation steps.

#include <cstdint>
#include <random>

#include "engine/script/script_hooks.hpp"
#include "engine/shell/engine_save_host.hpp"
#include "engine/shell/engine_world_host.hpp"
#include "engine/shell/loading.hpp"
#include "engine/shell/pathfinding.hpp"

namespace quillo {

struct RunServices {
  // The shell and the mixer must outlive this.
  RunServices(Shell& shell, Mixer& mixer, std::uint32_t seed);
  ~RunServices();
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  Shell& shell;
  ArchiveSession archives;
  SoundSystem sound;
  ImageCache images{&archives, {}};
  std::mt19937 generator;
  RandomSource random;
  EngineSaveHost savehost;
  LoadServices load;
  ScriptHooks hooks;  // the engine's own, with the sound extraction
  EngineWorldHost world;
  PathFinder finder;
};

}  // namespace quillo
