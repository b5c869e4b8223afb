// The loader's own time on the demo game: the loading sequence that runs
// inside the "loading" tick, without the fades of the loading screen around
// it. Target: under 0.3 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "engine/shell/run_services.hpp"
#include "engine/shell/startup.hpp"
#include "platform/canvas/sdl_canvas.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

// Starts the engine on a built game folder and runs frames into play; the
// time is that of the loader alone. Nothing when the game did not load.
std::optional<double> loadertime(const std::filesystem::path& program) {
  TempFolder home;
  Mixer mixer;
  auto vars = std::make_unique<Mainvars>();
  Shell shell(*vars, codepage(1252));
  FixedClock clock{{}, 5000};
  vars->clock = &clock;
  StartupInput input;
  input.programfolder = program;
  input.documents = home.path() / "Documents";
  input.tempbase = home.path() / "tmp";
  input.displays = {ScreenRect{0, 0, 1920, 1080}};
  StartupResult started = FormCreate(shell, input);
  if (!started.stop.empty()) return std::nullopt;
  WindowSetup small = started.window;
  small.scale = 1;
  Window window(small, codepage(1252));
  shell.opencanvas = [&] { return open_sdl_canvas(window, {}); };
  shell.showmessage = [](std::string_view, std::string_view) {};
  RunServices services(shell, mixer, 7);
  std::chrono::duration<double> spent{};
  const std::function<void()> load = shell.calls.loadgamedata;
  shell.calls.loadgamedata = [&] {
    const auto start = std::chrono::steady_clock::now();
    load();
    spent = std::chrono::steady_clock::now() - start;
  };
  for (int frame = 0; frame < 300 && vars->gamestate != "ingame" && !shell.closed; ++frame) {
    shell.timer.advance(FixedStepTimer::frame_period_ms);
    TimerEvent(shell);
    serviceclose(shell);
  }
  const bool loaded = vars->gamestate == "ingame";
  FormDestroy(shell);
  if (!loaded) return std::nullopt;
  return spent.count();
}

void BM_LoadDemo(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempFolder program;
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  for (auto _ : state) {
    const std::optional<double> seconds = loadertime(program.path());
    if (!seconds) {
      state.SkipWithError("the demo did not load");
      return;
    }
    state.SetIterationTime(*seconds);
  }
}
BENCHMARK(BM_LoadDemo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace quillo
