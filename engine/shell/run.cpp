#include "engine/shell/run.hpp"

#include "engine/shell/close.hpp"
#include "engine/shell/engine_commands.hpp"
#include "engine/shell/frame.hpp"

namespace quillo {

Run::Run(Platform& platform, const Codepage& cp, const Clock& clock, std::uint32_t seed)
    : platform(platform),
      cp(cp),
      random(seed),
      services{cp, clock, random, timer, archives, mixer, graphics, images, sound, finder, video, platform.pointer(), {}, {}} {
  graphics.cp = &cp;
  registerenginecommands(services.commands);
  const TouchDeviceCounts touch = platform.touchdevices();
  vars.touchdevices.touchscreens = touch.screens;
  vars.touchdevices.touchpads = touch.pads;
}

void runframe(Run& run) {
  // Asked to end, the program draws and ticks no more.
  if (!run.services.stop.requested()) TimerEvent(run);
  serviceclose(run);
}

}  // namespace quillo
