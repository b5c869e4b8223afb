/*
 * Carries out the script commands that change the state of room objects, simulate clicks, choose
 * the cursor's command, set booleans, end a pass early and fill the info text. Objects are found
 * by instance name in the rooms that have a name, so one command can reach several rooms. The
 * simulated clicks all end in clickscript, which passes a thing's script to findscriptblock to
 * fill the event queue and the action block. That step reads the current command from the shared
 * Mainvars, so the command has to be set before the click.
 */
#include "engine/script/object_commands.hpp"

#include <algorithm>
#include <vector>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/actions.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/script/streams.hpp"
#include "engine/state/console.hpp"
#include "engine/state/language.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

constexpr int objectstates = 10;

// A state field evaluated from the object's present state.
int statefield(Mainvars& m, Services& s, const Rroomobj& o, const std::string& field) {
  return numberfrom(m, s.clock, field, o.zustand);
}

// Fields 3 to 12: the states to show next, or, while a cutscene is skipped,
// the state to show now (the last one wins).
void followingstates(Mainvars& m, Services& s, Rroomobj& o, const Statement& statement) {
  // Relative fields count from the state the object has at that moment. With the object in state
  // 3, two fields "+1" store 4 and 4, but while skipping each one changes the state first, so the
  // object ends in 5.
  for (int k = 3; k <= 12; ++k) {
    const std::string field = statement.field(k);
    if (field.empty()) continue;
    const int state = statefield(m, s, o, field);
    if (m.cutmode.skipping()) {
      o.zustand = state;
    } else if (state >= 0 && state <= 255) {
      // Field 3 goes to entry 1 and field 12 to entry 10. Both callers fill the entries with 255
      // beforehand, so an empty or refused field leaves 255 in its place.
      o.zustand_speicher[k - 2] = static_cast<uint8_t>(state);
    }
  }
}

// Clamped to the room array, so that loops from 1 to this number stay inside it. Rooms with an
// empty name are still counted, and the callers skip them.
int namedrooms(const Mainvars& m) { return std::clamp(m.roomcount, 0, m.rooms.hi()); }

int placedobjects(const Rroom& room) { return std::clamp(room.maxobj, 0, room.objekt.hi()); }

// Queues the target's "click", then looks up its handler of the selected
// command as the click action, else the player's "cant" handlers. With no
// command selected there is no action to look up, as for a real click: the
// empty word would find the "click" handler itself and run it twice.
void clickscript(Mainvars& m, const TStringList& script) {
  findscriptblock(m, script, "click", false, "on");
  if (m.currentcommand.empty()) return;
  // Emptied first, so that a block found here afterwards can only come from this click; the tests
  // for the "cant" handlers depend on it.
  m.actionblock.clear();
  findscriptblock(m, script, m.currentcommand, true, "on");
  if (m.focuschar == "none" || !m.actionblock.empty()) return;
  cantblock(m, "cant" + m.currentcommand);
  if (m.actionblock.empty()) cantblock(m, "cantall");
}

// The instance of room object n of room r; empty when there is none.
std::string objectinstance(const Mainvars& m, int r, int n) {
  const Rroom* room = m.rooms.get(r);
  const Rroomobj* o = room ? room->objekt.get(n) : nullptr;
  return o ? o->instance : std::string();
}

// A command chosen on the verb coin goes to the thing the coin was opened
// on.
void coincommand(Mainvars& m, Services& s) {
  const std::string kind = m.coinobject.substr(0, 3);
  // "obj12" gives 12; a missing or unreadable number becomes -1. An object that is not found
  // yields an empty name, which simclick ignores.
  const int n = m.coinobject.size() > 3 ? parse_int32(m.coinobject.substr(3)).value_or(-1) : -1;
  if (kind == "ite") {
    if (const RItem* item = m.items.get(n)) itemsimclick(m, item->name);
  } else if (kind == "chr") {
    if (const Rroomchar* rc = m.roomchars.get(n)) charsimclick(m, rc->instance);
  } else if (kind == "obj") {
    simclick(m, objectinstance(m, m.currentroom, n));
  } else if (kind == "sub") {
    simclick(m, objectinstance(m, m.subroom, n));
  } else if (kind == "any") {
    simclick(m, objectinstance(m, m.anyroom, n));
  } else if (kind == "bed") {
    simclick(m, objectinstance(m, m.taskbarroom, n));
  }
  // Runs for each kind of thing, also when nothing was clicked.
  runscriptline(m, s, "coinreturn()");
}

}  // namespace

// In each named room a new state goes to the first object of the name only, while removal goes on
// through the room and takes all of them. The state is worked out anew for each object, so a
// relative field can give different results.
Flow setobjcommand(Mainvars& m, Services& s, const Statement& statement) {
  const std::string state = statement.field(2);
  // Written "-1", the state removes the object, although a number that
  // begins with an operator is otherwise relative to the present state.
  const bool remove = expandedfield(m, s.clock, state) == "-1";
  for (const std::string& name : groupmembers(m, expandedname(m, s.clock, statement.field(1)))) {
    for (int r = 1; r <= namedrooms(m); ++r) {
      Rroom& room = m.rooms[r];
      if (room.name.empty()) continue;
      for (int n = 1; n <= placedobjects(room); ++n) {
        // A removed object keeps its place with an empty name, so an empty name must not count as
        // a match.
        if (room.objekt[n].instance != name || name.empty()) continue;
        Rroomobj& o = room.objekt.write(n);
        if (remove) {
          o.instance.clear();
          continue;
        }
        const int zustand = statefield(m, s, o, state);
        // Ends the whole command, not just this object: "+1" on an object in state 10 gives 11 and
        // stops here. Objects handled before it keep their new state.
        if (zustand > objectstates) return Flow::next;
        // Drops the state instobj has saved, so the next instobj saves the one set here.
        o.inst_zustand = -1;
        o.zustand_speicher.fill(255);
        o.ani_step.fill(1);
        o.ani_pos.fill(1);
        o.doscriptline = true;
        o.zustand = zustand;
        followingstates(m, s, o, statement);
        break;
      }
    }
  }
  return Flow::next;
}

// Unlike setobj this changes each object of the name in a room, leaves the animation steps alone
// and keeps the earlier state in inst_zustand.
Flow instobjcommand(Mainvars& m, Services& s, const Statement& statement) {
  if (m.cutmode.skipping()) return Flow::next;
  const std::string name = expandedname(m, s.clock, statement.field(1));
  if (name.empty()) return Flow::next;
  for (int r = 1; r <= namedrooms(m); ++r) {
    Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    for (int n = 1; n <= placedobjects(room); ++n) {
      if (room.objekt[n].instance != name) continue;
      Rroomobj& o = room.objekt.write(n);
      const int zustand = statefield(m, s, o, statement.field(2));
      // Objects have ten states, as setobj keeps them.
      if (zustand > objectstates) return Flow::next;
      // Only the first of several instobj calls saves: from state 3, instobj to 5 and then to 7
      // still leaves 3 saved. The value -1 means that nothing is saved.
      if (o.inst_zustand == -1) o.inst_zustand = o.zustand;
      o.zustand = zustand;
      o.zustand_speicher.fill(255);
      followingstates(m, s, o, statement);
    }
  }
  return Flow::next;
}

// Numbers 1 to 8 stand for the cursor entries 2 to 9, so 3 selects entry 4. With no command
// selected the entry's own command is taken; otherwise the selected command stays, and the cursor
// changes only if the entry's value is below 3.
Flow instmousecommand(Mainvars& m, Services& s, const Statement& statement) {
  Rmouse& mouse = m.mouse;
  const int n = numberfield(m, s.clock, statement.argument);
  if (n < 1 || n > 8 || !(mouse.intelligent || mouse.donothing)) return Flow::next;
  if (mouse.rightclick == 2 && !mouse.donothing) return Flow::next;
  mouse.instmouse = n;
  const int c = mouse.commands[n + 1];
  if (m.currentcommand.empty()) {
    mouse.currentbefehl = n + 1;
    m.currentcommand = cursorcommand(m, n + 1);
    m.resetcommand = false;
    m.keepcommand = false;
  } else if (c < 3) {
    mouse.currentbefehl = n + 1;
    m.keepcommand = true;
    m.resetcommand = false;
  }
  return Flow::next;
}

Flow commandcommand(Mainvars& m, Services& s, const Statement& statement) {
  const std::string word = lowercase(statement.field(1));
  Rmouse& mouse = m.mouse;
  if (mouse.rightclick == 1 || m.coinpopped) {
    for (int k = 2; k <= 9; ++k) {
      if (mouse.commands[k] > 2 && cursorcommand(m, k) == word) {
        mouse.currentbefehl = k;
        break;
      }
    }
  }
  if (mouse.rightclick == 1 && word.empty()) mouse.currentbefehl = 1;
  m.currentcommand = word;
  // Must follow the assignment above, because the simulated click looks up the handler of the
  // current command.
  if (m.coinpopped) coincommand(m, s);
  return Flow::next;
}

// Clicks the first object of the name in each named room. With a command selected, each click
// replaces the action block, so the last room with a match decides it.
void simclick(Mainvars& m, std::string_view instance) {
  if (instance.empty()) return;
  for (int r = 1; r <= namedrooms(m); ++r) {
    const Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    for (int n = 1; n <= placedobjects(room); ++n) {
      if (room.objekt[n].instance != instance) continue;
      clickscript(m, room.objekt[n].skript);
      break;
    }
  }
}

void charsimclick(Mainvars& m, std::string_view instance) {
  if (const Rroomchar* rc = m.roomchars.get(roomcharindex(m, instance, activeroomchars)); rc && !instance.empty())
    clickscript(m, rc->charskript);
}

void itemsimclick(Mainvars& m, std::string_view name) {
  const int item = itemindex(m, name);
  if (!name.empty() && item != -1 && item <= m.itemcount) clickscript(m, m.items[item].skript);
}

Flow simclickcommand(Mainvars& m, Services& s, const Statement& statement) {
  simclick(m, expandedname(m, s.clock, statement.argument));
  return Flow::next;
}

Flow charsimclickcommand(Mainvars& m, Services& s, const Statement& statement) {
  charsimclick(m, expandedname(m, s.clock, statement.argument));
  return Flow::next;
}

Flow itemsimclickcommand(Mainvars& m, Services& s, const Statement& statement) {
  itemsimclick(m, expandedname(m, s.clock, statement.argument));
  return Flow::next;
}

Flow setboolcommand(Mainvars& m, Services& s, const Statement& statement) {
  const std::string name = expandedname(m, s.clock, statement.field(1));
  const std::string value = lowercase(statement.field(2));
  const bool checked = value == "true" || value == "1";
  // The whole list is searched for the name before a free entry is taken, so a flag that already
  // exists is not entered a second time.
  for (RGamebool& flag : m.gamebools) {
    if (flag.name == name) {
      flag.checked = checked;
      return Flow::next;
    }
  }
  for (RGamebool& flag : m.gamebools) {
    if (flag.name.empty()) {
      flag.name = name;
      flag.checked = checked;
      return Flow::next;
    }
  }
  konsolefault(m, "No room for the boolean \"" + name + "\": all 1000 are in use.");
  return Flow::next;
}

// Ends the current pass of whichever stream is running. Functions are tested first, so a break
// inside one acts on the function even if another stream's flag is set too. Loops and the main
// script go back to their start, while the enter/exit and event queues are emptied, which also
// drops the blocks still waiting in them.
Flow breakcommand(Mainvars& m, Services&, const Statement&) {
  auto rewind = [&](int stream) {
    m.streamline[stream] = 0;
    m.streamcol[stream] = 1;
    m.currentline = std::string(endline);
  };
  if (m.infunction) {
    Rfunction* function = m.functions.get(m.functionslot);
    if (!function) return Flow::next;
    rewind(5 + m.functionslot);
    // A break uses up one pass: 3 becomes 2, and 1 becomes 0, which frees the slot by clearing its
    // name. An endless count of -1 is left alone.
    if (function->loopcount > 0) function->loopcount -= 1;
    if (function->loopcount == 0) function->scriptname.clear();
  } else if (m.inloop1) {
    rewind(2);
  } else if (m.inloop2) {
    rewind(3);
  } else if (m.inenterexit) {
    m.enterexitqueue.clear();
  } else if (m.inmain) {
    m.mainpos[0] = 0;
    m.mainpos[1] = 1;
    m.currentline = std::string(endline);
  } else if (m.incutscenestep) {
    m.cutmode.incutscene = false;
  } else {
    m.eventqueue.clear();
  }
  return Flow::next;
}

Flow turnitoffcommand(Mainvars&, Services&, const Statement&) { return Flow::next; }

Flow showinfocommand(Mainvars& m, Services& s, const Statement& statement) {
  const std::string flag = lowercase(statement.field(2));
  const std::string text = expandedfield(m, s.clock, langtext(m, statement.field(1), LangKind::showinfo));
  // The first character carries the flag and the text follows it, so "true" with the text Hello is
  // stored as "1Hello".
  m.infotext = (flag == "true" || flag == "1" ? "1" : "0") + text;
  return Flow::next;
}

}  // namespace quillo
