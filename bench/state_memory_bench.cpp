// Resident memory of the game state: fresh, and with every table filled to
// its maximum. Target: a fresh state stays under 32 MB.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "engine/state/mainvars.hpp"

namespace quillo {
namespace {

// Takes the second field of statm, the resident set counted in pages, and scales it by the page
// size: 2048 pages of 4096 bytes give 8.0. If the file cannot be opened, both counts stay 0 and so
// does the result.
double resident_megabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A script line of the length games typically use.
const std::string line = "walkto (self; 12; 34) (* a typical statement of moderate length *)";

// The values written hardly matter: memory counts as resident only once it has been touched, so
// each loop writes to its entries through the last index.
void fill_to_maxima(Mainvars& m) {
  for (auto& room : m.rooms) {
    room.name = "room";
    room.skript.assign(20, line);
    for (int x = 1; x <= Rwalkmap::columns; ++x)
      for (int y = 1; y <= Rwalkmap::rows; ++y) room.walkmap.edit(x, y)->blocked = 0;
    for (int o = 1; o <= 200; ++o) room.objekt.edit(o)->instance = "object";
  }
  for (auto& obj : m.objects)
    for (int s = 1; s <= 10; ++s)
      for (int f = 1; f <= 30; ++f) obj.frame.edit(s)->edit(f)->image1 = "picture";
  for (auto& chr : m.characters)
    for (int s = 1; s <= 36; ++s)
      for (int f = 1; f <= 30; ++f) chr.frame.edit(s)->edit(f)->image1 = "picture";
  for (auto& cut : m.cutscenes) cut.skript.assign(10, line);
  for (auto& var : m.gameints) var.name = "variable";
}

void BM_FreshState(benchmark::State& state) {
  double before = resident_megabytes();
  double grown = 0;
  for (auto _ : state) {
    auto m = std::make_unique<Mainvars>();
    benchmark::DoNotOptimize(m.get());
    // Must be read while m is still in scope, since the state is freed at the end of the loop
    // body.
    grown = resident_megabytes() - before;
  }
  state.counters["resident_MB"] = grown;
  if (grown >= 32) state.SkipWithError("a fresh state takes 32 MB or more");
}
// One iteration, because before is read only once: pages the allocator kept from an earlier pass
// would count towards grown.
BENCHMARK(BM_FreshState)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullState(benchmark::State& state) {
  double before = resident_megabytes();
  double grown = 0;
  for (auto _ : state) {
    auto m = std::make_unique<Mainvars>();
    fill_to_maxima(*m);
    benchmark::DoNotOptimize(m.get());
    grown = resident_megabytes() - before;
  }
  // Only reported; unlike the fresh state, a full one has no limit that fails the run.
  state.counters["resident_MB"] = grown;
}
BENCHMARK(BM_FullState)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
