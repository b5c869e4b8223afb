/*
 * Moves animations on by one tick and runs the statement attached to a frame when that frame
 * begins. `framedue` does the counting for everything; characters, items and room objects then
 * take their next animation from a queue through `takequeued`, while particles, mirror images and
 * cursors use `advance` and simply loop. The statements run in the middle of the step, so one can
 * change state that later characters, items or objects read in the same tick. Whether a statement
 * runs depends on what is shown, but the frames advance all the same.
 */
#include "engine/world/animation.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/inventories.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

// One tick of an animation: the step counts up to the speed, then the next
// frame begins (true); `ended` tells that the last frame had been shown.
template <class T>
bool framedue(T& step, T& position, int speed, int count, bool& ended) {
  ended = false;
  // With speed 3 the step goes 1, 2, 3 and the next tick changes the frame, so a frame lasts three
  // ticks; a speed of 1 changes it every tick.
  if (step < speed) {
    ++step;
    return false;
  }
  if (position < count) {
    ++position;
    step = 1;
  } else {
    // Step and position stay as they are; the caller has to reset them, or the next tick reports
    // the end again.
    ended = true;
  }
  return true;
}

// An animation without queue: after the last frame it starts over.
template <class T>
void advance(T& step, T& position, int speed, int count) {
  bool ended = false;
  if (framedue(step, position, speed, count, ended) && ended) {
    position = 1;
    step = 1;
  }
}

// The next queued entry within lo..hi; entries outside are dropped. `empty`
// when the queue holds none.
template <class Queue>
int takequeued(Queue& queue, int empty, int lo, int hi) {
  // Stops at the first empty marker, which also fills the place freed at the end. With 40, 7, 0
  // and the range 1..36, the 40 is dropped and 7 is returned.
  while (queue[queue.lo()] != empty) {
    const int entry = queue[queue.lo()];
    std::copy(queue.begin() + 1, queue.end(), queue.begin());
    queue[queue.hi()] = static_cast<uint8_t>(empty);
    if (entry >= lo && entry <= hi) return entry;
  }
  return empty;
}

bool inlist(const TStringList& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool isshownroom(const Mainvars& m, const std::string& room) {
  const Rroom* shown = m.rooms.get(m.currentroom);
  return shown && shown->name == room;
}

// Ticks per frame of a character's set; running characters go faster.
int characterspeed(const Mainvars& m, const Rcharacter& definition, const Rroomchar& c, int set) {
  const int speed = definition.animspeed[set];
  // The test also keeps the division away from zero. Speed 6 at run speed 1.5 gives 4 ticks a
  // frame; a run speed below 1 makes the frames last longer.
  if (!c.isrunning || !(m.runspeed > 0)) return speed;
  return roundint(speed / m.runspeed);
}

void animatecharacter(Mainvars& m, Services& s, int n) {
  Rroomchar& c = m.roomchars[n];
  const Rcharacter* definition = m.characters.get(c.sourcenum);
  // Kept apart because `aktion` may change below, while the rewind and the mirror lookup still
  // need the set that was playing.
  const int set = c.aktion;
  if (c.instance.empty() || !definition || !c.anistep.valid(set)) return;
  const int speed = characterspeed(m, *definition, c, set);
  bool ended = false;
  if (framedue(c.anistep[set], c.anipos[set], speed, definition->ani_count[set], ended)) {
    if (ended) {
      const int next = takequeued(c.zustandspeicher, 0, 1, 36);
      if (next != 0) {
        c.aktion = next;
        c.anistep[next] = 1;
        c.anipos[next] = 1;
      } else if (c.aktionbackup > 0) {
        // The set to return to once the queue is empty. It goes on from its own step and frame,
        // since only the finished set is rewound.
        if (c.anistep.valid(c.aktionbackup)) c.aktion = c.aktionbackup;
        c.aktionbackup = 0;
      }
      // With nothing queued and no backup, this rewind is what makes the set loop.
      c.anistep[set] = 1;
      c.anipos[set] = 1;
    }
    c.doscriptline = true;
  }
  if (c.doscriptline) {
    // Cleared before the statement runs, since a statement such as setchar raises it again for the
    // animation it starts. In a room that is not shown the statement is dropped, not kept for
    // later.
    c.doscriptline = false;
    const Rframe* frame = definition->frame[c.aktion].get(c.anipos[c.aktion]);
    if (frame && !frame->skriptzeile.empty() && isshownroom(m, c.iswhere)) {
      runscriptline(m, s, std::string(frame->skriptzeile));
    }
  }
  // The mirror image shows another set, which animates along.
  const int mirrored = mirroranimation(m, set, c.sourcenum, c.speaktime);
  if (mirrored != c.aktion && c.anistep.valid(mirrored)) {
    // Uses the speed of the character's own set, so that the mirror image keeps pace with it.
    advance(c.anistep[mirrored], c.anipos[mirrored], speed, definition->ani_count[mirrored]);
  }
}

// The item is in the inventory shown: the global one, or the focused
// character's.
bool itemshown(const Mainvars& m, const std::string& name) {
  const InventoryView shown = inventoryview(m, m.focuschar);
  return shown.names && inlist(*shown.names, name);
}

void animateitem(Mainvars& m, Services& s, RItem& item) {
  const int state = item.zustand;
  if (item.name.empty() || !item.ani_step.valid(state)) return;
  bool ended = false;
  if (framedue(item.ani_step[state], item.ani_pos[state], item.animspeed[state],
               item.ani_count[state], ended)) {
    if (ended) {
      const int next = takequeued(item.zustand_speicher, 0, 1, 10);
      // Without a queued state the item repeats the one it has; unlike a character it has no
      // backup to go back to.
      if (next != 0) item.zustand = next;
      item.ani_step[item.zustand] = 1;
      item.ani_pos[item.zustand] = 1;
    }
    item.doscriptline = true;
  }
  if (item.doscriptline) {
    item.doscriptline = false;
    const auto* frame = item.frame[item.zustand].get(item.ani_pos[item.zustand]);
    if (frame && !(*frame)[2].empty() && itemshown(m, item.name)) {
      runscriptline(m, s, std::string((*frame)[2]));
    }
  }
}

void animateparticle(Mainvars& m, Rparticle& particle) {
  const Robj* definition = m.objects.get(particle.object);
  const int state = particle.state;
  if (!particle.active || !definition || !particle.anistep.valid(state)) return;
  advance(particle.anistep[state], particle.anipos[state], definition->animspeed[state],
          definition->ani_count[state]);
}

// The rooms whose objects animate, and when their frame statements run.
enum class Shownroom { current, taskbar, subroom, anyroom, coin };

bool roomscriptsrun(const Mainvars& m, Shownroom kind) {
  // `hideinterface` counts only during a cutscene.
  const bool interfaceshown = !m.cutmode.incutscene || !m.hideinterface;
  switch (kind) {
    case Shownroom::current:
      return true;
    case Shownroom::taskbar:
      return interfaceshown && !m.textmode.intextscene && m.taskbarshown && !m.menuopen &&
             !m.menuroomopen;
    case Shownroom::subroom:
      return m.subroomshown;
    case Shownroom::anyroom:
      return !m.anyroomname.empty() && interfaceshown && !m.textmode.intextscene &&
             !m.menuroomopen;
    case Shownroom::coin:
      return m.coinshown;
  }
  return false;
}

void animateroomobject(Mainvars& m, Services& s, Rroomobj& object, Shownroom kind) {
  const Robj* definition = m.objects.get(object.sourcenum);
  const int state = object.zustand;
  if (object.instance.empty() || !definition || !object.ani_step.valid(state)) return;
  bool ended = false;
  if (framedue(object.ani_step[state], object.ani_pos[state], definition->animspeed[state],
               definition->ani_count[state], ended)) {
    if (ended) {
      // A queued state 0 hides the object.
      const int next = takequeued(object.zustand_speicher, 255, 0, 10);
      // 255 marks the empty queue because 0 is a real state here. State 0 has no frame to start,
      // so only the state itself is set.
      if (next != 255) {
        object.zustand = next;
        if (next >= 1) {
          object.ani_step[next] = 1;
          object.ani_pos[next] = 1;
        }
      }
      object.ani_step[state] = 1;
      object.ani_pos[state] = 1;
    }
    object.doscriptline = true;
  }
  if (object.doscriptline) {
    object.doscriptline = false;
    const Rframe* frame = object.zustand < 1 ? nullptr
                                             : definition->frame[object.zustand].get(
                                                   object.ani_pos[object.zustand]);
    if (frame && !frame->skriptzeile.empty() && roomscriptsrun(m, kind)) {
      runscriptline(m, s, std::string(frame->skriptzeile));
    }
  }
}

void animateroom(Mainvars& m, Services& s, int r, Shownroom kind) {
  if (r < 1 || !m.rooms.valid(r)) return;
  // Bound and object are looked up afresh on each pass, because the statement run for one object
  // may change the room.
  for (int k = 1; k <= std::min(m.rooms[r].maxobj, m.rooms[r].objekt.stored()); ++k) {
    animateroomobject(m, s, *m.rooms[r].objekt.edit(k), kind);
  }
}

}  // namespace

void animateframes(Mainvars& m, Services& s) {
  for (int n = 1; n <= activeroomchars; ++n) animatecharacter(m, s, n);
  for (int i = 1; i <= std::min(m.itemcount, m.items.hi()); ++i) {
    animateitem(m, s, m.items[i]);
  }
  for (Rparticle& particle : m.particles) animateparticle(m, particle);
  animateroom(m, s, m.currentroom, Shownroom::current);
  animateroom(m, s, m.taskbarroom, Shownroom::taskbar);
  animateroom(m, s, m.subroom, Shownroom::subroom);
  animateroom(m, s, m.anyroom, Shownroom::anyroom);
  animateroom(m, s, m.coinroom, Shownroom::coin);
}

void animatemouse(Mainvars& m) {
  if (m.cutmode.incutscene) return;
  Rmouse& mouse = m.mouse;
  for (const int cursor : {mouse.currentbefehl, 10}) {
    if (!mouse.animspeed.valid(cursor)) continue;
    advance(mouse.ani_step[cursor], mouse.ani_pos[cursor], mouse.animspeed[cursor],
            mouse.ani_count[cursor]);
  }
}

}  // namespace quillo
