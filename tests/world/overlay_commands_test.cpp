/*
 * Runs the statements that open and close the subroom, the coin and the taskbar, and checks the
 * state they leave in Mainvars. Opening queues the room's "enter" block and starts a fade;
 * "return" and "coinreturn" only reverse that fade, and "realreturn" and "realcoinreturn" do the
 * closing and queue the "exit" block. No tick runs here, so the tests issue the closing statements
 * themselves. Fade lengths are given in milliseconds and kept in ticks of 20, so 500 becomes 25.
 */
#include "engine/world/overlay_commands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/script/dispatch.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// A 640 x 480 game with the rooms "hall" (played), "attic", "options" (the
// menu room) and "coin", each with "enter" and "exit" blocks that name it.
class OverlayCommandTest : public testing::Test {
 protected:
  OverlayCommandTest() {
    registeroverlaycommands(ts.commands);
    m.screenwidth = 640;
    m.screenheight = 480;
    const char* names[] = {"hall", "attic", "options", "coin"};
    m.roomcount = 4;
    for (int r = 1; r <= 4; ++r) {
      // Rooms count from 1 but the names array from 0. Each room's blocks carry its own name and a
      // 1 or 2, so a queued statement tells both which room it came from and whether it was
      // entered or left.
      m.rooms[r].name = names[r - 1];
      m.rooms[r].skript = {"on (enter) setnum (" + std::string(names[r - 1]) + "; 1)",
                           "on (exit) setnum (" + std::string(names[r - 1]) + "; 2)"};
    }
    m.currentroom = 1;
    m.menuroomname = "options";
  }

  void run(std::string_view line) { runscriptline(m, ts.services, line); }

  // The enter/exit queue, emptied.
  TStringList queued() { return std::exchange(m.enterexitqueue, {}); }

  TestServices ts;
  Mainvars m;
};

TEST_F(OverlayCommandTest, SubroomOpensWithItsFadeAndReturnClosesIt) {
  // Left over from before the opening: a hover text and the action of a click, both of which must
  // be gone once the subroom covers the room.
  m.infotext = "1a lamp";
  m.actionblock = "walkto (hero; 3; 4)";
  // The capital letter is deliberate: room names match in any case, and the queued statement still
  // uses the spelling of the room's script.
  run("subroom (Attic; 500)");
  EXPECT_TRUE(m.subroomshown);
  EXPECT_TRUE(m.subroomfadein);
  EXPECT_EQ(m.subroom, 2);
  EXPECT_EQ(m.subroomfadeticks, 25);
  EXPECT_EQ(m.subroomfadepos, 0);
  EXPECT_EQ(m.subroomalpha, 0);
  EXPECT_EQ(m.subroomcolor, 0xFFFFFFu);
  EXPECT_FALSE(m.menuroomopen);
  EXPECT_EQ(queued(), TStringList{"setnum (attic; 1)"});
  EXPECT_EQ(m.infotext, "");
  EXPECT_EQ(m.actionblock, "") << "the click's action is dropped";

  // "return" only turns the fade; the tick runs "realreturn" at its end.
  run("return ()");
  EXPECT_FALSE(m.subroomfadein);
  EXPECT_TRUE(m.subroomshown);
  EXPECT_TRUE(queued().empty());
  // The mouse rests on an object of the subroom. Closing must forget it, or the game would go on
  // treating something no longer shown as hovered.
  m.mouseobject = "sub3";
  m.hoverobject = "sub3";
  run("realreturn ()");
  EXPECT_FALSE(m.subroomshown);
  EXPECT_EQ(m.mouseobject, "jaaaaaaa") << "the next move fires a fresh hover";
  EXPECT_EQ(m.lastmouseobject, "none");
  EXPECT_EQ(m.hoverobject, "");
  EXPECT_EQ(queued(), TStringList{"setnum (attic; 2)"});

  // A second close must not queue the exit block again.
  run("realreturn ()");
  EXPECT_TRUE(queued().empty()) << "nothing is shown to close";
}

TEST_F(OverlayCommandTest, TheMenuRoomStopsTimersUntilItCloses) {
  // The room named by menuroomname is what sets menuroomopen; in the test above the attic left it
  // false. A length of 0 is a valid fade of no ticks.
  run("subroom (options; 0)");
  EXPECT_TRUE(m.menuroomopen);
  EXPECT_EQ(m.subroomfadeticks, 0);
  run("realreturn ()");
  EXPECT_FALSE(m.menuroomopen);
}

TEST_F(OverlayCommandTest, AnUnknownRoomChangesNothing) {
  run("subroom (attic; 200)");
  // Throws away the attic's own enter statement, so that whatever is found in the loop was queued
  // by the failing lines.
  queued();
  for (const char* line : {"subroom (cellar; 500)", "coinsub (cellar; 500)"}) {
    run(line);
    EXPECT_TRUE(m.subroomshown) << line;
    EXPECT_EQ(m.subroom, 2) << line;
    EXPECT_EQ(m.subroomfadeticks, 10) << line;
    EXPECT_FALSE(m.coinshown) << line;
    EXPECT_EQ(m.coinroom, -1) << line;
    EXPECT_TRUE(queued().empty()) << line;
  }
  EXPECT_TRUE(consolehas(m, "Room \"cellar\" not found."));
}

// The pictures to free are found through the room: its main image and the images of the objects
// placed in it, each looked up under a "sub_" name. Here "dust" leads to slot 3, and the chest
// leads by way of objects[1] to "lid" in slot 4.
TEST_F(OverlayCommandTest, UnloadsubFreesThePicturesOfASubroomNotShown) {
  m.rooms[2].mainimage = "dust";
  m.objects[1].name = "chest";
  Rframe& frame = m.objects[1].frame.write(1).write(1);
  frame.image1 = "lid";
  frame.image1num = 4;
  Rroomobj& chest = m.rooms[2].objekt.write(1);
  chest.instance = "chest";
  chest.sourcenum = 1;
  m.rooms[2].maxobj = 1;
  m.gameimages[3] = {13, "sub_dust", 8, 8};
  m.gameimages[4] = {14, "sub_lid", 8, 8};
  // The same picture loaded for normal room display has its own slot and prefix, and must survive.
  m.gameimages[5] = {15, "roo_dust", 8, 8};

  m.subroom = 2;
  m.subroomshown = true;
  run("unloadsub (attic)");
  EXPECT_EQ(m.gameimages[3].id, 13) << "the subroom shown keeps its pictures";

  // Only the flag changes and m.subroom stays 2, so it is being shown that protects the pictures,
  // not being the last subroom opened.
  m.subroomshown = false;
  run("unloadsub (nowhere)");
  run("unloadsub (attic)");
  EXPECT_EQ(m.gameimages[3].id, -1);
  EXPECT_EQ(m.gameimages[4].id, -1);
  EXPECT_EQ(m.gameimages[4].name, "");
  EXPECT_EQ(m.gameimages[5].id, 15) << "only those loaded for a subroom";
  // The frame had remembered slot 4. Once that slot is free it could be given to another picture,
  // so the remembered number has to be dropped too.
  EXPECT_EQ(m.objects[1].frame[1][1].image1num, -99) << "looked up again when next drawn";
}

TEST_F(OverlayCommandTest, CoinsubOpensACoinAndRealcoinreturnClosesIt) {
  // Set as if popupcoin had placed the coin, to show that closing puts both back.
  m.coinpos = {30, 40};
  m.coinpopped = true;
  run("coinsub (coin; 300)");
  EXPECT_TRUE(m.coinshown);
  EXPECT_TRUE(m.coinfadein);
  EXPECT_EQ(m.coinroom, 4);
  EXPECT_EQ(m.coinfadeticks, 15);
  EXPECT_EQ(queued(), TStringList{"setnum (coin; 1)"});
  run("coinreturn ()");
  EXPECT_FALSE(m.coinfadein);
  EXPECT_TRUE(m.coinshown);
  m.menuroomopen = true;
  run("realcoinreturn ()");
  EXPECT_FALSE(m.coinshown);
  EXPECT_FALSE(m.coinpopped);
  EXPECT_FALSE(m.menuroomopen);
  EXPECT_EQ(m.coinpos, (TPoint{0, 0}));
  EXPECT_EQ(queued(), TStringList{"setnum (coin; 2)"});
}

// The coin reaches from 40 left and 30 above its origin to 120 right and
// 90 below it; its origin lies 50 left and 50 above the mouse.
TEST_F(OverlayCommandTest, PopupcoinOpensAtTheMouseAndStaysOnTheScreen) {
  // The origin is the mouse less the offset, moved until the bounds fit the screen. With the mouse
  // at x 600 it would be 550, but 550 + 120 = 670 passes 640, so it becomes 520. At (20, 20) it
  // would be (-30, -30), and the reach of 40 left and 30 up moves it to (40, 30).
  m.usecoin = true;
  m.popupcoinroom = 4;
  m.popupcoinfade = 200;
  m.popupcoinoffx = 50;
  m.popupcoinoffy = 50;
  m.popupcoinbounds = {-40, -30, 120, 90};
  struct Case {
    TPoint mouse;
    TPoint origin;
  };
  const Case cases[] = {
      {{300, 200}, {250, 150}},  // room enough
      {{600, 200}, {520, 150}},  // the right edge
      {{20, 20}, {40, 30}},      // the left and top edges
      {{300, 470}, {250, 390}},  // the bottom edge
  };
  for (const Case& c : cases) {
    m.mousepos = c.mouse;
    m.mouseobject = "ite7";
    run("popupcoin ()");
    EXPECT_EQ(m.coinpos, c.origin) << c.mouse.x << "," << c.mouse.y;
    EXPECT_TRUE(m.coinpopped);
    EXPECT_TRUE(m.coinshown);
    EXPECT_EQ(m.coinroom, 4);
    EXPECT_EQ(m.coinfadeticks, 10);
    EXPECT_EQ(m.coinobject, "ite7");
    EXPECT_EQ(queued(), TStringList{"setnum (coin; 1)"});

    // A different mouse position and object, so a second opening would show in coinpos or
    // coinobject.
    m.mousepos = {10, 10};
    m.mouseobject = "obj2";
    run("popupcoin ()");
    EXPECT_EQ(m.coinpos, c.origin) << "not again while it is up";
    EXPECT_EQ(m.coinobject, "ite7");
    EXPECT_TRUE(queued().empty());
    run("realcoinreturn ()");
    // Drops the exit statement, which would otherwise spoil the next case's queue check.
    queued();
  }

  // A coin larger than the screen: the right and bottom edges win.
  m.popupcoinbounds = {-400, -300, 400, 300};
  // The first origin is (270, 190). Fitting the right edge gives 640 - 400 = 240 and the bottom
  // edge 480 - 300 = 180, even though the left edge then lies at -160.
  m.mousepos = {320, 240};
  run("popupcoin ()");
  EXPECT_EQ(m.coinpos, (TPoint{240, 180}));
}

TEST_F(OverlayCommandTest, ACoinThatCannotOpenDoesNotStopTheNext) {
  m.usecoin = true;
  m.popupcoinroom = -1;  // the game's coin room names no room
  run("popupcoin ()");
  // This flag blocks another popup while it is set, so a failed opening that left it on would keep
  // the coin from ever appearing.
  EXPECT_FALSE(m.coinpopped);
  EXPECT_FALSE(m.coinshown);
  EXPECT_TRUE(queued().empty());
  m.popupcoinroom = 4;
  run("popupcoin ()");
  EXPECT_TRUE(m.coinpopped);
  EXPECT_TRUE(m.coinshown);

  m = Mainvars{};
  m.popupcoinroom = 4;
  run("popupcoin ()");
  EXPECT_FALSE(m.coinshown) << "a game without a coin";
}

TEST_F(OverlayCommandTest, AutotaskbarTakesTrueInAnyCase) {
  // The expected values alternate, so each line has to write the flag; a word that was merely
  // ignored would leave the previous result standing.
  const std::pair<const char*, bool> cases[] = {
      {"autotaskbar (TRUE)", true}, {"autotaskbar (yes)", false}, {"autotaskbar (true)", true},
      {"autotaskbar ()", false}};
  for (const auto& [line, flag] : cases) {
    run(line);
    EXPECT_EQ(m.autotaskbar, flag) << line;
  }
}

TEST_F(OverlayCommandTest, PopuptaskbarTogglesByTheTaskbarsState) {
  // For a taskbar that is shown, the result is up only if popup, subroom and autobar are all
  // false. For one that is not shown, popup stays as it was.
  struct Case {
    bool shown, popup, subroom, autobar;
    bool after;
  };
  const Case cases[] = {
      // Not shown: nothing.
      {false, false, false, false, false},
      {false, true, false, false, true},
      // Down: up unless a subroom is shown or it pops up by itself.
      {true, false, false, false, true},
      {true, false, true, false, false},
      {true, false, false, true, false},
      {true, false, true, true, false},
      // Up: down whatever else.
      {true, true, false, false, false},
      {true, true, true, false, false},
      {true, true, false, true, false},
      {true, true, true, true, false},
  };
  for (const Case& c : cases) {
    m.taskbarshown = c.shown;
    m.taskbarpopup = c.popup;
    m.subroomshown = c.subroom;
    m.autotaskbar = c.autobar;
    run("popuptaskbar ()");
    EXPECT_EQ(m.taskbarpopup, c.after) << c.shown << c.popup << c.subroom << c.autobar;
  }
}

}  // namespace
}  // namespace quillo
