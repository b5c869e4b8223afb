#pragma once
// The displays the desktop offers.

#include <string>
#include <vector>

#include "platform/window/screen_geometry.hpp"

namespace quillo {

struct DisplayInfo {
  std::string name;  // UTF-8, as the system names it; may be empty
  ScreenRect bounds;  // in desktop pixels
};

// Every display, the primary one first. Empty when no video system starts.
std::vector<DisplayInfo> displays();

}  // namespace quillo
