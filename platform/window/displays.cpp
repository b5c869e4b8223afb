/*
 * Asks SDL for each display's name and bounds, with the video subsystem held just for the call.
 */
#include "platform/window/displays.hpp"

#include <SDL.h>

namespace quillo {

std::vector<DisplayInfo> displays() {
  std::vector<DisplayInfo> list;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return list;
  int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    // A display without bounds is skipped, so later ones move up an index.
    if (SDL_GetDisplayBounds(i, &r) != 0) continue;
    const char* name = SDL_GetDisplayName(i);
    list.push_back({name ? name : "", {r.x, r.y, r.x + r.w, r.y + r.h}});
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return list;
}

}  // namespace quillo
