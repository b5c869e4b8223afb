// The loader's own time: the loading sequence that runs inside the
// "loading" tick, without the fades of the loading screen around it. On the
// demo game (target: under 0.3 s) and on a game of the greatest size, with
// counters of what the loader took in and of the processor time it took on
// the main thread (`cpu_ms`). For the greatest game `over_inflate` is the
// loader's time over the time merely reading every member of the archives
// it reads, one at a time on one thread, measured beside it in the same run
// (target: at most 1.0); `inflate_ms` gives that time.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>

#include "bench/full_game.hpp"
#include "bench/thread_cpu_clock.hpp"
#include "common/clock.hpp"
#include "common/text.hpp"
#include "tests/support/engine_run.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The first console line that tells of a fault, or a message shown to the
// player; empty when there is none.
std::string firsterror(const EngineRun& run) {
  if (!run.platform.messages.empty()) return run.platform.messages.front();
  static constexpr std::array<std::string_view, 8> faults{
      "error", "not found", "does not exist", "has no ", "could not", "cannot", "refused", "ignored"};
  for (const std::string& line : run.vars.konsole.liste) {
    const std::string lower = lowercase(line);
    for (std::string_view fault : faults)
      if (lower.find(fault) != std::string::npos) return line;
  }
  return {};
}

// What the loader took in, from the state it left.
void countloaded(benchmark::State& state, const Mainvars& m) {
  double pages = 0;
  for (int n = 1; n <= m.fontcount; ++n)
    for (int k = 1; k <= m.gamefonts[n].bmpcount; ++k) pages += m.gamefonts[n].images[k] != -1;
  double cursors = 0, overlays = 0, items = 0, slots = 0;
  for (int slot = 1; slot <= m.gameimages.hi(); ++slot) {
    const std::string& key = m.gameimages[slot].name;
    if (m.gameimages[slot].id == -1) continue;
    ++slots;
    cursors += key.starts_with("mou_");
    overlays += key.starts_with("tas_") || key.starts_with("coi_") || key.starts_with("any_");
    items += key.starts_with("ite_");
  }
  double walksounds = 0;
  for (const Rroomchar& rc : m.roomchars) walksounds += rc.walksound_on;
  std::error_code ec;
  double music = 0;
  for (fs::directory_iterator it(fs::path(m.tempfolder) / "music", ec), end; !ec && it != end; it.increment(ec))
    ++music;
  state.counters["fonts"] = m.fontcount;
  state.counters["font_pages"] = pages;
  state.counters["image_slots"] = slots;
  state.counters["cursor_pictures"] = cursors;
  state.counters["overlay_pictures"] = overlays;
  state.counters["item_pictures"] = items;
  state.counters["sounds"] = static_cast<double>(m.extractedsounds.size());
  state.counters["music_files"] = music;
  state.counters["walk_sounds"] = walksounds;
}

// Reads every member of an archive into memory, one after another.
void inflatemembers(const Archive& archive,
                    const std::function<void(const std::string&, const std::string&)>& each = {}) {
  for (const ArchiveMember& member : archive.members()) {
    std::optional<std::string> bytes = archive.read(member.name);
    if (each && bytes) each(member.name, *bytes);
    benchmark::DoNotOptimize(bytes);
  }
}

// The time to read every member of the archives the loader reads (game.dat,
// music.dat, fonts.dat and the font archives in it, gfx.dat, sfx.dat), one
// at a time on this thread.
std::chrono::duration<double> inflatetime(const fs::path& program, const std::optional<std::string>& password) {
  const auto start = std::chrono::steady_clock::now();
  for (const char* name : {"game.dat", "music.dat", "fonts.dat", "gfx.dat", "sfx.dat"}) {
    Archive archive = Archive::open_file(program / "data" / name);
    if (password) archive.set_password(*password);
    const bool fonts = std::string_view(name) == "fonts.dat";
    inflatemembers(archive, [&](const std::string& member, const std::string& bytes) {
      if (!fonts) return;
      Archive inner = Archive::open_memory(bytes, member);
      if (password) inner.set_password(*password);
      inflatemembers(inner);
    });
  }
  return std::chrono::steady_clock::now() - start;
}

// Starts the engine on a built game folder and runs frames into play,
// timing the loader alone. Skips the benchmark with the reason when the
// game does not reach play, or the console or a message tells of a fault.
// With `inflating`, each iteration also times merely reading the members.
void timeloads(benchmark::State& state, const fs::path& program, bool inflating = false) {
  ThreadCpuClock::duration cputotal{};
  std::chrono::duration<double> loadtotal{}, inflatetotal{};
  for (auto _ : state) {
    EngineRun run(program);
    if (!run.started) {
      state.SkipWithError("the game could not start");
      return;
    }
    // The loader runs inside one frame's tick: the frame that leaves the
    // loading picture faded in and ends with the game loaded.
    std::chrono::duration<double> spent{};
    ThreadCpuClock::duration cpu{};
    std::string fault;
    const auto beforeload = [&] {
      const GameState s = run.vars.gamestate;
      return (s == GameState::prepreloading || s == GameState::preloading) && !run.engine.closed;
    };
    for (int frame = 0; frame < 300 && beforeload(); ++frame) {
      const auto start = std::chrono::steady_clock::now();
      const auto cpustart = ThreadCpuClock::now();
      run.pass();
      cpu = ThreadCpuClock::now() - cpustart;
      spent = std::chrono::steady_clock::now() - start;
    }
    // The console keeps its last 100 lines: look before play adds more.
    fault = firsterror(run);
    run.runtoplay();
    if (fault.empty()) fault = firsterror(run);
    if (fault.empty() && run.vars.gamestate != GameState::ingame) fault = "the game did not reach play";
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      return;
    }
    state.SetIterationTime(spent.count());
    cputotal += cpu;
    loadtotal += spent;
    countloaded(state, run.vars);
    if (inflating) inflatetotal += inflatetime(program, run.engine.services.archives.password());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = millis(cputotal) / iterations;
  if (inflating) {
    state.counters["inflate_ms"] = 1000 * inflatetotal.count() / iterations;
    state.counters["over_inflate"] = loadtotal.count() / inflatetotal.count();
  }
}

// The environment the program runs in, set while no other thread runs.
void useoffscreendrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  read_time_zone_once();
}

void BM_LoadDemo(benchmark::State& state) {
  useoffscreendrivers();
  TempFolder program;
  buildgame(fs::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  timeloads(state, program.path());
}
BENCHMARK(BM_LoadDemo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The game of the greatest size, built once for the whole run.
const fs::path& maxgame() {
  static const TempFolder program;
  static const bool built = (writemaxgame(program.path()), true);
  (void)built;
  return program.path();
}

void BM_LoadMaxGame(benchmark::State& state) {
  useoffscreendrivers();
  timeloads(state, maxgame(), true);
}
BENCHMARK(BM_LoadMaxGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quillo
