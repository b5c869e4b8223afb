// The scene renderer's own cost per frame (target: under 2 ms, a tenth of
// the 20 ms frame) on the busiest room a game can have, drawn on the
// recording canvas: every image slot taken with the room's pictures last,
// 200 room objects of two pictures each before, among and in front of the
// characters, 127 characters of two pictures each, parallax, 500
// particles, the three effect areas, ten lightning bolts of 20 segments,
// 50 texts bound to the room and every overlay.

#include <benchmark/benchmark.h>

#include "bench/busiest_room.hpp"
#include "engine/render/scene.hpp"
#include "platform/canvas/recording_canvas.hpp"

namespace quillo {
namespace {

// The room drawn on the recording canvas.
class RoomScene {
 public:
  RoomScene() { scene.addtargets(); }

  void frame() {
    canvas.forget_calls();
    renderscene(*scene.vars, scene.graphics);
  }

  std::size_t calls() const { return canvas.calls().size(); }

 private:
  RecordingCanvas canvas;
  SceneState scene{canvas, 1920, 1080};
  BusiestRoom room{scene};
};

void BM_BusiestRoomFrame(benchmark::State& state) {
  RoomScene room;
  room.frame();  // the frame slots are looked up once
  for (auto _ : state) room.frame();
  state.counters["draw_calls"] = static_cast<double>(room.calls());
}
BENCHMARK(BM_BusiestRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo
