#include "engine/world/overlay_commands.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/state/console.hpp"
#include "engine/world/room_commands.hpp"
#include "engine/world/room_pictures.hpp"

namespace quillo {

namespace {

// The room an overlay command names in field 1; -1, with a console line,
// when there is none.
int overlayroom(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  const int room = findroom(m, name);
  if (room == -1) konsolefault(m, "Room \"" + name + "\" not found.");
  return room;
}

// The fade length of field 2, from milliseconds to ticks; empty is 0.
int fadeticks(Mainvars& m, Services& s, const Statement& st) {
  const std::string field = st.field(2);
  return field.empty() ? 0 : roundint(numberfield(m, s.clock, field) / 20.0);
}

// An overlay's "enter" or "exit" block joins the enter/exit queue.
void queueoverlayevent(Mainvars& m, int room, std::string_view event) {
  if (const Rroom* shown = m.rooms.get(room)) findscriptblock(m, shown->skript, event, false, "on");
}

// The pending click action and the hover text belong to the room below.
void dropaction(Mainvars& m) {
  m.infotext.clear();
  m.actionblock.clear();
}

void opencoin(Mainvars& m, int room, int ticks) {
  m.coinroom = room;
  m.coinfadeticks = ticks;
  m.coinfadepos = 0;
  m.coincolor = 0xFFFFFF;
  m.coinalpha = 0;
  queueoverlayevent(m, room, "enter");
  dropaction(m);
  m.coinfadein = true;
  m.coinshown = true;
}

// The coin's origin: at the mouse less the game's offset, moved so that
// the coin stays on the screen (the right and bottom edges win when it is
// larger than the screen).
TPoint coinorigin(const Mainvars& m) {
  const TRect& bounds = m.popupcoinbounds;
  int x = m.mousepos.x - m.popupcoinoffx;
  int y = m.mousepos.y - m.popupcoinoffy;
  if (bounds.Left + x < 0) x = -bounds.Left;
  if (bounds.Top + y < 0) y = -bounds.Top;
  if (bounds.Right + x > m.screenwidth) x = m.screenwidth - bounds.Right;
  if (bounds.Bottom + y > m.screenheight) y = m.screenheight - bounds.Bottom;
  return {x, y};
}

}  // namespace

Flow subroomcommand(Mainvars& m, Services& s, const Statement& st) {
  const int ticks = fadeticks(m, s, st);
  const int room = overlayroom(m, s, st);
  if (room == -1) return Flow::next;
  const Rroom& shown = m.rooms[room];
  if (shown.name == m.menuroomname) m.menuroomopen = true;
  m.subroom = room;
  m.subroomfadeticks = ticks;
  m.subroomfadepos = 0;
  m.subroomcolor = 0xFFFFFF;
  m.subroomalpha = 0;
  loadroompictures(m, s, shown, "sub", false);
  queueoverlayevent(m, room, "enter");
  dropaction(m);
  m.subroomfadein = true;
  m.subroomshown = true;
  return Flow::next;
}

Flow returncommand(Mainvars& m, Services&, const Statement&) {
  m.subroomfadein = false;
  return Flow::next;
}

// The next mouse move finds a new thing under the mouse ("jaaaaaaa" is
// none) and fires its hover afresh.
Flow realreturncommand(Mainvars& m, Services&, const Statement&) {
  if (!m.subroomshown) return Flow::next;
  m.menuroomopen = false;
  m.subroomshown = false;
  m.lastmouseobject = "none";
  m.mouseobject = "jaaaaaaa";
  m.hoverobject.clear();
  queueoverlayevent(m, m.subroom, "exit");
  return Flow::next;
}

Flow unloadsubcommand(Mainvars& m, Services& s, const Statement& st) {
  const int room = findroom(m, expandedname(m, s.clock, st.field(1)));
  if (room == -1 || (room == m.subroom && m.subroomshown)) return Flow::next;
  unloadroompictures(m, s, m.rooms[room], "sub");
  return Flow::next;
}

Flow coinsubcommand(Mainvars& m, Services& s, const Statement& st) {
  const int ticks = fadeticks(m, s, st);
  const int room = overlayroom(m, s, st);
  if (room != -1) opencoin(m, room, ticks);
  return Flow::next;
}

// The coin counts as popped only once it opened, so a coin whose room is
// missing does not stop every later one.
Flow popupcoincommand(Mainvars& m, Services&, const Statement&) {
  if (!m.usecoin || m.coinpopped) return Flow::next;
  if (!m.rooms.get(m.popupcoinroom)) {
    konsolefault(m, "Verb coin room " + std::to_string(m.popupcoinroom) + " not found.");
    return Flow::next;
  }
  m.coinobject = m.mouseobject;
  m.coinpos = coinorigin(m);
  opencoin(m, m.popupcoinroom, roundint(m.popupcoinfade / 20.0));
  m.coinpopped = true;
  return Flow::next;
}

Flow coinreturncommand(Mainvars& m, Services&, const Statement&) {
  m.coinfadein = false;
  return Flow::next;
}

Flow realcoinreturncommand(Mainvars& m, Services&, const Statement&) {
  if (!m.coinshown) return Flow::next;
  m.menuroomopen = false;
  m.coinshown = false;
  queueoverlayevent(m, m.coinroom, "exit");
  m.coinpos = {0, 0};
  m.coinpopped = false;
  return Flow::next;
}

Flow autotaskbarcommand(Mainvars& m, Services&, const Statement& st) {
  m.autotaskbar = lowercase(st.argument) == "true";
  return Flow::next;
}

// Up when it is down, no subroom is shown and it does not pop up by
// itself; down when it is up, or a subroom is shown and it does not pop up
// by itself. Down and popping up by itself, it stays.
Flow popuptaskbarcommand(Mainvars& m, Services&, const Statement&) {
  if (!m.taskbarshown) return Flow::next;
  if (!m.taskbarpopup && !m.subroomshown && !m.autotaskbar)
    m.taskbarpopup = true;
  else if (m.taskbarpopup || (m.subroomshown && !m.autotaskbar))
    m.taskbarpopup = false;
  return Flow::next;
}

void registeroverlaycommands(CommandTable& table) {
  setcommand(table, Command::subroom, subroomcommand);
  setcommand(table, Command::return_, returncommand);
  setcommand(table, Command::realreturn, realreturncommand);
  setcommand(table, Command::unloadsub, unloadsubcommand);
  setcommand(table, Command::coinsub, coinsubcommand);
  setcommand(table, Command::popupcoin, popupcoincommand);
  setcommand(table, Command::coinreturn, coinreturncommand);
  setcommand(table, Command::realcoinreturn, realcoinreturncommand);
  setcommand(table, Command::autotaskbar, autotaskbarcommand);
  setcommand(table, Command::popuptaskbar, popuptaskbarcommand);
}

}  // namespace quillo
