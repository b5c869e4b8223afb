#include "engine/script/item_commands.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/state/console.hpp"
#include "engine/state/inventories.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

constexpr int itemstates = 10;
// Ticks after a delitem in which the next additem fills the line it emptied.
constexpr int refillticks = 50;
// The character's taking animations, facing the viewer and sideways.
constexpr int pickupfront = 15;
constexpr int pickupside = 16;

// An item field: "givelink" stands for the item being given.
std::string itemname(const Mainvars& m, Services& s, const std::string& field) {
  const std::string name = expandedname(m, s.clock, field);
  return name == "givelink" ? m.giveitem : name;
}

// Inventory field: empty, or a number outside 1..5, means inventory 1.
int inventorynumber(Mainvars& m, Services& s, const std::string& field) {
  if (field.empty()) return 1;
  const int n = numberfield(m, s.clock, field);
  return n >= 1 && n <= 5 ? n : 1;
}

// The inventory an additem or delitem names: "none" and "off" own the
// global ones; any other owner is a room character ("self" as scripts use
// it). Nothing when the owner names no character.
std::optional<Inventory> ownerinventory(Mainvars& m, Services& s, const Statement& st) {
  const std::string owner = charactername(m, expandedname(m, s.clock, st.field(1)));
  const int n = inventorynumber(m, s, st.field(3));
  if (owner == "none" || owner == "off") return globalinventory(m, n);
  Rroomchar* c = owner.empty() ? nullptr : m.roomchars.get(roomcharindex(m, owner, activeroomchars));
  if (!c) return std::nullopt;
  return charinventory(*c, n);
}

// The line of the item in the list; -1 when it is not there.
int lineof(const TStringList& names, const std::string& item) {
  const auto at = std::find(names.begin(), names.end(), item);
  return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

Flow additemcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string item = itemname(m, s, st.field(2));
  std::optional<Inventory> inventory = ownerinventory(m, s, st);
  // A name that no item has would show nothing and could never be used.
  if (!inventory || item.empty() || itemindex(m, item) == -1) return Flow::next;
  TStringList& names = inventory->names;
  TIntegerList& counts = inventory->counts;
  if (m.stackitems) {
    if (const int line = lineof(names, item); line != -1) {
      const int32_t count = counts.Get(line);
      if (count < std::numeric_limits<int32_t>::max()) counts.Put(line, count + 1);
      return Flow::next;
    }
  }
  const int line = m.delitempos;
  if (line < 0 || line >= static_cast<int>(names.size())) {
    counts.Add(1);
    names.push_back(item);
  } else {
    counts.Insert(line, 1);
    names.insert(names.begin() + line, item);
  }
  m.delitempos = -1;
  m.delitemticks = 0;
  return Flow::next;
}

Flow delitemcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string item = itemname(m, s, st.field(2));
  std::optional<Inventory> inventory = ownerinventory(m, s, st);
  if (!inventory) return Flow::next;
  TStringList& names = inventory->names;
  TIntegerList& counts = inventory->counts;
  if (const int line = lineof(names, item); line != -1) {
    if (m.stackitems && counts.Get(line) > 1) {
      counts.Put(line, counts.Get(line) - 1);
      return Flow::next;
    }
    counts.Delete(line);
    names.erase(names.begin() + line);
    m.delitempos = line;
    m.delitemticks = refillticks;
  }
  if (static_cast<int64_t>(names.size()) < inventory->scroll()) inventory->setscroll(1);
  return Flow::next;
}

Flow showinvcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string n = lowercase(numbertext(m, s.clock, st.argument));
  if (n.size() == 1 && n[0] >= '1' && n[0] <= '5') m.currentinventory = n[0] - '0';
  return Flow::next;
}

// The lines an inv_up or inv_down scrolls by, written as a plain number;
// nothing below one line.
std::optional<int> scrolllines(Mainvars& m, const Statement& st) {
  const int n = integertext(st.field(1));
  if (n >= 1) return n;
  konsolefault(m, st.text + " ignored: an inventory scrolls by at least one line.");
  return std::nullopt;
}

Flow inv_upcommand(Mainvars& m, Services&, const Statement& st) {
  const std::optional<int> n = scrolllines(m, st);
  std::optional<Inventory> inventory = showninventory(m);
  if (!n || !inventory) return Flow::next;
  inventory->setscroll(std::max(inventory->scroll() - *n, 1));
  return Flow::next;
}

Flow inv_downcommand(Mainvars& m, Services&, const Statement& st) {
  const std::optional<int> n = scrolllines(m, st);
  std::optional<Inventory> inventory = showninventory(m);
  if (!n || !inventory) return Flow::next;
  const int64_t to = int64_t{inventory->scroll()} + *n;
  if (static_cast<int64_t>(inventory->names.size()) >= to) inventory->setscroll(static_cast<int>(to));
  return Flow::next;
}

// Whether the item has that state: its states are 1..10, and any other
// is refused.
bool itemstate(Mainvars& m, const RItem& item, int state) {
  if (state >= 1 && state <= itemstates) return true;
  konsolefault(m, "setitem (" + item.name + "): state " + std::to_string(state) +
                      " ignored; an item has the states 1 to 10.");
  return false;
}

// Field 2 sets the state unless it is 0; fields 3 to 12 are the states to
// show next, or, while a cutscene is skipped, the state to show now (the
// last one wins). Every animation starts again.
Flow setitemcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = itemname(m, s, st.field(1));
  RItem* item = name.empty() ? nullptr : m.items.get(itemindex(m, name));
  if (!item) return Flow::next;
  const int state = numberfrom(m, s.clock, st.field(2), item->zustand);
  item->zustand_speicher.fill(0);
  item->ani_step.fill(1);
  item->ani_pos.fill(1);
  item->doscriptline = true;
  if (state != 0 && itemstate(m, *item, state)) item->zustand = state;
  for (int k = 3; k <= 12; ++k) {
    const std::string field = st.field(k);
    if (field.empty()) continue;
    const int next = numberfrom(m, s.clock, field, item->zustand);
    if (!itemstate(m, *item, next)) continue;
    if (m.cutmode.skipping()) {
      item->zustand = next;
    } else {
      item->zustand_speicher[k - 2] = static_cast<uint8_t>(next);
    }
  }
  return Flow::next;
}

// The room character plays its taking animation, when its definition has
// one for the way it faces; facing away it takes nothing.
Flow pickupcommand(Mainvars& m, Services& s, const Statement& st) {
  if (m.cutmode.skipping()) return Flow::next;
  Rroomchar* c = m.roomchars.get(scriptroomchar(m, expandedname(m, s.clock, st.field(1))));
  if (!c) return Flow::next;
  int set = 0;
  if (c->startdirection == 1) set = pickupfront;
  if (c->startdirection == 3 || c->startdirection == 4) set = pickupside;
  const Rcharacter* definition = m.characters.get(c->sourcenum);
  const auto* frames = definition && set != 0 ? definition->frame.get(set) : nullptr;
  const Rframe* first = frames ? frames->get(1) : nullptr;
  if (!first || !haspicture(*first)) return Flow::next;
  c->aktionbackup = c->aktion;
  c->aktion = set;
  return Flow::next;
}

}  // namespace

void registeritemcommands(CommandTable& table) {
  setcommand(table, Command::additem, additemcommand);
  setcommand(table, Command::delitem, delitemcommand);
  setcommand(table, Command::showinv, showinvcommand);
  setcommand(table, Command::inv_up, inv_upcommand);
  setcommand(table, Command::inv_down, inv_downcommand);
  setcommand(table, Command::setitem, setitemcommand);
  setcommand(table, Command::pickup, pickupcommand);
}

}  // namespace quillo
