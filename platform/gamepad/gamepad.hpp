#pragma once
// TGamepad: the engine's one gamepad reader. It reads one pad at a time, the
// one DeviceNr selects, and gives its axes scaled around the pad's own
// calibration centres, its buttons and its point of view.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/gamepad/joysticks.hpp"

namespace quillo {

// The d-pad directions held.
struct TPOVControl {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;

  bool operator==(const TPOVControl&) const = default;
};

class TGamepad {
 public:
  // Selects pad 0 and calibrates it, with the axis range 1000 and the dead
  // zone 400. The joysticks must outlive the reader.
  explicit TGamepad(Joysticks& joysticks);

  // Axis values are scaled to -Range..Range.
  int32_t Range() const { return FRange; }
  // Axis values whose size is not above the dead zone read as 0.
  int32_t DeadZone() const { return FDeadZone; }
  void SetDeadZone(int32_t deadzone) { FDeadZone = deadzone; }
  // The pad the other members read (0 = the first).
  unsigned DeviceNr() const { return FDeviceNr; }
  void SetDeviceNr(unsigned devicenr) { FDeviceNr = devicenr; }

  // Queries the selected pad. One that does not answer is not connected
  // until a later query answers: an empty name, no button held, every axis
  // 0, the point of view centred.
  void Update();
  // Queries the selected pad and takes its axis positions as its centres.
  // A pad that does not answer keeps the centres it had. Each pad keeps its
  // own centres; a pad never calibrated is centred at joy_axis_centre.
  void Calibrate();

  bool connected() const { return selected().state.has_value(); }
  int32_t X() const { return axis(JoyAxis::X); }
  int32_t Y() const { return axis(JoyAxis::Y); }
  int32_t Z() const { return axis(JoyAxis::Z); }
  int32_t R() const { return axis(JoyAxis::R); }
  int32_t U() const { return axis(JoyAxis::U); }
  int32_t V() const { return axis(JoyAxis::V); }
  TPOVControl POV() const;
  // Empty while the selected pad is not connected.
  std::string devicename() const;
  // Button `index` is held; false for an index outside 0..31.
  bool GetButton(int index) const;

 private:
  struct Pad {
    std::optional<JoyState> state;  // the last query's answer; none: not connected
    JoyAxes centres = joy_axes_centred;
  };

  const Pad& selected() const;
  int32_t axis(JoyAxis a) const;

  Joysticks& joysticks_;
  int32_t FRange = 1000;
  int32_t FDeadZone = 400;
  unsigned FDeviceNr = 0;
  std::map<unsigned, Pad> pads_;  // by pad number, once queried
};

}  // namespace quillo
