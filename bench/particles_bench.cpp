// The particle step of the tick with every one of the 500 particles alive
// (target: under 1% of the 20 ms tick): two new particles a tick take the
// oldest slots, the wind eases, every particle drifts, spins and is tested
// against the screen and the room's particle mask. Also the first tick
// after a fast start, which runs 500 steps at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/thread_cpu_clock.hpp"
#include "common/random.hpp"
#include "engine/state/mainvars.hpp"
#include "engine/world/particles.hpp"

namespace quillo {
namespace {

constexpr double tickmicroseconds = 20000;

// A 1280 x 720 game in a room twice as wide with a particle mask, the
// particles on with a slow wind, so none leaves before its slot is taken
// again, and every slot alive.
std::unique_ptr<Mainvars> fullsky(Random& random) {
  auto m = std::make_unique<Mainvars>();
  m->screenwidth = 1280;
  m->screenheight = 720;
  Robj& leaf = m->objects[1];
  leaf.name = "leaf";
  leaf.width = 16;
  leaf.height = 8;
  Rroom& room = m->rooms[1];
  room.name = "forest";
  room.width = 2560;
  room.height = 720;
  m->currentroom = 1;
  m->scrollspeed = 4;
  m->fxmaskactive = true;
  m->fxmask.width = room.width;
  m->fxmask.height = room.height;
  m->fxmask.black.assign(static_cast<size_t>(room.width) * room.height, false);
  Rparticleset& set = m->particleset;
  set.active = true;
  set.interval = 0;  // two new particles a tick
  set.speed = 1;
  set.dirx = set.windx = 0.4;
  set.diry = set.windy = 0.3;
  set.size = 30;
  set.objnum = 1;
  set.statecount = 1;
  set.spin = 3;
  while (std::any_of(m->particles.begin(), m->particles.end(), [](const Rparticle& p) { return !p.active; }))
    particlestep(*m, random);
  return m;
}

// The processor time of one tick, and its share of the tick.
void report(benchmark::State& state, ThreadCpuClock::duration spent) {
  const double us =
      std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(state.iterations());
  state.counters["tick_us"] = us;
  state.counters["share_of_tick_%"] = us / tickmicroseconds * 100;
}

void BM_ParticleTickAllAlive(benchmark::State& state) {
  Random random(5);
  std::unique_ptr<Mainvars> m = fullsky(random);
  const auto start = ThreadCpuClock::now();
  for (auto _ : state) particlestep(*m, random);
  report(state, ThreadCpuClock::now() - start);
  state.counters["alive"] = static_cast<double>(
      std::count_if(m->particles.begin(), m->particles.end(), [](const Rparticle& p) { return p.active; }));
}
BENCHMARK(BM_ParticleTickAllAlive)->Unit(benchmark::kMicrosecond);

void BM_ParticleFastStartTick(benchmark::State& state) {
  Random random(5);
  std::unique_ptr<Mainvars> m = fullsky(random);
  ThreadCpuClock::duration spent{};
  for (auto _ : state) {
    m->particletime = 500;
    const auto start = ThreadCpuClock::now();
    particlestep(*m, random);
    spent += ThreadCpuClock::now() - start;
  }
  report(state, spent);
}
BENCHMARK(BM_ParticleFastStartTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo
