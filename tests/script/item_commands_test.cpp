// Items and inventories: giving and taking items (one a line, or stacked),
// the line a removed item leaves for the next one, choosing and scrolling
// the inventory shown, item states and the taking gesture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/dispatch.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// Items "key", "coin", "lamp", "map" and "rope"; room characters "hero"
// (focused) and "owl".
class ItemCommands : public ::testing::Test {
 protected:
  // Items and room characters are numbered from 1, so the name of item i is names[i - 1]. The
  // focused character is what "self" stands for in the statements.
  ItemCommands() {
    m.itemcount = 5;
    const char* names[] = {"key", "coin", "lamp", "map", "rope"};
    for (int i = 1; i <= 5; ++i) m.items[i].name = names[i - 1];
    m.roomchars[1].instance = "hero";
    m.roomchars[2].instance = "owl";
    m.focuschar = "hero";
  }

  // Goes through the script dispatcher, so argument parsing and refusals on the console are tested
  // together with the command itself.
  void run(const std::string& statement) { runscriptline(m, s, statement); }

  // Each line of an inventory as name "x" count.
  static std::vector<std::string> lines(const TStringList& names, const TIntegerList& counts) {
    // Names and counts are two parallel lists, joined here by index. Three coins on one line read
    // "coinx3". A command that changed one list and not the other would show up as a wrong count.
    std::vector<std::string> out;
    for (size_t k = 0; k < names.size(); ++k)
      out.push_back(names[k] + "x" + std::to_string(counts.Get(static_cast<int>(k))));
    return out;
  }
  // Inventory n of the character in slot 1; the tests use the numbers 1 to 5.
  std::vector<std::string> hero(int n = 1) { return lines(m.roomchars[1].inventory[n], m.roomchars[1].inventorycount[n]); }
  // The inventories that belong to no character, reached by the owner "none" or "off".
  std::vector<std::string> global(int n = 1) { return lines(m.inventories[n], m.inventorycounts[n]); }

  using Lines = std::vector<std::string>;

  Mainvars m;
  TestServices host;
  // Refers into host, which must therefore be declared before it: members are built in the order
  // of their declaration.
  Services& s = host.services;
};

TEST_F(ItemCommands, WithoutStackingEachItemTakesALine) {
  run("additem (hero; key)");
  // Case is ignored, and the line gets the item's own spelling, "key", not the one in the
  // statement.
  run("additem (hero; Key)");
  run("additem (hero; coin)");
  EXPECT_EQ(hero(), (Lines{"keyx1", "keyx1", "coinx1"}));
  run("delitem (hero; key)");
  EXPECT_EQ(hero(), (Lines{"keyx1", "coinx1"}));
  // The index of the emptied line, counted from 0: the first of the two keys went. The 50 ticks
  // are the window in which the next added item may take that line.
  EXPECT_EQ(m.delitempos, 0);
  EXPECT_EQ(m.delitemticks, 50);
}

TEST_F(ItemCommands, StackedItemsCountUpAndDownOnOneLine) {
  m.stackitems = true;
  for (int k = 0; k < 3; ++k) run("additem (hero; coin)");
  run("additem (hero; key)");
  EXPECT_EQ(hero(), (Lines{"coinx3", "keyx1"}));
  run("delitem (hero; coin)");
  EXPECT_EQ(hero(), (Lines{"coinx2", "keyx1"}));
  EXPECT_EQ(m.delitempos, -1) << "a count taken off leaves no line to fill";
  // Two more removals take the count from 2 to 0. Only the last of them removes the line, so only
  // then is there a position, 0, to remember.
  run("delitem (hero; coin)");
  run("delitem (hero; coin)");
  EXPECT_EQ(hero(), (Lines{"keyx1"}));
  EXPECT_EQ(m.delitempos, 0);
}

// The tick counts the window down and then forgets the line; here the
// test sets what it leaves.
TEST_F(ItemCommands, AnItemAddedSoonAfterARemovalTakesTheEmptiedLine) {
  struct Case {
    const char* name;
    int ticksleft;  // of the window when the item is added
    Lines expected;
  };
  // Removing "coin" from key, coin, lamp empties index 1. Within the window "rope" is inserted
  // there, before "lamp"; afterwards it is appended at the end.
  for (const Case& c : {Case{"within the window", 1, {"keyx1", "ropex1", "lampx1"}},
                        Case{"after the window", 0, {"keyx1", "lampx1", "ropex1"}}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture, so the lines of the first must go before the second. Names and
    // counts are cleared together because they are matched by index.
    m.roomchars[1].inventory[1].clear();
    m.roomchars[1].inventorycount[1].Clear();
    for (const char* item : {"key", "coin", "lamp"}) run(std::string("additem (hero; ") + item + ")");
    run("delitem (hero; coin)");
    EXPECT_EQ(m.delitempos, 1);
    m.delitemticks = c.ticksleft;
    if (c.ticksleft == 0) m.delitempos = -1;
    run("additem (hero; rope)");
    EXPECT_EQ(hero(), c.expected);
    // Position and window are both reset by the adding, so a further item would be appended and
    // not put into the same place again.
    EXPECT_EQ(m.delitempos, -1);
    EXPECT_EQ(m.delitemticks, 0);
  }
}

TEST_F(ItemCommands, ARememberedLineBeyondTheListAppends) {
  run("additem (none; key)");
  // The list has one line, so index 4 is past its end. Inserting there would be out of range; the
  // item has to be appended instead.
  m.delitempos = 4;
  m.delitemticks = 30;
  run("additem (none; map)");
  EXPECT_EQ(global(), (Lines{"keyx1", "mapx1"}));
}

TEST_F(ItemCommands, TheOwnerAndTheInventoryNumberChooseTheList) {
  m.giveitem = "lamp";
  run("additem (none; key)");
  run("additem (off; coin; 2)");
  // "self" is the focused character, here hero. In the "givelink" statement below, the item is
  // taken from m.giveitem, here "lamp".
  run("additem (self; map; 3)");
  run("additem (owl; rope; 5)");
  run("additem (hero; givelink; 4)");
  // Numbers outside 1 to 5, and an empty one, fall back to inventory 1. The four statements give
  // hero the four keys checked below.
  for (const char* n : {"0", "6", "10", ""}) run(std::string("additem (hero; key; ") + n + ")");
  // No room character has this name. The key goes nowhere: global(1) still holds just one, and the
  // console stays empty.
  run("additem (nobody; key)");
  EXPECT_EQ(global(1), (Lines{"keyx1"}));
  EXPECT_EQ(global(2), (Lines{"coinx1"}));
  EXPECT_EQ(hero(3), (Lines{"mapx1"}));
  EXPECT_EQ(hero(4), (Lines{"lampx1"}));
  EXPECT_EQ(hero(1), (Lines{"keyx1", "keyx1", "keyx1", "keyx1"}));
  EXPECT_EQ(lines(m.roomchars[2].inventory[5], m.roomchars[2].inventorycount[5]), (Lines{"ropex1"}));
  EXPECT_TRUE(m.konsole.liste.empty());
}

TEST_F(ItemCommands, AnItemNoItemHasIsNeverAdded) {
  run("additem (hero; ghost)");
  run("additem (none; ghost)");
  // m.giveitem is empty here, so the word stands for no item and no nameless line may appear.
  run("additem (hero; givelink)");  // nothing is being given
  EXPECT_TRUE(hero().empty());
  EXPECT_TRUE(global().empty());
}

TEST_F(ItemCommands, RemovingPutsAScrollPastTheEndBackToTheTop) {
  for (const char* item : {"key", "coin", "lamp"}) run(std::string("additem (hero; ") + item + ")");
  m.roomchars[1].inventory_pos[1] = 3;
  run("delitem (hero; key)");
  EXPECT_EQ(m.roomchars[1].inventory_pos[1], 1);
  run("delitem (hero; rope)");  // not held: nothing else changes
  EXPECT_EQ(hero(), (Lines{"coinx1", "lampx1"}));
}

TEST_F(ItemCommands, ShowinvChoosesOneOfTheFiveInventories) {
  struct Case {
    const char* statement;
    int expected;
  };
  // The cases build on each other: 6 and 0 are refused and leave the 2 chosen by "1+1", which
  // shows that the number may be an expression.
  for (const Case& c : {Case{"showinv (3)", 3}, Case{"showinventory (1+1)", 2}, Case{"showinv (6)", 2},
                        Case{"showinv (0)", 2}, Case{"showinv (5)", 5}}) {
    run(c.statement);
    EXPECT_EQ(m.currentinventory, c.expected) << c.statement;
  }
}

// An inventory of four lines, scrolled from line 2 or 1.
TEST_F(ItemCommands, ScrollingStaysWithinTheList) {
  struct Case {
    const char* focus;
    int from;
    std::vector<const char*> statements;
    int expected;
  };
  const std::vector<Case> cases = {
      {"none", 2, {"inv_up (3)"}, 1},
      {"none", 1, {"inv_down (3)"}, 4},
      {"none", 1, {"inv_down (3)", "inv_down (3)"}, 4},
      {"none", 1, {"inv_down (2)", "inv_up (1)"}, 2},
      {"hero", 2, {"inv_up (3)"}, 1},
      {"hero", 1, {"inv_down (3)", "inv_down (3)"}, 4},
      {"hero", 2, {"inv_down (2)"}, 4},
      // Less than a line is no scroll.
      {"none", 2, {"inv_down (0)"}, 2},
      {"none", 2, {"inv_down (-3)"}, 2},
      {"none", 2, {"inv_up (-2)"}, 2},
      {"hero", 2, {"inv_down (-1)", "inv_up (0)"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.focus << " from " << c.from << ": " << c.statements[0]);
    // Throws away the fixture's setup as well, so the item, the character and the inventory number
    // are set again below.
    m = Mainvars();
    m.itemcount = 1;
    m.items[1].name = "key";
    m.roomchars[1].instance = "hero";
    m.currentinventory = 2;
    // Items are not stacked here, so four times the same key makes four lines, in the global
    // inventory and in hero's.
    for (int k = 0; k < 4; ++k) {
      run("additem (none; key; 2)");
      run("additem (hero; key; 2)");
    }
    // The focus decides which inventory scrolls: with "none" the global one, otherwise that of the
    // focused character. Both positions start at c.from so that the last check can tell which one
    // moved.
    m.focuschar = c.focus;
    m.inventorypos[2] = static_cast<uint16_t>(c.from);
    m.roomchars[1].inventory_pos[2] = c.from;
    for (const char* statement : c.statements) run(statement);
    const bool global = std::string(c.focus) == "none";
    EXPECT_EQ(global ? m.inventorypos[2] : m.roomchars[1].inventory_pos[2], c.expected);
    EXPECT_EQ(global ? m.roomchars[1].inventory_pos[2] : m.inventorypos[2], c.from) << "the other one stays";
  }
}

TEST_F(ItemCommands, ScrollingByLessThanALineIsRefusedOnTheConsole) {
  run("inv_down (0)");
  ASSERT_EQ(m.konsole.liste.size(), 1u);
  EXPECT_NE(m.konsole.liste[0].find("inv_down (0)"), std::string::npos);
}

TEST_F(ItemCommands, SetitemSetsTheStateAndQueuesTheNext) {
  RItem& lamp = m.items[3];
  // Leftovers that setitem must clear: a queued state further back than the new list reaches, an
  // animation position, and the flag that has to be raised again.
  lamp.zustand_speicher[7] = 5;
  lamp.ani_pos[1] = 4;
  lamp.doscriptline = false;
  // The first number becomes the state at once; the others are queued from index 1 on.
  run("setitem (lamp; 2; 3; 4)");
  EXPECT_EQ(lamp.zustand, 2);
  EXPECT_EQ(lamp.zustand_speicher[1], 3);
  EXPECT_EQ(lamp.zustand_speicher[2], 4);
  EXPECT_EQ(lamp.zustand_speicher[7], 0);
  EXPECT_EQ(lamp.ani_pos[1], 1);
  EXPECT_TRUE(lamp.doscriptline);
  // The queued "+1" comes out as 3, one above the present state 2.
  run("setitem (lamp; 0; +1)");
  EXPECT_EQ(lamp.zustand, 2) << "state 0 keeps the state";
  EXPECT_EQ(lamp.zustand_speicher[1], 3);
  // An unknown item is passed over without a message, unlike a state that is refused.
  run("setitem (ghost; 5)");
  EXPECT_TRUE(m.konsole.liste.empty());
}

TEST_F(ItemCommands, WhileACutsceneIsSkippedTheLastStateIsTakenAtOnce) {
  m.cutmode.incutscene = true;
  m.cutmode.jumpover = true;
  // The states 2 and 3 would never be seen during the skip, so the item goes straight to 4 and
  // nothing stays queued.
  run("setitem (lamp; 2; 3; 4)");
  EXPECT_EQ(m.items[3].zustand, 4);
  EXPECT_EQ(m.items[3].zustand_speicher[1], 0);
}

TEST_F(ItemCommands, SetitemRefusesStatesAnItemDoesNotHave) {
  RItem& lamp = m.items[3];
  // 11 is refused, so the state stays 1. A refused number keeps its place in the queue as 0, which
  // is why 3 is found at index 2 and not at 1.
  run("setitem (lamp; 11; 0; 3; -1; 12; 256)");
  EXPECT_EQ(lamp.zustand, 1);
  EXPECT_EQ(lamp.zustand_speicher[1], 0);
  EXPECT_EQ(lamp.zustand_speicher[2], 3);
  for (int k = 3; k <= 10; ++k) EXPECT_EQ(lamp.zustand_speicher[k], 0) << k;
  // One message each for 11, 0, -1, 12 and 256. The 0 is allowed as the first number, where it
  // keeps the state, but not as a queued one.
  EXPECT_EQ(m.konsole.liste.size(), 5u);
  m.cutmode.incutscene = true;
  m.cutmode.jumpover = true;
  // The last number, 300, is refused, so the last one that can be taken is 7.
  run("setitem (lamp; 2; 7; 300)");
  EXPECT_EQ(lamp.zustand, 7);
}

TEST_F(ItemCommands, PickupPlaysTheTakingAnimationForTheWayTheCharacterFaces) {
  m.characters[1].name = "herodef";
  // Actions 15 and 16 each get an image in their first frame, which is what makes them exist for
  // this character. hero.sourcenum = 1 below ties the room character to this definition.
  m.characters[1].frame.write(15).write(1).image1 = "take-front";
  m.characters[1].frame.write(16).write(1).image1 = "take-side";
  struct Case {
    int facing;
    bool skipping;
    int expected;
  };
  // Facing 1 uses action 15, facing 3 and 4 share 16, and facing 2 has no taking action. During a
  // skipped cutscene the gesture is left out, so the action stays 5.
  for (const Case& c : {Case{1, false, 15}, Case{3, false, 16}, Case{4, false, 16}, Case{2, false, 5},
                        Case{1, true, 5}}) {
    Rroomchar& hero = m.roomchars[1];
    hero.sourcenum = 1;
    hero.startdirection = static_cast<uint8_t>(c.facing);
    hero.aktion = 5;
    // Set back each round, since the character is shared by the cases and a played gesture leaves
    // 5 here.
    hero.aktionbackup = 0;
    m.cutmode.incutscene = m.cutmode.jumpover = c.skipping;
    run("pickup (self)");
    EXPECT_EQ(hero.aktion, c.expected) << "facing " << c.facing;
    // The action before the gesture is kept so that the character can return to it; without a
    // gesture nothing may be stored.
    EXPECT_EQ(hero.aktionbackup, c.expected == 5 ? 0 : 5);
  }
}

TEST_F(ItemCommands, PickupWithoutATakingAnimationDoesNothing) {
  Rroomchar& owl = m.roomchars[2];
  // The definition in slot 2 has no images. The owl faces 1, a direction that has a gesture, so
  // the missing animation is the only reason nothing happens.
  owl.sourcenum = 2;
  owl.startdirection = 1;
  owl.aktion = 3;
  run("pickup (owl)");
  run("pickup (none)");
  EXPECT_EQ(owl.aktion, 3);
  EXPECT_EQ(owl.aktionbackup, 0);
}

}  // namespace
}  // namespace quillo
