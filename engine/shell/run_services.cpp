#include "engine/shell/run_services.hpp"

namespace quillo {

RunServices::RunServices(Shell& shell, Mixer& mixer, std::uint32_t seed)
    : sound{mixer, archives, shell.cp},
      generator(seed),
      random([this](int range) {
        return range > 0 ? std::uniform_int_distribution<int>(0, range - 1)(generator) : 0;
      }),
      savehost(shell, &sound, random),
      load{archives, images, &sound, savehost, random} {
  shell.calls.loadgamedata = [&shell, this] { loadgamedata(shell, load); };
}

}  // namespace quillo
