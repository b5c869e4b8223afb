#include "engine/world/room_transitions.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/script/saved_games.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/script_lists.hpp"
#include "engine/world/room_commands.hpp"
#include "engine/world/room_pictures.hpp"

namespace quillo {

namespace {

// The loops stay still from leaving a room until the next fade-in.
constexpr int32_t loopsheld = 9999;

// The focused room character of slots 1..127 while no cutscene runs.
const Rroomchar* focused(const Mainvars& m) {
  if (m.cutmode.incutscene || m.focuschar == "none" || m.focuschar.empty()) return nullptr;
  return m.roomchars.get(roomcharindex(m, m.focuschar, activeroomchars));
}

// The view goes to the room the focused character is in.
void followfocus(Mainvars& m, Services& s) {
  if (m.fadestate != FadeState::voll && m.fadestate != FadeState::leer) return;
  const Rroomchar* character = focused(m);
  if (!character) return;
  const Rroom* shown = m.rooms.get(m.currentroom);
  if (shown && shown->name == character->iswhere) return;
  // The room is changed to directly, not by a statement made from its name.
  const std::string room = character->iswhere;
  if (findroom(m, room) != -1) changeroom(m, s, room);
}

// The first step of a fade-in: the room's "enter" block and its two loops
// start.
void startroomscripts(Mainvars& m) {
  static const TStringList noscript;
  const Rroom* room = m.rooms.get(m.currentroom);
  const TStringList& script = room ? room->skript : noscript;
  findscriptblock(m, script, "enter", false, "on");
  m.loop1queue.clear();
  findscriptblock(m, script, "loop1", false, "on");
  m.loop1first = m.loop1queue.empty() ? "" : m.loop1queue.front();
  bracepositions(m, 1, m.loop1first);
  m.streamcol[3] = 1;
  m.streamcol[2] = 1;
  m.loop2queue.clear();
  findscriptblock(m, script, "loop2", false, "on");
  m.loop2first = m.loop2queue.empty() ? "" : m.loop2queue.front();
  m.streamline[3] = 0;
  m.streamline[2] = 0;
  bracepositions(m, 2, m.loop2first);
  m.loop1wait = 0;
  m.loop2wait = 0;
}

// Fade levels a fade-in rises by each tick, by style.
int fadeinspeed(int style) {
  switch (style) {
    case 3:
    case 5: return 7;
    case 4:
    case 7: return 3;
    case 6: return 8;
    default: return 11;
  }
}

void fadein(Mainvars& m) {
  if (!m.fadeinstarted) {
    m.fadeinstarted = true;
    startroomscripts(m);
  }
  if (m.fadestyle == 0 || m.fadelevel >= 255)
    m.fadestate = FadeState::voll;
  else
    m.fadelevel = std::min(m.fadelevel + fadeinspeed(m.fadestyle), 255);
  // A one-shot style ends with its transition.
  if (m.fadestate == FadeState::voll && m.savedfadestyle != -1) {
    m.fadestyle = m.savedfadestyle;
    m.savedfadestyle = -1;
  }
}

// One step of a fade-out by style; true when the screen is now black.
bool fadeoutstep(Mainvars& m) {
  const int style = m.fadestyle;
  if (style == 0) return true;
  if (style == 4) {
    if (m.fadelevel < 91) return true;
    m.fadelevel -= 3;
    return false;
  }
  int speed = style == 3 || style == 5 ? 7 : 11;
  int last = 2;
  if (style == 6 || style == 7) {
    // A cross-fade to another room is quick; to black it is slow.
    speed = lowercase(std::string_view(m.pendingcommand).substr(0, 8)) == "loadroom" ? 50 : 5;
    last = 1;
  }
  if (m.fadelevel < last) return true;
  m.fadelevel = std::max(m.fadelevel - speed, 0);
  return false;
}

// Placed objects 1..maxobj of a room that have storage.
int placedobjects(const Rroom& room) { return std::clamp(room.maxobj, 0, room.objekt.stored()); }

// Objects given a state for when their room is left take it.
void takeleavingstates(Mainvars& m) {
  for (int r = 1; r <= std::min(m.roomcount, m.rooms.hi()); ++r) {
    Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    for (int slot = 1; slot <= placedobjects(room); ++slot) {
      Rroomobj& object = *room.objekt.edit(slot);
      if (object.instance.empty() || object.inst_zustand == -1) continue;
      object.zustand = object.inst_zustand;
      object.inst_zustand = -1;
    }
  }
}

// The screen has gone black: the room is left and what waited for the
// black screen starts.
void leaveroom(Mainvars& m, Services& s) {
  const Rroom* room = m.rooms.get(m.currentroom);
  if (room) findscriptblock(m, room->skript, "exit", false, "on");
  for (int n = 1; n <= activeroomchars; ++n) {
    Rroomchar& c = m.roomchars[n];
    if (c.speaktime <= 0) continue;
    c.speaktime = 0;
    c.speaktext.clear();
  }
  for (uint32_t stream : m.speechstreams) s.mixer.stop(stream);
  m.loop1wait = loopsheld;
  m.loop2wait = loopsheld;
  freeroompictures(m, s);
  if (room) {
    for (int slot = 1; slot <= placedobjects(*room); ++slot) {
      const Rroomobj& object = room->objekt[slot];
      if (Robj* definition = m.objects.get(object.sourcenum); definition && !object.instance.empty())
        forgetframeslots(definition->frame);
    }
  }
  m.lastmouseobject = "none";
  m.mouseobject = "jaaaaaaa";  // no thing has this name: the next hover test reports a change
  m.currentroom = -1;
  m.infotext.clear();
  takeleavingstates(m);
  if (m.pendingcommand == deferredload) {
    loadgame(m, s, -1);
    m.pendingcommand.clear();
  } else if (!m.pendingcommand.empty()) {
    // The statement runs when the count reaches 1; a room change then sets
    // 6, and the fade-in starts at 5.
    m.pendingticks = 5;
  }
}

// One axis of a scroll position moves toward its target.
void scrollaxis(int32_t& position, int32_t target, int32_t speed) {
  const int64_t p = position;
  const int64_t t = target;
  const int64_t v = speed;
  if (p < t) position = static_cast<int32_t>(p + v >= t ? t : p + v);
  else if (p > t) position = static_cast<int32_t>(t >= p - v ? t : p - v);
}

void scrollroom(Mainvars& m, int number) {
  Rroom* room = m.rooms.get(number);
  if (!room) return;
  if (room->position.x < 0) room->position = room->sollpos;
  scrollaxis(room->position.x, room->sollpos.x, m.scrollspeed);
  scrollaxis(room->position.y, room->sollpos.y, m.scrollspeed);
}

// The room played takes as its target the view centred a little above the
// focused character, kept within the room.
void followview(Mainvars& m) {
  const Rroomchar* character = m.scrollfollow ? focused(m) : nullptr;
  Rroom* room = m.rooms.get(m.currentroom);
  if (!character || !room) return;
  // Where the figure is drawn.
  const double drawnx = static_cast<double>(character->position.x) - character->walkpixel.x;
  const double drawny = static_cast<double>(character->position.y) - character->walkpixel.y;
  int64_t x = roundint(drawnx) - m.screenwidth / 2;
  int64_t y = roundint(drawny) - m.screenheight / 2 - 4 * int64_t{m.cellsize};
  if (room->width < m.screenwidth + x) x = room->width - m.screenwidth;
  if (room->height < m.screenheight + y) y = room->height - m.screenheight;
  const auto clamped = [](int64_t v) { return static_cast<int32_t>(std::max<int64_t>(v, 0)); };
  room->sollpos = {clamped(x), clamped(y)};
}

void scrollrooms(Mainvars& m) {
  // A skipped cutscene leaves the room at its target at once.
  if (Rroom* room = m.rooms.get(m.currentroom); room && m.cutmode.skipping()) room->position.x = -1;
  scrollroom(m, m.currentroom);
  if (m.subroomshown) scrollroom(m, m.subroom);
  if (m.taskbarshown) scrollroom(m, m.taskbarroom);
  if (!m.anyroomname.empty()) scrollroom(m, m.anyroom);
  followview(m);
}

}  // namespace

void roomtransitions(Mainvars& m, Services& s) {
  followfocus(m, s);
  if (m.fadestate == FadeState::fadein) fadein(m);
  if (m.fadestate == FadeState::fadeout && fadeoutstep(m)) {
    m.fadestate = FadeState::leer;
    leaveroom(m, s);
  }
  if (m.fadestate != FadeState::leer && m.fadestate != FadeState::fadeout) scrollrooms(m);
  // No scrolling is seen while a room fades in.
  if (m.fadestate == FadeState::fadein && focused(m))
    if (Rroom* room = m.rooms.get(m.currentroom)) room->position = room->sollpos;
}

}  // namespace quillo
