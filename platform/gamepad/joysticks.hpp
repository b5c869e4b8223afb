#pragma once
// Where the gamepad reader gets its pads from: a source that answers, for a
// pad number, whether a pad is connected there and how it stands, in the
// classic joystick units (axis positions, button bits, a point-of-view
// angle). The real source reads SDL (sdl_joysticks.hpp); FakeJoysticks is set
// by hand in tests.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quillo {

// Axis positions run from 0 to 65535 and rest at the centre.
constexpr int32_t joy_axis_min = 0;
constexpr int32_t joy_axis_centre = 32768;
constexpr int32_t joy_axis_max = 65535;

// The point of view is an angle in hundredths of degrees clockwise from up
// (0 up, 9000 right, 13500 down and right...); this value means centred.
constexpr int32_t joy_pov_centred = 65535;

// The axes in their order in JoyState::axes.
enum class JoyAxis { X, Y, Z, R, U, V };
using JoyAxes = std::array<int32_t, 6>;
constexpr JoyAxes joy_axes_centred{joy_axis_centre, joy_axis_centre, joy_axis_centre,
                                   joy_axis_centre, joy_axis_centre, joy_axis_centre};

// How a pad stands at one query.
struct JoyState {
  // The product name, bytes in the code page; never empty for a pad that is
  // connected.
  std::string name;
  // X, Y: left stick (Y grows downward); Z: the triggers, left above the
  // centre, right below; R: right stick Y; U: right stick X; V: unused on a
  // gamepad. Each from joy_axis_min to joy_axis_max.
  JoyAxes axes = joy_axes_centred;
  // Bit i: button i is held. On a gamepad: A 0, B 1, X 2, Y 3, left
  // shoulder 4, right shoulder 5, Back 6, Start 7, left stick 8, right
  // stick 9.
  uint32_t buttons = 0;
  int32_t pov = joy_pov_centred;  // the d-pad

  int32_t axis(JoyAxis a) const { return axes[static_cast<int>(a)]; }
};

// The point-of-view angle of a d-pad or hat with these directions held;
// opposite directions cancel each other.
int32_t povangle(bool up, bool down, bool left, bool right);

class Joysticks {
 public:
  virtual ~Joysticks() = default;
  // Pad number `pad` (0 = the first) as it stands now; nothing when no pad
  // is connected under that number.
  virtual std::optional<JoyState> query(unsigned pad) = 0;
};

}  // namespace quillo
