/*
 * Carries out the statements that set, draw, save and load script variables, swap inventories and
 * form object groups. Variables share the table `gameints`, where an empty name marks a free slot;
 * `variableslot` finds or claims one, and `numericvariable` asks the cache of recent numbers
 * first. A number is held twice, whole in `wert` and real in `kommawert`, and `isstring` tells
 * whether the text counts instead. Relative values start from `currentvalue`, so a handler sets it
 * before it calls `numberfield`.
 */
#include "engine/script/variable_commands.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "common/numbers.hpp"
#include "common/settings.hpp"
#include "engine/script/arguments.hpp"
#include "engine/state/console.hpp"
#include "engine/state/language.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/recent_nums.hpp"

namespace quillo {

namespace {

// Texts and numbers have a file each, so a text and a number saved under the same name do not
// overwrite one another.
constexpr const char* stringsfile = "strings.sav";
constexpr const char* numsfile = "nums.sav";

// The same for a number, through the cache of recent numbers: a slot found
// in the table goes to the top of the cache.
Rgameint* numericvariable(Mainvars& m, const std::string& name) {
  // A miss goes on to the table. Only a real slot is pushed, so the cache never gets -1 from here;
  // with a full table the result is null, which callers must check.
  int slot = recentnumslot(m, name);
  if (slot == -1) {
    slot = variableslot(m, name);
    if (slot != -1) pushrecentnum(m, name, slot);
  }
  return m.gameints.get(slot);
}

// The first variable with that name, or nothing.
Rgameint* namedvariable(Mainvars& m, const std::string& name) {
  // Claims no slot, unlike `variableslot`, so saving an unknown name does not use up the table.
  return m.gameints.get(gameintindex(m, name));
}

// Sets both forms of the number together, so they cannot drift apart. The old text stays but no
// longer counts.
void setnumber(Rgameint& variable, int32_t wert, double kommawert) {
  variable.wert = wert;
  variable.kommawert = kommawert;
  variable.isstring = false;
}

std::filesystem::path savesfolder(const Mainvars& m) { return std::filesystem::path(m.savefolder) / "saves"; }

void keep(Mainvars& m, const char* file, const std::string& name, const std::string& value) {
  // A value that cannot be written is reported on the console, and the script goes on.
  if (!writesetting(file, savesfolder(m), name, value))
    konsolefault(m, std::string(file) + ": " + name + " not kept: a line break in its name or value.");
}

// «setnum (mousex; value)» and «setnum (mousey; value)»: the value, a game
// coordinate, becomes the pointer's place in the window's viewport, the
// other coordinate staying where the pointer is. Only the active window's
// pointer moves.
void movepointer(Mainvars& m, Services& s, bool horizontal, std::string_view field) {
  // Set before the field is read, so a relative value counts from the pointer's present place.
  m.currentvalue = horizontal ? m.mousepos.x : m.mousepos.y;
  const double value = numberfield(m, s.clock, field);
  if (!s.pointer.active()) return;
  const TRect& view = m.viewport;
  ScreenPoint to = s.pointer.position();
  if (horizontal) {
    // Scales from game width to viewport width, then adds the viewport's edge. With a game 640
    // wide and a viewport from 100 to 1380, 320 becomes 320 * 1280 / 640 + 100 = 740.
    to.x = roundint(value * (view.Right - view.Left) / m.screenwidth + view.Left);
  } else {
    to.y = roundint(value * (view.Bottom - view.Top) / m.screenheight + view.Top);
  }
  s.pointer.warp(to);
}

Flow setstringcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  // The language's text is chosen first and expanded after, so variables named in a translation
  // are filled in too.
  const std::string text = expandedfield(m, s.clock, langtext(m, st.field(2), LangKind::setstring));
  if (Rgameint* variable = m.gameints.get(variableslot(m, name))) {
    variable->text = text;
    variable->isstring = true;
  }
  return Flow::next;
}

Flow setnumcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  // These two names stand for the pointer and are caught before the lookup, so they never claim a
  // variable slot here.
  if (name == "mousex" || name == "mousey") {
    movepointer(m, s, name == "mousex", st.field(2));
    return Flow::stop;
  }
  Rgameint* variable = numericvariable(m, name);
  if (!variable) return Flow::next;
  // An operator at the start of the value works on the real value.
  m.currentvalueint = variable->wert;
  m.currentvalue = variable->kommawert;
  const int32_t wert = numberfield(m, s.clock, st.field(2));
  // `lastnumber` holds the real value of the field just read, so it must be taken before another
  // number is read.
  setnumber(*variable, wert, m.lastnumber);
  return Flow::next;
}

Flow randomnumcommand(Mainvars& m, Services& s, const Statement& st) {
  Rgameint* variable = numericvariable(m, expandedname(m, s.clock, st.field(1)));
  if (!variable) return Flow::next;
  // Without this a relative limit would count from whatever the last statement left behind.
  m.currentvalue = 0;
  // The 1 is added after the draw, so a draw of 0 is stored as 1.
  const int32_t drawn = s.random.below(numberfield(m, s.clock, st.field(2))) + 1;
  setnumber(*variable, drawn, drawn);
  return Flow::next;
}

// A negative value has no square root: the variable keeps its value.
Flow sqrtcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  // Only an existing number will do: a text of that name is passed over, and an unknown name
  // claims no slot.
  const auto found = std::find_if(m.gameints.begin(), m.gameints.end(), [&](const Rgameint& v) {
    return v.name == name && !v.isstring;
  });
  if (found == m.gameints.end()) return Flow::next;
  if (found->kommawert < 0) {
    konsolefault(m, "sqrt (" + name + ") left the variable at " + format_real(found->kommawert) +
                        ": a negative number has no square root.");
    return Flow::next;
  }
  found->kommawert = std::sqrt(found->kommawert);
  // Rounded from the root, which stays exact beside it: 2 becomes 1.414... in `kommawert` and 1 in
  // `wert`.
  found->wert = roundint(found->kommawert);
  return Flow::next;
}

Flow savestringcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.argument);
  const Rgameint* variable = namedvariable(m, name);
  // An unknown variable is saved as an empty text.
  keep(m, stringsfile, name, variable ? variable->text : "");
  return Flow::next;
}

Flow loadstringcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.argument);
  Rgameint* variable = m.gameints.get(variableslot(m, name));
  if (!variable) return Flow::next;
  const std::string kept = readsetting(stringsfile, savesfolder(m), name);
  // A reading of "-1" is turned into the word "none".
  variable->text = kept == "-1" ? "none" : kept;
  variable->isstring = true;
  return Flow::next;
}

Flow savenumcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.argument);
  const Rgameint* variable = namedvariable(m, name);
  // Only the whole part is kept: a variable at 1.414 comes back as 1. An unknown one is saved as
  // 0.
  keep(m, numsfile, name, std::to_string(variable ? variable->wert : 0));
  return Flow::next;
}

// The player may edit nums.sav: a value that is no whole number reads as 0.
Flow loadnumcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.argument);
  Rgameint* variable = m.gameints.get(variableslot(m, name));
  if (!variable) return Flow::next;
  const std::string kept = readsetting(numsfile, savesfolder(m), name);
  // Read in 64 bits, so that a number too large for the variable is caught by the range test and
  // not cut short: 3000000000 is reported and read as 0.
  const std::optional<int64_t> number = parse_int(kept);
  int32_t wert = 0;
  if (number && *number >= std::numeric_limits<int32_t>::min() &&
      *number <= std::numeric_limits<int32_t>::max()) {
    // -1 becomes 0 without a console line.
    wert = *number == -1 ? 0 : static_cast<int32_t>(*number);
  } else {
    konsolefault(m, std::string(numsfile) + ": " + name + " = " + kept + " is no whole number; read as 0.");
  }
  setnumber(*variable, wert, wert);
  return Flow::next;
}

// Both characters must exist; "self" may name the first.
Flow exchangecommand(Mainvars& m, Services& s, const Statement& st) {
  Rroomchar* first = m.roomchars.get(scriptroomchar(m, expandedname(m, s.clock, st.field(1))));
  // The second character is sought among the active ones only, and by its plain name.
  Rroomchar* second =
      m.roomchars.get(roomcharindex(m, expandedname(m, s.clock, st.field(2)), activeroomchars));
  if (!first || !second) return Flow::next;
  for (int k = 1; k <= 5; ++k) {
    // Item and count move as a pair; swapping one without the other would give items the wrong
    // number.
    std::swap(first->inventory[k], second->inventory[k]);
    std::swap(first->inventorycount[k], second->inventorycount[k]);
  }
  return Flow::next;
}

// The group of that name, else the first without a name, else group 1.
RGroup& groupslot(Mainvars& m, const std::string& name) {
  // Two passes over all groups, so an existing group is found even when a free one lies before it.
  for (const std::string& wanted : {name, std::string()})
    for (RGroup& group : m.groups)
      if (group.name == wanted) return group;
  // With no free group left, group 1 is given up, and its contents are replaced.
  return m.groups[1];
}

// The objects' places in every room that has them (later rooms win), as
// offsets from the top-left corner of them all; an object placed nowhere
// keeps 9999 before the corner is taken off.
Flow groupcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  RGroup& group = groupslot(m, name);
  group.name = name;
  // Wiped first, so that a shorter list leaves no objects from the group's earlier form.
  group.objs.fill("");
  group.objxy.fill({9999, 9999});
  TPoint corner{9999, 9999};
  // Objects stand in fields 2 to 21. The first empty field ends the list, and names after a gap
  // are not read.
  for (int k = 1; k <= 20; ++k) {
    const std::string object = expandedname(m, s.clock, st.field(k + 1));
    if (object.empty()) break;
    group.objs[k] = object;
    for (int r = 1; r <= m.roomcount; ++r) {
      const Rroom* room = m.rooms.get(r);
      if (!room || room->name.empty()) continue;
      const Rroomobj* placed = room->objekt.get(roomobjindex(*room, object));
      if (!placed) continue;
      const TPoint at{roundint(placed->position.x), roundint(placed->position.y)};
      group.objxy[k] = at;
      // Takes in every placement met, also one that a later room then replaces in `objxy`.
      corner = {std::min(corner.x, at.x), std::min(corner.y, at.y)};
    }
  }
  // Objects at (100, 50) and (140, 80) have the corner (100, 50) and become (0, 0) and (40, 30),
  // while an unplaced one gets 9899 and 9949. If nothing was placed, the corner is still 9999 and
  // all offsets are 0.
  for (TPoint& offset : group.objxy) offset = {offset.x - corner.x, offset.y - corner.y};
  return Flow::next;
}

}  // namespace

int variableslot(Mainvars& m, const std::string& name) {
  int slot = gameintindex(m, name);
  if (slot == -1) {
    // A free slot is found as the one with an empty name, and writing the name claims it. The
    // result is -1 only when the name is unknown and no slot is free.
    slot = gameintindex(m, "");
    if (Rgameint* free = m.gameints.get(slot)) free->name = name;
  }
  return slot;
}

// «setnum» and «randomnum» go through the number cache; the other handlers search the table
// directly.
void registervariablecommands(CommandTable& table) {
  setcommand(table, Command::setstring, setstringcommand);
  setcommand(table, Command::setnum, setnumcommand);
  setcommand(table, Command::randomnum, randomnumcommand);
  setcommand(table, Command::sqrt, sqrtcommand);
  setcommand(table, Command::savestring, savestringcommand);
  setcommand(table, Command::loadstring, loadstringcommand);
  setcommand(table, Command::savenum, savenumcommand);
  setcommand(table, Command::loadnum, loadnumcommand);
  setcommand(table, Command::exchange, exchangecommand);
  setcommand(table, Command::group, groupcommand);
}

}  // namespace quillo
