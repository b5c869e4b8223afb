#include "engine/input/mouse_input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/numbers.hpp"
#include "engine/input/builtin_menu.hpp"
#include "engine/input/hit_tests.hpp"
#include "engine/render/choice_places.hpp"
#include "engine/script/actions.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/sound/speech.hpp"
#include "engine/state/lookups.hpp"
#include "engine/world/pathfinding.hpp"
#include "engine/world/room_commands.hpp"

namespace quillo {

namespace {

constexpr int depthlayers = 96;
constexpr int doubleclickticks = 15;
constexpr int wheelticks = 10;
constexpr int idleticks = 8;

// The number after a thing's kind; -1 when there is none.
int thingnumber(std::string_view thing) {
  if (thing.size() < 4) return -1;
  return parse_int32(thing.substr(3)).value_or(-1);
}

// Queues the thing's handler of `event` in the event queue, when it has one.
void queueevent(Mainvars& m, std::string_view thing, ThingRooms rooms, std::string_view event) {
  if (const TStringList* script = thingscript(m, thing, rooms)) findscriptblock(m, *script, event, false, "on");
}

int placedobjects(const Rroom& room) { return std::clamp(room.maxobj, 0, room.objekt.hi()); }

// The game's cursors: cursor k exists when its first picture is named.
bool cursorexists(const Mainvars& m, int k) { return !m.mouse.frame[k][1].empty(); }

void selectcursor(Mainvars& m, int k) {
  m.mouse.currentbefehl = k;
  m.currentcommand = k == 1 ? std::string() : cursorcommand(m, k);
}

// The next existing cursor after the selected one, up to cursor 9, else 1.
int nextcursor(const Mainvars& m) {
  for (int k = std::max(m.mouse.currentbefehl + 1, 1); k <= 9; ++k)
    if (cursorexists(m, k)) return k;
  return 1;
}

// The nearest existing cursor below the selected one, else the highest
// existing one of 9 down to 1, else 1.
int previouscursor(const Mainvars& m) {
  for (int k = std::min(m.mouse.currentbefehl - 1, 9); k >= 1; --k)
    if (cursorexists(m, k)) return k;
  for (int k = 9; k >= 1; --k)
    if (cursorexists(m, k)) return k;
  return 1;
}

// --- What lies under the mouse ---

// A bottom taskbar pops up at the lower edge and goes down above its band;
// a top one likewise at the upper edge.
void taskbarautoshow(Mainvars& m, int my) {
  if (!m.taskbarshown) return;
  const int h = m.screenheight;
  if (!m.taskbartop) {
    if (m.taskbarpopup && (my < h - m.taskbary - h / 15 || m.subroomshown))
      m.taskbarpopup = false;
    else if (!m.taskbarpopup && !m.subroomshown && m.autotaskbar && my > h - 13)
      m.taskbarpopup = true;
  } else {
    if (m.taskbarpopup && (my > h / 15 + m.taskbarbasey || m.subroomshown))
      m.taskbarpopup = false;
    else if (!m.taskbarpopup && !m.subroomshown && m.autotaskbar && my < 13)
      m.taskbarpopup = true;
  }
}

// The objects of `room` with that view style (any style for -1), each hit
// overwriting the thing.
template <class Hit>
void testobjects(Mainvars& m, int number, std::string_view kind, int viewstyle, int middleplus, double x,
                 double y, Hit hit) {
  const Rroom* room = m.rooms.get(number);
  if (!room) return;
  for (int n = 1; n <= placedobjects(*room); ++n) {
    const Rroomobj& o = room->objekt[n];
    if (!hittable(o)) continue;
    if (viewstyle != -1 && o.viewstyle != viewstyle) continue;
    if (middleplus != -1 && o.middleplus != middleplus) continue;
    if (hit(m, *room, o, x, y)) m.mouseobject = std::string(kind) + std::to_string(n);
  }
}

// The current room back to front: objects behind, then objects and
// characters layer by layer, then objects in front.
void testcurrentroom(Mainvars& m, double mx, double my) {
  const Rroom* room = m.rooms.get(m.currentroom);
  if (!room) return;
  testobjects(m, m.currentroom, "obj", 0, -1, mx, my, hitobj);
  for (int layer = 1; layer <= depthlayers; ++layer) {
    testobjects(m, m.currentroom, "obj", 1, layer, mx, my, hitobj);
    for (int c = 1; c <= activeroomchars; ++c) {
      const Rroomchar& rc = m.roomchars[c];
      if (rc.iswhere != room->name || rc.instance == m.focuschar) continue;
      if (charlayer(m, rc) == layer && hitchar(m, *room, rc, mx, my)) m.mouseobject = "chr" + std::to_string(c);
    }
  }
  testobjects(m, m.currentroom, "obj", 2, -1, mx, my, hitobj);
}

void testgrid(Mainvars& m, GridRoom which, int mx, int my) {
  std::string cell = hititemcell(m, which, mx, my);
  if (!cell.empty()) m.mouseobject = std::move(cell);
}

// The dialogue row under the mouse; an item row's item is the thing under
// it.
void dialoguerows(Mainvars& m) {
  Rtextmode& tm = m.textmode;
  tm.mouseover = choiceat(m, m.mousepos);
  const std::string* entry = m.rowtexts.get(tm.mouseover);
  if (!m.textsceneitems || !entry) return;
  const std::string name = entry->substr(1);
  for (int n = 1; n <= m.items.hi(); ++n)
    if (m.items[n].name == name) {
      m.mouseobject = "tsi" + std::to_string(n);
      return;
    }
}

// Every object of every named room that an instobj changed takes its
// remembered state again.
void restoreinstobjects(Mainvars& m) {
  for (int r = 1; r <= std::min(m.roomcount, m.rooms.hi()); ++r) {
    Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    for (int n = 1; n <= room.objekt.stored(); ++n) {
      Rroomobj& o = *room.objekt.edit(n);
      if (o.inst_zustand == -1) continue;
      o.zustand = o.inst_zustand;
      o.zustand_speicher.fill(255);
      o.ani_step.fill(1);
      o.ani_pos.fill(1);
      o.inst_zustand = -1;
    }
  }
}

void hoverchange(Mainvars& m) {
  if (m.hoverobject != m.mouseobject && !m.hoverobject.empty()) {
    queueevent(m, m.hoverobject, {m.hoverroom, m.subroom, m.coinroom}, "mouseout");
    m.hoverobject.clear();
  }
  if (m.lastmouseobject != m.mouseobject) {
    m.infotext.clear();
    restoreinstobjects(m);
    m.mouse.instmouse = 0;
    m.resetcommand = true;
    const Rmouse& mouse = m.mouse;
    if (((mouse.intelligent && mouse.rightclick == 1) || mouse.donothing) && mouse.currentbefehl > 1 &&
        m.currentcommand != "link" && m.currentcommand != "givelink" && !m.keepcommand)
      m.currentcommand.clear();
    m.keepcommand = false;
    queueevent(m, m.mouseobject, shownrooms(m), "mouse");
    m.hoverpending = true;
    m.hoverobject = m.mouseobject;
    m.hoverroom = m.currentroom;
  }
  m.lastmouseobject = m.mouseobject;
}

// Steps 2 to 7 of the hover: the thing under game pixel (mx, my).
void findthing(Mainvars& m, int mx, int my) {
  m.mouseobject.clear();
  const Rroom* bar = m.rooms.get(m.taskbarroom);
  const bool barshown = m.taskbarshown && bar && !bar->mainimage.empty();
  const int b = barshown ? m.taskbary : 0;
  const int c = barshown ? m.taskbaroffset : 0;
  const int h = m.screenheight;
  const bool overlays = m.subroomshown || m.coinshown || m.textmode.intextscene;
  const bool outsideband = !m.taskbarshown || (!m.taskbartop && my < h + c - b) || (m.taskbartop && my > b - c);
  if (outsideband && !overlays) {
    const int rx = m.effects.mirror ? m.screenwidth - mx : mx;
    const int ry = m.effects.flip ? h - my : my;
    testcurrentroom(m, rx, ry);
    if (!m.anyroomname.empty() && m.anyroom > 0) testobjects(m, m.anyroom, "any", -1, -1, mx, my, hitany);
  }
  if (m.fadestate != FadeState::leer && m.taskbarshown && !m.textmode.intextscene) {
    testobjects(m, m.taskbarroom, "bed", -1, -1, mx, my, hitbed);
    testgrid(m, GridRoom::taskbar, mx, my);
  }
  if (m.subroomshown) {
    testobjects(m, m.subroom, "sub", -1, -1, mx, my, hitsub);
    testgrid(m, GridRoom::subroom, mx, my);
  }
  if (m.coinshown) {
    testobjects(m, m.coinroom, "coi", -1, -1, mx, my, hitcoi);
    testgrid(m, GridRoom::coin, mx, my);
  }
  const int fy = m.effects.flip ? h - my : my;
  const int band = h + m.taskbaroffset - m.taskbary;
  const bool floorband = (fy < band && !m.taskbartop) || (fy > band && m.taskbartop) || !m.taskbarshown;
  if (floorband && !overlays && m.mouseobject.empty()) m.mouseobject = "walk";
}

// --- Presses ---

void choosedialoguerow(Mainvars& m) {
  const std::string* entry = m.rowtexts.get(m.textmode.mouseover);
  m.textscenefadein = false;
  if (entry && !entry->empty()) findscriptblock(m, m.textmode.zwischen, entry->substr(0, 1), false, "row");
  m.skipdelay = 25;
  m.textmode.phase = 3;
}

// A double click on a thing with a "doubleclick" handler (or the player's
// "cantdoubleclick"): the handler waits as the click's action.
bool doubleclick(Mainvars& m) {
  if (m.doubleclickwait <= 0 || m.cutmode.incutscene || !clickablekind(m.mouseobject) || m.infotext.empty())
    return false;
  m.actionblock.clear();
  if (const TStringList* script = thingscript(m, m.mouseobject, shownrooms(m)))
    findscriptblock(m, *script, "doubleclick", true, "on");
  if (m.mouseobject.starts_with("chr") && !m.actionblock.empty()) m.charaction = true;
  if (m.actionblock.empty() && m.focuschar != "none") cantblock(m, "cantdoubleclick");
  if (!m.actionblock.empty()) return true;
  m.doubleclickwait = 0;
  return false;
}

// The cell size of the room of that name; the current cell size when it
// names no room.
double cellsizeofroom(const Mainvars& m, const std::string& name) {
  const Rroom* room = m.rooms.get(findroom(m, name));
  return room && room->doppelwalkmap ? m.finecellsize : m.cellsize;
}

// The focused character stops in the cell it stands in.
void stopatclick(Mainvars& m) {
  Rroomchar* focus = m.roomchars.get(roomcharindex(m, m.focuschar, activeroomchars));
  if (!focus) return;
  const double cs = cellsizeofroom(m, focus->iswhere);
  if (cs <= 0) return;
  focus->walkto = {int32_t(std::trunc(focus->position.x / cs)) + 1, int32_t(std::trunc(focus->position.y / cs)) + 1};
}

// Link words go; the command returns to the cursor's, or is dropped.
void resetlink(Mainvars& m) {
  m.linkword.clear();
  m.linktext.clear();
  if (m.mouse.rightclick != 1 || m.mouse.intelligent) {
    m.currentcommand.clear();
    m.mouse.currentbefehl = 1;
  } else if (m.currentcommand == "link" || m.currentcommand == "givelink") {
    m.currentcommand = cursorcommand(m, m.mouse.currentbefehl);
  }
}

// Every focused, free character walks to the floor cell under the mouse.
void walktofloor(Mainvars& m) {
  const Rroom* room = m.rooms.get(m.currentroom);
  if (!room) return;
  const double cs = roomcellsize(m, *room);
  if (cs <= 0) return;
  const double fx = m.effects.mirror ? m.screenwidth - m.mousepos.x : m.mousepos.x;
  const double fy = m.effects.flip ? m.screenheight - m.mousepos.y : m.mousepos.y;
  // Kept on the walk grid: a target off it is never reached.
  const TPoint cell{std::clamp(int(std::trunc((fx + room->position.x - room->wx) / cs)) + 1, 1, Rwalkmap::columns),
                    std::clamp(int(std::trunc((room->position.y + fy) / cs)) + 1, 1, Rwalkmap::rows)};
  for (int c = 1; c <= m.roomchars.hi(); ++c) {
    const Rroomchar& rc = m.roomchars[c];
    if (rc.instance != m.focuschar || !rc.moveable || rc.islinked) continue;
    Rroomchar& walker = m.roomchars[c];
    walker.walkto = cell;
    walker.walkrest = {};
    walker.isrunning = false;
    walker.lookto = 999;
  }
}

// The click proper: "rightclick" and "click" on the thing.
void clickthing(Mainvars& m, std::string_view button) {
  const bool cut = m.cutmode.incutscene;
  const bool commandstyle = !m.mouse.donothing && m.mouse.rightclick != 1;
  m.actionblock.clear();
  m.actionobject = m.mouseobject;
  const bool clickable = clickablekind(m.mouseobject);
  if (button == "mbright") {
    if (m.mouseobject != "walk" && m.usecoin && m.coinrightclick && !m.coinpopped) {
      m.coinobject = m.mouseobject;
      m.actionblock = "popupcoin()";
    }
    if (commandstyle) m.currentcommand = m.commandtable[1][1];
    if (clickable) queueevent(m, m.mouseobject, shownrooms(m), "rightclick");
    if (commandstyle) m.doactionpending = true;
  }
  if (cut) return;
  if (clickable) {
    queueevent(m, m.mouseobject, shownrooms(m), "click");
    if (m.mouseobject.starts_with("ite")) m.clickeditem = thingnumber(m.mouseobject);
  }
  m.clickedobject = m.mouseobject;
  m.clickedroom = m.currentroom;
  m.clickedsubroom = m.subroom;
  m.clickedcoinroom = m.coinroom;
}

void press(Mainvars& m, Services& s, std::string_view button, int x, int y) {
  if (m.gamestate != GameState::ingame || m.fadestate != FadeState::voll) return;
  // The built-in menu takes the click first; one on its confirmation box
  // goes on into the game beneath once the box has had it.
  if (m.menuopen && menuclick(m, s)) return;
  if (m.mousedisabled || m.entertext.active) return;
  const bool cut = m.cutmode.incutscene;
  const bool left = button == "mbleft";
  const bool right = button == "mbright";
  auto dialogueskip = [&] { return m.textmode.intextscene && m.textmode.phase == 3 && m.skipdelay == 0; };
  if (cut || dialogueskip()) skipline(m, s.mixer);
  if (m.textmode.intextscene && m.textmode.phase == 2 && m.textmode.mouseover != -1) choosedialoguerow(m);
  if (right && m.mouse.rightclick == 1 && !cut && !(m.usecoin && m.coinrightclick))
    selectcursor(m, m.mouse.intelligent ? 2 : nextcursor(m));
  const bool isdouble = doubleclick(m);
  if (m.focuschar != "none" && !isdouble && !cut && !dialogueskip()) stopatclick(m);
  if (m.mouseobject == "walk" && right) resetlink(m);
  if (m.mouseobject == "walk" && left && m.focuschar != "none" && !cut && !isdouble) {
    resetlink(m);
    walktofloor(m);
  }
  if ((left && !cut && !m.cutmode.fakecut && !isdouble) || (right && m.mouse.rightclick != 1) || m.usecoin)
    clickthing(m, button);
  if (!m.doactionpending && (left || (right && !m.mouse.donothing && m.mouse.rightclick != 1))) doaction(m);
  if (right || !m.currentcommand.empty() || isdouble)
    m.doubleclickwait = 0;
  else if (m.doubleclickwait == 0)
    m.doubleclickwait = doubleclickticks;
  if (m.coinshown && m.mouseobject.empty()) runscriptline(m, s, "coinreturn()");
  mousemove(m, x, y);
}

void release(Mainvars& m) {
  if (!m.clickedobject.empty() && !m.cutmode.incutscene) {
    queueevent(m, m.clickedobject, {m.clickedroom, m.clickedsubroom, m.clickedcoinroom}, "release");
    if (m.clickedobject.starts_with("ite")) m.clickeditem = thingnumber(m.clickedobject);
  }
  m.clickedobject.clear();
}

// While a hover event waits to run, a press or release is held back for the
// tick to replay after it; the tick does not get that far while the
// built-in menu is open, so then the menu and the game beneath its box take
// the press and release at once.
bool heldback(const Mainvars& m, bool stored) { return m.hoverpending && !stored && !m.menuopen; }

}  // namespace

void mousemove(Mainvars& m, int x, int y) {
  if (m.gamestate != GameState::ingame || m.cutmode.incutscene) return;
  m.mousewindowpos = {x, y};
  m.mouseidle = idleticks;
  // A minimised window has no game pixels: the move is ignored.
  const std::optional<TPoint> game = gamepixels(m, x, y);
  if (!game) return;
  m.mousepos = *game;
  // Under the menu's confirmation box the game goes on being hit.
  if (m.menuopen) {
    menuhover(m);
    if (!m.menuconfirm) return;
  }
  if (m.mousedisabled || (m.entertext.active && !m.menuroomopen)) return;
  taskbarautoshow(m, game->y);
  findthing(m, game->x, game->y);
  if (m.textmode.intextscene) dialoguerows(m);
  hoverchange(m);
}

void mousedown(Mainvars& m, Services& s, std::string_view button, int x, int y) {
  if (m.gamestate != GameState::ingame) return;
  if (heldback(m, m.mousedownpending)) {
    m.mousedownbutton = std::string(button);
    m.mousedownx = x;
    m.mousedowny = y;
    m.mousedownpending = true;
    return;
  }
  m.mousedownpending = false;
  press(m, s, button, x, y);
}

void mouseup(Mainvars& m, Services&, std::string_view button, int x, int y) {
  if (m.gamestate != GameState::ingame) return;
  if (heldback(m, m.mouseuppending)) {
    m.mouseupbutton = std::string(button);
    m.mouseupx = x;
    m.mouseupy = y;
    m.mouseuppending = true;
    return;
  }
  m.mouseuppending = false;
  release(m);
}

void mousewheeldown(Mainvars& m) {
  if (m.gamestate != GameState::ingame) return;
  m.mouse.wheelisdown = wheelticks;
  if (m.mouse.usewheel && m.mouse.rightclick == 1 && !m.cutmode.incutscene && !m.mouse.intelligent)
    selectcursor(m, nextcursor(m));
}

void mousewheelup(Mainvars& m) {
  if (m.gamestate != GameState::ingame) return;
  m.mouse.wheelisup = wheelticks;
  if (m.mouse.usewheel && m.mouse.rightclick == 1 && !m.cutmode.incutscene && !m.mouse.intelligent)
    selectcursor(m, previouscursor(m));
}

void replayclicks(Mainvars& m, Services& s) {
  m.hoverpending = false;
  if (m.mousedownpending) mousedown(m, s, m.mousedownbutton, m.mousedownx, m.mousedowny);
  if (m.mouseuppending) mouseup(m, s, m.mouseupbutton, m.mouseupx, m.mouseupy);
}

void hoverrefresh(Mainvars& m) {
  if (m.mouseidle > 0) m.mouseidle -= 1;
  if (m.tickcount % 10 == 0 && m.mouseidle == 0) mousemove(m, m.mousewindowpos.x, m.mousewindowpos.y);
}

}  // namespace quillo
