#include "engine/script/variable_commands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/arithmetic.hpp"
#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

class VariableCommands : public testing::Test {
 protected:
  VariableCommands() { registervariablecommands(ts.commands); }

  void run(std::string_view statement) { runscriptline(m, ts.services, statement); }

  const Rgameint& variable(std::string_view name) const {
    const Rgameint* found = m.gameints.get(gameintindex(m, name));
    if (!found) throw std::out_of_range("no variable " + std::string(name));
    return *found;
  }

  Mainvars m;
  TestServices ts;
};

// The integer is the value rounded half to even; the real value keeps three
// decimals, and an operator at the start works on it.
TEST_F(VariableCommands, SetnumKeepsTheRealValueBesideTheInteger) {
  const struct {
    const char* statement;
    int32_t wert;
    double kommawert;
  } steps[] = {
      {"setnum (x; 7/2)", 4, 3.5},       {"setnum (x; +1)", 4, 4.5},
      {"setnum (X; *2)", 9, 9},          {"setnum (x; 2/3)", 1, 0.667},
      {"setnum (x; [x]*3)", 2, 2.001},
  };
  for (const auto& step : steps) {
    run(step.statement);
    EXPECT_EQ(variable("x").wert, step.wert) << step.statement;
    EXPECT_DOUBLE_EQ(variable("x").kommawert, step.kommawert) << step.statement;
    EXPECT_FALSE(variable("x").isstring);
  }
  run("setstring (x; text)");
  run("setnum (x; 5)");
  EXPECT_FALSE(variable("x").isstring) << "a number again";
  EXPECT_THROW(run("setnum (x; many)"), ConversionError);
}

// setnum and randomnum find a number through the cache first; a name the
// cache does not hold is looked up (or made) and put on top of it.
TEST_F(VariableCommands, NumbersGoThroughTheRecentNumberCache) {
  m.gameints[1].name = "a";
  run("setnum (b; 1)");
  EXPECT_EQ(m.recentnums[1].name, "b");
  EXPECT_EQ(m.recentnums[1].pos, 2) << "b took the first free slot";
  run("randomnum (a; 6)");
  EXPECT_EQ(m.recentnums[1].name, "a");
  EXPECT_EQ(m.recentnums[1].pos, 1);
  run("setnum (b; 2)");
  EXPECT_EQ(m.recentnums[1].name, "a") << "a hit is not pushed again";
  EXPECT_EQ(m.recentnums[2].name, "b");

  // The cache decides: b's entry names slot 7 now.
  m.recentnums[2].pos = 7;
  run("setnum (b; 3)");
  EXPECT_EQ(m.gameints[7].wert, 3);
  EXPECT_EQ(m.gameints[2].wert, 2);

  // setstring and the setting files bypass the cache.
  run("setstring (c; hi)");
  EXPECT_EQ(m.recentnums[1].name, "a");
}

TEST_F(VariableCommands, RandomnumDrawsOneToMax) {
  std::set<int32_t> drawn;
  for (int n = 0; n < 200; ++n) {
    m.currentvalue = 99;
    run("randomnum (dice; 6)");
    drawn.insert(variable("dice").wert);
    EXPECT_EQ(variable("dice").kommawert, variable("dice").wert);
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(m.currentvalue, 0);
  run("randomnum (dice; 0)");
  EXPECT_EQ(variable("dice").wert, 1);
}

TEST_F(VariableCommands, SqrtOfANumberVariable) {
  run("setnum (x; 16)");
  run("sqrt (x)");
  EXPECT_EQ(variable("x").wert, 4);
  run("setnum (y; 2)");
  run("sqrt (y)");
  EXPECT_DOUBLE_EQ(variable("y").kommawert, std::sqrt(2.0));
  EXPECT_EQ(variable("y").wert, 1);

  // A negative number has no root: the variable stays, the console says so.
  run("setnum (n; -9)");
  run("sqrt (n)");
  EXPECT_EQ(variable("n").wert, -9);
  EXPECT_EQ(variable("n").kommawert, -9);
  EXPECT_EQ(m.konsole.liste.back(),
            engineconsoleline("sqrt (n) left the variable at -9: a negative number has no square root."));

  // Strings and unknown names are left alone.
  run("setstring (s; 25)");
  run("sqrt (s)");
  run("sqrt (nothing)");
  EXPECT_EQ(variable("s").text, "25");
  EXPECT_EQ(gameintindex(m, "nothing"), -1);
}

TEST_F(VariableCommands, SetstringTakesTheLanguageTextExpanded) {
  m.origlang.setstring = {"Hello [who]", "Bye"};
  run("setnum (who; 3)");
  run("setstring (Greeting; |#00000)");
  EXPECT_EQ(variable("greeting").text, "Hello 3");
  EXPECT_TRUE(variable("greeting").isstring);
  run("setstring (greeting; Plain Text)");
  EXPECT_EQ(variable("greeting").text, "Plain Text");
}

// With all 3000 slots named, a new name gets none and nothing happens.
TEST_F(VariableCommands, AFullTableTakesNoNewName) {
  for (int k = 1; k <= 3000; ++k) m.gameints[k].name = "v" + std::to_string(k);
  for (const char* statement : {"setnum (new; 1)", "randomnum (new; 3)", "setstring (new; a)",
                                "loadstring (new)", "loadnum (new)"})
    run(statement);
  EXPECT_EQ(gameintindex(m, "new"), -1);
  run("setnum (v3000; 8)");
  EXPECT_EQ(m.gameints[3000].wert, 8);
}

// «setnum (mousex/mousey; value)» places the pointer over the viewport
// (game coordinates scaled, the viewport's corner added); the other
// coordinate stays. No variable is made, and only the active window's
// pointer moves.
TEST_F(VariableCommands, SetnumMousexMovesThePointer) {
  m.screenwidth = 320;
  m.screenheight = 200;
  m.viewport = {40, 10, 680, 410};  // twice the game size
  m.mousepos = {50, 60};
  ts.pointer.at = {7, 8};
  run("setnum (mousex; 100)");
  EXPECT_EQ(ts.pointer.at, (ScreenPoint{240, 8}));
  run("setnum (MouseY; +10)");
  EXPECT_EQ(ts.pointer.at, (ScreenPoint{240, 150})) << "from the game's mouse y 60";
  EXPECT_EQ(gameintindex(m, "mousex"), -1);
  EXPECT_EQ(gameintindex(m, "mousey"), -1);

  ts.pointer.focused = false;
  run("setnum (mousex; 0)");
  EXPECT_EQ(ts.pointer.warps, 2);
}

// strings.sav and nums.sav in the saves folder outlive the game state.
TEST_F(VariableCommands, StringsAndNumbersOutliveTheGame) {
  TempFolder user;
  std::filesystem::create_directories(user.path() / "saves");
  m.savefolder = user.path().string();
  run("setstring (name; Ada Lovelace)");
  run("setnum (score; 42)");
  run("savestring (NAME)");
  run("savenum (score)");
  run("savestring (unset)");
  run("savenum (unset)");
  EXPECT_EQ(read_lines(user.path() / "saves/strings.sav"),
            (std::vector<std::string>{"name = Ada Lovelace", "unset = "}));
  EXPECT_EQ(read_lines(user.path() / "saves/nums.sav"),
            (std::vector<std::string>{"score = 42", "unset = 0"}));

  Mainvars fresh;
  fresh.savefolder = m.savefolder;
  for (const char* statement :
       {"loadstring (name)", "loadnum (score)", "loadstring (never)", "loadnum (never)"})
    runscriptline(fresh, ts.services, statement);
  auto var = [&](const char* name) { return fresh.gameints[gameintindex(fresh, name)]; };
  EXPECT_EQ(var("name").text, "Ada Lovelace");
  EXPECT_TRUE(var("name").isstring);
  EXPECT_EQ(var("score").wert, 42);
  EXPECT_EQ(var("score").kommawert, 42);
  EXPECT_EQ(var("never").text, "none") << "loadnum made it a number afterwards";
  EXPECT_EQ(var("never").wert, 0);
  EXPECT_FALSE(var("never").isstring);
}

// The player may edit nums.sav: what is no whole number reads as 0, and
// the console says so; a stored -1 reads as 0 too.
TEST_F(VariableCommands, LoadnumReadsOddValuesAsZero) {
  TempFolder user;
  m.savefolder = user.path().string();
  user.write("saves/nums.sav", join_lines({"half = 4.5", "minus = -1", "huge = 9999999999", "neg = -7"}));
  const struct {
    const char* name;
    int32_t wert;
    const char* noted;  // the console line, if any
  } cases[] = {{"half", 0, "nums.sav: half = 4.5 is no whole number; read as 0."},
               {"minus", 0, nullptr},
               {"huge", 0, "nums.sav: huge = 9999999999 is no whole number; read as 0."},
               {"neg", -7, nullptr}};
  for (const auto& c : cases) {
    m.konsole.liste.clear();
    m.gameints[1] = {"", false, "", 5, 5};
    run("loadnum (" + std::string(c.name) + ")");
    EXPECT_EQ(variable(c.name).wert, c.wert) << c.name;
    EXPECT_EQ(m.konsole.liste,
              c.noted ? TStringList{engineconsoleline(c.noted)} : TStringList{})
        << c.name;
  }
}

class Exchange : public VariableCommands {
 protected:
  Exchange() {
    m.roomchars[1].instance = "hero";
    m.roomchars[2].instance = "bob";
    m.focuschar = "hero";
    m.roomchars[1].inventory[1] = {"key"};
    m.roomchars[1].inventorycount[1].Add(2);
    m.roomchars[2].inventory[5] = {"coin", "map"};
    m.roomchars[2].inventorycount[5].Add(3);
    m.roomchars[2].inventorycount[5].Add(1);
  }
  const Rroomchar& hero() const { return m.roomchars[1]; }
  const Rroomchar& bob() const { return m.roomchars[2]; }
};

TEST_F(Exchange, SwapsAllFiveInventories) {
  run("exchange (self; Bob)");
  EXPECT_TRUE(hero().inventory[1].empty());
  EXPECT_EQ(hero().inventory[5], (TStringList{"coin", "map"}));
  EXPECT_EQ(hero().inventorycount[5].Get(0), 3);
  EXPECT_EQ(bob().inventory[1], (TStringList{"key"}));
  EXPECT_EQ(bob().inventorycount[1].Get(0), 2);
  EXPECT_EQ(bob().inventorycount[5].Count(), 0);
}

// An unknown character on either side, "none" first, or "self" second
// (no character is called that) leaves everything as it was.
TEST_F(Exchange, NeedsTwoCharacters) {
  for (const char* statement : {"exchange (hero; nobody)", "exchange (nobody; bob)",
                                "exchange (none; bob)", "exchange (bob; self)"}) {
    run(statement);
    EXPECT_EQ(hero().inventory[1], (TStringList{"key"})) << statement;
    EXPECT_EQ(bob().inventory[5], (TStringList{"coin", "map"})) << statement;
  }
}

class Group : public VariableCommands {
 protected:
  Group() {
    m.roomcount = 3;
    m.rooms[1].name = "hall";
    m.rooms[2].name = "";
    m.rooms[3].name = "porch";
    place(1, 1, "frame", {100, 50});
    place(3, 4, "leaf", {120.4F, 39.5F});
    place(2, 1, "leaf", {0, 0});  // in a room without a name
  }
  void place(int room, int slot, const char* instance, TPoint2 at) {
    Rroomobj& object = m.rooms[room].objekt.write(slot);
    object.instance = instance;
    object.position = at;
  }
};

// Offsets from the top-left corner of all the group's objects; the rest of
// the twenty keep 9999 less the corner.
TEST_F(Group, StoresOffsetsFromTheCorner) {
  run("group (Door; frame; LEAF)");
  const RGroup& door = m.groups[1];
  EXPECT_EQ(door.name, "door");
  EXPECT_EQ(door.objs[1], "frame");
  EXPECT_EQ(door.objs[2], "leaf");
  EXPECT_EQ(door.objs[3], "");
  EXPECT_EQ(door.objxy[1], (TPoint{0, 10}));
  EXPECT_EQ(door.objxy[2], (TPoint{20, 0}));
  EXPECT_EQ(door.objxy[3], (TPoint{9899, 9959}));
}

TEST_F(Group, ReusesItsNameThenAFreeSlotThenSlotOne) {
  m.groups[1].name = "a";
  m.groups[3].name = "door";
  m.groups[3].objs[4] = "old";
  run("group (door; frame; ; leaf)");
  EXPECT_EQ(m.groups[3].objs[1], "frame");
  EXPECT_EQ(m.groups[3].objs[2], "") << "an empty field ends the list";
  EXPECT_EQ(m.groups[3].objs[4], "");
  EXPECT_EQ(m.groups[3].objxy[1], (TPoint{0, 0}));
  run("group (new; leaf)");
  EXPECT_EQ(m.groups[2].name, "new");
  for (int k = 1; k <= 25; ++k) m.groups[k].name = "g" + std::to_string(k);
  run("group (late; leaf)");
  EXPECT_EQ(m.groups[1].name, "late");
}

}  // namespace
}  // namespace quillo
