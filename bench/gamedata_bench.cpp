// Loading a game.dat with every table full: the whole read against merely
// inflating its members. Target: the whole load costs at most twice the
// inflate (LoadWholeGame's `ratio` counter at most 2).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/full_game.hpp"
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

// The whole load. Each iteration also inflates the members, untimed, so that
// `ratio` (load time over inflate time) compares runs made side by side, which
// a busy machine slows alike.
void LoadWholeGame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Archive archive = Archive::open_memory(fullgamedat(), "game.dat");
  Clock::duration inflating{};
  Clock::duration loading{};
  for (auto _ : state) {
    state.PauseTiming();
    auto vars = std::make_unique<Mainvars>();
    vars->screenwidth = 640;
    vars->screenheight = 480;
    ArchiveSession media;
    LoadReport report;
    const Clock::time_point inflatestart = Clock::now();
    inflateall(archive);
    inflating += Clock::now() - inflatestart;
    state.ResumeTiming();
    const Clock::time_point loadstart = Clock::now();
    benchmark::DoNotOptimize(readgamedata(*vars, archive, media, codepage(1252), report));
    loading += Clock::now() - loadstart;
    state.PauseTiming();
    vars.reset();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["inflate_ms"] =
      std::chrono::duration<double, std::milli>(inflating).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(loading).count() /
                            std::chrono::duration<double>(inflating).count();
}

BENCHMARK(InflateMembers)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
