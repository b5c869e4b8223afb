/*
 * Wires scripts, loading and the world step into the shell. The constructor builds the objects,
 * points the state at its hooks and fills the tick's calls with closures over them; the destructor
 * takes both back.
 */
#include "engine/shell/run_services.hpp"

#include "engine/script/dispatch.hpp"
#include "engine/script/script_step.hpp"
#include "engine/script/waits_timers.hpp"
#include "engine/shell/animation.hpp"
#include "engine/shell/logic_tick.hpp"
#include "engine/shell/roomchar_step.hpp"
#include "engine/shell/sound_loading.hpp"
#include "platform/window/touch_devices.hpp"

namespace quillo {

RunServices::RunServices(Shell& shell, Mixer& mixer, std::uint32_t seed)
    : shell(shell),
      sound{mixer, archives, shell.cp},
      generator(seed),
      random([this](int range) {
        // Gives 0 to range - 1, so a range of 6 yields 0 to 5. The distribution needs its lower
        // bound not above its upper, hence the plain 0 for a range of zero or less.
        return range > 0 ? std::uniform_int_distribution<int>(0, range - 1)(generator) : 0;
      }),
      savehost(shell, &sound, random),
      load{archives, images, &sound, savehost, random},
      hooks(enginehooks()),
      world(shell.vars, shell.graphics, images, &sound, random) {
  Mainvars& m = shell.vars;
  hooks.extractsounds = [this](Mainvars& vars, const std::string& kind, int index) {
    extractsounds(vars, sound, kind, index, 0);
  };
  m.hooks = &hooks;
  const TouchDeviceCounts touch = touchdevices();
  m.touchdevices.touchscreens = touch.screens;
  m.touchdevices.touchpads = touch.pads;

  TickCalls& calls = shell.calls;
  calls.loadgamedata = [&shell, this] { loadgamedata(shell, load); };
  calls.runscriptline = [&shell](const std::string& line) {
    runscriptwork(shell, [&] { runscriptline(shell.vars, line); });
  };
  calls.animatemouse = [&m] { animatemouse(m); };
  calls.counttimers = [&m] { counttimers(m); };
  calls.runscripts = [&m] { runscripts(m); };
  calls.roomchars = [&m, this] { roomcharstep(m, world, finder); };
  calls.animateframes = [&m, this] { animateframes(m, world); };
}

RunServices::~RunServices() {
  // The calls and the hooks point into this; the shell and the state may
  // outlive it.
  shell.calls = TickCalls{};
  // Cleared only while the state still points at these hooks, so a set installed since then stays
  // in place.
  if (shell.vars.hooks == &hooks) shell.vars.hooks = nullptr;
}

}  // namespace quillo
