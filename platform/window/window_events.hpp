#pragma once
// What the window reports to the engine: mouse, wheel, keys, typed
// characters and close requests, in the shape the engine's handlers take.

#include <string_view>

namespace quillo {

// Modifier keys and mouse buttons held during an input event.
struct ShiftState {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool left = false;
  bool right = false;
  bool middle = false;
  bool double_click = false;

  bool operator==(const ShiftState&) const = default;
};

// Names of the mouse buttons as the engine's handlers take them.
constexpr std::string_view button_left = "mbleft";
constexpr std::string_view button_right = "mbright";
constexpr std::string_view button_middle = "mbmiddle";

// Receives the events of Window::pump. Positions are window client pixels;
// keys are virtual-key codes (platform/window/virtual_keys.hpp); a typed
// character is one byte in the player's code page.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void mousemove(ShiftState shift, int x, int y) = 0;
  // button is button_left, button_right, button_middle or empty for others.
  virtual void mousedown(std::string_view button, ShiftState shift, int x, int y) = 0;
  virtual void mouseup(std::string_view button, ShiftState shift, int x, int y) = 0;
  virtual void mousewheeldown() = 0;
  virtual void mousewheelup() = 0;
  virtual void keydown(int key, ShiftState shift) = 0;
  virtual void keyup(int key) = 0;
  virtual void keypress(unsigned char character) = 0;
  // The player asked to close the main window; it stays open until the
  // engine destroys it.
  virtual void closerequest() = 0;
  // The main window was destroyed from outside (its X window is gone): the
  // program cannot go on and must end as after an accepted close.
  virtual void windowlost() = 0;
};

}  // namespace quillo
