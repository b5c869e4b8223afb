// The loader's own time on the demo game: the loading sequence that runs
// inside the "loading" tick, without the fades of the loading screen around
// it. Target: under 0.3 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "tests/support/engine_run.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

// Starts the engine on a built game folder and runs frames into play; the
// time is that of the loader alone. Nothing when the game did not load.
std::optional<double> loadertime(const std::filesystem::path& program) {
  EngineRun run(program);
  if (!run.stop.empty()) return std::nullopt;
  std::chrono::duration<double> spent{};
  const std::function<void()> load = run.shell.calls.loadgamedata;
  run.shell.calls.loadgamedata = [&] {
    const auto start = std::chrono::steady_clock::now();
    load();
    spent = std::chrono::steady_clock::now() - start;
  };
  run.runtoplay();
  if (run.vars->gamestate != "ingame") return std::nullopt;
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
