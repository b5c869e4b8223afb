/*
 * Sorts SDL's touch devices into screens and pads, with the video subsystem held during the count.
 */
#include "platform/window/touch_devices.hpp"

#include <SDL.h>

namespace quillo {

TouchDeviceCounts touchdevices() {
  TouchDeviceCounts counts;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return counts;
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(SDL_GetTouchDevice(i));
    if (type == SDL_TOUCH_DEVICE_DIRECT) ++counts.screens;
    // Both indirect kinds count as pads; a device of invalid type counts as neither.
    if (type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
      ++counts.pads;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return counts;
}

}  // namespace quillo
