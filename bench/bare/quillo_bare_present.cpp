// quillo_bare_present [WIDTH HEIGHT]: a full-screen window that presents one
// picture of the game size (640 x 480 unless given) over its letterboxed
// viewport at most 50 times a second, as the engine's loop paces its
// frames, until it is closed. Its processor time and resident memory are
// the yardstick for the engine's own, measured the same way beside it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "bench/bare_present.hpp"
#include "common/fixed_step_timer.hpp"

namespace quillo {
namespace {

// Watches for the window's close; the rest of its events mean nothing here.
class CloseWatch : public WindowEvents {
 public:
  void mousemove(ShiftState, int, int) override {}
  void mousedown(std::string_view, ShiftState, int, int) override {}
  void mouseup(std::string_view, ShiftState, int, int) override {}
  void mousewheeldown() override {}
  void mousewheelup() override {}
  void keydown(int, ShiftState) override {}
  void keyup(int) override {}
  void keypress(unsigned char) override {}
  void closerequest() override { closed = true; }
  void windowlost() override { closed = true; }
  bool closed = false;
};

int run(int argc, char** argv) {
  WindowSetup setup;
  setup.title = "bare present";
  setup.scale = 0;
  if (argc == 3) {
    setup.game_width = std::atoi(argv[1]);
    setup.game_height = std::atoi(argv[2]);
  }
  Window window(setup, codepage(1252));
  BarePresent bare(window, setup.game_width, setup.game_height);
  CloseWatch watch;
  using clock = std::chrono::steady_clock;
  while (!watch.closed) {
    const clock::time_point start = clock::now();
    window.pump(watch);
    bare.frame();
    std::this_thread::sleep_until(start + std::chrono::milliseconds(FixedStepTimer::frame_period_ms));
  }
  return 0;
}

}  // namespace
}  // namespace quillo

int main(int argc, char** argv) {
  try {
    return quillo::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillo_bare_present: %s\n", e.what());
    return 1;
  }
}
