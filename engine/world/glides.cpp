/*
 * Brings positions and the taskbar one tick closer to their targets. Texts and room objects share
 * `move`, which treats the two axes separately, so one axis may arrive before the other.
 */
#include "engine/world/glides.hpp"

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

// One axis one tick closer to its target. A negative speed (only a saved
// game can hold one) stands still instead of running away.
float glide(float current, int32_t target, double speed, float factor) {
  if (current == static_cast<float>(target)) return current;
  // What is left of the way after this tick. From 10 to 20 at speed 3 and factor 1 it is 7, giving
  // 13; from 19 it is negative, so the target is taken and never overshot.
  const double rest = std::fabs(target - static_cast<double>(current)) - std::max(speed, 0.0) * factor;
  if (rest < 1) return static_cast<float>(target);
  return static_cast<float>(target > current ? target - rest : target + rest);
}

template <class Mover>
void move(TPoint2& position, const Mover& mover) {
  position.x = glide(position.x, mover.sollpos.x, mover.movespeed, mover.speedxy.x);
  position.y = glide(position.y, mover.sollpos.y, mover.movespeed, mover.speedxy.y);
}

}  // namespace

void movetexts(Mainvars& m) {
  for (RTextline& line : m.textlines) move(line.pos, line);
}

void moveobjects(Mainvars& m) {
  for (int r = 1; r <= std::min(m.roomcount, m.rooms.hi()); ++r) {
    Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    for (int k = 1; k <= std::min(room.maxobj, room.objekt.stored()); ++k) {
      Rroomobj& object = room.objekt.write(k);
      if (!object.instance.empty()) move(object.position, object);
    }
  }
}

void slidetaskbar(Mainvars& m) {
  if (!m.taskbarshown) return;
  const int away = m.taskbarbasey - m.taskbarhandle;
  if (m.taskbarmode == 1) {
    m.taskbarslide = m.taskbarpopup ? 0 : away;
  } else if (m.taskbarmode >= 2) {
    if (!m.taskbarpopup && m.taskbarslide < away) {
      // The clamp lets the last step land exactly: with 90 to go and a step of 40 the slide is 40,
      // 80, 90.
      m.taskbarslide = std::min(m.taskbarslide + m.taskbarslidestep, away);
    } else if (m.taskbarpopup && m.taskbarslide >= 1) {
      m.taskbarslide = std::max(m.taskbarslide - m.taskbarslidestep, 0);
    }
  }
  // A bar at the top leaves upward, hence the negative offset.
  m.taskbaroffset = m.taskbartop ? -m.taskbarslide : m.taskbarslide;
}

}  // namespace quillo
