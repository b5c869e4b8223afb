#include "engine/input/gamepad_input.hpp"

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

}  // namespace quillo
