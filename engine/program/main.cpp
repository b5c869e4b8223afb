// quilloengine: runs the game of the program's folder.

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <random>
#include <string_view>
#include <thread>

#include "common/settings.hpp"
#include "engine/shell/close.hpp"
#include "engine/shell/frame.hpp"
#include "engine/shell/run_services.hpp"
#include "engine/shell/mixer_audio.hpp"
#include "engine/shell/startup.hpp"
#include "platform/canvas/sdl_canvas.hpp"
#include "platform/window/displays.hpp"
#include "platform/window/message_box.hpp"

namespace quillo {
namespace {

// The window's events. Input goes to the input handlers once they exist;
// for now only the close request has somewhere to go.
class ShellEvents final : public WindowEvents {
 public:
  explicit ShellEvents(Shell& shell) : shell_(shell) {}
  void mousemove(ShiftState, int, int) override {}
  void mousedown(std::string_view, ShiftState, int, int) override {}
  void mouseup(std::string_view, ShiftState, int, int) override {}
  void mousewheeldown() override {}
  void mousewheelup() override {}
  void keydown(int, ShiftState) override {}
  void keyup(int) override {}
  void keypress(unsigned char) override {}
  void closerequest() override { requestclose(shell_); }

 private:
  Shell& shell_;
};

std::vector<ScreenRect> displaybounds() {
  std::vector<ScreenRect> bounds;
  for (const DisplayInfo& d : displays()) bounds.push_back(d.bounds);
  return bounds;
}

// Frames until the close went through: events, timer, frame, close gate,
// then the rest of the 20 ms frame period.
void runloop(Shell& shell, Window& window) {
  using clock = std::chrono::steady_clock;
  ShellEvents events(shell);
  clock::time_point last = clock::now();
  while (!shell.closed) {
    const clock::time_point start = clock::now();
    window.pump(events);
    shell.timer.advance(std::chrono::duration<double, std::milli>(start - last).count());
    last = start;
    TimerEvent(shell);
    serviceclose(shell);
    std::this_thread::sleep_until(start + std::chrono::milliseconds(FixedStepTimer::frame_period_ms));
  }
}

int run(int argc, char** argv) {
  const Codepage& cp = codepage(system_codepage());
  // Whatever way run ends, the sound output closes (with audio) before the
  // game state goes, and the mixer outlives both.
  Mixer mixer;
  auto vars = std::make_unique<Mainvars>();
  MixerAudio audio(mixer);
  Shell shell(*vars, cp);
  shell.audio = &audio;

  StartupInput input;
  input.programfolder = programfolderpath();
  input.documents = specialfolder(SpecialFolder::personal);
  input.tempbase = gettemppath();
  input.devmodearg = argc > 1 && std::string_view(argv[1]) == "-devmode";
  input.displays = displaybounds();
  StartupResult started = FormCreate(shell, input);
  if (!started.stop.empty()) {
    std::fprintf(stderr, "quilloengine: %s\n", started.stop.c_str());
    return 1;
  }
  if (!started.missing.empty()) {
    for (const std::string& message : started.missing) {
      message_box("quilloengine", message, MessageIcon::error, cp);
    }
    FormDestroy(shell);
    return 1;
  }

  Window window(started.window, cp);
  shell.opencanvas = [&]() -> std::unique_ptr<Canvas> {
    try {
      return open_sdl_canvas(window, {shell.vars.vsync});
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quilloengine: %s\n", e.what());
      return nullptr;
    }
  };
  shell.showmessage = [&](std::string_view title, std::string_view text) {
    message_box(title, text, MessageIcon::error, cp, &window);
  };
  RunServices services(shell, mixer, std::random_device{}());
  runloop(shell, window);
  FormDestroy(shell);
  return 0;
}

}  // namespace
}  // namespace quillo

int main(int argc, char** argv) {
  try {
    return quillo::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quilloengine: %s\n", e.what());
    return 1;
  }
}
