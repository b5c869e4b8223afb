// Loading a game.dat with every table full: the whole read against merely
// inflating its members. Target: the whole load costs at most 1.5 times the
// inflate (LoadWholeGame's `ratio` counter at most 1.5; `cpu_ratio` gives
// the same by processor time, which a busy machine disturbs less).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/full_game.hpp"
#include "bench/thread_cpu_clock.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "engine/state/gamedata_writer.hpp"

namespace quillo {
namespace {

const std::string& fullgamedat() {
  static const std::string bytes = gamedatarchive(gamemembers(fullgame(), defaultpassworddivisors));
  return bytes;
}

// Reads every member of game.dat into memory, as the load does, without
// parsing them.
void inflateall(const Archive& archive) {
  for (const ArchiveMember& member : archive.members())
    benchmark::DoNotOptimize(archive.read(member.name));
}

void InflateMembers(benchmark::State& state) {
  const Archive archive = Archive::open_memory(fullgamedat(), "game.dat");
  for (auto _ : state) inflateall(archive);
}

// Wall and processor time spent in one kind of work.
struct Spent {
  std::chrono::steady_clock::duration wall{};
  ThreadCpuClock::duration cpu{};

  template <class Work>
  void time(Work work) {
    const auto wallstart = std::chrono::steady_clock::now();
    const auto cpustart = ThreadCpuClock::now();
    work();
    cpu += ThreadCpuClock::now() - cpustart;
    wall += std::chrono::steady_clock::now() - wallstart;
  }
};

// The whole load. Each iteration also inflates the members, untimed, so that
// `ratio` (load time over inflate time) compares runs made side by side, which
// a busy machine slows alike.
void LoadWholeGame(benchmark::State& state) {
  const Archive archive = Archive::open_memory(fullgamedat(), "game.dat");
  Spent inflating;
  Spent loading;
  for (auto _ : state) {
    state.PauseTiming();
    auto vars = std::make_unique<Mainvars>();
    vars->screenwidth = 640;
    vars->screenheight = 480;
    ArchiveSession media;
    LoadReport report;
    inflating.time([&] { inflateall(archive); });
    state.ResumeTiming();
    loading.time([&] { benchmark::DoNotOptimize(readgamedata(*vars, archive, media, codepage(1252), report)); });
    state.PauseTiming();
    vars.reset();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["inflate_ms"] = millis(inflating.wall) / iterations;
  state.counters["ratio"] = millis(loading.wall) / millis(inflating.wall);
  state.counters["inflate_cpu_ms"] = millis(inflating.cpu) / iterations;
  state.counters["cpu_ratio"] = millis(loading.cpu) / millis(inflating.cpu);
}

BENCHMARK(InflateMembers)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
