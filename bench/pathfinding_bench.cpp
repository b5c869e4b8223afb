// Path finding and the room-character tick. Targets: a plan in a room or a
// dense maze takes well under 50 microseconds at the median, and its worst
// case stays bounded by the probe budget; one tick of 127 walking
// characters takes under 2% of the 20 ms tick.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/state/mainvars.hpp"
#include "engine/world/pathfinding.hpp"
#include "engine/world/roomchar_step.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// A room: walls above the floor line, furniture standing on the floor.
Rwalkmap roommap() {
  Rwalkmap map;
  for (int x = 1; x <= Rwalkmap::columns; ++x) {
    for (int y = 1; y <= Rwalkmap::rows; ++y) {
      const bool wall = y < 40;
      const bool table = (x / 24) % 2 == 1 && y >= 55 && y < 65;
      const bool chest = x >= 90 && x < 100 && y >= 70;
      map.edit(x, y)->blocked = wall || table || chest;
    }
  }
  return map;
}

Rwalkmap mazemap(std::mt19937& random, double density) {
  Rwalkmap map;
  std::bernoulli_distribution wall(density);
  for (int x = 1; x <= Rwalkmap::columns; ++x) {
    for (int y = 1; y <= Rwalkmap::rows; ++y) map.edit(x, y)->blocked = wall(random);
  }
  return map;
}

TPoint freecell(const Rwalkmap& map, std::mt19937& random) {
  std::uniform_int_distribution<int> x(1, Rwalkmap::columns), y(1, Rwalkmap::rows);
  for (;;) {
    const TPoint c{x(random), y(random)};
    if (map.get(c.x, c.y)->blocked == 0) return c;
  }
}

struct Trip {
  const Rwalkmap* map;
  TPoint from;
  TPoint to;
};

struct Planner {
  PathFinder finder;
  Table<Rpathcolumn> pathgrid{-2, 197};
  Rroomchar walker;

  int64_t plan(const Trip& trip) {
    walker = Rroomchar();
    findpath(finder, pathgrid, {*trip.map, false, {}}, walker, trip.from.x, trip.from.y, trip.to);
    return finder.probes;
  }
};

// Plans the trips in turn; reports the median and the longest plan of one
// pass over the trips besides the mean.
void runtrips(benchmark::State& state, const std::vector<Trip>& trips) {
  Planner planner;
  std::vector<double> micros;
  for (const Trip& trip : trips) {
    const auto start = std::chrono::steady_clock::now();
    planner.plan(trip);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["max_us"] = micros.back();
  size_t next = 0;
  for (auto _ : state) {
    planner.plan(trips[next]);
    benchmark::DoNotOptimize(planner.walker.stepcount);
    next = (next + 1) % trips.size();
  }
}

void BM_FindpathRoom(benchmark::State& state) {
  static const Rwalkmap map = roommap();
  std::mt19937 random(3);
  std::vector<Trip> trips;
  for (int k = 0; k < 64; ++k) trips.push_back({&map, freecell(map, random), freecell(map, random)});
  runtrips(state, trips);
}
BENCHMARK(BM_FindpathRoom)->Repetitions(5)->ReportAggregatesOnly();

std::vector<Rwalkmap> mazes(double density) {
  std::mt19937 random(9);
  std::vector<Rwalkmap> maps;
  for (int k = 0; k < 16; ++k) maps.push_back(mazemap(random, density));
  return maps;
}

void BM_FindpathMaze(benchmark::State& state) {
  static const std::vector<Rwalkmap> maps = mazes(0.35);
  std::mt19937 random(4);
  std::vector<Trip> trips;
  for (const Rwalkmap& map : maps) {
    for (int k = 0; k < 16; ++k) trips.push_back({&map, freecell(map, random), freecell(map, random)});
  }
  runtrips(state, trips);
}
BENCHMARK(BM_FindpathMaze)->Repetitions(5)->ReportAggregatesOnly();

// The trip with the most grid probes among 500 in dense mazes.
void BM_FindpathWorstMaze(benchmark::State& state) {
  static const std::vector<Rwalkmap> maps = mazes(0.3);
  std::mt19937 random(5);
  Planner planner;
  Trip worst{};
  int64_t most = -1;
  for (int k = 0; k < 500; ++k) {
    const Rwalkmap& map = maps[static_cast<size_t>(k) % maps.size()];
    const Trip trip{&map, freecell(map, random), freecell(map, random)};
    if (const int64_t probes = planner.plan(trip); probes > most) {
      most = probes;
      worst = trip;
    }
  }
  state.counters["probes"] = static_cast<double>(most);
  runtrips(state, {worst});
}
BENCHMARK(BM_FindpathWorstMaze);

// 127 characters walking between random cells of a furnished room.
void BM_TickOf127Walkers(benchmark::State& state) {
  auto m = std::make_unique<Mainvars>();
  m->cellsize = 10;
  m->finecellsize = 5;
  m->roomcount = 1;
  m->currentroom = 1;
  m->fadestate = FadeState::voll;
  m->rooms[1].name = "hall";
  m->rooms[1].walkmap = roommap();
  m->characters[1].walkspeed = 4;
  std::mt19937 random(6);
  for (int n = 1; n <= activeroomchars; ++n) {
    Rroomchar& c = m->roomchars[n];
    c.instance = "walker" + std::to_string(n);
    c.iswhere = "hall";
    c.sourcenum = 1;
    c.moveable = true;
    c.startdirection = 1;
    const TPoint cell = freecell(m->rooms[1].walkmap, random);
    c.position = {static_cast<float>(cell.x * 10 - 5), static_cast<float>(cell.y * 10 - 5)};
    c.walkto = freecell(m->rooms[1].walkmap, random);
    m->loadedchars.push_back({c.instance, "", "0"});
  }
  TestServices doubles;
  for (auto _ : state) {
    roomcharstep(*m, doubles.services);
    state.PauseTiming();
    for (int n = 1; n <= activeroomchars; ++n) {
      Rroomchar& c = m->roomchars[n];
      if (c.nextstep == TPoint{} && c.walkpixel == TPoint2{}) {
        c.walkto = freecell(m->rooms[1].walkmap, random);
      }
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TickOf127Walkers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo
