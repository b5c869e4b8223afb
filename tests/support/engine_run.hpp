#pragma once
// The engine started on a game folder and run frame by frame on a real
// canvas (SDL_VIDEODRIVER=offscreen), with a fixed clock and seed, as far
// as play. Header-only: its users link the shell.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "engine/shell/run_services.hpp"
#include "engine/shell/startup.hpp"
#include "platform/canvas/sdl_canvas.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {

struct EngineRun {
  // Start-up on the program folder; `stop` holds why it refused to start.
  explicit EngineRun(const std::filesystem::path& program, AudioHost* audio = nullptr) {
    shell.audio = audio;
    vars->clock = &clock;
    StartupInput input;
    input.programfolder = program;
    input.documents = home.path() / "Documents";
    input.tempbase = home.path() / "tmp";
    input.displays = {ScreenRect{0, 0, 1920, 1080}};
    StartupResult started = FormCreate(shell, input);
    stop = started.stop;
    WindowSetup small = started.window;
    small.scale = 1;
    window = std::make_unique<Window>(small, codepage(1252));
    shell.opencanvas = [this] { return open_sdl_canvas(*window, {}); };
    shell.showmessage = [this](std::string_view, std::string_view text) { messages.emplace_back(text); };
  }
  EngineRun(const EngineRun&) = delete;
  EngineRun& operator=(const EngineRun&) = delete;
  ~EngineRun() { FormDestroy(shell); }

  // Runs frames of 20 ms (the clock moving by `clockstep` ms each) until
  // `done` holds or the run closed; false when `frames` ran out first.
  bool rununtil(const std::function<bool()>& done, int frames = 300, int clockstep = 0) {
    for (int k = 0; k < frames; ++k) {
      if (done()) return true;
      if (shell.closed) return false;
      clock.ms += clockstep;
      shell.timer.advance(FixedStepTimer::frame_period_ms);
      TimerEvent(shell);
      serviceclose(shell);
    }
    return done();
  }

  // Runs frames until the game is in play (true) or closed; at most 300.
  bool runtoplay() {
    return rununtil([this] { return vars->gamestate == "ingame"; });
  }

  TempFolder home;
  Mixer mixer;
  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
  Shell shell{*vars, codepage(1252)};
  FixedClock clock{{}, 5000};
  std::string stop;
  std::unique_ptr<Window> window;
  std::vector<std::string> messages;  // shown to the player
  RunServices services{shell, mixer, 7};
};

}  // namespace quillo
