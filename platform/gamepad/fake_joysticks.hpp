#pragma once
// Pads set by hand, for tests: plug one in, then set its buttons, axes and
// point of view directly in the JoyState that plug returns.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/gamepad/joysticks.hpp"

namespace quillo {

class FakeJoysticks final : public Joysticks {
 public:
  // Connects a pad at rest under number `pad`, or puts the one there back
  // at rest.
  JoyState& plug(unsigned pad, std::string name = "Fake pad") {
    JoyState& state = pads[pad];
    state = JoyState{};
    state.name = std::move(name);
    return state;
  }
  void unplug(unsigned pad) { pads.erase(pad); }

  std::optional<JoyState> query(unsigned pad) override {
    const auto found = pads.find(pad);
    if (found == pads.end()) return std::nullopt;
    return found->second;
  }

  // The connected pads by number.
  std::map<unsigned, JoyState> pads;
};

}  // namespace quillo
