/*
 * Turns four direction flags into one angle through a 3 by 3 table.
 */
#include "platform/gamepad/joysticks.hpp"

namespace quillo {

int32_t povangle(bool up, bool down, bool left, bool right) {
  // Up, down and right together give vertical 0 and horizontal 1, so angles[1][2], 9000.
  const int vertical = (down ? 1 : 0) - (up ? 1 : 0);
  const int horizontal = (right ? 1 : 0) - (left ? 1 : 0);
  // Indexed by vertical + 1, then horizontal + 1.
  static constexpr int32_t angles[3][3] = {{31500, 0, 4500},
                                           {27000, joy_pov_centred, 9000},
                                           {22500, 18000, 13500}};
  return angles[vertical + 1][horizontal + 1];
}

}  // namespace quillo
