/*
 * Carries out the script statements that walk, place, turn and animate room characters, and those
 * that set the run speed and the focus. Each command resolves its character by name and moves on
 * to the next statement when a name or value does not fit. The walking commands only store a
 * target cell through `startwalk`; the walk itself is not done here. Unless told not to wait, they
 * also hold the running script stream through `waitforwalker`. Cells count from 1 and their size
 * depends on the room, so positions must be converted with the size of the room they belong to.
 */
#include "engine/world/movement_commands.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <set>
#include <utility>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/state/lookups.hpp"
#include "engine/world/pathfinding.hpp"
#include "engine/world/room_commands.hpp"

namespace quillo {

namespace {

constexpr int extrasets = 16;  // extra animation k is set 16 + k

// The active room character a field names; nullptr for "none", an empty
// name or one no character of slots 1..127 has.
Rroomchar* fieldchar(Mainvars& m, Services& s, const std::string& field) {
  return m.roomchars.get(scriptroomchar(m, expandedname(m, s.clock, field)));
}

// Accepts nullptr, so the commands can pass on the result of `fieldchar` unchecked.
bool canwalk(const Rroomchar* c) { return c && c->moveable && !c->islinked; }

// The cell size of the room a character stands in; the coarse size when
// its room is unknown.
double charcellsize(const Mainvars& m, const Rroomchar& c) {
  const Rroom* room = m.rooms.get(findroom(m, c.iswhere));
  return room ? roomcellsize(m, *room) : m.cellsize;
}

// A cell coordinate field, relative to the character's own cell on that
// axis.
int cellfield(Mainvars& m, Services& s, const std::string& field, int here) {
  return numberfrom(m, s.clock, field, here);
}

// The running stream waits until the character stands at its target:
// a cutscene or dialogue, else the function, loop or main script the
// statement came from. A plain event block does not wait.
void waitforwalker(Mainvars& m, Rroomchar& c) {
  // A function, loop or main script that runs during a cutscene waits itself and leaves the
  // cutscene going. A dialogue is held in either case.
  const bool ownstream = m.infunction || m.inloop1 || m.inloop2 || m.inmain;
  if ((m.cutmode.incutscene && !ownstream) || m.textmode.intextscene) {
    m.cutwait = -1;
    c.dowait = true;
  }
  // Each wait of -1 is paired with a flag on the character that names the stream held for it;
  // functions have one flag per slot. The return keeps a loop or main script from being held as
  // well when the statement came from a function.
  if (m.infunction) {
    if (Rfunction* function = m.functions.get(m.functionslot)) {
      function->warten = -1;
      c.dowait5[m.functionslot] = true;
    }
    return;
  }
  if (m.inloop1) {
    m.loop1wait = -1;
    c.dowait2 = true;
  }
  if (m.inloop2) {
    m.loop2wait = -1;
    c.dowait3 = true;
  }
  if (m.inmain) {
    m.mainwait = -1;
    c.dowait4 = true;
  }
}

// A new walk: no rest, no queued sets, the standing set comes back.
void startwalk(Rroomchar& c, TPoint cell, bool running) {
  c.walkto = cell;
  c.walkrest = {};
  c.isrunning = running;
  c.zustandspeicher.fill(0);
  if (c.aktionbackup > 0) c.aktionbackup = 0;
}

// A facing written as one of "1" to "4"; nothing for any other text.
std::optional<int> facingtext(std::string_view text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '4') return std::nullopt;
  return text[0] - '0';
}

// Walks character c to the cell the fields give, relative to its own cell,
// kept on the walk grid (a target off it is never reached, and a stream
// waiting for the walker would wait for good).
void walk(Mainvars& m, Services& s, Rroomchar& c, const std::string& xfield, const std::string& yfield,
          const std::string& facing, bool running, bool dontwait) {
  const double cs = charcellsize(m, c);
  m.currentcellsize = cs;
  const TPoint here = cellof(c.position, cs);
  const int x = cellfield(m, s, xfield, here.x);
  const int y = cellfield(m, s, yfield, here.y);
  // Stepping up from row 1 asks for row 0 and is brought back to 1, so the walk ends where it
  // began.
  startwalk(c, {std::clamp(x, 1, Rwalkmap::columns), std::clamp(y, 1, Rwalkmap::rows)}, running);
  // Any other text leaves `lookto` as it was.
  if (const std::optional<int> look = facingtext(expandedfield(m, s.clock, facing))) c.lookto = *look;
  if (!dontwait) waitforwalker(m, c);
}

// The free cells a follower may take beside its target: on the walk map,
// not covered by the footprint of another character in the room.
struct FollowGrid {
  // A reference to the room's own map, so the grid must not outlive the room.
  const Rwalkmap& walkmap;
  std::set<std::pair<int, int>> taken;

  bool free(int x, int y) const {
    // A cell off the map has no entry and so counts as taken.
    const Rwalkcell* cell = walkmap.get(x, y);
    return cell && cell->blocked == 0 && !taken.contains({x, y});
  }
  void take(int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) taken.insert({x, y});
  }
};

}  // namespace

Flow walktocommand(Mainvars& m, Services& s, const Statement& statement) {
  Rroomchar* c = fieldchar(m, s, statement.field(1));
  if (!canwalk(c)) return Flow::next;
  // The word may stand in place of the facing. It is then also passed on as the facing, where
  // `facingtext` turns it down.
  const bool dontwait = statement.field(4) == "dontwait" || statement.field(5) == "dontwait";
  walk(m, s, *c, statement.field(2), statement.field(3), statement.field(4), statement.lowered.starts_with("runto"),
       dontwait);
  return Flow::next;
}

Flow steptocommand(Mainvars& m, Services& s, const Statement& statement) {
  Rroomchar* c = fieldchar(m, s, statement.field(1));
  if (!canwalk(c)) return Flow::next;
  const std::string direction = lowercase(statement.field(2));
  // The signs make the fields relative to the character's cell; "+0" keeps that axis. The last
  // number is the facing on arrival, and a step always makes the stream wait. An unknown direction
  // does nothing.
  if (direction == "right") walk(m, s, *c, "+1", "+0", "3", false, false);
  if (direction == "left") walk(m, s, *c, "-1", "+0", "4", false, false);
  if (direction == "down") walk(m, s, *c, "+0", "+1", "1", false, false);
  if (direction == "up") walk(m, s, *c, "+0", "-1", "2", false, false);
  return Flow::next;
}

Flow followcommand(Mainvars& m, Services& s, const Statement& statement) {
  const std::string followername = charactername(m, expandedname(m, s.clock, statement.field(1)));
  const std::string targetname = charactername(m, expandedname(m, s.clock, statement.field(2)));
  if (followername == "none" || followername.empty() || targetname == "none" || targetname.empty())
    return Flow::next;
  const int targetslot = roomcharindex(m, targetname, activeroomchars);
  const Rroomchar* target = m.roomchars.get(targetslot);
  if (!target) return Flow::next;
  const Rroom* room = m.rooms.get(findroom(m, target->iswhere));
  if (!room) return Flow::next;
  const double cs = roomcellsize(m, *room);
  const int followerslot = roomcharindex(m, followername, activeroomchars);
  Rroomchar* follower = m.roomchars.get(followerslot);
  if (!canwalk(follower) || cs <= 0) return Flow::next;
  FollowGrid grid{room->walkmap, {}};
  for (int n = 1; n <= activeroomchars; ++n) {
    const Rroomchar& other = m.roomchars[n];
    // The follower and its target are left out: the follower may stay on cells it covers now, and
    // the distances below already keep clear of the target.
    if (n == followerslot || n == targetslot || other.instance.empty() || other.iswhere != room->name) continue;
    const TPoint cell = cellof(other.position, cs);
    // On a double walk map a character covers seven cells in its own row and five in the rows
    // above and below; otherwise three cells in one row.
    if (room->doppelwalkmap) {
      grid.take(cell.x - 3, cell.x + 3, cell.y);
      grid.take(cell.x - 2, cell.x + 2, cell.y - 1);
      grid.take(cell.x - 2, cell.x + 2, cell.y + 1);
    } else {
      grid.take(cell.x - 1, cell.x + 1, cell.y);
    }
  }
  if (follower->iswhere != target->iswhere) return Flow::next;
  const TPoint t = cellof(target->position, cs);
  const int a = room->doppelwalkmap ? 6 : 3;
  // Decides which side is tried first: the one facing the follower, so that it need not walk
  // around the target.
  const bool targetright = t.x > follower->position.x / cs + 1;
  std::optional<TPoint> found;
  // Looks in four directions, one cell farther each round. For a target at (20, 10) on a single
  // map with the follower to its left, the first round tries (16, 10), (20, 8), (24, 10), (20,
  // 12), and the second starts at (15, 10).
  for (int o = 1; o <= 7 && !found; ++o) {
    const TPoint left{t.x - a - o, t.y}, up{t.x, t.y - o - 1}, right{t.x + a + o, t.y}, down{t.x, t.y + o + 1};
    const std::array<TPoint, 4> tries =
        targetright ? std::array<TPoint, 4>{left, up, right, down} : std::array<TPoint, 4>{right, down, left, up};
    for (const TPoint& cell : tries)
      if (grid.free(cell.x, cell.y)) {
        found = cell;
        break;
      }
  }
  if (found) {
    startwalk(*follower, *found, false);
    // The follower turns to the target on arrival; a name that would end
    // the statement early is not written into it.
    auto plain = [](const std::string& name) { return name.find_first_of(";()") == std::string::npos; };
    if (plain(follower->instance) && plain(target->instance))
      follower->lookbackup = "lookto (" + follower->instance + " ;" + target->instance + ")";
  }
  if (statement.field(3) != "dontwait") waitforwalker(m, *follower);
  return Flow::next;
}

Flow looktocommand(Mainvars& m, Services& s, const Statement& statement) {
  Rroomchar* c = fieldchar(m, s, statement.field(1));
  if (!c) return Flow::next;
  std::string what = expandedname(m, s.clock, statement.field(2));
  if (what == "self") {
    if (m.focuschar == "none") return Flow::next;
    what = m.focuschar;
  }
  // A text from "1" to "4" is taken as the facing itself; anything else is looked up as a
  // character, who must be in the same room.
  int facing = facingtext(what).value_or(0);
  if (facing == 0) {
    const Rroomchar* other = m.roomchars.get(roomcharindex(m, what, activeroomchars));
    if (!other || what.empty() || other->iswhere != c->iswhere) return Flow::next;
    const double cs = charcellsize(m, *c);
    if (cs <= 0) return Flow::next;
    const TPoint there = cellof(other->position, cs);
    const double x = c->position.x / cs + 1;
    const double y = c->position.y / cs + 1;
    // The axis with the larger distance decides, and a tie goes to left or right. If the other is
    // 3.5 rows below and 1.5 columns to the right, the facing is 1.
    if (std::abs(there.y - y) > std::abs(there.x - x))
      facing = there.y >= y ? 1 : 2;
    else
      facing = there.x >= x ? 3 : 4;
  }
  c->startdirection = static_cast<uint8_t>(facing);
  // Facing 4 shares the set of facing 3. The backup is turned within its own group, so the set
  // that returns after a scripted animation fits the new facing: backup 5 with facing 4 becomes 6.
  // Other backup sets are left alone.
  const int h = facing == 4 ? 3 : facing;
  const int backup = c->aktionbackup;
  if (backup == 1 || backup == 2 || backup == 3 || backup == 33) c->aktionbackup = h;
  if (backup == 4 || backup == 5 || backup == 6 || backup == 34) c->aktionbackup = h + 3;
  return Flow::next;
}

Flow beamtocommand(Mainvars& m, Services& s, const Statement& statement) {
  Rroomchar* c = fieldchar(m, s, statement.field(1));
  const int number = findroom(m, expandedname(m, s.clock, statement.field(2)));
  Rroom* room = m.rooms.get(number);
  if (!c || !room) return Flow::next;
  // Relative fields start from the cell in the old room, measured with that room's cell size; the
  // target cell is measured with the new room's.
  const TPoint here = cellof(c->position, charcellsize(m, *c));
  const int x = cellfield(m, s, statement.field(3), here.x);
  const int y = cellfield(m, s, statement.field(4), here.y);
  if (!Rwalkmap::valid(x, y)) return Flow::next;
  const double cs = roomcellsize(m, *room);
  for (int n = 1; n <= activeroomchars; ++n) {
    const Rroomchar& other = m.roomchars[n];
    if (other.instance.empty() || other.iswhere != room->name) continue;
    const Rcharacter* definition = m.characters.get(other.sourcenum);
    if (definition && definition->ghost) continue;
    const TPoint cell = cellof(other.position, cs);
    // A character in the same row and at most one column away blocks the arrival; ghosts do not.
    // All the checks come before the first change to the character, so a refused beam leaves it as
    // it was.
    if (cell.y == y && cell.x >= x - 1 && cell.x <= x + 1) return Flow::next;
  }
  const Rwalkcell* cell = room->walkmap.get(x, y);
  if (!cell || cell->blocked != 0) return Flow::next;
  c->iswhere = room->name;
  // The middle of the cell: column 3 at size 10 gives 25.
  c->position = {float(roundint(x * cs - cs / 2)), float(roundint(y * cs - cs / 2))};
  // Target and last cell are both set to the new cell, so that no walk begun in the old room goes
  // on in this one.
  c->walkto = {x, y};
  c->lastpos = {x, y};
  c->nextstep = {};
  c->walkpixel = {};
  c->zustandspeicher.fill(0);
  // Ends a scripted animation at once instead of letting it play out in the new room.
  if (c->aktionbackup > 0) c->aktion = c->aktionbackup;
  c->aktionbackup = 0;
  if (const std::string facing = statement.field(5); !facing.empty()) {
    // Only the four facings a character has.
    m.currentvalue = c->startdirection;
    const int value = numberfield(m, s.clock, facing);
    if (value >= 1 && value <= 4) {
      c->startdirection = static_cast<uint8_t>(value);
      c->lookto = 999;
    }
  }
  m.cutwait = 1;
  return Flow::next;
}

Flow setcharcommand(Mainvars& m, Services& s, const Statement& statement) {
  if (m.cutmode.skipping()) return Flow::next;
  Rroomchar* c = fieldchar(m, s, statement.field(1));
  if (!c) return Flow::next;
  m.currentvalueint = 0;
  m.currentvalue = 0;
  const Rcharacter* definition = m.characters.get(c->sourcenum);
  // A set named by one of the definition's extra names, else by number:
  // the set 16 + n when it lies among the 36.
  auto setof = [&](const std::string& field) -> std::optional<int> {
    std::string text = expandedname(m, s.clock, field);
    if (definition)
      for (int k = 1; k <= 20; ++k)
        if (!definition->extranames[k].empty() && lowercase(definition->extranames[k]) == text)
          text = std::to_string(k);
    // Text this long is an unknown name, not a set number. Of the numbers, "4" gives set 20 and
    // "20" gives 36, while "21" falls outside.
    if (text.size() >= 3) return std::nullopt;
    const int set = numberfield(m, s.clock, text) + extrasets;
    if (set < 1 || set > 36) return std::nullopt;
    return set;
  };
  const int previous = c->aktion;
  if (const std::optional<int> set = setof(statement.field(2))) {
    const auto* frames = definition ? definition->frame.get(*set) : nullptr;
    const Rframe* first = frames ? frames->get(1) : nullptr;
    // A set whose first frame has no picture ends the command with nothing changed on the
    // character.
    if (!first || !haspicture(*first)) return Flow::next;
    c->aktion = *set;
  }
  // Only the first of several setchar statements saves the set to return to. Going from set 1 to
  // 18 and then to 20 keeps 1 as the backup, not 18.
  if (c->aktionbackup == 0) c->aktionbackup = previous;
  m.currentvalue = 0;
  if (c->anistep.valid(c->aktion)) {
    c->anistep[c->aktion] = 1;
    c->anipos[c->aktion] = 1;
  }
  c->doscriptline = true;
  // Fields 3 to 12 fill queue places 1 to 10, which `animatecharacter` plays in turn. A field that
  // is empty or gives no set leaves its place as it was.
  for (int k = 3; k <= 12; ++k) {
    const std::string field = statement.field(k);
    if (field.empty()) continue;
    if (const std::optional<int> set = setof(field)) c->zustandspeicher[k - 2] = static_cast<uint8_t>(*set);
  }
  return Flow::next;
}

Flow runspeedcommand(Mainvars& m, Services& s, const Statement& statement) {
  const int percent = integertext(expandedfield(m, s.clock, statement.argument));
  // "150" gives 1.5, while "20" is raised to 0.5 and "400" lowered to 3.
  m.runspeed = std::clamp(percent, 50, 300) / 100.0;
  return Flow::next;
}

Flow setfocuscommand(Mainvars& m, Services& s, const Statement& statement) {
  const std::string name = expandedname(m, s.clock, statement.argument);
  // The name is looked up in every slot, not just the active ones, and an unknown one leaves the
  // focus alone.
  if (name != "none" && name != "last" && (name.empty() || roomcharindex(m, name, m.roomchars.hi()) == -1))
    return Flow::next;
  // Saved before the focus changes, so "last" swaps the two: with focus A and last B it gives
  // focus B and last A, and a second "last" swaps them back.
  const std::string old = m.focuschar;
  m.focuschar = name == "last" ? m.lastfocus : name;
  m.lastfocus = old;
  // An action begun under the old focus is dropped along with its target.
  m.actionblock.clear();
  m.actiontarget = {-1, -1};
  return Flow::next;
}

}  // namespace quillo
