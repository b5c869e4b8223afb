/*
 * Carries a click from the selected command to a queued script event. doaction leaves a handler in
 * actionblock; over repeated calls dispatchaction takes the focused character's walk target, waits
 * for arrival and queues the block, or drops it if the target changes. Both ends go through
 * finishaction, which lets commandreset choose the next command. Between calls the state lies in
 * Mainvars: an empty actionblock means nothing is pending, an actiontarget.x of -1 that no target
 * is taken yet.
 */
#include "engine/script/actions.hpp"

#include <algorithm>
#include <cmath>

#include "common/numbers.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

// The action block leaves: queued (`queue`) or dropped.
void finishaction(Mainvars& m, bool queue) {
  // The block must be queued before it is cleared below, and the command saved before commandreset
  // changes it.
  if (queue) queueevent(m, m.actionblock);
  if (!m.coinpopped) m.actioninfo = m.infotext;
  m.infotext.clear();
  m.lastmouseobject = "none";
  m.actionblock.clear();
  m.actioncommand = m.currentcommand;
  commandreset(m);
}

// The text of the action: the command's shown text, then the thing's name
// (`infotext` less its first character), or the link text before it.
void buildactionline(Mainvars& m) {
  for (const Rcommand& command : m.commandtable)
    if (command[1] == m.currentcommand) m.actionline = command[2] + " ";
  const std::string thing = m.infotext.size() > 1 ? m.infotext.substr(1) : std::string();
  if (!m.linktext.empty())
    m.actionline = m.linktext + thing;
  else
    m.actionline += thing;
}

// A cell size of zero or less matches no cell.
bool standsincell(const Mainvars& m, const Rroomchar& chr, TPoint cell) {
  return m.currentcellsize > 0 && cellof(chr.position, m.currentcellsize) == cell;
}

}  // namespace

std::string cursorcommand(const Mainvars& m, int cursor) {
  const int32_t* number = m.mouse.commands.get(cursor);
  // Numbers below 3 give no command; from 3 on they lie two above the row in commandtable, so 3
  // selects row 1.
  const Rcommand* command = number && *number >= 3 ? m.commandtable.get(*number - 2) : nullptr;
  return command ? (*command)[1] : std::string();
}

// The first three characters choose the table and the rest is the element number: "obj12" is
// object 12 of rooms.room. The result points into m, so it must not outlive changes to that table.
const TStringList* thingscript(const Mainvars& m, std::string_view thing, ThingRooms rooms) {
  if (thing.size() < 4) return nullptr;
  const std::string_view kind = thing.substr(0, 3);
  const auto n = parse_int32(thing.substr(3));
  if (!n) return nullptr;
  auto roomobject = [&](int room) -> const TStringList* {
    const Rroom* shown = m.rooms.get(room);
    const Rroomobj* obj = shown ? shown->objekt.get(*n) : nullptr;
    return obj ? &obj->skript : nullptr;
  };
  if (kind == "obj") return roomobject(rooms.room);
  if (kind == "any") return roomobject(m.anyroom);
  if (kind == "sub") return roomobject(rooms.subroom);
  if (kind == "coi") return roomobject(rooms.coinroom);
  if (kind == "bed") return roomobject(m.taskbarroom);
  if (kind == "chr") {
    const Rroomchar* chr = m.roomchars.get(*n);
    return chr ? &chr->charskript : nullptr;
  }
  if (kind == "ite" || kind == "tsi") {
    const RItem* item = m.items.get(*n);
    return item ? &item->skript : nullptr;
  }
  return nullptr;
}

bool clickablekind(std::string_view thing) {
  if (thing.size() < 3) return false;
  static constexpr std::string_view kinds[] = {"obj", "chr", "ite", "bed", "sub", "any", "coi"};
  return std::find(std::begin(kinds), std::end(kinds), thing.substr(0, 3)) != std::end(kinds);
}

void cantblock(Mainvars& m, std::string_view event) {
  const Rroomchar* focus = m.roomchars.get(roomcharindex(m, m.focuschar, activeroomchars));
  if (!focus) return;
  findscriptblock(m, focus->charskript, std::string(event), true, "on");
}

void doaction(Mainvars& m) {
  if (m.currentcommand.empty() || m.cutmode.incutscene || m.infotext.empty()) return;
  if (!clickablekind(m.mouseobject) || !parse_int32(std::string_view(m.mouseobject).substr(3))) return;
  m.actionblock.clear();
  if (const TStringList* script = thingscript(m, m.mouseobject, shownrooms(m)))
    findscriptblock(m, *script, m.currentcommand, true, "on");
  if (m.mouseobject.starts_with("chr") && !m.actionblock.empty()) m.charaction = true;
  // The "cant" handlers are a fallback: for the command "use", "cantuse" is tried first, then
  // "cantall".
  if (m.focuschar == "none" || !m.actionblock.empty()) return;
  cantblock(m, "cant" + m.currentcommand);
  if (m.actionblock.empty()) cantblock(m, "cantall");
}

// A character already standing at its target has the target taken and the block queued in one
// call. finishaction empties actionblock, which makes the later tests of the same call fail.
void dispatchaction(Mainvars& m) {
  if (m.actionblock.empty()) {
    m.actionline.clear();
    m.charaction = false;
    m.actiontarget = {-1, -1};
    if (!m.linkword.empty() && m.currentcommand != "link" && m.currentcommand != "givelink" &&
        m.eventqueue.empty()) {
      m.linkword.clear();
      m.linktext.clear();
    }
  }
  const Rroomchar* focus = m.roomchars.get(roomcharindex(m, m.focuschar, activeroomchars));
  // Without a focused character among the active slots nobody walks: the
  // block is queued at once.
  if (!focus && !m.actionblock.empty()) finishaction(m, true);
  if (focus && !m.actionblock.empty() && m.actiontarget.x == -1) {
    m.actiontarget = focus->walkto;
    buildactionline(m);
  }
  if (focus && !m.actionblock.empty() && !(focus->walkto == m.actiontarget)) {
    // With x back at -1, the next block takes a fresh target.
    m.actiontarget.x = -1;
    m.linkword.clear();
    m.linktext.clear();
    finishaction(m, false);
  }
  if (const Rroom* room = m.rooms.get(m.currentroom))
    m.currentcellsize = room->doppelwalkmap ? m.finecellsize : m.cellsize;
  // The right cell is not enough: walkpixel must be zero and lookto 999 as well, else the block
  // waits for a later call.
  if (focus && !m.actionblock.empty() && m.actiontarget.x != -1 &&
      standsincell(m, *focus, m.actiontarget) && focus->walkpixel == TPoint2{} &&
      focus->lookto == 999)
    finishaction(m, true);
  if (m.linkword.empty()) m.linkitem = 0;
}

// With rightclick other than 1 the command is cleared. At 1, intelligent mode takes the command of
// cursor instmouse + 1; without it a command such as "use" stays selected, while "link" and
// "givelink" give way to the command of the current cursor.
void commandreset(Mainvars& m) {
  if (m.mouse.rightclick == 1 && m.mouse.intelligent) {
    m.mouse.currentbefehl = m.mouse.instmouse + 1;
    m.currentcommand = cursorcommand(m, m.mouse.currentbefehl);
  }
  if (m.mouse.rightclick != 1) {
    m.currentcommand.clear();
  } else if (m.currentcommand == "link" ||
             (m.currentcommand == "givelink" && !m.mouse.intelligent)) {
    m.currentcommand = cursorcommand(m, m.mouse.currentbefehl);
  }
}

}  // namespace quillo
