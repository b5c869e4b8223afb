#pragma once
// One run of the engine: the game state, the services the engine's parts
// reach beyond it, the platform it runs on, and the shell's own state (the
// render device and its canvas, the frame timer, the sound output, the
// instance lock). The program and the tests make one the same way.

#include <cstdint>
#include <memory>
#include <optional>

#include "common/clock.hpp"
#include "common/codepage.hpp"
#include "common/fixed_step_timer.hpp"
#include "common/random.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/image_cache.hpp"
#include "engine/script/services.hpp"
#include "engine/shell/instance_lock.hpp"
#include "engine/shell/platform.hpp"
#include "engine/sound/sound_streams.hpp"
#include "engine/state/mainvars.hpp"
#include "engine/video/video_screen.hpp"
#include "engine/world/pathfinding.hpp"
#include "platform/archive/archive_session.hpp"
#include "platform/audio/mixer.hpp"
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
  // The mixer outlives every sound made in it and the output device.
  Mixer mixer;
  std::unique_ptr<Mainvars> state = std::make_unique<Mainvars>();
  Mainvars& vars = *state;

  ArchiveSession archives;
  Random random;
  FixedStepTimer timer;
  Graphics graphics;
  ImageCache images{&archives, {}};
  SoundSystem sound{mixer, archives, cp};
  // Silent until start-up knows whether a sound output runs.
  VideoScreen video{platform.openvideo(nullptr)};
  PathFinder finder;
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

// One pass of the frame loop once the timer has been advanced: the frame
// with its ticks, then the close gate. Once the program is asked to end
// (`services.stop`), only the close, which then goes through.
void runframe(Run& run);

}  // namespace quillo
