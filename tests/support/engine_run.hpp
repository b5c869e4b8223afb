#pragma once
// The engine started on a game folder and run frame by frame on a real
// canvas (SDL_VIDEODRIVER=offscreen, or any driver for a window as start-up
// asks), with a fixed clock and seed, as far as play. Header-only: its
// users link the shell.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/window_input.hpp"
#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "engine/shell/run.hpp"
#include "engine/shell/startup.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_platform.hpp"

namespace quillo {

struct EngineRun {
  // Start-up on the program folder with the random source seeded by
  // `seed`, drawing on real canvases of the kind given; `started` tells
  // whether it could start.
  explicit EngineRun(const std::filesystem::path& program, std::uint32_t seed = 7,
                     TestPlatform::Canvases canvases = TestPlatform::Canvases::offscreen)
      : platform{canvases}, engine{platform, codepage(1252), clock, seed} {
    StartupInput input;
    input.programfolder = program;
    input.documents = home.path() / "Documents";
    input.tempbase = home.path() / "tmp";
    started = startrun(engine, input);
  }
  EngineRun(const EngineRun&) = delete;
  EngineRun& operator=(const EngineRun&) = delete;
  ~EngineRun() { FormDestroy(engine); }

  // One pass of the program's loop over 20 ms: the frame pass (the queued
  // events, then the window's own), then the close gate.
  void pass() {
    framepass(engine, input, FixedStepTimer::frame_period_ms);
    serviceclose(engine);
  }

  // Runs passes (the clock moving by `clockstep` ms each) until `done`
  // holds or the run closed; false when `frames` ran out first.
  bool rununtil(const std::function<bool()>& done, int frames = 300, int clockstep = 0) {
    for (int k = 0; k < frames; ++k) {
      if (done()) return true;
      if (engine.closed) return false;
      clock.ms += clockstep;
      pass();
    }
    return done();
  }

  // Runs frames until the game is in play (true) or closed; at most 300.
  bool runtoplay() {
    return rununtil([this] { return vars.gamestate == GameState::ingame; });
  }

  TempFolder home;
  TestPlatform platform;
  FixedClock clock{{}, 5000};
  Run engine{platform, codepage(1252), clock, 7};
  Mainvars& vars = engine.vars;
  WindowInput input{engine.vars, engine.services};
  bool started = false;
};

}  // namespace quillo
