// A frame of the engine against the least a frame can cost on the same
// OpenGL (bench/bare_present.hpp), on the video driver there is: the X
// server of DISPLAY when SDL_VIDEODRIVER leaves it to SDL, else the
// offscreen one. The demo is played, in full screen on the driver's first
// display, until the hero stands in the hall after the start cutscene;
// then batches of frames of the engine (each with its logic tick) and of a
// bare present of one game-size picture over the same viewport of a window
// of the same size alternate. The processor time counts every thread of
// the process, since a software OpenGL draws on threads of its own; each
// batch ends when the driver has finished its drawing.
//
// Counters: `ratio` (the engine's processor time per frame over the bare
// present's; target: at most 1.5 in the hall), `engine_cpu_ms` and
// `bare_cpu_ms` per frame, and `engine_fps` and `bare_fps`, the frames a
// wall-clock second each would draw unpaced. BM_FrameVsBarePresent/hall
// is the room as the player finds it; /effects has fog, underwater and
// motion blur on, the heaviest passes the frame draws.

#include <benchmark/benchmark.h>
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "bench/bare_present.hpp"
#include "engine/render/interface.hpp"
#include "engine/render/present.hpp"
#include "engine/render/scene.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/lookups.hpp"
#include "tests/support/engine_run.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

constexpr int batchframes = 25;

struct Spent {
  double cpu_ms = 0;
  double wall_ms = 0;
};

double processcpums() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits until the driver has drawn everything asked of the window's
// renderer: reading a pixel back needs the finished picture.
void finishdrawing(const Window& window) {
  SDL_Renderer* renderer = SDL_GetRenderer(window.native());
  std::uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  if (renderer) SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// Adds the cost of `frames` calls of `frame` on the window to `spent`.
template <class Frame>
void timebatch(Spent& spent, const Window& window, Frame frame) {
  finishdrawing(window);
  const double cpu = processcpums();
  const auto wall = std::chrono::steady_clock::now();
  for (int k = 0; k < batchframes; ++k) frame();
  finishdrawing(window);
  spent.cpu_ms += processcpums() - cpu;
  spent.wall_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
}

enum class Scene { hall, effects };

void BM_FrameVsBarePresent(benchmark::State& state, Scene scene) {
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  TempFolder program;
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  EngineRun run(program.path(), 7, TestPlatform::Canvases::screen);
  Mainvars& vars = run.vars;
  const auto frame = [&] { run.rununtil([] { return false; }, 1, FixedStepTimer::frame_period_ms); };
  // The hall after the start cutscene, with nothing left to run.
  const auto idleinhall = [&] {
    return vars.currentroom == roomindex(vars, "hall") && vars.fadestate == FadeState::voll &&
           !vars.cutmode.incutscene && vars.eventqueue.empty();
  };
  if (!run.started || !run.runtoplay() || !run.rununtil(idleinhall, 3000, FixedStepTimer::frame_period_ms) ||
      !run.platform.sdlwindow) {
    state.SkipWithError("the demo did not reach the hall");
    return;
  }
  if (scene == Scene::effects) {
    for (const char* line : {"starteffect (fog; 30)", "starteffect (underwater)", "starteffect (motionblur; 40)"})
      runscriptline(vars, run.engine.services, line);
  }
  for (int k = 0; k < batchframes; ++k) frame();  // the effects at their strength, the pictures looked up

  const Window& engine = *run.platform.sdlwindow;
  WindowSetup setup;
  setup.title = "bare present";
  setup.scale = 0;
  setup.game_width = vars.screenwidth;
  setup.game_height = vars.screenheight;
  Window barewindow(setup, codepage(1252));
  BarePresent bare(barewindow, vars.screenwidth, vars.screenheight);

  // The passes every frame draws, each on its own: the scene and the
  // interface into their targets, the present pass into the window.
  Graphics& graphics = run.engine.services.graphics;
  Canvas& canvas = *run.engine.canvas;
  const auto scenepass = [&] {
    if (drawinto(graphics, drawpage(vars.scenetarget, vars.renderpage), true)) renderscene(vars, graphics);
  };
  const auto interfacepass = [&] {
    if (drawinto(graphics, drawpage(vars.interfacetarget, vars.renderpage), true))
      renderinterface(vars, graphics, run.engine.services.images, run.engine.framerate);
  };
  const auto presentpass = [&] {
    canvas.set_target(no_texture);
    canvas.clear(0xFF000000);
    presentrender(vars, graphics);
    canvas.present();
  };

  // The passes the Parts require of every frame, back to back as a frame
  // draws them, and each one's share: what it adds to those after it.
  Spent enginespent, barespent, floorspent, withoutscene, presentspent;
  for (auto _ : state) {
    timebatch(enginespent, engine, frame);
    timebatch(barespent, barewindow, [&] { bare.frame(); });
    timebatch(floorspent, engine, [&] {
      scenepass();
      interfacepass();
      presentpass();
    });
    timebatch(withoutscene, engine, [&] {
      interfacepass();
      presentpass();
    });
    timebatch(presentspent, engine, presentpass);
  }
  const double frames = static_cast<double>(state.iterations()) * batchframes;
  state.counters["engine_cpu_ms"] = enginespent.cpu_ms / frames;
  state.counters["bare_cpu_ms"] = barespent.cpu_ms / frames;
  state.counters["ratio"] = enginespent.cpu_ms / barespent.cpu_ms;
  state.counters["floor_cpu_ms"] = floorspent.cpu_ms / frames;
  state.counters["floor_ratio"] = floorspent.cpu_ms / barespent.cpu_ms;
  state.counters["scene_cpu_ms"] = (floorspent.cpu_ms - withoutscene.cpu_ms) / frames;
  state.counters["interface_cpu_ms"] = (withoutscene.cpu_ms - presentspent.cpu_ms) / frames;
  state.counters["present_cpu_ms"] = presentspent.cpu_ms / frames;
  state.counters["engine_fps"] = frames * 1000 / enginespent.wall_ms;
  state.counters["bare_fps"] = frames * 1000 / barespent.wall_ms;
  state.counters["window_width"] = engine.client_width();
  state.counters["window_height"] = engine.client_height();
}
BENCHMARK_CAPTURE(BM_FrameVsBarePresent, hall, Scene::hall)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_FrameVsBarePresent, effects, Scene::effects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace quillo
