/*
 * Runs scene statements as script text and checks the game state they leave behind. A test sets up
 * the Mainvars of a SceneGame, sends a statement through runscriptline with the test services and
 * then reads the flags, positions and rows. Tests driven by a table build a new game for each
 * case, so a flag left by one statement cannot satisfy the next. Tests that need an earlier state
 * run several statements on one game, where the order matters.
 */
#include "engine/script/scene_commands.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"
#include "tests/support/command_hooks.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// A game with the cutscene "intro" and the dialogue scene "talk".
struct SceneGame {
  Mainvars m;
  TestServices ts;
  SceneGame() {
    // The slot numbers count: the rows test expects "intro" under rows[1] and "talk" under
    // rows[2].
    m.cutscenes[1].name = "intro";
    m.cutscenes[2].name = "talk";
    m.screenwidth = 640;
  }
  void run(std::string_view statement) { runscriptline(m, ts.services, statement); }
};

// indialogue is the state before the statement; the three flags after it are what the statement
// must leave.
struct FlagCase {
  const char* statement;
  bool indialogue;
  bool incutscene;
  bool fakecut;
  bool hideinterface;
};

TEST(SceneCommands, CutsceneAndMinicutSetTheirFlags) {
  // An unknown scene name starts nothing but still hides the interface, while a running dialogue
  // blocks both. A minicut counts as a cutscene with fakecut set on top.
  const FlagCase cases[] = {
      {"cutscene (intro)", false, true, false, true},
      {"cutscene (Intro; donthide)", false, true, false, false},
      {"cutscene (nothing)", false, false, false, true},
      {"cutscene (intro)", true, false, false, false},
      {"minicut ()", false, true, true, true},
      {"minicut (donthide)", false, true, true, false},
  };
  for (const FlagCase& c : cases) {
    SceneGame g;
    g.m.textmode.intextscene = c.indialogue;
    g.m.actionblock = "{ walk (hero; 1; 1) }";
    g.m.cutmode.position = {4, 7};
    g.run(c.statement);
    const Rcutmode& cut = g.m.cutmode;
    EXPECT_EQ(cut.incutscene, c.incutscene) << c.statement;
    EXPECT_EQ(cut.fakecut, c.fakecut) << c.statement;
    EXPECT_EQ(g.m.hideinterface, c.hideinterface) << c.statement;
    if (!c.incutscene) continue;
    EXPECT_EQ(g.m.cutwait, 1) << c.statement;
    EXPECT_EQ(cut.position.line, 0) << c.statement;
    EXPECT_EQ(cut.position.column, 1) << c.statement;
    EXPECT_FALSE(cut.notalk) << c.statement;
    // A minicut plays no named scene, so the name and the dropped action block are checked for
    // real cutscenes alone.
    if (!c.fakecut) {
      EXPECT_EQ(cut.name_of_scene, "intro") << c.statement;
      EXPECT_TRUE(g.m.actionblock.empty()) << c.statement;
    }
  }
}

// The statements held back by a skip run once the skip has ended, so they
// are not held back again; the running stream then waits half a second.
TEST(SceneCommands, StopskipEndsTheSkipBeforeTheHeldStatementsRun) {
  SceneGame g;
  std::vector<std::string> ran;
  CommandHooks hooks(g.ts.commands);
  hooks.set(Command::setbool, [&](Mainvars& m, Services&, const Statement& st) {
    ran.push_back(st.field(1) + (m.cutmode.jumpover ? " skipping" : " playing"));
    return Flow::next;
  });
  Rcutmode& cut = g.m.cutmode;
  cut.incutscene = cut.jumpover = true;
  // What a skip holds back is kept as statement text. Using setbool for both lets the hook above
  // see them run, music before room.
  cut.lastmusic = "setbool (music)";
  cut.lastroom = "setbool (room)";
  g.ts.services.timer.setspeed(10000);
  g.run("stopskip ()");
  EXPECT_EQ(ran, (std::vector<std::string>{"music playing", "room playing"}));
  EXPECT_FALSE(cut.jumpover);
  EXPECT_TRUE(cut.lastmusic.empty());
  EXPECT_TRUE(cut.lastroom.empty());
  // The skip ran the timer at 10000. Back at 50 ticks a second, the wait of 25 ticks lasts 25 / 50
  // = 0.5 seconds.
  EXPECT_EQ(g.ts.services.timer.speed(), 50);
  EXPECT_EQ(g.m.cutwait, 25);

  // Without a skip nothing happens, not even the wait.
  g.m.cutwait = 0;
  g.run("stopskip ()");
  EXPECT_EQ(g.m.cutwait, 0);
  EXPECT_EQ(ran.size(), 2u);
}

// A negative x is moved to the edge, so -10 becomes 0. An item size of 0 asks for the default,
// which follows the screen width: 50 at 640 and 25 at 320. A given size such as 40 is taken as it
// is.
TEST(SceneCommands, TextsceneStartsTheDialogueInItsBox) {
  struct Case {
    int screenwidth;
    const char* statement;
    TPoint place;
    int width;
    int itemsize;
  } cases[] = {
      {640, "textscene (talk; -10; 20; 0; 0)", {0, 20}, 0, 50},
      {320, "textscene (talk; -10; 20; 0; 0)", {0, 20}, 0, 25},
      {640, "textscene (talk; 5; 6; 200; 40)", {5, 6}, 200, 40},
  };
  for (const Case& c : cases) {
    SceneGame g;
    g.m.screenwidth = c.screenwidth;
    g.run(c.statement);
    const Rtextmode& tm = g.m.textmode;
    EXPECT_TRUE(tm.intextscene) << c.statement;
    EXPECT_EQ(tm.name_of_scene, "talk");
    EXPECT_EQ(TPoint(tm.x, tm.y), c.place) << c.statement;
    EXPECT_EQ(tm.width, c.width) << c.statement;
    EXPECT_EQ(tm.itemsize, c.itemsize) << c.statement;
    EXPECT_EQ(tm.currentlevel, 1);
    EXPECT_EQ(tm.phase, 1);
    EXPECT_TRUE(g.m.textscenefadein);
  }
}

// The name is expanded before it is lower-cased: a variable holding
// capitals still names the scene.
TEST(SceneCommands, TextsceneNamesTheSceneAfterExpandingItsName) {
  SceneGame g;
  Rgameint& who = g.m.gameints[1];
  who.name = "who";
  who.isstring = true;
  who.text = "TALK";
  g.run("textscene ([who]; 0; 0; 0; 0)");
  EXPECT_TRUE(g.m.textmode.intextscene);
  EXPECT_EQ(g.m.textmode.name_of_scene, "talk");

  // A second game, because the first is already in a dialogue and would hide a wrong start.
  SceneGame unknown;
  unknown.run("textscene (nothing; 0; 0; 0; 0)");
  EXPECT_FALSE(unknown.m.textmode.intextscene);
}

TEST(SceneCommands, RowsAreOfferedAndWithdrawnOnlyWithinTheNine) {
  SceneGame g;
  g.m.textmode.name_of_scene = "talk";
  // "self" stands for the running scene, here "talk" in slot 2, so fields 2 and 4 lead to
  // rows[2][2][4].
  g.run("activate (self; 2; 4)");
  g.run("deactivate (Intro; 9; 9)");
  EXPECT_EQ(g.m.textmode.rows[2][2][4], 1);
  EXPECT_EQ(g.m.textmode.rows[1][9][9], 0);
  // Neither command writes -1, so a stray write to this cell would show.
  g.m.textmode.rows[1][9][9] = -1;
  for (const char* outside : {"activate (talk; 10; 1)", "activate (talk; 1; 0)", "activate (nothing; 1; 1)",
                              "deactivate (talk; -1; 12)"})
    g.run(outside);
  EXPECT_EQ(g.m.textmode.rows[1][9][9], -1);
}

TEST(SceneCommands, GotolevelTakesOnlyTheNineLevels) {
  SceneGame g;
  g.run("gotolevel (3)");
  EXPECT_EQ(g.m.textmode.currentlevel, 3);
  g.run("gotolevel (12)");
  g.run("gotolevel (0)");
  EXPECT_EQ(g.m.textmode.currentlevel, 3);
}

TEST(SceneCommands, EndsceneWaitsForTheBoxToFade) {
  SceneGame g;
  g.m.textmode.intextscene = true;
  // With the box still partly faded in, endscene only asks for the closing; the dialogue goes on
  // until a call finds the fade at 0.
  g.m.textscenefadepos = 4;
  g.run("endscene ()");
  EXPECT_TRUE(g.m.textmode.intextscene);
  EXPECT_TRUE(g.m.textsceneclosing);
  g.m.textscenefadepos = 0;
  // Cleared by hand, to show that the second call does not set it again.
  g.m.textsceneclosing = false;
  g.run("endscene ()");
  EXPECT_FALSE(g.m.textmode.intextscene);
  EXPECT_FALSE(g.m.textsceneclosing);
}

TEST(SceneCommands, TextscenestyleChoosesItemsOrText) {
  SceneGame g;
  g.run("textscenestyle (UseItem)");
  EXPECT_TRUE(g.m.textsceneitems);
  // An unknown word keeps the current style.
  g.run("textscenestyle (other)");
  EXPECT_TRUE(g.m.textsceneitems);
  g.run("textscenestyle (usetext)");
  EXPECT_FALSE(g.m.textsceneitems);
}

}  // namespace
}  // namespace quillo
