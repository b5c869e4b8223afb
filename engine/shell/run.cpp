/*
 * Builds the service objects with a video player that has no mixer, then the services over them,
 * then registers the commands and notes the touch device counts.
 */
#include "engine/shell/run.hpp"

#include "engine/shell/engine_commands.hpp"

namespace quillo {

Run::Run(Platform& platform, const Codepage& cp, const Clock& clock, std::uint32_t seed)
    : platform(platform),
      cp(cp),
      objects_(cp, seed, platform.openvideo(nullptr)),
      services(makeservices(objects_, cp, clock, platform.pointer(), commands)) {
  registerenginecommands(commands);
  const TouchDeviceCounts touch = platform.touchdevices();
  vars.touchdevices.touchscreens = touch.screens;
  vars.touchdevices.touchpads = touch.pads;
}

}  // namespace quillo
