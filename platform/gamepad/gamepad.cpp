/*
 * Answers from stored state: Update and Calibrate query the source and fill pads_, and the getters
 * work on that copy until the next query. Selecting another number queries nothing, so a pad not
 * yet queried reads as absent until one of the two runs.
 */
#include "platform/gamepad/gamepad.hpp"

#include <cstdlib>

#include "common/numbers.hpp"

namespace quillo {

TGamepad::TGamepad(Joysticks& joysticks) : joysticks_(joysticks) { Calibrate(); }

void TGamepad::Update() { pads_[FDeviceNr].state = joysticks_.query(FDeviceNr); }

void TGamepad::Calibrate() {
  Update();
  Pad& pad = pads_[FDeviceNr];
  if (pad.state) pad.centres = pad.state->axes;
}

const TGamepad::Pad& TGamepad::selected() const {
  // One shared pad without a state, so the lookup stays const and adds no map entry.
  static const Pad absent;
  const auto found = pads_.find(FDeviceNr);
  return found == pads_.end() ? absent : found->second;
}

int32_t TGamepad::axis(JoyAxis a) const {
  const Pad& pad = selected();
  if (!pad.state) return 0;
  const int i = static_cast<int>(a);
  const double offset = pad.state->axes[i] - pad.centres[i];
  // With centre 32768 and range 1000, position 49152 gives 500, which passes a dead zone of 400;
  // 40000 gives 221 and reads 0.
  const auto v = static_cast<int32_t>(round_half_even(FRange / 32767.0 * offset));
  return std::abs(v) > FDeadZone ? v : 0;
}

TPOVControl TGamepad::POV() const {
  const Pad& pad = selected();
  if (!pad.state) return {};
  switch (pad.state->pov) {
    case 0: return {.up = true};
    case 4500: return {.up = true, .right = true};
    case 9000: return {.right = true};
    case 13500: return {.down = true, .right = true};
    case 18000: return {.down = true};
    case 22500: return {.down = true, .left = true};
    case 27000: return {.left = true};
    case 31500: return {.up = true, .left = true};
    default: return {};
  }
}

std::string TGamepad::devicename() const {
  const Pad& pad = selected();
  return pad.state ? pad.state->name : std::string();
}

bool TGamepad::GetButton(int index) const {
  const Pad& pad = selected();
  if (!pad.state || index < 0 || index > 31) return false;
  return (pad.state->buttons >> index & 1u) != 0;
}

}  // namespace quillo
