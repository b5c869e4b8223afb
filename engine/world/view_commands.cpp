/*
 * Carries out the script commands that change the view and the look of rooms, room characters and
 * room objects. Handlers that act on a named thing look it up first, then work out new values from
 * the statement's fields and write them into Mainvars, often as a target beside a present value.
 * The present value is set at once or left to per-tick functions such as fadelights() and
 * slideroom(). registerviewcommands() ties the handlers to their commands.
 */
#include "engine/world/view_commands.hpp"

#include <algorithm>
#include <utility>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/render/copy_passes.hpp"
#include "engine/script/arguments.hpp"
#include "engine/state/lookups.hpp"
#include "engine/world/room_commands.hpp"
#include "engine/world/tick_counters.hpp"

namespace quillo {

namespace {

// A multiple of the 10 that slideroom() takes off per tick, so a slide ends on exactly 0 after 24
// ticks. placeslide() counts 250 as a full screen, so it starts at 96 percent of one.
constexpr int slidedistance = 240;

bool skipping(const Mainvars& m) { return m.cutmode.incutscene && m.cutmode.jumpover; }

// The fade word of field n leaves the present value to the tick.
bool fades(const Statement& st, int n) {
  const std::string word = lowercase(st.field(n));
  return word == "fade" || word == "true";
}

// Number field n relative to `present`.
int numberfrom(Mainvars& m, Services& s, const Statement& st, int n, double present) {
  return quillo::numberfrom(m, s.clock, st.field(n), present);
}

// The low byte of number field n: 300 gives 44 and -1 gives 255, so "+20"
// from 250 wraps round to 14.
uint8_t bytefrom(Mainvars& m, Services& s, const Statement& st, int n, double present) {
  return static_cast<uint8_t>(numberfrom(m, s, st, n, present) & 0xFF);
}

// The room character field n names ("self" and "none" as scripts use them).
Rroomchar* scriptchar(Mainvars& m, Services& s, const Statement& st, int n) {
  return m.roomchars.get(scriptroomchar(m, expandedname(m, s.clock, st.field(n))));
}

// Each room object the object or group name of field 1 stands for.
template <class Change>
void eachobject(Mainvars& m, Services& s, const Statement& st, Change change) {
  for (const std::string& member : groupmembers(m, expandedname(m, s.clock, st.field(1))))
    for (Rroomobj* object : roomobjectsnamed(m, m.roomcount, member)) change(*object);
}

// Expects the word in lower case. An empty word starts no slide and takes no snapshot; the offset
// is placed at once so that it fits the count before the next tick.
void startslide(Mainvars& m, Services& s, const std::string& slide) {
  if (slide == "up") m.slidecount.y = -slidedistance;
  if (slide == "down") m.slidecount.y = slidedistance;
  if (slide == "right") m.slidecount.x = slidedistance;
  if (slide == "left") m.slidecount.x = -slidedistance;
  if (!slide.empty()) takesnapshot(m, s.graphics);
  placeslide(m);
}

}  // namespace

Flow jigglecommand(Mainvars& m, Services& s, const Statement& st) {
  if (skipping(m)) return Flow::next;
  m.jiggletime = secondsfield(m, s.clock, st.field(1));
  const int given = numberfrom(m, s, st, 2, 0);
  // 0 stands for the default 10 and other values are held to 1 to 50: 80 becomes 50 and -5 becomes
  // 1. The offsets thus never start at 0, where the shake would leave them for good.
  const int strength = std::clamp(given == 0 ? 10 : given, 1, 50);
  m.jigglestrength = strength;
  m.jigglex = s.random.below(2) == 0 ? strength : -strength;
  m.jiggley = strength;
  return Flow::next;
}

// The target is given in cells of the coarse walk grid, whatever the
// room's walk map, and kept inside the room.
Flow setposcommand(Mainvars& m, Services& s, const Statement& st) {
  Rroom* room = m.rooms.get(findroom(m, expandedname(m, s.clock, st.field(1))));
  if (!room) return Flow::next;
  startslide(m, s, lowercase(st.field(5)));
  const double cell = m.cellsize;
  // The present target is turned into cells so that a relative number counts cells: with cells of
  // 20 pixels, 100 is 5, and "+2" gives 7, or 140 pixels. With a cell size of 0 nothing is divided
  // and the target becomes 0.
  const auto cells = [&](int pixels) { return cell > 0 ? pixels / cell : 0.0; };
  TPoint& target = room->sollpos;
  target.x = roundint(numberfrom(m, s, st, 2, cells(target.x)) * cell);
  target.y = roundint(numberfrom(m, s, st, 3, cells(target.y)) * cell);
  // Summed in 64 bits because a large target could overflow an int. The far edge must come before
  // the limit of 0: a room 500 wide on a 640 screen gives -140, which is then lifted to 0.
  if (int64_t{m.screenwidth} + target.x > room->width) target.x = room->width - m.screenwidth;
  if (int64_t{m.screenheight} + target.y > room->height) target.y = room->height - m.screenheight;
  target.x = std::max(target.x, 0);
  target.y = std::max(target.y, 0);
  const std::string jump = lowercase(st.field(4));
  if (jump == "true" || jump == "1") room->position = target;
  return Flow::next;
}

// Above 100 the view stays where it is: the speed is n - 100.
Flow scrollspeedcommand(Mainvars& m, Services& s, const Statement& st) {
  // 130 gives speed 30 with the view held, 60 gives 40 and 0 gives 1. The stored speed lacks the
  // 100, so "+5" after 130 gives 35 and lets the view follow again.
  int speed = numberfrom(m, s, st, 1, m.scrollspeed);
  if (speed < 1) speed = 1;
  if (speed > 40 && speed <= 100) speed = 40;
  // Must be decided before the 100 is taken off, which would make a held view look like a
  // following one.
  m.scrollfollow = speed <= 100;
  if (speed > 100) speed -= 100;
  m.scrollspeed = speed;
  return Flow::next;
}

// Place, belongings, look and light change hands; names, scripts and
// pictures stay. The focus follows the place.
Flow switchcharcommand(Mainvars& m, Services& s, const Statement& st) {
  Rroomchar* a = scriptchar(m, s, st, 1);
  const std::string second = expandedname(m, s.clock, st.field(2));
  Rroomchar* b = second.empty() ? nullptr : m.roomchars.get(roomcharindex(m, second, activeroomchars));
  if (!a || !b) return Flow::next;
  // Present and target values change hands together, so a zoom or light under way goes on at the
  // other character. The alphas are not swapped.
  std::swap(a->inventory, b->inventory);
  std::swap(a->inventorycount, b->inventorycount);
  std::swap(a->iswhere, b->iswhere);
  std::swap(a->charzoom_ist, b->charzoom_ist);
  std::swap(a->charzoom_soll, b->charzoom_soll);
  std::swap(a->aktion, b->aktion);
  std::swap(a->startdirection, b->startdirection);
  std::swap(a->zoom, b->zoom);
  // The place within the cell goes with the position, so each stands
  // exactly where the other stood.
  std::swap(a->position, b->position);
  std::swap(a->walkpixel, b->walkpixel);
  std::swap(a->walkrest, b->walkrest);
  std::swap(a->lightist, b->lightist);
  std::swap(a->lightsoll, b->lightsoll);
  std::swap(a->lastpos, b->lastpos);
  std::swap(a->walkto, b->walkto);
  // The second test must be an else, or a focus just moved to b would go straight back to a.
  if (m.focuschar == a->instance) {
    m.focuschar = b->instance;
  } else if (m.focuschar == b->instance) {
    m.focuschar = a->instance;
  }
  return Flow::next;
}

Flow stopzoomingcommand(Mainvars& m, Services& s, const Statement& st) {
  if (Rroomchar* c = scriptchar(m, s, st, 1)) c->stopzoom = st.field(2) != "false";
  return Flow::next;
}

Flow charzoomcommand(Mainvars& m, Services& s, const Statement& st) {
  Rroomchar* c = scriptchar(m, s, st, 1);
  if (!c) return Flow::next;
  c->charzoom_soll = numberfrom(m, s, st, 2, c->charzoom_soll);
  // Only "fade" leaves the present zoom as it is; "true", a fade word for the light and alpha
  // commands, sets it at once here.
  if (lowercase(st.field(3)) != "fade") c->charzoom_ist = c->charzoom_soll;
  return Flow::next;
}

Flow setlightcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  Rroom* room = nullptr;
  if (name == "self") {
    room = m.rooms.get(m.currentroom);
    // "self" without a current room returns Flow::stop, while an unknown room name is passed over.
    if (!room) return Flow::stop;
  } else {
    room = m.rooms.get(findroom(m, name));
  }
  if (!room) return Flow::next;
  for (int k = 1; k <= 3; ++k) room->light[k] = numberfrom(m, s, st, k + 1, room->light[k]);
  if (!fades(st, 5)) room->lightist = room->light;
  return Flow::next;
}

Flow setobjalphacommand(Mainvars& m, Services& s, const Statement& st) {
  // Field 2 is worked out afresh for each object, so "+20" adds to that object's own target: 100
  // becomes 120 while 50 becomes 70.
  eachobject(m, s, st, [&](Rroomobj& object) {
    object.alphasoll = bytefrom(m, s, st, 2, object.alphasoll);
    if (!fades(st, 3)) object.alphaist = object.alphasoll;
  });
  return Flow::next;
}

Flow setobjlightcommand(Mainvars& m, Services& s, const Statement& st) {
  eachobject(m, s, st, [&](Rroomobj& object) {
    for (int k = 1; k <= 3; ++k) object.lightsoll[k] = numberfrom(m, s, st, k + 1, object.lightsoll[k]);
    if (!fades(st, 5)) object.lightist = object.lightsoll;
  });
  return Flow::next;
}

Flow setcharalphacommand(Mainvars& m, Services& s, const Statement& st) {
  Rroomchar* c = scriptchar(m, s, st, 1);
  if (!c) return Flow::next;
  c->alphasoll = bytefrom(m, s, st, 2, c->alphasoll);
  if (!fades(st, 3)) c->alphaist = c->alphasoll;
  return Flow::next;
}

Flow setcharlightcommand(Mainvars& m, Services& s, const Statement& st) {
  Rroomchar* c = scriptchar(m, s, st, 1);
  if (!c) return Flow::next;
  // Cut to a byte, unlike the numbers for room and object lights: "-20" from 10 gives -10, which
  // becomes 246.
  for (int k = 1; k <= 3; ++k) c->lightsoll[k] = bytefrom(m, s, st, k + 1, c->lightsoll[k]);
  if (!fades(st, 5)) c->lightist = c->lightsoll;
  return Flow::next;
}

void registerviewcommands(CommandTable& table) {
  setcommand(table, Command::jiggle, jigglecommand);
  setcommand(table, Command::switchchar, switchcharcommand);
  setcommand(table, Command::setpos, setposcommand);
  setcommand(table, Command::scrollspeed, scrollspeedcommand);
  setcommand(table, Command::stopzooming, stopzoomingcommand);
  setcommand(table, Command::charzoom, charzoomcommand);
  setcommand(table, Command::setlight, setlightcommand);
  setcommand(table, Command::setobjalpha, setobjalphacommand);
  setcommand(table, Command::setobjlight, setobjlightcommand);
  setcommand(table, Command::setcharalpha, setcharalphacommand);
  setcommand(table, Command::setcharlight, setcharlightcommand);
}

}  // namespace quillo
