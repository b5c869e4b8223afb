/*
 * Runs single script statements through the interpreter's dispatcher and checks what they change
 * in the game state. The fixture fills a small state by hand; run() passes one statement to
 * runscriptline, and the tests then read Mainvars directly. Click handlers show up in the event
 * queue and command handlers in the action block, so both tell which thing answered. Statements
 * within a test build on the state left by earlier ones, so their order matters.
 */
#include "engine/script/object_commands.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"
#include "engine/script/streams.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// Rooms "hall" and "attic", each with a "door" (state 1) and the hall with
// a "lamp"; the player "hero" with "cant" handlers; cursors 2 "look",
// 3 "take".
class ObjectCommands : public ::testing::Test {
 protected:
  ObjectCommands() {
    m.roomcount = 2;
    m.rooms[1].name = "hall";
    m.rooms[2].name = "attic";
    place(1, 1, "door");
    place(1, 2, "lamp");
    place(2, 1, "door");
    m.rooms[1].maxobj = 2;
    m.rooms[2].maxobj = 1;
    m.currentroom = 1;
    m.roomchars[1].instance = "hero";
    // There is a line for take but none for use, so a failed use has to fall through to cantall.
    m.roomchars[1].charskript = {"on (canttake) speech (hero; I cannot take it.)",
                                 "on (cantall) speech (hero; No.)"};
    m.focuschar = "hero";
    // A cursor's number is one above its row here: cursor 3 reads row 2, take. mouse.commands maps
    // a style to a cursor, so style 2 gives cursor 3.
    m.commandtable[1][1] = "look";
    m.commandtable[2][1] = "take";
    m.mouse.commands[2] = 3;
    m.mouse.commands[3] = 4;
    m.itemcount = 7;
    m.items[7].name = "key";
    m.items[7].skript = {"on (click) setnum (k; 1)", "on (look) speech (hero; A key.)"};
  }

  // Leaves maxobj alone, so the constructor sets it to the last slot filled in each room.
  void place(int room, int slot, const std::string& name) {
    Rroomobj& o = m.rooms[room].objekt.write(slot);
    o.instance = name;
    o.zustand = 1;
    o.skript = {"on (click) setnum (c; 1)", "on (look) speech (hero; A " + name + ".)"};
  }

  const Rroomobj& obj(int room, int slot) { return m.rooms[room].objekt[slot]; }
  void run(const std::string& statement) { runscriptline(m, s, statement); }

  Mainvars m;
  TestServices host;
  Services& s = host.services;
};

TEST_F(ObjectCommands, SetobjSetsTheObjectInEveryRoomAndQueuesTheNextStates) {
  // A leftover queue entry: the next setobj queues only state 3, in entry 1, and must reset this
  // one from 4 to 255.
  m.rooms[1].objekt.write(1).zustand_speicher[5] = 4;
  run("setobj (door; 2; 3)");
  for (int room : {1, 2}) {
    EXPECT_EQ(obj(room, 1).zustand, 2);
    EXPECT_EQ(obj(room, 1).zustand_speicher[1], 3);
    EXPECT_EQ(obj(room, 1).zustand_speicher[5], 255);
  }
  // A plus sign makes the number relative, 2 + 1 = 3, while -1 further down removes the object by
  // clearing its name. State 11 is out of range and changes nothing.
  run("setobj (door; +1)");
  EXPECT_EQ(obj(1, 1).zustand, 3);
  run("setobj (door; 11)");
  EXPECT_EQ(obj(1, 1).zustand, 3);
  run("setobj (door; -1)");
  EXPECT_TRUE(obj(1, 1).instance.empty());
  EXPECT_TRUE(obj(2, 1).instance.empty());
  EXPECT_EQ(obj(1, 2).instance, "lamp");
}

// Entry 2 of the group is empty, so the door in entry 3 is not reached and keeps state 1.
TEST_F(ObjectCommands, SetobjOnAGroupSetsItsMembersUpToTheFirstGap) {
  m.groups[3].name = "lights";
  m.groups[3].objs[1] = "lamp";
  m.groups[3].objs[3] = "door";
  run("setobj (lights; 5)");
  EXPECT_EQ(obj(1, 2).zustand, 5);
  EXPECT_EQ(obj(1, 1).zustand, 1);
}

// The state goes 1, 4, 6, yet inst_zustand stays 1: the second call must not overwrite it with 4.
TEST_F(ObjectCommands, InstobjRemembersTheStateBeforeItsFirstCallAndKeepsTenStates) {
  run("instobj (lamp; 4)");
  run("instobj (lamp; 6)");
  EXPECT_EQ(obj(1, 2).zustand, 6);
  EXPECT_EQ(obj(1, 2).inst_zustand, 1);
  run("instobj (lamp; 12)");
  EXPECT_EQ(obj(1, 2).zustand, 6);
}

TEST_F(ObjectCommands, InstmouseSelectsACursorOnlyInItsStyles) {
  run("instmouse (3)");
  EXPECT_EQ(m.mouse.instmouse, 0);  // neither intelligent nor donothing
  m.mouse.intelligent = true;
  run("instmouse (9)");
  EXPECT_EQ(m.mouse.instmouse, 0);
  run("instmouse (2)");
  EXPECT_EQ(m.mouse.instmouse, 2);
  EXPECT_EQ(m.mouse.currentbefehl, 3);
  EXPECT_EQ(m.currentcommand, "take");
}

TEST_F(ObjectCommands, CommandSelectsTheCursorOfItsWord) {
  m.mouse.rightclick = 1;
  run("command (Take)");
  EXPECT_EQ(m.mouse.currentbefehl, 3);
  EXPECT_EQ(m.currentcommand, "take");
  run("command ()");
  EXPECT_EQ(m.mouse.currentbefehl, 1);
  EXPECT_EQ(m.currentcommand, "");
}

TEST_F(ObjectCommands, CommandOnThePoppedCoinClicksTheThingItWasOpenedOn) {
  m.coinpopped = true;
  // The three letters give the kind of thing and the rest its slot: item 7, the key.
  m.coinobject = "ite7";
  run("command (look)");
  EXPECT_EQ(m.eventqueue, (TStringList{"setnum (k; 1)"}));
  EXPECT_EQ(m.actionblock, "speech (hero; A key.)");
  m.coinobject = "obj99";  // a slot no room has: nothing
  m.eventqueue.clear();
  run("command (look)");
  EXPECT_TRUE(m.eventqueue.empty());
}

// The lamp handles look itself, take falls to the player's canttake and use to cantall. The click
// handler is queued in all three cases.
TEST_F(ObjectCommands, SimclickFallsBackToThePlayersCantThenCantall) {
  for (const auto& [command, block] : {std::pair<std::string, std::string>{"look", "speech (hero; A lamp.)"},
                                       {"take", "speech (hero; I cannot take it.)"},
                                       {"use", "speech (hero; No.)"}}) {
    m.currentcommand = command;
    m.eventqueue.clear();
    run("simclick (Lamp)");
    EXPECT_EQ(m.eventqueue, (TStringList{"setnum (c; 1)"})) << command;
    EXPECT_EQ(m.actionblock, block) << command;
  }
  m.eventqueue.clear();
  run("simclick (door)");
  EXPECT_EQ(m.eventqueue.size(), 2u);  // one door a room
  m.eventqueue.clear();
  // The hero has no click handler, so only the key's line reaches the queue.
  run("charsimclick (hero)");
  run("itemsimclick (key)");
  EXPECT_EQ(m.eventqueue, (TStringList{"setnum (k; 1)"}));
}

TEST_F(ObjectCommands, SetboolTakesTheFirstFreeEntryAndSaysWhenNoneIsLeft) {
  m.gamebools[1].name = "old";
  run("setbool (Fresh; TRUE)");
  EXPECT_EQ(m.gamebools[2].name, "fresh");
  EXPECT_TRUE(m.gamebools[2].checked);
  run("setbool (fresh; no)");
  EXPECT_FALSE(m.gamebools[2].checked);
  // Occupies the entries still free, so that the next new name finds no room and is reported on
  // the console.
  for (RGamebool& flag : m.gamebools)
    if (flag.name.empty()) flag.name = "used";
  run("setbool (another; 1)");
  EXPECT_FALSE(m.konsole.liste.empty());
}

TEST_F(ObjectCommands, BreakLeavesTheRunningScript) {
  m.eventqueue = {"setnum (a; 1)"};
  run("break");
  EXPECT_TRUE(m.eventqueue.empty());
  // Inside a function, break ends that function: its line counter, here streamline[9] for slot 4,
  // returns to 0 and its slot is freed.
  m.infunction = true;
  m.functionslot = 4;
  m.functions[4].scriptname = "fn";
  m.functions[4].loopcount = 0;
  m.streamline[9] = 3;
  run("break");
  EXPECT_EQ(m.streamline[9], 0);
  EXPECT_EQ(m.currentline, endline);
  EXPECT_TRUE(m.functions[4].scriptname.empty());
}

// The first character of infotext is the flag: true and 1 give 1, while yes counts as false. An
// empty text leaves the digit alone.
TEST_F(ObjectCommands, ShowinfoSetsTheHoverTextWithItsFlag) {
  run("showinfo (a lamp; true)");
  EXPECT_EQ(m.infotext, "1a lamp");
  run("showinfo (a lamp; 1)");
  EXPECT_EQ(m.infotext, "1a lamp");
  run("showinfo (a lamp; yes)");
  EXPECT_EQ(m.infotext, "0a lamp");
  run("showinfo (; false)");
  EXPECT_EQ(m.infotext, "0");
}

}  // namespace
}  // namespace quillo
