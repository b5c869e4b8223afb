#include "engine/world/roomchar_step.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/numbers.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/sound/sound_streams.hpp"
#include "engine/state/lookups.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/character_pictures.hpp"

namespace quillo {

namespace {

constexpr int noturn = 999;
constexpr int turnticks = 3;

const Rroom* shownroom(const Mainvars& m) { return m.rooms.get(m.currentroom); }

bool inshownroom(const Mainvars& m, const Rroomchar& c) {
  const Rroom* shown = shownroom(m);
  return shown && shown->name == c.iswhere;
}

// --- Pictures ---------------------------------------------------------------

void updatepictures(Mainvars& m, Services& s, int n) {
  Rroomchar& c = m.roomchars[n];
  Rcharacter* definition = m.characters.get(c.sourcenum);
  auto loaded = std::find_if(m.loadedchars.begin(), m.loadedchars.end(),
                             [&](const Rloadedchar& e) { return e.instance == c.instance; });
  if (inshownroom(m, c)) {
    if (loaded != m.loadedchars.end()) {
      loaded->mark = "0";
      return;
    }
    loadroomchar(m, s, n);
    return;
  }
  if (loaded == m.loadedchars.end() || (definition && definition->memres)) return;
  if (loaded->mark == "2") {
    // The pictures were loaded under this character's own key, so they go
    // with it even when another character shares the definition.
    m.loadedchars.erase(loaded);
    if (definition) {
      freecharpictures(m, s, n, *definition);
      forgetframeslots(definition->frame);
    }
  } else if (loaded->mark == "0") {
    loaded->mark = "1";
  }
}

// --- Speech fades -----------------------------------------------------------

// A text shown `time` more ticks fades in over its first `fading` ticks and
// out over its last.
void fadetext(int& time, int& fade, int fading) {
  if (time <= 0) return;
  --time;
  if (fading < time && fade < fading) ++fade;
  if (time < fading && fade > 0) --fade;
}

// --- The character step -----------------------------------------------------

// Keeps a linked character on its room object: the first object of any
// room bearing the instance name it is linked to.
void followlink(Mainvars& m, Rroomchar& c) {
  if (c.linkedto.empty()) return;
  for (const Rroom& room : m.rooms) {
    if (room.name.empty()) continue;
    for (int k = 1; k <= room.objekt.stored(); ++k) {
      const Rroomobj& object = room.objekt[k];
      if (object.instance != c.linkedto) continue;
      if (const std::optional<int64_t> x = round_to_int(object.position.x); x && *x != c.linkx) {
        c.position.x += static_cast<float>(*x - c.linkx);
        c.linkx = static_cast<int32_t>(*x);
      }
      if (const std::optional<int64_t> y = round_to_int(object.position.y); y && *y != c.linky) {
        c.position.y += static_cast<float>(*y - c.linky);
        c.linky = static_cast<int32_t>(*y);
      }
      return;
    }
  }
}

// The drawn figure catches up with the cell; an overshoot is carried into
// the next cell.
void glide(float& pixel, float& rest, double speed) {
  if (pixel < 0) {
    if (pixel + speed >= 0) {
      rest = static_cast<float>(pixel + speed);
      pixel = 0;
    } else {
      pixel = static_cast<float>(pixel + speed);
    }
  } else if (pixel > 0) {
    if (pixel - speed <= 0) {
      rest = static_cast<float>(pixel - speed);
      pixel = 0;
    } else {
      pixel = static_cast<float>(pixel - speed);
    }
  }
}

// Faces `to`, except that from `from` (the opposite side) the character
// first faces `via` for a few ticks. True when it faces `to`.
bool face(Rroomchar& c, int to, int from, int via) {
  if (c.startdirection == from) {
    c.startdirection = static_cast<uint8_t>(via);
    c.turndelay = turnticks;
    return false;
  }
  c.startdirection = static_cast<uint8_t>(to);
  return true;
}

// Turns toward the last step; a half turn passes through a side.
void turntostep(Rroomchar& c) {
  if (c.turndelay == 0) {
    const TPoint d = c.nextstep;
    if (d.x > 0) face(c, 3, 4, 1);
    if (d.x < 0) face(c, 4, 3, 2);
    if (d.x <= d.y && d.y > 0) face(c, 1, 2, 4);
    if (d.y <= d.x && d.y < 0) face(c, 2, 1, 3);
  }
  if (c.turndelay > 0) --c.turndelay;
}

// Queues the script of a walk-map cell of the shown room the character has
// just entered, framed by "c1" and "c2" that name the character.
void entercell(Mainvars& m, int n, TPoint cell) {
  Rroomchar& c = m.roomchars[n];
  if (cell == c.lastpos) return;
  c.lastpos = cell;
  if (!inshownroom(m, c)) return;
  const Rroom& room = *shownroom(m);
  const Rwalkcell* walkcell = room.walkmap.get(cell.x, cell.y);
  if (!walkcell || !walkcell->hasscript) return;
  const std::string who = std::to_string(n);
  m.enterexitqueue.push_back("c1(" + who + ")");
  const TStringList& script = *room.walkmap.script(cell.x, cell.y);
  m.enterexitqueue.insert(m.enterexitqueue.end(), script.begin(), script.end());
  m.enterexitqueue.push_back("c2(" + who + ")");
}

// Takes the next step once the drawn figure has caught up: the position
// jumps whole cells at once and the figure follows over the next ticks.
void takestep(Mainvars& m, PathFinder& finder, int n, double cs) {
  Rroomchar& c = m.roomchars[n];
  const TPoint here = cellof(c.position, cs);
  const TPoint d = walkstep(m, finder, n, here.x, here.y, c.walkto);
  c.nextstep = d;
  const auto axis = [&](int step, float& position, float& pixel, float& rest) {
    if (step == 0) {
      rest = 0;
      return;
    }
    position = static_cast<float>(position + step * cs);
    pixel = static_cast<float>(step * cs + rest);
    rest = 0;
    if (c.aktionbackup > 0) c.aktionbackup = 0;
  };
  axis(d.x, c.position.x, c.walkpixel.x, c.walkrest.x);
  axis(d.y, c.position.y, c.walkpixel.y, c.walkrest.y);
  if (d == TPoint{}) c.isrunning = false;
}

bool caughtup(const Rroomchar& c) { return c.walkpixel.x == 0 && c.walkpixel.y == 0; }

bool idleset(int set) { return set == 13 || set == 14; }

bool standingortalking(int set) {
  return (set >= 1 && set <= 3) || (set >= 7 && set <= 9) || set == 33 || set == 35;
}

// The standing (walking = false) or walking set of the facing; a facing
// outside 1..4 counts as toward the viewer.
int facingset(const Rcharacter* definition, int facing, bool walking) {
  if (facing == 4) return definition && definition->useleft ? (walking ? 34 : 33) : (walking ? 6 : 3);
  return (facing >= 1 && facing <= 3 ? facing : 1) + (walking ? 3 : 0);
}

void walksound(Mainvars& m, Services& s, Rroomchar& c, bool attarget) {
  if (attarget) {
    if (c.iswalking) {
      s.mixer.stop(c.walksound_decode);
      c.iswalking = false;
    }
  } else if (!c.iswalking) {
    resettail(s.sound, c.walksound);
    playlooped(s.mixer, c.walksound, c.walksound_decode, static_cast<float>(m.soundvolume / 100.0));
    c.iswalking = true;
  }
}

void chooseset(Mainvars& m, Services& s, Rroomchar& c, TPoint cell) {
  if (c.aktionbackup != 0 && !idleset(c.aktion)) return;
  const Rcharacter* definition = m.characters.get(c.sourcenum);
  const bool attarget = caughtup(c) && cell == c.walkto;
  const bool standing = attarget || !c.moveable || c.islinked;
  if (!standing) {
    c.aktion = facingset(definition, c.startdirection, true);
  } else if (!(idleset(c.aktion) && c.aktionbackup != 0)) {
    c.aktion = facingset(definition, c.startdirection, false);
  }
  if (c.walksound_on && c.moveable && !c.islinked) walksound(m, s, c, attarget);
  if (c.speaktime > 0) {
    int talking = c.aktion + 6;
    if (definition && definition->useleft && c.startdirection == 4) {
      talking = c.aktion == 33 ? 35 : 36;
    }
    if (hasframes(definition, talking)) c.aktion = talking;
  }
}

// An idle character plays one of its two idle sets now and then.
void boredom(Mainvars& m, Services& s, Rroomchar& c) {
  if (m.cutmode.incutscene || m.textmode.intextscene || m.fadestate != FadeState::voll) {
    c.boredcount1 = 1000;
  }
  if (c.aktion < 4 && c.boredcount1 > 0) --c.boredcount1;
  if (c.hasbored && c.boredcount1 == 1) c.lookto = 1;  // to the front first
  const bool bored = c.boredcount1 == 0 && c.lookto == noturn;
  if (bored) {
    const char* variant = c.boredcount2 % 5 == 0 ? " ; -2)" : " ; -3)";
    ++c.boredcount2;
    runscriptline(m, s, "setchar(" + c.instance + variant);
  }
  if (bored || c.aktion >= 4) c.boredcount1 = 1000 + s.random.below(250);
}

void arrive(Mainvars& m, Services& s, Rroomchar& c) {
  if (c.turndelay != 0 || !standingortalking(c.aktion) || c.lookbackup.empty()) return;
  const std::string statement = std::exchange(c.lookbackup, {});
  runscriptline(m, s, statement);
}

void turnonrequest(Rroomchar& c) {
  if (c.turndelay != 0 || !standingortalking(c.aktion) || c.lookto < 1 || c.lookto > 4) return;
  static constexpr int from[5] = {0, 2, 1, 4, 3};
  static constexpr int via[5] = {0, 4, 3, 2, 1};
  if (face(c, c.lookto, from[c.lookto], via[c.lookto])) c.lookto = noturn;
}

void release(int32_t& wait, bool& waiting) {
  if (wait == -1 && waiting) {
    wait = 0;
    waiting = false;
  }
}

// Streams waiting for the character resume once it stands and has turned.
void releasewaits(Mainvars& m, Rroomchar& c) {
  if (!standingortalking(c.aktion) || c.lookto != noturn) return;
  release(m.cutwait, c.dowait);
  release(m.mainwait, c.dowait4);
  release(m.loop1wait, c.dowait2);
  release(m.loop2wait, c.dowait3);
  for (int k = 1; k <= m.functions.hi(); ++k) release(m.functions[k].warten, c.dowait5[k]);
}

void stepcharacter(Mainvars& m, Services& s, PathFinder& finder, int n) {
  Rroomchar& c = m.roomchars[n];
  if (const Rroom* room = m.rooms.get(roomindex(m, c.iswhere))) {
    m.currentcellsize = roomcellsize(m, *room);
  }
  const double cs = m.currentcellsize;
  if (c.islinked) followlink(m, c);
  c.charzoom_ist += (c.charzoom_ist < c.charzoom_soll) - (c.charzoom_ist > c.charzoom_soll);
  const double speed = glidespeed(m, c, cs);
  glide(c.walkpixel.x, c.walkrest.x, speed);
  glide(c.walkpixel.y, c.walkrest.y, speed);
  turntostep(c);
  const TPoint cell = cellof({c.position.x - c.walkpixel.x, c.position.y - c.walkpixel.y}, cs);
  entercell(m, n, cell);
  if (c.moveable && !c.islinked && caughtup(c) && speed > 0) takestep(m, finder, n, cs);
  chooseset(m, s, c, cell);
  boredom(m, s, c);
  arrive(m, s, c);
  turnonrequest(c);
  releasewaits(m, c);
}

}  // namespace

double glidespeed(const Mainvars& m, const Rroomchar& c, double cellsize) {
  const Rcharacter* definition = m.characters.get(c.sourcenum);
  if (!definition || definition->walkspeed <= 0 || !(c.zoom > 0) || !(cellsize > 0)) return 0;
  double speed = cellsize / (definition->walkspeed / c.zoom);
  if (cellsize == m.finecellsize) speed *= 2;
  if (c.isrunning) speed *= m.runspeed;
  return std::isfinite(speed) && speed > 0 ? speed : 0;
}

void roomcharstep(Mainvars& m, Services& s) {
  PathFinder& finder = s.finder;
  const auto active = [&](int n) { return !m.roomchars[n].instance.empty(); };
  if (m.fadestate != FadeState::leer) {
    for (int n = 1; n <= activeroomchars; ++n) {
      if (active(n)) updatepictures(m, s, n);
    }
  }
  for (int n = 1; n <= activeroomchars; ++n) {
    Rroomchar& c = m.roomchars[n];
    if (active(n)) fadetext(c.speaktime, c.fadetime, fontfading(m, c.speakfont));
  }
  fadetext(m.offspeechtime, m.offspeechfade, fontfading(m, m.textfont));
  for (int n = 1; n <= activeroomchars; ++n) {
    if (active(n)) stepcharacter(m, s, finder, n);
  }
}

}  // namespace quillo
