#pragma once
// One run of the engine: the game state, the services the engine's parts
// reach beyond it with the command table beside them, the platform it runs
// on, and the shell's own state (the render device and its canvas, the
// sound output, the instance lock, the gamepads). The program and the tests
// make one the same way.

#include <cstdint>
#include <memory>
#include <optional>

#include "common/clock.hpp"
#include "common/codepage.hpp"
#include "engine/script/services.hpp"
#include "engine/shell/instance_lock.hpp"
#include "engine/shell/platform.hpp"
#include "engine/shell/service_objects.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/gamepad/gamepad.hpp"

namespace quillo {

enum class DeviceState { none, connected, failed };

struct Run {
  // The platform and the clock must outlive the run. Every command of the
  // engine is registered.
  Run(Platform& platform, const Codepage& cp, const Clock& clock, std::uint32_t seed);
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Platform& platform;
  const Codepage& cp;

 private:
  // Reached through `services` alone. The video player is silent until
  // start-up knows whether a sound output runs.
  ServiceObjects objects_;

 public:
  std::unique_ptr<Mainvars> state = std::make_unique<Mainvars>();
  Mainvars& vars = *state;
  CommandTable commands;
  Services services;

  std::unique_ptr<Canvas> canvas;     // the render device's, from the first frame
  std::unique_ptr<AudioDevice> audio;  // the sound output; null: none
  DeviceState device = DeviceState::none;
  InstanceLock instancelock;
  std::unique_ptr<Joysticks> joysticks;  // from start-up
  std::optional<TGamepad> gamepad;       // the one reader of both pads, over the joysticks
  // Frames drawn in the last wall-clock second, and the count of this one.
  int framerate = 0;
  int framecount = 0;
  std::int64_t framesecond = 0;
  // The close went through: the loop ends.
  bool closed = false;
  // The game could not be played (a refused or broken game file, no render
  // device): the program ends with a failure status.
  bool failed = false;
};

}  // namespace quillo
