#pragma once
// A whole game run in-process on a real canvas (SDL_VIDEODRIVER=offscreen):
// the game is written into a program folder, started up with a fixed clock
// and a fake audio host, and driven frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "engine/shell/run_services.hpp"
#include "engine/shell/startup.hpp"
#include "platform/canvas/sdl_canvas.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/shell/fake_audio.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/loading_game.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {

struct GameRun {
  explicit GameRun(const GameFixture& fixture) {
    write_game_folder(program.path(), {});
    LoadingGameMedia media;
    media.sound = read_file(write_wav(scratch, "s.wav", sine(440, 0.1))).value();
    write_loading_game(program.path(), fixture, media);
    shell.audio = &audio;
    vars->clock = &clock;
    StartupInput input;
    input.programfolder = program.path();
    input.documents = home.path() / "Documents";
    input.tempbase = home.path() / "tmp";
    input.displays = {ScreenRect{0, 0, 1920, 1080}};
    StartupResult started = FormCreate(shell, input);
    stop = started.stop;
    if (!stop.empty()) return;
    WindowSetup small = started.window;
    small.scale = 1;
    window = std::make_unique<Window>(small, codepage(1252));
    shell.opencanvas = [this] { return open_sdl_canvas(*window, {}); };
    shell.showmessage = [this](std::string_view, std::string_view text) { messages.emplace_back(text); };
    services = std::make_unique<RunServices>(shell, mixer, 7);
  }

  ~GameRun() {
    pin_gl_libraries();
    services.reset();
    FormDestroy(shell);
  }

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

  bool reachplay() {
    return rununtil([this] { return vars->gamestate == "ingame"; });
  }

  TempFolder program, home, scratch;
  Mixer mixer;
  std::unique_ptr<Mainvars> vars = std::make_unique<Mainvars>();
  Shell shell{*vars, codepage(1252)};
  FakeAudio audio;
  FixedClock clock{{}, 5000};
  std::string stop;
  std::vector<std::string> messages;
  std::unique_ptr<Window> window;
  std::unique_ptr<RunServices> services;
};

}  // namespace quillo
