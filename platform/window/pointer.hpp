#pragma once
// The mouse pointer over the main window, in pixels of the window's client
// area: whether the window is the active one, where the pointer is, and
// placing it (scripts may move it).

#include "platform/window/screen_geometry.hpp"

namespace quillo {

class Pointer {
 public:
  virtual ~Pointer() = default;

  // Whether the main window has the input focus.
  virtual bool active() = 0;
  // Where the pointer is, from the client area's top-left corner (it may
  // lie outside the area).
  virtual ScreenPoint position() = 0;
  // Moves the pointer to a point given the same way.
  virtual void warp(ScreenPoint to) = 0;
};

}  // namespace quillo
