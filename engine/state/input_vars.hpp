#pragma once
// Keyboard and gamepad state.

#include <cstdint>
#include <string>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"

namespace quillo {

// The state of one key, by virtual-key code.
struct Rkeystate {
  uint8_t pressed = 0;  // a press happened
  uint8_t held = 0;     // the key is down
  int32_t count = 0;    // set to 10 at a press
};

// A game pad.
struct Rgamepad {
  FixedTable<bool, 0, 11> buttondown;  // newly pressed; if_paddown consumes it
  FixedTable<bool, 0, 11> buttonhold;
  bool up_down = false;
  bool up_hold = false;
  bool down_down = false;
  bool down_hold = false;
  bool left_down = false;
  bool left_hold = false;
  bool right_down = false;
  bool right_hold = false;
  int32_t X = 0;  // axis positions
  int32_t Y = 0;
  int32_t Z = 0;
  int32_t R = 0;
  int32_t U = 0;
  std::string devicename;  // empty = no pad
  bool calibrationneeded = false;
};

// The touch hardware the window layer found.
struct Rtouchdevices {
  int32_t touchscreens = 0;  // touch on the display itself
  int32_t touchpads = 0;     // touch surfaces beside the display
};

struct InputVars {
  Table<Rkeystate> keys{0, 255};
  Table<Rgamepad> gamepads{1, 2};
  bool gamepadmouse = false;  // the first pad's stick moves the cursor
  int32_t padcursorspeed = 20;
  int32_t padcursormaxspeed = 50;
  FixedTable<int32_t, 0, 1> padcursorstep;  // x, y
  int32_t touchflags = 0;
  Rtouchdevices touchdevices;
};

}  // namespace quillo
