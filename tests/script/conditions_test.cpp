/*
 * Asks testcondition about a hand-filled game state and checks the answer together with the traces
 * the question leaves behind. The answer is an optional truth value, empty for a word that is no
 * condition. The table test fills a new Mainvars for each row, because asking about a press, a
 * turn of the wheel or an unknown boolean writes to it. Later tests put several questions to one
 * Mainvars to show such writes, and the last checks the key names alone.
 */
#include "engine/script/conditions.hpp"

#include <gtest/gtest.h>

#include "tests/support/fixed_clock.hpp"

#include "engine/state/arithmetic.hpp"
#include "tests/support/test_names.hpp"

namespace quillo {
namespace {

const FixedClock clock;

// A hall with a door, the hero in it holding a key, a lamp item, two
// variables, a boolean, a pressed key, a pad, a wheel turn and a dialogue.
void smallworld(Mainvars& m) {
  m.roomcount = 1;
  m.currentroom = 1;
  m.rooms[1].name = "hall";
  Rroomobj& door = m.rooms[1].objekt.write(1);
  door.instance = "door";
  door.position = {10, 20};
  door.zustand = 2;
  m.roomchars[1].instance = "hero";
  m.roomchars[1].iswhere = "hall";
  // Stored with a capital while the rows ask for "key", so item names must match in any case. The
  // coin below goes to inventories[1] instead, where "none; coin" finds it and "hero; coin" does
  // not.
  m.roomchars[1].inventory[2] = {"Key"};
  m.focuschar = "hero";
  m.selfchar = 1;
  m.inventories[1] = {"coin"};
  m.itemcount = 1;
  m.items[1].name = "lamp";
  m.items[1].zustand = 3;
  m.gameints[1].name = "score";
  m.gameints[1].wert = 5;
  m.gameints[2].name = "name";
  m.gameints[2].isstring = true;
  m.gameints[2].text = "Bob";
  m.gamebools[1] = {"door", true};
  m.keys[65].held = 1;
  m.keys[65].pressed = 1;
  m.gamepads[1].up_down = true;
  m.gamepads[1].up_hold = true;
  // Set on pad 2 only: "button3; 2" holds, while "button3" without a pad number does not.
  m.gamepads[2].buttondown[3] = true;
  m.mouse.wheelisup = 1;
  m.cutscenes[1].name = "talk";
  // The first index is that of "talk" in cutscenes, the other two are the numbers in the
  // condition: "talk; 2; 3; true" reads this 1 and "talk; 2; 4; 0" the 0 below.
  m.textmode.rows[1][2][3] = 1;
  m.textmode.rows[1][2][4] = 0;
  m.giveitem = "Key";
  m.linkword = "use";
  m.currentcommand = "look";
  m.touchdevices.touchscreens = 1;
}

struct ConditionCase {
  const char* word;
  const char* arguments;
  bool holds;
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.word << " (" << c.arguments << ")"; }

class Conditions : public testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, HoldOnTheSmallWorld) {
  const ConditionCase& c = GetParam();
  Mainvars m;
  smallworld(m);
  // Compares an optional with a bool, and an empty optional equals neither value. A row that
  // expects false thus also proves that the word is known.
  EXPECT_EQ(testcondition(m, clock, c.word, c.arguments), c.holds) << c.word << " (" << c.arguments << ")";
}

// A bare number asks for equality, and < and > are strict: with score at 5, "5" holds and ">5"
// does not. Names found nowhere give false, as in "window; 10", but an unknown boolean counts as
// false, so "fresh; false" holds. Rows share words and googletest needs distinct test names, hence
// the index given to casename.
INSTANTIATE_TEST_SUITE_P(
    All22, Conditions,
    testing::Values(
        ConditionCase{"if_paddown", "up", true}, ConditionCase{"if_paddown", "left", false},
        ConditionCase{"if_paddown", "button3; 2", true},
        ConditionCase{"if_paddown", "button3", false},
        ConditionCase{"if_paddown", "button-1; 2", false},
        ConditionCase{"if_paddown", "jump", false}, ConditionCase{"if_padpressed", "up", true},
        ConditionCase{"if_padpressed", "down", false}, ConditionCase{"if_room", "hall", true},
        ConditionCase{"if_room", "cellar", false}, ConditionCase{"if_touch", "true", true},
        ConditionCase{"if_touch", "false", false}, ConditionCase{"if_ischar", "hero", true},
        ConditionCase{"if_ischar", "guard", false}, ConditionCase{"if_mousewheel", "up", true},
        ConditionCase{"if_mousewheel", "down", false}, ConditionCase{"if_keypressed", "a", true},
        ConditionCase{"if_keypressed", "b", false}, ConditionCase{"if_keydown", "a", true},
        ConditionCase{"if_keydown", "space", false}, ConditionCase{"if_hasitem", "self; key", true},
        ConditionCase{"if_hasitem", "none; coin", true},
        ConditionCase{"if_hasitem", "hero; coin", false},
        ConditionCase{"if_hasitem", "guard; key", false},
        ConditionCase{"if_yobj", "door; 20", true}, ConditionCase{"if_yobj", "door; <20", false},
        ConditionCase{"if_xobj", "door; >5", true}, ConditionCase{"if_xobj", "window; 10", false},
        ConditionCase{"if_string", "name; bob", true},
        ConditionCase{"if_string", "[name]; alice", false},
        ConditionCase{"if_num", "score; 5", true}, ConditionCase{"if_num", "[score]; >5", false},
        ConditionCase{"if_charin", "self; hall", true},
        ConditionCase{"if_charin", "hero; cellar", false}, ConditionCase{"if_focus", "hero", true},
        ConditionCase{"if_focus", "guard", false},
        ConditionCase{"if_textscene", "talk; 2; 3; true", true},
        ConditionCase{"if_textscene", "talk; 2; 4; 0", true},
        ConditionCase{"if_textscene", "talk; 2; 4; true", false},
        ConditionCase{"if_textscene", "talk; 12; 3; 1", false},
        ConditionCase{"if_textscene", "nosuch; 2; 3; 1", false},
        ConditionCase{"if_givelink", "key", true}, ConditionCase{"if_givelink", "coin", false},
        ConditionCase{"if_link", "use", true}, ConditionCase{"if_link", "any", true},
        ConditionCase{"if_link", "[empty]", false}, ConditionCase{"if_bool", "door; true", true},
        ConditionCase{"if_bool", "door; 0", false}, ConditionCase{"if_bool", "fresh; false", true},
        ConditionCase{"if_obj", "door; 2", true}, ConditionCase{"if_obj", "door; >2", false},
        ConditionCase{"if_item", "lamp; 3", true}, ConditionCase{"if_item", "lamp; <3", false},
        ConditionCase{"if_command", "look", true}, ConditionCase{"if_command", "use", false}),
    [](const testing::TestParamInfo<ConditionCase>& info) { return casename(info.param.word, info.index); });

TEST(ConditionWords, UnknownWordsAreNoConditions) {
  Mainvars m;
  EXPECT_EQ(testcondition(m, clock, "if_weather", "rain"), std::nullopt);
  EXPECT_EQ(testcondition(m, clock, "walkto", "self; 1; 1"), std::nullopt);
}

TEST(ConditionEffects, PressesAndTurnsAreConsumed) {
  Mainvars m;
  smallworld(m);
  EXPECT_TRUE(*testcondition(m, clock, "if_keydown", "a"));
  // The question itself marks the press as used, which is why asking again fails although the test
  // never resets held or pressed.
  EXPECT_EQ(m.keys[65].count, -1);
  EXPECT_FALSE(*testcondition(m, clock, "if_keydown", "a"));
  EXPECT_TRUE(*testcondition(m, clock, "if_paddown", "up"));
  EXPECT_FALSE(*testcondition(m, clock, "if_paddown", "up"));
  EXPECT_TRUE(*testcondition(m, clock, "if_mousewheel", "up"));
  EXPECT_EQ(m.mouse.wheelisup, 0);
  EXPECT_EQ(m.touchflags, 0);
  EXPECT_TRUE(*testcondition(m, clock, "if_touch", "true"));
  EXPECT_EQ(m.touchflags, 1 | 2 | 64);
}

TEST(ConditionEffects, UnknownBooleanTakesAFreeSlot) {
  Mainvars m;
  // The table starts empty, so the question stores "gate" as false in slot 1 and then finds it
  // equal to 0.
  EXPECT_TRUE(*testcondition(m, clock, "if_bool", "gate; 0"));
  EXPECT_EQ(m.gamebools[1].name, "gate");
  EXPECT_FALSE(m.gamebools[1].checked);
}

TEST(ConditionEffects, UnsetNumberWarnsOnce) {
  Mainvars m;
  EXPECT_FALSE(*testcondition(m, clock, "if_num", "score; >10"));
  EXPECT_TRUE(*testcondition(m, clock, "if_num", "score; <10"));
  // Two questions, one warning. The size is asserted because reading liste[0] of an empty list
  // would be out of bounds.
  ASSERT_EQ(m.konsole.liste.size(), 1u);
  EXPECT_EQ(m.konsole.liste[0],
            "Warning : Variable score was used with if_num before being set with setnum!");
}

TEST(ConditionEffects, NumbersThatAreNoIntegersThrow) {
  Mainvars m;
  // door and talk exist here, so the unreadable number is the only thing wrong. A readable one out
  // of range, as in "talk; 12; 3; 1", gives false instead of throwing.
  smallworld(m);
  EXPECT_THROW(testcondition(m, clock, "if_obj", "door; two"), ConversionError);
  EXPECT_THROW(testcondition(m, clock, "if_textscene", "talk; x; 3; 1"), ConversionError);
}

TEST(KeyNames, NamesAndCodes) {
  // Letters are known in capitals only, yet if_keydown takes "a" for key 65, so the case must
  // change before the lookup. F1 to F10 are 111 plus their number; names without a code give -1.
  const std::pair<const char*, int> cases[] = {
      {"A", 65},   {"7", 55},    {"ESC", 27}, {"SPACE", 32}, {"UP", 38}, {"STRG", 17},
      {"F1", 112}, {"F10", 121}, {"F11", -1}, {"a", -1},     {"", -1},   {"HOME", -1}};
  for (const auto& [name, code] : cases) EXPECT_EQ(keycode(name), code) << name;
}

}  // namespace
}  // namespace quillo
