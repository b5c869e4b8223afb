#pragma once
// The run's services over doubles, for tests of the parts below the shell:
// a fixed clock, a seeded random source, the mixer with no output, the
// archives, a picture cache, the fake video player, and a recording canvas
// once `usecanvas` is called. The interpreter's own commands are registered
// in the table beside them; a test adds the handlers it needs. Header-only:
// its users link what they use.

#include <memory>

#include "engine/script/script_commands.hpp"
#include "engine/script/services.hpp"
#include "engine/shell/service_objects.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "platform/video/fake_video_player.hpp"
#include "platform/window/fake_pointer.hpp"
#include "tests/support/fixed_clock.hpp"

namespace quillo {

struct TestServices {
  explicit TestServices(std::uint32_t seed = 7) : objects_(codepage(1252), seed, std::make_unique<FakeVideoPlayer>()) {
    registerscriptcommands(commands);
  }
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  // Draws go to a recording canvas from now on.
  RecordingCanvas& usecanvas() {
    canvas = std::make_unique<RecordingCanvas>();
    services.graphics.canvas = canvas.get();
    return *canvas;
  }

  FixedClock clock{{}, 1000};
  FakePointer pointer;
  std::unique_ptr<RecordingCanvas> canvas;

 private:
  // Reached through `services`.
  ServiceObjects objects_;

 public:
  CommandTable commands;
  Services services = makeservices(objects_, codepage(1252), clock, pointer, commands);
};

}  // namespace quillo
