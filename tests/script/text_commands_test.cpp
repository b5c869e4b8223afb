// The free text lines, the text colours, the fonts and the text input
// field, as scripts set them.

#include "engine/script/text_commands.hpp"

#include <gtest/gtest.h>

#include "engine/script/dispatch.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/slot_lookups.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// Only the text commands are registered. Variable 1 is taken by "score", so the first free one is
// 2, which the text input tests build on.
class TextCommands : public testing::Test {
 protected:
  TextCommands() {
    registertextcommands(ts.commands);
    m.gamefonts[1].rowcount = 16;
    m.gamefonts[2].rowcount = 16;  // fonts 1 and 2 are loaded
    m.fontcount = 2;
    m.screenwidth = 640;
    m.screenheight = 480;
    m.gameints[1].name = "score";
    m.gameints[1].wert = 5;
    m.gameints[1].kommawert = 5;
  }

  // Statements go in as script text through the dispatcher, so splitting the fields is part of
  // what is tested.
  void run(std::string_view statement) { runscriptline(m, ts.services, statement); }
  // This is a reference into the state, so a test can also write to the line it looks up.
  RTextline& line(const std::string& name) { return m.textlines[findtextline(m, name)]; }

  Mainvars m;
  TestServices ts;
};

TEST_F(TextCommands, TextoutSetsWhatItsFieldsGiveAndKeepsTheRest) {
  // Red is the lowest byte of a colour, so 255; 128; 0 becomes 0x0080FF. A part over 255 keeps
  // only its low byte: 258 becomes 2, which gives 0x000201.
  const struct {
    const char* statement;
    const char* realtext;
    const char* showntext;
    TPoint2 pos;
    int fontnum;
    uint32_t farbe;
  } steps[] = {
      {"textout (Title; Score: [score]; 10; 20; 2; 255; 128; 0)", "Score: [score]", "Score: 5", {10, 20}, 2,
       0x0080FF},
      {"textout (title; -1; -1; 40)", "Score: [score]", "Score: 5", {10, 40}, 2, 0x0080FF},
      {"textout (title; ; +5; -1; 0; -1; 9; 9)", "Score: [score]", "Score: 5", {15, 40}, 2, 0x0080FF},
      {"textout (title; Bye; -1; -1; 7; 1; 258; 0)", "Bye", "Bye", {15, 40}, 1, 0x000201},
  };
  // Each statement works on what the one before left. In the third, the empty text and the -1 keep
  // their values, +5 moves x from 10 to 15, font 0 keeps font 2, and a red of -1 keeps the whole
  // colour despite the two nines.
  for (const auto& step : steps) {
    run(step.statement);
    const RTextline& t = line("title");
    EXPECT_EQ(t.realtext, step.realtext) << step.statement;
    EXPECT_EQ(t.showntext, step.showntext) << step.statement;
    EXPECT_EQ(t.pos, step.pos) << step.statement;
    EXPECT_EQ(t.sollpos, (TPoint{int(step.pos.x), int(step.pos.y)})) << step.statement;
    EXPECT_EQ(t.fontnum, step.fontnum) << step.statement << ": font 7 is not loaded";
    EXPECT_EQ(t.farbe, step.farbe) << step.statement;
    EXPECT_TRUE(t.zeigen) << step.statement;
  }
  EXPECT_EQ(findtextline(m, "title"), 1) << "one line all along";
}

// A line that comes into view starts its fade at 0, while new text for a line already in view must
// not make it blink.
TEST_F(TextCommands, TextoutFadesANewLineInAndLeavesAShownOneAlone) {
  run("textout (a; Hello)");
  RTextline& a = line("a");
  EXPECT_TRUE(a.zeigen);
  EXPECT_EQ(a.fadebyte, 0);
  EXPECT_EQ(a.fontnum, 1) << "no font given: font 1";
  // These values serve as marks: if the next textout started the fade again, both would be 0.
  a.fadetime = 7;
  a.fadebyte = 120;
  run("textout (a; Hello again)");
  EXPECT_EQ(a.fadetime, 7);
  EXPECT_EQ(a.fadebyte, 120);

  // Hidden and on its way out, the line counts as new again, so this time the marks must be wiped.
  a.zeigen = false;
  a.goesdown = true;
  run("textout (a; Back)");
  EXPECT_TRUE(a.zeigen);
  EXPECT_FALSE(a.goesdown);
  EXPECT_EQ(a.fadetime, 0);
  EXPECT_EQ(a.fadebyte, 0);

  run("textout (b; ; 5; 5)");
  EXPECT_FALSE(line("b").zeigen) << "a line without text is not shown";
}

TEST_F(TextCommands, TheCompanionsOfTextoutWorkOnLinesByName) {
  run("textout (a; One)");
  run("textout (b; Two)");
  run("textalign (a; Center)");
  run("textalign (b; right)");
  EXPECT_EQ(line("a").align, 1);
  EXPECT_EQ(line("b").align, 2);
  // An unknown word does not leave the line as it was: b goes from 2 back to 0.
  run("textalign (b; middle)");
  EXPECT_EQ(line("b").align, 0);

  // The first three words have numbers of their own and leave bindtext empty. Any other word is
  // taken as a name, stored in lower case, with binded set to 1.
  const struct {
    const char* to;
    int binded;
    const char* bindtext;
  } binds[] = {{"menu", 2, ""}, {"Any", 3, ""}, {"taskbar", 4, ""}, {"Hero", 1, "hero"}};
  for (const auto& b : binds) {
    run(std::string("bindtext (a; ") + b.to + ")");
    EXPECT_EQ(line("a").binded, b.binded) << b.to;
    EXPECT_EQ(line("a").bindtext, b.bindtext) << b.to;
  }

  run("texthide (never)");
  // Lines a and b took 1 and 2, so the new name gets 3.
  EXPECT_EQ(findtextline(m, "never"), 3) << "a name never used takes a line";
  EXPECT_TRUE(line("never").goesdown);
  run("texthide (a)");
  EXPECT_TRUE(line("a").goesdown);
  EXPECT_FALSE(line("b").goesdown);

  run("hidealltext ()");
  // The whole table is marked, including lines that no script has named.
  for (const RTextline& t : m.textlines) EXPECT_TRUE(t.goesdown);
  // Line b is put out of sight halfway through a fade, so showing it has to set zeigen again and
  // start from 0.
  line("b").zeigen = false;
  line("b").fadebyte = 80;
  run("showalltext ()");
  for (const char* name : {"a", "b"}) {
    EXPECT_TRUE(line(name).zeigen) << name;
    EXPECT_FALSE(line(name).goesdown) << name;
    EXPECT_EQ(line(name).fadebyte, 0) << name;
  }
  EXPECT_FALSE(line("never").zeigen) << "a line without text stays hidden";
}

// The sign in +16 adds to zero, not to the green of 255 already there, so green becomes 0x10. A
// blue of 300 wraps to 44, which is 0x2C.
TEST_F(TextCommands, TextColoursCountFromZeroAndKeepEachPartToAByte) {
  m.infotextcolor = 0xFFFFFF;
  run("infotextcolor (255; +16; 1)");
  EXPECT_EQ(m.infotextcolor, 0x0110FFu);
  run("offtextcolor (10; 20; 300)");
  EXPECT_EQ(m.offtextcolor, 0x2C140Au);
}

// The statements run in order on one state, so each row gives both fonts as they stand after it. A
// usefont of -1 means the character has no font of its own yet.
TEST_F(TextCommands, SetfontChangesACharactersFontOrTheDefault) {
  m.roomchars[4].instance = "hero";
  const struct {
    const char* statement;
    int textfont;
    int herofont;
  } steps[] = {
      {"setfont (2)", 2, -1},
      {"setfont (1; hero)", 2, 1},
      {"setfont (3)", 2, 1},          // beyond the fonts the game has
      {"setfont (3; Hero)", 2, 1},    // the character keeps its font
      {"setfont (1; nobody)", 1, 1},  // no such character: the default
  };
  for (const auto& step : steps) {
    run(step.statement);
    EXPECT_EQ(m.textfont, step.textfont) << step.statement;
    EXPECT_EQ(m.roomchars[4].usefont, step.herofont) << step.statement;
  }
  // Font 3 was refused above and is taken now, though only the count has changed: that is the
  // limit setfont goes by here.
  m.fontcount = 3;
  run("setfont (3; stranger)");
  EXPECT_EQ(m.textfont, 3) << "an unknown character: the default font";
}

// The bracketed name is found without regard to case. Its old text moves to backup and the
// variable is emptied. "Name: " is six characters long, so the bracket, and with it the input,
// starts at 6.
TEST_F(TextCommands, EntertextOpensInputIntoTheVariableInItsTemplate) {
  m.gameints[2].name = "playername";
  m.gameints[2].text = "Bob";
  m.gameints[2].isstring = true;
  m.offtextcolor = 0x123456;
  m.textfont = 2;
  run("entertext (Name: [PlayerName])");
  const Entertextstuff& entry = m.entertext;
  EXPECT_TRUE(entry.active);
  EXPECT_EQ(entry.displaytext, "Name: [PlayerName]");
  EXPECT_EQ(entry.startpos, 6);
  EXPECT_EQ(entry.giveover, 2);
  EXPECT_EQ(entry.backup, "Bob");
  EXPECT_EQ(m.gameints[2].text, "");
  EXPECT_EQ(entry.showntext, "Name: ") << "the variable shows, empty now";
  // With no further fields, the place and the length of 20 are defaults, while font and colour
  // come from textfont and offtextcolor.
  EXPECT_EQ(entry.pos, (TPoint{220, 140}));
  EXPECT_EQ(entry.font, 2);
  EXPECT_EQ(entry.maxchar, 20);
  EXPECT_EQ(entry.color, 0x123456u);
  EXPECT_EQ(entry.cursorpos, 0);

  // The first input is closed by hand so that the next statement opens one of its own.
  m.entertext.active = false;
  // A bare word is put in brackets and so becomes a template that is all variable. The fields
  // behind it are x, y, font, length and the three colour parts.
  run("entertext (answer; 30; -1; 1; 8; 0; 0; 255)");
  EXPECT_EQ(entry.displaytext, "[answer]");
  EXPECT_EQ(entry.startpos, 0);
  const int answer = gameintindex(m, "answer");
  ASSERT_EQ(answer, 3) << "the first free variable takes the name";
  EXPECT_EQ(entry.giveover, answer);
  EXPECT_TRUE(m.gameints[answer].isstring);
  EXPECT_EQ(entry.backup, "");
  EXPECT_EQ(entry.pos, (TPoint{30, 140})) << "-1 keeps the place";
  EXPECT_EQ(entry.font, 1);
  EXPECT_EQ(entry.maxchar, 8);
  EXPECT_EQ(entry.color, 0xFF0000u);
}

// With a name in every variable there is none to find and none to take, so the input must stay
// closed, giveover stays 0 and the console names the variable that was wanted.
TEST_F(TextCommands, EntertextWithEveryVariableTakenLogsAndOpensNothing) {
  for (int k = m.gameints.lo(); k <= m.gameints.hi(); ++k)
    if (m.gameints[k].name.empty()) m.gameints[k].name = "v" + std::to_string(k);
  run("entertext (Name: [playername])");
  EXPECT_FALSE(m.entertext.active);
  EXPECT_EQ(m.entertext.giveover, 0);
  EXPECT_TRUE(consolehas(m, "playername"));
}

// Skipping means both flags are set. The statement must not even claim a variable, which is why
// the name is looked up afterwards.
TEST_F(TextCommands, EntertextDoesNothingWhileACutsceneIsSkipped) {
  m.cutmode.incutscene = true;
  m.cutmode.jumpover = true;
  run("entertext (Name: [playername])");
  EXPECT_FALSE(m.entertext.active);
  EXPECT_EQ(gameintindex(m, "playername"), -1);
}

}  // namespace
}  // namespace quillo
