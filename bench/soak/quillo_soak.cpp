// quillo_soak TICKS SEED: the demo game played headless (offscreen drawing,
// no sound output, a fixed clock) for TICKS logic ticks under random mouse
// moves and clicks, keys and gamepad input from a generator seeded by
// SEED, saving and loading along the way. The resident memory is printed
// every 10,000 ticks; the program ends non-zero when it ends more than 5%
// above its level after the first 10,000 ticks.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "engine/script/saved_games.hpp"
#include "engine/shell/frame.hpp"
#include "platform/window/virtual_keys.hpp"
#include "tests/support/engine_run.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

constexpr long sampleticks = 10000;
constexpr long saveticks = 5000;      // a save every this many ticks, a load halfway between
constexpr int ticksperframe = 8;      // the most one frame runs
constexpr double allowedgrowth = 1.05;

// The resident memory in kB, from /proc/self/status; 0 when unknown.
long residentkb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  return 0;
}

std::optional<unsigned long> number(std::string_view text) {
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Queues window events for the next frame pass, as the window would.
class Player {
 public:
  Player(EngineRun& run, std::uint32_t seed) : run_(run), random_(seed) {
    pad_ = &run.platform.joysticks->plug(0);
  }

  // One random thing the player does: the mouse, a key or the pad.
  void act() {
    const Mainvars& m = run_.vars;
    switch (pick(6)) {
      case 0:
      case 1: {
        const int x = pick(m.screenwidth), y = pick(m.screenheight);
        queue([x, y](WindowEvents& events) { events.mousemove({}, x, y); });
        break;
      }
      case 2: click(pick(3) == 0 ? button_right : button_left); break;
      case 3: key(); break;
      default: pad(); break;
    }
  }

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n > 0 ? n : 1)); }

  void queue(std::function<void(WindowEvents&)> event) { run_.platform.queued.push_back(std::move(event)); }

  void click(std::string_view button) {
    const int x = pick(run_.vars.screenwidth), y = pick(run_.vars.screenheight);
    queue([button, x, y](WindowEvents& events) {
      events.mousedown(button, {}, x, y);
      events.mouseup(button, {}, x, y);
    });
  }

  // Not Esc: it opens the built-in menu, which no key closes, and the
  // soak would spend its ticks there.
  void key() {
    static constexpr int keys[] = {vk::space, vk::return_key, vk::left, vk::right, vk::up,
                                   vk::down,   vk::tab,   vk::back,       'A',      'S',       'L',
                                   'Q',        'P',       vk::f1,         vk::pageup, vk::pagedown};
    const int code = keys[pick(static_cast<int>(std::size(keys)))];
    queue([code](WindowEvents& events) {
      events.keydown(code, {});
      if (code >= 'A' && code <= 'Z') events.keypress(static_cast<unsigned char>(code - 'A' + 'a'));
      events.keyup(code);
    });
  }

  void pad() {
    for (int32_t& axis : pad_->axes) axis = pick(joy_axis_max + 1);
    pad_->buttons = static_cast<std::uint32_t>(pick(4) == 0 ? 1u << pick(10) : 0);
  }

  EngineRun& run_;
  std::mt19937 random_;
  JoyState* pad_ = nullptr;
};

// Saves to or loads one of three slots; a fault is counted, not fatal.
void saveorload(EngineRun& run, long tick, int& faults) {
  const int slot = 1 + static_cast<int>(tick / saveticks % 3);
  try {
    if (tick % saveticks == 0) {
      savegame(run.vars, run.engine.services, slot);
    } else if (slotsaved(run.vars, slot)) {
      loadgame(run.vars, run.engine.services, slot);
    }
  } catch (const std::exception& e) {
    ++faults;
    std::fprintf(stderr, "tick %ld: %s\n", tick, e.what());
  }
}

int soak(long ticks, std::uint32_t seed) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempFolder program;
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  EngineRun run(program.path(), seed);
  if (!run.started || !run.runtoplay()) {
    std::fprintf(stderr, "the demo did not start\n");
    return 2;
  }
  Player player(run, seed);
  int faults = 0, quits = 0;
  long menuframes = 0;
  long baseline = 0, resident = 0;
  for (long tick = 0; tick < ticks;) {
    player.act();
    run.clock.ms += ticksperframe * FixedStepTimer::frame_period_ms;
    // The frame pass without the close gate: a quit the player chose is
    // counted and the game goes on.
    framepass(run.engine, run.input, ticksperframe * FixedStepTimer::frame_period_ms);
    if (run.vars.closerequested) ++quits;
    if (run.vars.menuopen) ++menuframes;
    run.vars.closerequested = false;
    for (int k = 0; k < ticksperframe && tick < ticks; ++k) {
      ++tick;
      if (tick % (saveticks / 2) == 0) saveorload(run, tick, faults);
      if (tick % sampleticks == 0 || tick == ticks) {
        resident = residentkb();
        if (tick == sampleticks) baseline = resident;
        std::printf("ticks %ld: VmRSS %ld kB\n", tick, resident);
        std::fflush(stdout);
      }
    }
  }
  std::printf("errors shown %zu, save/load faults %d, quits refused %d, frames with the menu open %ld\n",
              run.platform.messages.size(), faults, quits, menuframes);
  if (baseline > 0 && resident > baseline * allowedgrowth) {
    std::printf("memory grew from %ld kB to %ld kB: more than 5%%\n", baseline, resident);
    return 1;
  }
  std::printf("memory after %ld ticks: %ld kB, after %ld: %ld kB\n", sampleticks, baseline, ticks, resident);
  return 0;
}

}  // namespace
}  // namespace quillo

int main(int argc, char** argv) {
  const auto ticks = argc == 3 ? quillo::number(argv[1]) : std::nullopt;
  const auto seed = argc == 3 ? quillo::number(argv[2]) : std::nullopt;
  if (!ticks || !seed) {
    std::fprintf(stderr, "usage: quillo_soak TICKS SEED\n");
    return 2;
  }
  try {
    return quillo::soak(static_cast<long>(*ticks), static_cast<std::uint32_t>(*seed));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillo_soak: %s\n", e.what());
    return 2;
  }
}
