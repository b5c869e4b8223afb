#pragma once
// What the services refer to, owned together: the run holds one over the
// platform's video player, a test one over the fake player. The services
// bundle is built over it once, by `makeservices`. Header-only, so tests of
// the floors below the shell use it without linking the shell.

#include <cstdint>
#include <memory>
#include <utility>

#include "common/clock.hpp"
#include "common/codepage.hpp"
#include "common/fixed_step_timer.hpp"
#include "common/random.hpp"
#include "common/stop_request.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/image_cache.hpp"
#include "engine/script/services.hpp"
#include "engine/sound/sound_streams.hpp"
#include "engine/video/video_screen.hpp"
#include "engine/world/pathfinding.hpp"
#include "platform/archive/archive_session.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/video/video_player.hpp"
#include "platform/window/pointer.hpp"

namespace quillo {

struct ServiceObjects {
  ServiceObjects(const Codepage& cp, std::uint32_t seed, std::unique_ptr<VideoPlayer> player)
      : random(seed), sound{mixer, archives, cp}, video{std::move(player)} {
    graphics.cp = &cp;
  }
  ServiceObjects(const ServiceObjects&) = delete;
  ServiceObjects& operator=(const ServiceObjects&) = delete;

  // First: the mixer outlives every sound made in it, the video player that
  // plays into it, and the sound output its owner opens later.
  Mixer mixer;
  ArchiveSession archives;
  Random random;
  FixedStepTimer timer;
  Graphics graphics;
  ImageCache images{&archives, {}};
  SoundSystem sound;
  PathFinder finder;
  VideoScreen video;
  StopRequest stop;
};

// The services over the objects, the code page of the game's text, the
// clock, the pointer over the main window and the command table.
inline Services makeservices(ServiceObjects& objects, const Codepage& cp, const Clock& clock, Pointer& pointer,
                             const CommandTable& commands) {
  return Services{
      .cp = cp,
      .clock = clock,
      .random = objects.random,
      .timer = objects.timer,
      .archives = objects.archives,
      .mixer = objects.mixer,
      .graphics = objects.graphics,
      .images = objects.images,
      .sound = objects.sound,
      .finder = objects.finder,
      .video = objects.video,
      .pointer = pointer,
      .commands = commands,
      .stop = objects.stop,
  };
}

}  // namespace quillo
