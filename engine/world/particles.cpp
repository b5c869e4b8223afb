#include "engine/world/particles.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>

#include "common/numbers.hpp"

namespace quillo {

namespace {

constexpr double windstep = 0.2;  // per tick, in each axis
constexpr int graceticks = 6;     // before a new particle may leave
constexpr int farright = 255;     // how far past the screen a particle may drift
constexpr int farleft = 200;
constexpr double fullturn = 2 * std::numbers::pi;

enum class Edge { right, left, bottom, top };

// The edges new particles may enter at: those the wind blows from.
void windedges(Mainvars& m) {
  const Rparticleset& set = m.particleset;
  m.windxminus = set.windx < 0;
  m.windxplus = set.windx > 0;
  m.windyminus = set.windy < 0;
  m.windyplus = set.windy > 0;
}

// An allowed edge drawn at random, top and bottom weighing 5 against 3 for
// left and right; none when no wind blows.
std::optional<Edge> spawnedge(const Mainvars& m, Random& random) {
  if (!m.windxminus && !m.windxplus && !m.windyminus && !m.windyplus) return std::nullopt;
  while (true) {
    const int r = random.below(16);
    if (r <= 2) {
      if (m.windxminus) return Edge::right;
    } else if (r <= 5) {
      if (m.windxplus) return Edge::left;
    } else if (r <= 10) {
      if (m.windyminus) return Edge::bottom;
    } else if (m.windyplus) {
      return Edge::top;
    }
  }
}

// A whole number -spread .. spread, safe for any setting.
int spreaddraw(Random& random, int spread) {
  const int64_t range = std::clamp<int64_t>(2 * int64_t{spread} + 1, 0, INT_MAX);
  return static_cast<int>(random.below(static_cast<int>(range)) - int64_t{spread});
}

// The particle in the next ring slot, whatever it held, enters at an edge.
void spawn(Mainvars& m, const Robj& definition, Random& random) {
  const std::optional<Edge> edge = spawnedge(m, random);
  if (!edge) return;
  const Rparticleset& set = m.particleset;
  Rparticle& p = m.particles[m.particleslot];
  p.anistep.fill(1);
  p.anipos.fill(1);
  p.object = set.objnum;
  p.state = random.below(set.statecount) + 1;
  p.speedfactor = spreaddraw(random, set.size) / 100.0;
  p.angle = (360.0 - set.rotation) * m.degtorad;
  p.grace = graceticks;
  p.active = true;
  const int w = definition.width;
  const int h = definition.height;
  const int W = m.screenwidth;
  const int H = m.screenheight;
  switch (*edge) {
    case Edge::right:
    case Edge::left:
      p.x = *edge == Edge::right ? W + w : -w;
      p.y = random.below(h + H) - h / 2;
      break;
    case Edge::bottom:
    case Edge::top:
      p.x = random.below(w + W) - w / 2;
      p.y = *edge == Edge::bottom ? H + h : -h;
      break;
  }
  m.particleslot = m.particleslot >= m.particles.hi() ? m.particles.lo() : m.particleslot + 1;
}

// One particle every `interval` ticks, two every tick below 1. Without a
// particle object (a saved game may name none) nothing enters.
void spawnparticles(Mainvars& m, Random& random) {
  Rparticleset& set = m.particleset;
  if (!set.active) return;
  windedges(m);
  const Robj* definition = m.objects.get(set.objnum);
  set.spawncount += 1;
  int count = 0;
  if (set.interval < 1) {
    count = 2;
  } else if (set.spawncount >= set.interval) {
    set.spawncount = 0;
    count = 1;
  }
  if (!definition) return;
  for (int k = 0; k < count; ++k) spawn(m, *definition, random);
}

void easewind(double& wind, double target) {
  if (std::abs(target - wind) <= windstep) wind = target;
  else wind += wind < target ? windstep : -windstep;
}

// How far the room scrolls in this tick along one axis, as a shift of what
// stands on it.
double scrollshift(int32_t position, int32_t target, int32_t speed) {
  if (position < target) return -static_cast<double>(std::min<int64_t>(speed, int64_t{target} - position));
  if (position > target) return static_cast<double>(std::min<int64_t>(speed, int64_t{position} - target));
  return 0;
}

struct Size {
  int w = 0;
  int h = 0;
};

Size particlesize(const Mainvars& m, const Rparticle& p) {
  const Robj* definition = m.objects.get(p.object);
  return definition ? Size{definition->width, definition->height} : Size{};
}

void move(const Mainvars& m, Rparticle& p, double dx, double dy) {
  const Rparticleset& set = m.particleset;
  const double f = 1 + p.speedfactor;
  p.x += dx + set.windx * f;
  p.y += dy + set.windy * f;
  p.angle += roundint(set.spin * f) * m.degtorad;
  if (p.angle < 0) p.angle += fullturn;
  if (p.angle > fullturn) p.angle -= fullturn;
}

// Far enough past an edge of the screen, once its grace ticks are over.
void leave(const Mainvars& m, Rparticle& p, Size size) {
  if (p.grace >= 1) {
    p.grace -= 1;
    return;
  }
  if (p.x > m.screenwidth + farright || p.y > m.screenheight + farright || p.x + size.w < -farleft ||
      p.y + size.h < -farleft)
    p.active = false;
}

// A particle whose centre lies on a masked pixel of the room vanishes; one
// outside the mask's rectangle is left to the leave test.
void masktest(const Rbitmask& mask, const TPoint& room, Rparticle& p, Size size) {
  const int64_t x = int64_t{roundint(p.x + size.w / 2.0)} + room.x;
  const int64_t y = int64_t{roundint(p.y + size.h / 2.0)} + room.y;
  if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) return;
  if (mask.black[static_cast<size_t>(y) * mask.width + static_cast<size_t>(x)]) p.active = false;
}

void onestep(Mainvars& m, Random& random) {
  spawnparticles(m, random);
  Rparticleset& set = m.particleset;
  easewind(set.windx, set.dirx);
  easewind(set.windy, set.diry);
  const Rroom* room = m.rooms.get(m.currentroom);
  const double dx = room ? scrollshift(room->position.x, room->sollpos.x, m.scrollspeed) : 0;
  const double dy = room ? scrollshift(room->position.y, room->sollpos.y, m.scrollspeed) : 0;
  const bool masked = m.fxmaskactive && room;
  for (Rparticle& p : m.particles) {
    if (!p.active) continue;
    const Size size = particlesize(m, p);
    move(m, p, dx, dy);
    leave(m, p, size);
    if (p.active && masked) masktest(m.fxmask, room->position, p, size);
  }
}

}  // namespace

void particlestep(Mainvars& m, Random& random) {
  do {
    onestep(m, random);
    if (m.particletime > 0) m.particletime -= 1;
  } while (m.particletime > 0);
}

}  // namespace quillo
