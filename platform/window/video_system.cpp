/*
 * Balances one start of SDL's video subsystem, and judges and words the case of a driver that
 * shows nothing.
 */
#include "platform/window/video_system.hpp"

#include <SDL.h>

#include "common/text.hpp"

namespace quillo {

VideoSystemHold::VideoSystemHold() : held_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

VideoSystemHold::~VideoSystemHold() {
  // SDL counts starts, so a failed one must not be paired with a quit.
  if (held_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool unseen_video_driver(std::string_view driver, std::string_view requested) {
  if (!equals_nocase(driver, "offscreen") && !equals_nocase(driver, "dummy")) return false;
  while (!requested.empty()) {
    const size_t comma = requested.find(',');
    // For "x11,dummy" and driver "dummy", the second pass matches and gives false. Without a
    // comma, substr takes the whole rest.
    if (equals_nocase(requested.substr(0, comma), driver)) return false;
    requested = comma == std::string_view::npos ? std::string_view() : requested.substr(comma + 1);
  }
  return true;
}

std::string no_display_message(const char* display) {
  const std::string which =
      display && *display ? "the display \"" + std::string(display) + "\"" : "a display (DISPLAY is not set)";
  return "no window can be shown: " + which + " could not be opened";
}

}  // namespace quillo
