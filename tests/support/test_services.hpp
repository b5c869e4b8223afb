#pragma once
// The run's services over doubles, for tests of the parts below the shell:
// a fixed clock, a seeded random source, the mixer with no output, the
// archives, a picture cache, the fake video player, and a recording canvas
// once `usecanvas` is called. The interpreter's own commands are registered; a test adds the
// handlers it needs. Header-only: its users link what they use.

#include <memory>

#include "engine/render/graphics.hpp"
#include "engine/render/image_cache.hpp"
#include "engine/script/script_commands.hpp"
#include "engine/script/services.hpp"
#include "engine/sound/sound_streams.hpp"
#include "engine/video/video_screen.hpp"
#include "engine/world/pathfinding.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "platform/video/fake_video_player.hpp"
#include "platform/window/fake_pointer.hpp"
#include "tests/support/fixed_clock.hpp"

namespace quillo {

struct TestServices {
  explicit TestServices(std::uint32_t seed = 7) : random(seed) {
    graphics.cp = &codepage(1252);
    registerscriptcommands(services.commands);
  }
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  // Draws go to a recording canvas from now on.
  RecordingCanvas& usecanvas() {
    canvas = std::make_unique<RecordingCanvas>();
    graphics.canvas = canvas.get();
    return *canvas;
  }

  FixedClock clock{{}, 1000};
  Random random;
  FixedStepTimer timer;
  ArchiveSession archives;
  Mixer mixer;
  std::unique_ptr<RecordingCanvas> canvas;
  Graphics graphics;
  ImageCache images{&archives, {}};
  SoundSystem sound{mixer, archives, codepage(1252)};
  PathFinder finder;
  FakePointer pointer;
  VideoScreen video{std::make_unique<FakeVideoPlayer>()};
  Services services{codepage(1252), clock, random, timer, archives, mixer, graphics, images, sound, finder, video, pointer, {}, {}};
};

}  // namespace quillo
