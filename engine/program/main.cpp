// quilloengine: runs the game of the program's folder.

#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <string_view>
#include <thread>

#include "common/clock.hpp"
#include "common/settings.hpp"
#include "common/stop_request.hpp"
#include "engine/input/window_input.hpp"
#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "engine/shell/run.hpp"
#include "engine/shell/sdl_platform.hpp"
#include "engine/shell/startup.hpp"

namespace quillo {
namespace {

// Frames until the close went through: the frame pass, the close gate,
// then the rest of the 20 ms frame period.
void runloop(Run& run) {
  using clock = std::chrono::steady_clock;
  WindowInput input(run.vars, run.services);
  clock::time_point last = clock::now();
  while (!run.closed) {
    const clock::time_point start = clock::now();
    framepass(run, input, std::chrono::duration<double, std::milli>(start - last).count());
    serviceclose(run);
    last = start;
    std::this_thread::sleep_until(start + std::chrono::milliseconds(FixedStepTimer::frame_period_ms));
  }
}

int run(int argc, char** argv) {
  const Codepage& cp = codepage(system_codepage());
  SdlPlatform platform(cp);
  Run run(platform, cp, system_clock(), std::random_device{}());
  // SIGTERM and SIGINT end the program as an accepted close, at any moment.
  StopSignals signals(run.services.stop);
  StartupInput input;
  input.programfolder = programfolderpath();
  input.documents = specialfolder(SpecialFolder::personal);
  input.tempbase = gettemppath();
  input.devmodearg = argc > 1 && std::string_view(argv[1]) == "-devmode";
  bool started = false;
  try {
    started = startrun(run, input);
    if (started) runloop(run);
  } catch (...) {
    // The temporary game folder and the lock go even when the run fails.
    FormDestroy(run);
    throw;
  }
  FormDestroy(run);
  // A game that could not start, or could not be played (a refused or
  // broken game file), ends with a failure status.
  return started && !run.failed ? 0 : 1;
}

}  // namespace
}  // namespace quillo

int main(int argc, char** argv) {
  quillo::read_time_zone_once();
  try {
    return quillo::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quilloengine: %s\n", e.what());
    return 1;
  }
}
