/*
 * Moves the counters and gliding values in Mainvars on by one step a call. Lights and alphas go
 * through approach(), timers through countdown(), which stops at 0, and the slide count through
 * slide(), after which placeslide() turns it into pixels. The view commands set the counts and
 * targets that these functions then run down or move toward.
 */
#include "engine/world/tick_counters.hpp"

#include <algorithm>
#include <cstdlib>

#include "common/numbers.hpp"

namespace quillo {

namespace {

constexpr int lightstep = 7;
constexpr int slidestep = 10;

void countdown(int32_t& value) {
  if (value > 0) --value;
}

template <class T>
void approach(T& value, int target) {
  // Widened to int so that a byte value cannot wrap while it is compared and stepped. From 0
  // toward 20 it goes 7, 14, 20, as the last gap of 6 is below the step.
  const int now = value;
  if (std::abs(target - now) < lightstep)
    value = static_cast<T>(target);
  else
    value = static_cast<T>(now + (target > now ? lightstep : -lightstep));
}

template <class Lights>
void approachlights(Lights& ist, const Lights& soll) {
  for (int k = ist.lo(); k <= ist.hi(); ++k) approach(ist[k], soll[k]);
}

// The objects placed in a room (never past the storage the room has).
template <class Visit>
void eachroomobject(Rroom& room, Visit visit) {
  const int last = std::min(room.maxobj, room.objekt.stored());
  for (int k = 1; k <= last; ++k) {
    Rroomobj& object = *room.objekt.edit(k);
    if (!object.instance.empty()) visit(object);
  }
}

template <class Visit>
void eachroomchar(Mainvars& m, Visit visit) {
  for (int c = 1; c <= activeroomchars; ++c)
    if (!m.roomchars[c].instance.empty()) visit(m.roomchars[c]);
}

// Relies on multiples of slidestep, which land on 0 exactly: 240 takes 24 calls.
int slide(int value) {
  if (value > 0) value -= slidestep;
  if (value < 0) value += slidestep;
  return value;
}

// An offset of the shake's size with its sign kept; 0 stays 0.
int32_t shaken(int32_t offset, int32_t size) {
  if (offset == 0) return 0;
  return offset < 0 ? -size : size;
}

}  // namespace

void countdoubleclick(Mainvars& m) { countdown(m.doubleclickwait); }

void fadelights(Mainvars& m) {
  eachroomchar(m, [](Rroomchar& c) { approachlights(c.lightist, c.lightsoll); });
  if (m.fadestate != FadeState::leer)
    if (Rroom* room = m.rooms.get(m.currentroom)) approachlights(room->lightist, room->light);
  const int rooms = std::min(m.roomcount, m.rooms.hi());
  for (int r = 1; r <= rooms; ++r) {
    Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    eachroomobject(room, [](Rroomobj& o) { approachlights(o.lightist, o.lightsoll); });
    eachroomobject(room, [](Rroomobj& o) { approach(o.alphaist, o.alphasoll); });
  }
  eachroomchar(m, [](Rroomchar& c) { approach(c.alphaist, c.alphasoll); });
}

void slideroom(Mainvars& m) {
  m.slidecount = {slide(m.slidecount.x), slide(m.slidecount.y)};
  placeslide(m);
}

void placeslide(Mainvars& m) {
  // Dividing by 250.0 keeps the fraction: on a screen 640 wide a count of 240 gives 614.4 before
  // rounding, where whole numbers would give 480.
  m.slideoffset = {roundint(m.screenwidth / 250.0 * m.slidecount.x),
                   roundint(m.screenheight / 250.0 * m.slidecount.y)};
}

void shakescreen(Mainvars& m, Random& random) {
  const int r = random.below(3);
  if (r == 0 || r == 2) m.jigglex = -m.jigglex;
  if (r == 1 || r == 2) m.jiggley = -m.jiggley;
  // The size is taken before the time counts down: with strength 10 and time 4 the offsets shrink
  // to 4, and a call at time 0 brings them to rest.
  if (m.jiggletime < m.jigglestrength) {
    m.jigglex = shaken(m.jigglex, m.jiggletime);
    m.jiggley = shaken(m.jiggley, m.jiggletime);
  }
  countdown(m.jiggletime);
}

void countitemremoval(Mainvars& m) {
  if (m.delitemticks <= 0) return;
  if (--m.delitemticks == 0) m.delitempos = -1;
}

void countkeys(Mainvars& m) {
  for (Rkeystate& key : m.keys) {
    // -1 marks a key at rest. A count of 2 goes to 1, then 0, and the third call clears the press.
    if (key.count == -1) continue;
    if (key.count < 1) {
      key.count = -1;
      key.pressed = 0;
    } else {
      --key.count;
    }
  }
}

void countwheelandskip(Mainvars& m) {
  countdown(m.mouse.wheelisup);
  countdown(m.mouse.wheelisdown);
  countdown(m.skipdelay);
}

}  // namespace quillo
