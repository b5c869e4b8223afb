#include "engine/world/dialogue_rows.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// The owl's dialogue: level 1 offers two rows (row 3 hidden until
// activated), level 2 has only a hidden row, and a row numbered 12 hides
// among them.
const TStringList owlscript = {
    "level (1) {",
    "  row (1;Who are you?;true) { setbool (who) }",
    "  row (12;Twelve;true) { setbool (twelve) }",
    "  row (3;Secret;false) { setbool (secret) }",
    "  row (2;Bye;1) { endscene () }",
    "}",
    "level (2) {",
    "  row (1;Hidden;false) { setbool (hidden) }",
    "}",
};

struct Dialogue {
  Mainvars m;
  TestServices ts;
  Dialogue() {
    m.cutscenes[4].name = "owl";
    m.cutscenes[4].skript = owlscript;
    m.textmode.rows[4] = Rdialoguerows(FixedTable<int8_t, 1, 9>(-1));
    runscriptline(m, ts.services, "textscene (owl; 0; 0; 0; 0)");
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (int k = 1; k <= m.textmode.rowcount; ++k) out.push_back(m.rowtexts[k]);
    return out;
  }
};

using Rows = std::vector<std::string>;

TEST(DialogueRows, TheLevelsVisibleRowsAreOffered) {
  Dialogue d;
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.m.textmode.phase, 2);
  EXPECT_EQ(d.shown(), (Rows{"1Who are you?", "2Bye"}));
  EXPECT_EQ(d.m.textmode.rows[4][1][3], 0);
  EXPECT_EQ(d.m.textmode.mouseover, -1);

  // A row once decided keeps its state; activation offers it.
  runscriptline(d.m, d.ts.services, "activate (self; 1; 3)");
  d.m.textmode.phase = 1;
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.shown(), (Rows{"1Who are you?", "2Bye", "3Secret"}));
}

TEST(DialogueRows, RowsWaitUntilNobodySpeaks) {
  Dialogue d;
  d.m.offspeechtime = 3;
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.m.textmode.phase, 1);
  d.m.offspeechtime = 0;
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.m.textmode.phase, 2);
}

TEST(DialogueRows, AChosenRowsBlockRunsThenTheRowsComeBack) {
  Dialogue d;
  dialoguestep(d.m, d.ts.services);
  d.m.textmode.phase = 3;
  d.m.eventqueue = {"{ setbool (who) "};
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.m.textmode.phase, 3);
  d.m.eventqueue.clear();
  d.m.textscenefadepos = 5;
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.m.textmode.phase, 2);
  EXPECT_TRUE(d.m.textscenefadein);
  EXPECT_EQ(d.m.textscenefadepos, 0);
}

// A level whose rows are all hidden sends the dialogue back to level 1;
// a level 1 with none ends it.
TEST(DialogueRows, AnAllHiddenLevelGoesBackToLevelOneWhichEndsIt) {
  Dialogue d;
  d.m.textmode.currentlevel = 2;
  dialoguestep(d.m, d.ts.services);
  EXPECT_TRUE(d.m.textmode.intextscene);
  EXPECT_EQ(d.m.textmode.currentlevel, 1);
  EXPECT_EQ(d.m.textmode.phase, 1);
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.m.textmode.phase, 2);

  for (int row : {1, 2}) d.m.textmode.rows[4][1][row] = 0;
  d.m.textmode.phase = 1;
  dialoguestep(d.m, d.ts.services);
  EXPECT_FALSE(d.m.textmode.intextscene);
}

// Levels outside the nine (from a saved game) count as level 1; a level
// the script lacks falls back to level 1 too.
TEST(DialogueRows, ALevelOutsideTheNineCountsAsOne) {
  for (int level : {0, 12, -3, 7}) {
    Dialogue d;
    d.m.textmode.currentlevel = level;
    dialoguestep(d.m, d.ts.services);
    EXPECT_EQ(d.m.textmode.currentlevel, 1) << level;
    EXPECT_EQ(d.shown(), (Rows{"1Who are you?", "2Bye"})) << level;
  }
}

// "row (12;...)" is found as row 1 by its first character; it is skipped,
// and so is a row whose number is no number, every tick without a fault.
TEST(DialogueRows, RowsNumberedOutsideTheNineAreSkipped) {
  Dialogue d;
  d.m.cutscenes[4].skript = {"level (1) { row (12;Twelve;true) { a () } row (2x;Bad;true) { b () } "
                             "row (3;Fine;true) { c () } }"};
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.shown(), (Rows{"3Fine"}));
  EXPECT_TRUE(d.m.konsole.liste.empty());
}

TEST(DialogueRows, ARowWithoutItsLanguageLineIsLeftOutWithAConsoleLine) {
  Dialogue d;
  d.m.origlang.row = {"Who goes there?"};
  d.m.cutscenes[4].skript = {"level (1) { row (1;|#00000;true) { a () } row (2;|#00007;true) { b () } "
                             "row (3;|#0x;true) { c () } }"};
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.shown(), (Rows{"1Who goes there?"}));
  EXPECT_EQ(d.m.textmode.phase, 2);
  EXPECT_TRUE(consolehas(d.m, "Dialogue scene owl, row 2: List index out of bounds (7)"));
  EXPECT_TRUE(consolehas(d.m, "Dialogue scene owl, row 3: "));
}

TEST(DialogueRows, AMissingSceneOrLevelOneEndsTheDialogueWithAConsoleLine) {
  for (const TStringList& script : {TStringList{"level (2) { row (1;A;true) { a () } }"}, TStringList{}}) {
    Dialogue d;
    d.m.cutscenes[4].skript = script;
    dialoguestep(d.m, d.ts.services);
    EXPECT_FALSE(d.m.textmode.intextscene);
    EXPECT_TRUE(consolehas(d.m, "Dialogue scene owl ended"));
  }
  Dialogue renamed;
  renamed.m.cutscenes[4].name = "hawk";
  dialoguestep(renamed.m, renamed.ts.services);
  EXPECT_FALSE(renamed.m.textmode.intextscene);
}

TEST(DialogueRows, ItemRowsAreLowerCased) {
  Dialogue d;
  d.m.textsceneitems = true;
  dialoguestep(d.m, d.ts.services);
  EXPECT_EQ(d.shown(), (Rows{"1who are you?", "2bye"}));
}

}  // namespace
}  // namespace quillo
