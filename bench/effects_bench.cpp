// The frame's own cost (target: under 2 ms, a tenth of the 20 ms frame)
// with the heaviest set of screen effects a game can have at once, on the
// recording canvas: the busiest room (bench/busiest_room.hpp) with its
// floor reflection and two wall mirrors each showing all 127 characters, heat,
// motion blur with its four ghosts and a capture every frame, pixelate,
// ten lightnings of 20 segments, every overlay (fog, noise, colour noise,
// scanlines, monitor, super 8, white flash), the drugged wobble, zoom and
// the negative. Heat excludes underwater and warp speed; motion blur
// excludes the glow. The whole frame runs: the effect areas, the scene, the
// effect passes, the capture, the interface and the present pass.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/busiest_room.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/shell/frame.hpp"
#include "engine/world/effects_step.hpp"
#include "tests/support/fixed_clock.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/test_platform.hpp"

namespace quillo {
namespace {

constexpr int screenwidth = 1920;
constexpr int screenheight = 1080;

class HeaviestEffects {
 public:
  HeaviestEffects() {
    write_game_folder(folder.path(), {"Effects", screenwidth, screenheight});
    m.programfolder = folder.path().string();
    m.viewport = {0, 0, screenwidth, screenheight};
    m.monitorwidth = screenwidth;
    m.monitorheight = screenheight;
    size_screen_tables(m, screenwidth, screenheight);
    TimerEvent(run);  // the device connects and makes its targets
    SceneState scene(*platform.canvas, m, screenwidth, screenheight);
    BusiestRoom room(scene);
    mirroreveryone();
    starteffects();
  }

  void frame() {
    platform.canvas->forget_calls();
    m.effects.motionblurgrab = true;
    TimerEvent(run);
  }

  std::size_t calls() const { return platform.canvas->calls().size(); }

 private:
  // Every character stands before both wall mirrors, which show its back
  // in the pictures of its front.
  void mirroreveryone() {
    for (int n = 1; n <= activeroomchars; ++n) {
      Rcharacter& character = m.characters[n];
      const auto front = character.frame[1];  // a copy: writing set 2 may move set 1
      character.frame.write(2) = front;
      character.width[2] = character.width[1];
      character.middle[2] = character.middle[1];
    }
    for (int k : {2, 3}) m.rooms[m.currentroom].fxshape[k].middle = 1;
  }

  // Started by their commands (motion blur before pixelate, which it
  // would switch off), then run for a fifth of a second so that every
  // effect stands at its strength and the ghosts show.
  void starteffects() {
    for (const char* line :
         {"starteffect (motionblur; 40)", "starteffect (pixelate; 1)", "starteffect (heat)",
          "starteffect (fog; 30)", "starteffect (noise; 20)", "starteffect (colornoise; 20)",
          "starteffect (scanlines; 30)", "starteffect (monitor; 30)", "starteffect (super8)",
          "starteffect (whiteflash; 2000; 2000)", "starteffect (drugged; 40)",
          "starteffect (zoom; 960; 540; 120)", "starteffect (negative)"})
      runscriptline(m, run.services, line);
    for (int n = 1; n <= 10; ++n)
      runscriptline(m, run.services,
                    "starteffect (lightning; " + std::to_string(n) + "; " + std::to_string(100 * n) +
                        "; 0; 500; 900; 200; 220; 255; 20; 30; 3)");
    for (int tick = 0; tick < 12; ++tick) {
      effectsstep(m, run.services.random);
      lightningstep(m, run.services.random);
    }
  }

  TempFolder folder;
  TestPlatform platform;
  FixedClock clock{{}, 1000};
  Run run{platform, codepage(1252), clock, 7};
  Mainvars& m = run.vars;
};

void BM_HeaviestEffectsFrame(benchmark::State& state) {
  HeaviestEffects effects;
  effects.frame();  // the frame slots are looked up once
  for (auto _ : state) effects.frame();
  state.counters["draw_calls"] = static_cast<double>(effects.calls());
}
BENCHMARK(BM_HeaviestEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo
