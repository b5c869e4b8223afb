#include "engine/script/link_commands.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/context.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/slot_lookups.hpp"

namespace quillo {

namespace {

// The number after the kind of a thing ("ite7" gives 7).
std::optional<int32_t> thingnumber(std::string_view thing) {
  return thing.size() > 3 ? parse_int32(thing.substr(3)) : std::nullopt;
}

// The item the two-thing action starts from: the one the coin was opened
// on, else the one clicked; else it stays.
void takelinkitem(Mainvars& m) {
  std::optional<int32_t> item;
  if (m.coinpopped && m.coinobject.starts_with("ite"))
    item = thingnumber(m.coinobject);
  else if (m.actionobject.starts_with("ite"))
    item = thingnumber(m.actionobject);
  if (item) m.linkitem = *item;
}

// The first half of the action line: the command's text, the first thing's
// name and the joining word.
void takelinktext(Mainvars& m, const std::string& word) {
  for (const Rcommand& command : m.commandtable) {
    if (command[1] != m.actioncommand) continue;
    const std::string thing = m.actioninfo.size() > 1 ? m.actioninfo.substr(1) : std::string();
    m.linktext = command[2] + " " + thing + " " + word + " ";
    return;
  }
}

// Pixels a tick of a speed level; any other number moves at once.
double levelspeed(int level) {
  static constexpr int speeds[] = {9999, 25, 21, 18, 15, 13, 9, 6, 3, 1};
  return level >= 0 && level <= 9 ? speeds[level] : 9999;
}

// The target, speed and axis factors of a mover (a text line or a room
// object standing at `at`) from fields 2 to 4, with `offset` added to an
// absolute x or y; the ticks the move takes, for "wait".
template <class Mover>
int startmove(Mainvars& m, Services& s, const Statement& st, Mover& mover, TPoint2 at, TPoint offset) {
  const auto coordinate = [&](int n, int32_t present, int32_t shift) {
    m.currentvalue = present;
    const std::string field = st.field(n);
    const bool relative = field.starts_with('+') || field.starts_with('-');
    return clampint(int64_t{numberfield(m, s.clock, field)} + (relative ? 0 : shift));
  };
  mover.sollpos.x = coordinate(2, mover.sollpos.x, offset.x);
  mover.sollpos.y = coordinate(3, mover.sollpos.y, offset.y);

  const double dx = std::fabs(mover.sollpos.x - static_cast<double>(at.x));
  const double dy = std::fabs(mover.sollpos.y - static_cast<double>(at.y));
  const double longer = std::max(dx, dy);
  mover.speedxy = longer > 0 ? TPoint2{static_cast<float>(dx / longer), static_cast<float>(dy / longer)}
                             : TPoint2{};

  m.currentvalue = mover.movetime;
  const std::string time = expandedfield(m, s.clock, st.field(4));
  if (lowercase(time).ends_with("ms")) {
    const int ms = numberfield(m, s.clock, time.substr(0, time.size() - 2));
    mover.movetime = m.cutmode.skipping() ? 0 : ms;
    mover.movespeed = mover.movetime < 1 ? 10000 : longer / (mover.movetime / 20.0);
    return std::max(mover.movetime, 0) / 20 + 1;
  }
  const double speed = m.cutmode.skipping() ? 9999 : levelspeed(numberfield(m, s.clock, time));
  mover.movespeed = speed;
  return clampint(int64_t{roundint(longer)} / static_cast<int>(speed) + 1);
}

// "wait" in field 5 holds the running stream for the move's ticks; in a
// function the statement ends there.
bool waitformove(Mainvars& m, const Statement& st, int ticks) {
  if (lowercase(st.field(5)) != "wait" || m.cutmode.skipping()) return false;
  waitcounter(m) = ticks;
  return m.infunction;
}

}  // namespace

// Each character of that name follows the object of the last named room
// that holds one.
Flow linkcharcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string character = charactername(m, expandedname(m, s.clock, st.field(1)));
  const std::string object = expandedname(m, s.clock, st.field(2));
  const std::vector<Rroomobj*> found = roomobjectsnamed(m, m.rooms.hi(), object);
  if (found.empty() || object.empty()) return Flow::next;
  const TPoint2 at = found.back()->position;
  for (Rroomchar& c : m.roomchars) {
    if (c.instance != character) continue;
    c.islinked = true;
    c.linkedto = object;
    c.linkx = roundint(at.x);
    c.linky = roundint(at.y);
  }
  return Flow::next;
}

// The character stops in the cell it stands in, in cells of its own room
// (of the coarse grid when its room is unknown).
Flow unlinkcharcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = charactername(m, expandedname(m, s.clock, st.field(1)));
  Rroomchar* c = m.roomchars.get(roomcharindex(m, name, m.roomchars.hi()));
  if (!c) return Flow::next;
  c->islinked = false;
  const int r = roomindex(m, c->iswhere);
  const Rroom* room = r <= m.roomcount ? m.rooms.get(r) : nullptr;
  const double cell = room && room->doppelwalkmap ? m.finecellsize : m.cellsize;
  if (cell <= 0) return Flow::next;
  c->walkto = {roundint((cell / 2 + c->position.x) / cell), roundint((cell / 2 + c->position.y) / cell)};
  c->walkrest = {};
  return Flow::next;
}

Flow givelinkcommand(Mainvars& m, Services&, const Statement&) {
  m.currentcommand = "givelink";
  m.linkword = "give";
  const RItem* item = m.items.get(m.clickeditem);
  m.giveitem = item ? item->name : std::string();
  takelinkitem(m);
  takelinktext(m, m.givewordtext);
  return Flow::next;
}

Flow linkcommand(Mainvars& m, Services& s, const Statement& st) {
  m.currentcommand = "link";
  m.linkword = expandedname(m, s.clock, st.argument);
  takelinkitem(m);
  takelinktext(m, m.linkwordtext);
  return Flow::next;
}

Flow movetextcommand(Mainvars& m, Services& s, const Statement& st) {
  RTextline& line = m.textlines[findtextline(m, expandedname(m, s.clock, st.field(1)))];
  const int ticks = startmove(m, s, st, line, line.pos, {});
  return waitformove(m, st, ticks) ? Flow::stop : Flow::next;
}

Flow moveobjcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  const RGroup* group = m.groups.get(groupindex(m, name));
  const int members = group ? group->objs.hi() : 1;
  for (int k = 1; k <= members; ++k) {
    const std::string object = group ? group->objs[k] : name;
    if (object.empty()) break;
    const TPoint offset = group ? group->objxy[k] : TPoint{};
    for (Rroomobj* found : roomobjectsnamed(m, m.roomcount, object)) {
      const int ticks = startmove(m, s, st, *found, found->position, offset);
      if (waitformove(m, st, ticks)) return Flow::stop;
    }
  }
  return Flow::next;
}

void registerlinkcommands(CommandTable& table) {
  setcommand(table, Command::linkchar, linkcharcommand);
  setcommand(table, Command::unlinkchar, unlinkcharcommand);
  setcommand(table, Command::givelink, givelinkcommand);
  setcommand(table, Command::link, linkcommand);
  setcommand(table, Command::movetext, movetextcommand);
  setcommand(table, Command::moveobj, moveobjcommand);
}

}  // namespace quillo
