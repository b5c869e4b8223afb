/*
 * Decides whether a script condition holds. testcondition finds the row of the table whose word
 * begins the statement's word and hands the argument text to that row's test, which splits it into
 * fields, expands them and compares them with the state in Mainvars. Numeric tests share compare,
 * so they accept "5", "<5" and ">5" alike. Testing is not free of side effects: pad, key and wheel
 * tests can use up input, testbool can register a name, and testnum can log a warning, so the same
 * condition asked twice may answer differently.
 */
#include "engine/script/conditions.hpp"

#include <algorithm>
#include <array>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/state/arithmetic.hpp"
#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/recent_nums.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

// Pad, wheel and key names are listed in capitals while the argument text arrives in lower case,
// so those tests convert it first.
std::string uppertext(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = uppercase(c);
  return upper;
}

// A word that is neither true nor false, such as "yes", fails both checks, so a condition using it
// does not hold whatever the state is.
bool istrue(std::string_view word) { return word == "true" || word == "1"; }
bool isfalse(std::string_view word) { return word == "false" || word == "0"; }

int integer(std::string_view text) {
  const auto value = parse_int32(text);
  if (!value) throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

// A value against a number text: "n" equal, "<n" below, ">n" above.
bool compare(double value, std::string_view number) {
  // Both signs are strict: against "<5" a value of 4 holds and 5 does not. Without a sign the
  // match is exact, so a position of 12.5 does not equal "12".
  if (!number.empty() && (number[0] == '<' || number[0] == '>'))
    return number[0] == '<' ? value < integer(number.substr(1)) : value > integer(number.substr(1));
  return value == integer(number);
}

// Pads: the flags of a direction or button, pressed (consumed) or held.
bool testpad(Mainvars& m, const Clock& clock, std::string_view arguments, bool consume) {
  const std::string what = uppertext(expandedfield(m, clock, getfield(arguments, 1)));
  // Only "2" selects the second pad; a missing or different field means the first.
  Rgamepad& pad = m.gamepads[expandedfield(m, clock, getfield(arguments, 2)) == "2" ? 2 : 1];
  struct Flags {
    std::string_view name;
    bool* down;
    bool* held;
  };
  const Flags directions[] = {{"UP", &pad.up_down, &pad.up_hold},
                              {"DOWN", &pad.down_down, &pad.down_hold},
                              {"LEFT", &pad.left_down, &pad.left_hold},
                              {"RIGHT", &pad.right_down, &pad.right_hold}};
  // Null pointers mark a name that is not recognised; the test below then fails without touching
  // the pad.
  Flags flags{};
  for (const Flags& direction : directions)
    if (what == direction.name) flags = direction;
  if (what.starts_with("BUTTON")) {
    // At most two characters after "BUTTON" are read; none, or text that is no number, makes the
    // test fail.
    const auto n = parse_int32(what.substr(6, 2));
    if (!n || *n < 0) return false;
    // Keeps the index within the button arrays: "BUTTON15" tests button 11.
    const int button = std::min(*n, 11);
    flags = {what, &pad.buttondown[button], &pad.buttonhold[button]};
  }
  if (!flags.down) return false;
  if (!consume) return *flags.held;
  // The press is read before it is cleared, so one press satisfies one test; the held flag stays
  // as it is.
  const bool holds = *flags.down;
  *flags.down = false;
  return holds;
}

// The hardware is probed anew on each test and the result kept in touchflags. A machine with only
// a touchpad counts as having no touch, since gettouchflags sets bit 2 for touchscreens alone.
bool testtouch(Mainvars& m, const Clock&, std::string_view arguments) {
  m.touchflags = gettouchflags(m);
  const bool touch = (m.touchflags & (2 | 8)) != 0;
  if (arguments == "true") return touch;
  return arguments == "false" && !touch;
}

bool testwheel(Mainvars& m, const Clock&, std::string_view arguments) {
  const std::string way = uppertext(getfield(arguments, 1));
  int32_t* turned = way == "UP"     ? &m.mouse.wheelisup
                    : way == "DOWN" ? &m.mouse.wheelisdown
                                    : nullptr;
  // The whole count is used up at once: three turns up satisfy a single "up" test.
  if (!turned || *turned <= 0) return false;
  *turned = 0;
  return true;
}

// With consume the key's press is used up, so a second test fails until a new press is recorded.
// The held state is left alone, so "if_keypressed" can still hold after "if_keydown" has taken the
// press.
bool testkey(Mainvars& m, const Clock& clock, std::string_view arguments, bool consume) {
  Rkeystate* key = m.keys.get(keycode(uppertext(expandedfield(m, clock, getfield(arguments, 1)))));
  if (!key) return false;
  if (!consume) return key->held != 0;
  if (key->pressed == 0) return false;
  key->pressed = 0;
  key->count = -1;
  return true;
}

bool holdsitem(const TStringList& inventory, std::string_view item) {
  return std::any_of(inventory.begin(), inventory.end(),
                     [&](const std::string& name) { return equals_nocase(name, item); });
}

bool testhasitem(Mainvars& m, const Clock& clock, std::string_view arguments) {
  std::string owner = expandedname(m, clock, getfield(arguments, 1));
  const std::string item = expandedname(m, clock, getfield(arguments, 2));
  // Here "self" is the focused character, not the one whose cell script runs as in charactername.
  // The replacement comes before the next test, so without a focused character ("none") the
  // inventories in m are searched.
  if (owner == "self") owner = m.focuschar;
  if (owner == "off" || owner == "none")
    return std::any_of(m.inventories.begin(), m.inventories.end(),
                       [&](const TStringList& inventory) { return holdsitem(inventory, item); });
  const Rroomchar* chr = m.roomchars.get(roomcharindex(m, owner, activeroomchars));
  return chr &&
         std::any_of(chr->inventory.begin(), chr->inventory.end(),
                     [&](const TStringList& inventory) { return holdsitem(inventory, item); });
}

// The first object of that name in every named room; any may make it hold.
template <class Value>
bool testobjects(Mainvars& m, const Clock& clock, std::string_view arguments, Value value) {
  const std::string name = expandedname(m, clock, getfield(arguments, 1));
  const std::string number = numbertext(m, clock, getfield(arguments, 2));
  // The valid check ends the loop should roomcount exceed the table. A room where the comparison
  // fails does not end the search: with a door at y 100 in one room and 200 in another, ">150"
  // holds.
  for (int r = 1; r <= m.roomcount && m.rooms.valid(r); ++r) {
    const Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    const Rroomobj* obj = room.objekt.get(roomobjindex(room, name));
    if (obj && compare(value(*obj), number)) return true;
  }
  return false;
}

// The name of a variable condition less a leading "[" and a trailing "]".
std::string barename(std::string_view field) {
  // At most one bracket is removed on each side, so "[month]" and "month" both give "month".
  if (field.starts_with("[")) field.remove_prefix(1);
  if (field.ends_with("]")) field.remove_suffix(1);
  return std::string(field);
}

bool teststring(Mainvars& m, const Clock& clock, std::string_view arguments) {
  const std::string field = getfield(arguments, 1);
  const std::string bare = barename(field);
  std::string value;
  if (bare == "currentroom" || bare == "month") {
    // The brackets are put back so that expansion yields the value whichever way the script wrote
    // the name.
    value = expandedfield(m, clock, "[" + bare + "]");
  } else if (const Rgameint* var = m.gameints.get(gameintindex(m, expandedfield(m, clock, field)))) {
    value = var->text;
  }
  return lowercase(value) == expandedname(m, clock, getfield(arguments, 2));
}

// Plain names must match in full, while the prefixes end in a colon and take what follows: "charx"
// and "charx:anna" both qualify, "charxy" does not.
bool isbuiltinnumber(std::string_view bare) {
  static constexpr std::array<std::string_view, 14> names = {
      "mousex", "mousey", "day",    "year",  "charx", "chary",  "charzoom",
      "hour",   "second", "minute", "roomx", "roomy", "roompx", "roompy"};
  static constexpr std::array<std::string_view, 10> prefixes = {
      "charx:",    "chary:",    "objx:",     "objy:",     "gamepadx:",
      "gamepady:", "gamepadu:", "gamepadr:", "gamepadz:", "charzoom:"};
  return std::find(names.begin(), names.end(), bare) != names.end() ||
         std::any_of(prefixes.begin(), prefixes.end(),
                     [&](std::string_view prefix) { return bare.starts_with(prefix); });
}

bool testnum(Mainvars& m, const Clock& clock, std::string_view arguments) {
  const std::string field = getfield(arguments, 1);
  const std::string bare = barename(field);
  std::string value;
  if (isbuiltinnumber(bare)) {
    value = expandedfield(m, clock, "[" + bare + "]");
  } else {
    const std::string name = expandedfield(m, clock, field);
    // The recent slots are tried first; -1 there falls back to the full lookup by name.
    const int recent = recentnumslot(m, name);
    if (const Rgameint* var = m.gameints.get(recent != -1 ? recent : gameintindex(m, name))) {
      value = std::to_string(var->wert);
    } else {
      // An unknown variable counts as 0, so a test against "0" holds. warnedvars limits the
      // warning to once per name, however often the condition is tested.
      value = "0";
      if (std::find(m.warnedvars.begin(), m.warnedvars.end(), name) == m.warnedvars.end()) {
        const std::string warning =
            "Warning : Variable " + name + " was used with if_num before being set with setnum!";
        reportfault(m, warning);
        konsoleadd(m, warning);
        m.warnedvars.push_back(name);
      }
    }
  }
  // The value passes through text, so a built-in that expands to something other than a whole
  // number throws here.
  return compare(integer(value), numbertext(m, clock, getfield(arguments, 2)));
}

bool testcharin(Mainvars& m, const Clock& clock, std::string_view arguments) {
  std::string name = expandedname(m, clock, getfield(arguments, 1));
  if (name == "self") name = m.focuschar;
  const Rroomchar* chr = m.roomchars.get(roomcharindex(m, name, activeroomchars));
  return chr && chr->iswhere == expandedname(m, clock, getfield(arguments, 2));
}

// Both numbers are evaluated before the scene is looked up, so a bad number throws even for an
// unknown scene. A row holding neither 0 nor 1 matches no state.
bool testtextscene(Mainvars& m, const Clock& clock, std::string_view arguments) {
  std::string name = expandedname(m, clock, getfield(arguments, 1));
  if (name == "self") name = m.textmode.name_of_scene;
  const int level = numberfield(m, clock, getfield(arguments, 2));
  const int row = numberfield(m, clock, getfield(arguments, 3));
  const std::string state = expandedname(m, clock, getfield(arguments, 4));
  if (name.empty()) return false;
  const Rdialoguerows* rows = m.textmode.rows.get(cutsceneindex(m, name));
  if (!rows || !rows->valid(level) || !(*rows)[level].valid(row)) return false;
  const int8_t shown = (*rows)[level][row];
  return (shown == 1 && istrue(state)) || (shown == 0 && isfalse(state));
}

// The argument is compared whole, not as a field. Without a link word only "[empty]" holds; with
// one, "any" or the word itself does.
bool testlink(const Mainvars& m, std::string_view arguments) {
  if (m.linkword.empty()) return arguments == "[empty]";
  return arguments == "[any]" || arguments == "any" || m.linkword == arguments;
}

bool testbool(Mainvars& m, const Clock& clock, std::string_view arguments) {
  const std::string name = expandedfield(m, clock, getfield(arguments, 1));
  const std::string state = expandedname(m, clock, getfield(arguments, 2));
  auto named = [&](std::string_view key) {
    return std::find_if(m.gamebools.begin(), m.gamebools.end(),
                        [&](const RGamebool& b) { return b.name == key; });
  };
  auto found = named(name);
  if (found == m.gamebools.end()) {
    // A boolean met for the first time takes a free slot, unchecked.
    auto free = named("");
    if (free != m.gamebools.end() && !name.empty()) *free = RGamebool{name, false};
    // An unknown name answers as unchecked even if no free slot was left for it.
    return isfalse(state);
  }
  return found->checked ? istrue(state) : isfalse(state);
}

bool testitem(Mainvars& m, const Clock& clock, std::string_view arguments) {
  const std::string name = expandedname(m, clock, getfield(arguments, 1));
  const std::string number = numbertext(m, clock, getfield(arguments, 2));
  // The first item of that name decides alone, unlike the object tests, which go on to other
  // rooms.
  for (int i = 1; i <= m.itemcount && m.items.valid(i); ++i)
    if (m.items[i].name == name) return compare(m.items[i].zustand, number);
  return false;
}

using Test = bool (*)(Mainvars&, const Clock&, std::string_view);

// One table row: the word is matched as a prefix, and the test receives the arguments unsplit.
struct Condition {
  std::string_view word;
  Test test;
};

// The first matching prefix wins, so a new word that begins with an existing one must stand before
// it. The size must equal the number of rows: a spare row would have an empty word, which matches
// everything, and a null test.
const std::array<Condition, 22> conditions = {{
    {"if_paddown", [](Mainvars& m, const Clock& clock, std::string_view a) { return testpad(m, clock, a, true); }},
    {"if_padpressed", [](Mainvars& m, const Clock& clock, std::string_view a) { return testpad(m, clock, a, false); }},
    {"if_room",
     [](Mainvars& m, const Clock& clock, std::string_view a) {
       const Rroom* room = m.rooms.get(m.currentroom);
       return room && room->name == expandedname(m, clock, getfield(a, 1));
     }},
    {"if_touch", testtouch},
    {"if_ischar",
     [](Mainvars& m, const Clock& clock, std::string_view a) {
       const int slot = roomcharindex(m, expandedname(m, clock, getfield(a, 1)), activeroomchars);
       // Without the -1 check, an unknown name would match whenever selfchar is also -1.
       return slot != -1 && slot == m.selfchar;
     }},
    {"if_mousewheel", testwheel},
    {"if_keypressed", [](Mainvars& m, const Clock& clock, std::string_view a) { return testkey(m, clock, a, false); }},
    {"if_keydown", [](Mainvars& m, const Clock& clock, std::string_view a) { return testkey(m, clock, a, true); }},
    {"if_hasitem", testhasitem},
    {"if_yobj",
     [](Mainvars& m, const Clock& clock, std::string_view a) {
       return testobjects(m, clock, a, [](const Rroomobj& o) { return double{o.position.y}; });
     }},
    {"if_xobj",
     [](Mainvars& m, const Clock& clock, std::string_view a) {
       return testobjects(m, clock, a, [](const Rroomobj& o) { return double{o.position.x}; });
     }},
    {"if_string", teststring},
    {"if_num", testnum},
    {"if_charin", testcharin},
    {"if_focus", [](Mainvars& m, const Clock& clock, std::string_view a) { return m.focuschar == expandedname(m, clock, a); }},
    {"if_textscene", testtextscene},
    {"if_givelink", [](Mainvars& m, const Clock&, std::string_view a) { return lowercase(m.giveitem) == a; }},
    {"if_link", [](Mainvars& m, const Clock&, std::string_view a) { return testlink(m, a); }},
    {"if_bool", testbool},
    {"if_obj",
     [](Mainvars& m, const Clock& clock, std::string_view a) {
       return testobjects(m, clock, a, [](const Rroomobj& o) { return double(o.zustand); });
     }},
    {"if_item", testitem},
    {"if_command",
     [](Mainvars& m, const Clock&, std::string_view a) { return m.currentcommand == getfield(a, 1); }},
}};

}  // namespace

// An empty result means the word is no condition and differs from false, so callers must check for
// a value before reading the answer.
std::optional<bool> testcondition(Mainvars& m, const Clock& clock, std::string_view word, std::string_view arguments) {
  for (const Condition& condition : conditions)
    if (word.starts_with(condition.word)) return condition.test(m, clock, arguments);
  return std::nullopt;
}

int gettouchflags(const Mainvars& m) {
  const Rtouchdevices& touch = m.touchdevices;
  if (touch.touchscreens <= 0 && touch.touchpads <= 0) return 0;
  // One touchscreen gives 1 + 64 + 2 = 67; a touchscreen and a touchpad give 1 + 64 + 2 + 4 + 32 =
  // 103.
  int flags = 1 | 64;
  if (touch.touchscreens > 0) flags |= 2;
  if (touch.touchpads > 0) flags |= 4;
  if (touch.touchscreens + touch.touchpads > 1) flags |= 32;
  return flags;
}

// Names must be in capitals. For a single digit or letter the character's own code is the key
// code, so "A" gives 65.
int keycode(std::string_view name) {
  if (name.size() == 1 &&
      ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z')))
    return name[0];
  static constexpr std::array<std::pair<std::string_view, int>, 13> named = {{
      {"ESC", 27},
      {"SPACE", 32},
      {"UP", 38},
      {"DOWN", 40},
      {"RIGHT", 39},
      {"LEFT", 37},
      {"ENTER", 13},
      {"CTRL", 17},
      {"STRG", 17},
      {"ALT", 18},
      {"SHIFT", 16},
      {"BACKSPACE", 8},
      {"F10", 121},
  }};
  for (const auto& [key, code] : named)
    if (name == key) return code;
  // Covers F1 to F9 by offset, so "F3" gives 114; "F10" has two digits and is therefore listed in
  // the table.
  if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9')
    return 112 + name[1] - '1';
  return -1;
}

}  // namespace quillo
