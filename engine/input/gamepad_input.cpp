#include "engine/input/gamepad_input.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/numbers.hpp"
#include "engine/input/mouse_input.hpp"

namespace quillo {

namespace {

// A button or direction: "down" is set once as it is pressed and stays set
// until consumed or released, "hold" while it is held.
void press(bool pressed, bool& down, bool& hold) {
  if (!pressed) {
    down = false;
    hold = false;
  } else if (!hold) {
    down = true;
    hold = true;
  }
}

// A stick axis (-1000..1000) as pixels a tick: nothing within 200 of the
// centre, then up to padcursorspeed at full deflection.
int32_t stickspeed(const Mainvars& m, int32_t value) {
  if (std::abs(value) < 200) return 0;
  value -= value > 0 ? 200 : -200;
  return roundint(value / 800.0 * m.padcursorspeed);
}

// The pointer's next step on one axis: the stick's speed, or, held at full
// deflection, one pixel a tick more than the last step up to
// padcursormaxspeed. A pad whose centre lies off its middle reaches past
// full deflection on one side; that counts as full too.
int32_t cursorstep(const Mainvars& m, int32_t step, int32_t speed) {
  const int32_t full = m.padcursorspeed;
  if (speed >= full) return step < full ? full : std::min(step + 1, m.padcursormaxspeed);
  if (speed <= -full) return step > -full ? -full : std::max(step - 1, -m.padcursormaxspeed);
  return speed;
}

}  // namespace

void readgamepads(Mainvars& vars, TGamepad& reader) {
  for (int n = 1; n <= 2; ++n) {
    Rgamepad& pad = vars.gamepads[n];
    reader.SetDeviceNr(static_cast<unsigned>(n - 1));
    reader.SetDeadZone(0);
    reader.Update();
    pad.devicename = reader.devicename();
    if (pad.devicename.empty()) {
      pad.calibrationneeded = true;
      continue;
    }
    if (pad.calibrationneeded) {
      reader.Calibrate();
      pad.calibrationneeded = false;
    }
    for (int b = 0; b <= 11; ++b) press(reader.GetButton(b), pad.buttondown[b], pad.buttonhold[b]);
    const TPOVControl pov = reader.POV();
    press(pov.up, pad.up_down, pad.up_hold);
    press(pov.down, pad.down_down, pad.down_hold);
    press(pov.left, pad.left_down, pad.left_hold);
    press(pov.right, pad.right_down, pad.right_hold);
    pad.X = reader.X();
    pad.Y = reader.Y();
    pad.Z = reader.Z();
    pad.R = reader.R();
    pad.U = reader.U();
  }
}

void padmouse(Mainvars& m, Services& s) {
  if (!m.gamepadmouse) return;
  Rgamepad& pad = m.gamepads[1];
  int32_t& stepx = m.padcursorstep[0];
  int32_t& stepy = m.padcursorstep[1];
  // An unplugged pad keeps the record it had: a stick held as it went would
  // move the pointer on for ever.
  if (pad.devicename.empty()) {
    stepx = stepy = 0;
    return;
  }
  stepx = cursorstep(m, stepx, stickspeed(m, pad.X));
  stepy = cursorstep(m, stepy, stickspeed(m, pad.Y));
  ScreenPoint at = s.pointer.position();
  if (stepx != 0 || stepy != 0) {
    // The edges just past the area's last pixels are included.
    const ScreenRect area = s.pointer.area();
    at = {std::clamp(at.x + stepx, area.left, area.right), std::clamp(at.y + stepy, area.top, area.bottom)};
    s.pointer.warp(at);
  }
  for (const auto& [button, name] : {std::pair{0, "mbleft"}, std::pair{1, "mbright"}}) {
    if (!pad.buttondown[button]) continue;
    pad.buttondown[button] = false;
    mousedown(m, s, name, at.x, at.y);
  }
}

}  // namespace quillo
