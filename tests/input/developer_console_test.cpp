/*
 * Types lines into the developer console and compares what they add to its log, what reaches the
 * script and how the state changes. The fixture opens the console once, in the constructor, and
 * each test goes on from there. Lines the console knows are answered from the game state; others
 * are passed on as script statements and recorded by the hooks. Recall and scrolling both work on
 * the same log, so the lines it holds and their order matter to those tests.
 */
#include "engine/input/developer_console.hpp"

#include <gtest/gtest.h>

#include "engine/input/keyboard_input.hpp"
#include "engine/state/console.hpp"
#include "platform/window/virtual_keys.hpp"
#include "tests/script/recording_hooks.hpp"

namespace quillo {
namespace {

// The dashes that frame the title of an answer, in the form the engine logs its own lines.
const std::string rule = engineconsoleline(std::string(32, '-'));

struct ConsoleTest : ::testing::Test {
  // Play and developer mode must be set before the key goes down. Without developer mode the key
  // would not open the console.
  ConsoleTest() {
    m.gamestate = GameState::ingame;
    m.devmode = true;
    keydown(m, s, vk::oem_5);
    keyup(m, vk::oem_5);
  }

  // Types a line into the console and executes it; the log lines it added.
  std::vector<std::string> enter(std::string_view line) {
    for (char c : line) keypress(m, s, static_cast<unsigned char>(c));
    // Counted after typing but before Return, so the echo of the typed line belongs to the result.
    // The slice is right only while the log is not yet dropping old lines, since dropping shifts
    // the positions.
    const size_t before = m.konsole.liste.size();
    // Return is not released: the open console keeps keys out of the key table, so the next call
    // is not taken for autorepeat.
    keydown(m, s, vk::return_key);
    return {m.konsole.liste.begin() + static_cast<std::ptrdiff_t>(before), m.konsole.liste.end()};
  }

  void key(int k) {
    keydown(m, s, k);
    keyup(m, k);
  }

  Mainvars m;
  RecordingHooks hooks;
  Services& s = hooks.services;
};

std::vector<std::string> engine(std::initializer_list<std::string_view> lines) {
  std::vector<std::string> out;
  for (std::string_view line : lines) out.push_back(engineconsoleline(line));
  return out;
}

// Closing by either key puts the console away, but the checks differ: the developer key must reset
// the recall and scroll positions, and Esc must give back a mouse that was disabled and hidden.
TEST_F(ConsoleTest, TheDeveloperKeyOpensAndClosesIt) {
  EXPECT_TRUE(m.konsole.active);
  m.konsole.pos = 2;
  m.konsole.scrollpos = 4;
  key(vk::oem_5);
  EXPECT_FALSE(m.konsole.active);
  EXPECT_EQ(m.konsole.pos, 0);
  EXPECT_EQ(m.konsole.scrollpos, 0);
  key(vk::oem_5);
  m.mousedisabled = true;
  m.mousevisible = false;
  key(vk::escape);
  EXPECT_FALSE(m.konsole.active);
  EXPECT_FALSE(m.mousedisabled);
  EXPECT_TRUE(m.mousevisible);
}

// The two characters of the developer key, the braces and the codes 7F, B6 and 01 are dropped,
// which leaves "abcdef". The literal is split because e and f are hex digits and would otherwise
// be read as part of the escape before them.
TEST_F(ConsoleTest, KeysAndCharactersGoToTheConsoleOnly) {
  // "^" and "\" are the characters the developer key types on the
  // German and the US layout.
  for (unsigned char c : std::string("\\a{b}c^d\x7F" "e\xB6" "f\x01")) keypress(m, s, c);
  EXPECT_EQ(m.konsole.zeile, "abcdef");
  keypress(m, s, 8);
  EXPECT_EQ(m.konsole.zeile, "abcde");
  // While the console is open a key press must not show up in the table the game reads.
  keydown(m, s, 'A');
  EXPECT_EQ(m.keys['A'].pressed, 0);
}

// Recall passes over engine lines in the log, and "iddqd" leaves no echo there, so only the three
// statements come back. The fourth Up stays on the oldest. From there two Downs reach the newest
// and a third returns to position 0 with an empty input.
TEST_F(ConsoleTest, HistoryRecallsTypedLinesNewestFirst) {
  enter("setnum (a;1)");
  enter("iddqd");  // answered by an engine line only
  enter("setnum (b;2)");
  konsoleadd(m, engineconsoleline("a line of the engine"));
  enter("setnum (c;3)");
  EXPECT_EQ(hooks.statements(), (std::vector<std::string>{"setnum (a;1)", "setnum (b;2)", "setnum (c;3)"}));
  const char* recalled[] = {"setnum (c;3)", "setnum (b;2)", "setnum (a;1)", "setnum (a;1)"};
  for (const char* line : recalled) {
    key(vk::up);
    EXPECT_EQ(m.konsole.zeile, line);
  }
  key(vk::down);
  key(vk::down);
  EXPECT_EQ(m.konsole.zeile, "setnum (c;3)");
  key(vk::down);
  EXPECT_EQ(m.konsole.zeile, "");
  EXPECT_EQ(m.konsole.pos, 0);
}

// Once the log has dropped the typed lines, their places in the history
// read as the empty input.
TEST_F(ConsoleTest, HistoryOutlivingTheLogGivesTheEmptyInput) {
  enter("setnum (a;1)");
  enter("setnum (b;2)");
  key(vk::up);
  key(vk::up);
  // Enough lines to push both typed ones out of the log. The recall position is 2 by now, so one
  // Down must still move it to 1 although no line is left to show.
  for (int n = 0; n < 100; ++n) konsoleadd(m, engineconsoleline("filler"));
  key(vk::down);
  EXPECT_EQ(m.konsole.pos, 1);
  EXPECT_EQ(m.konsole.zeile, "");
}

// A page is two lines. Three page-ups give 2 and 4 and then stop, one page-down goes back to 2,
// and executing a line, even an empty one, returns to the newest.
TEST_F(ConsoleTest, PagesScrollWithinTheLog) {
  for (int n = 0; n < 5; ++n) konsoleadd(m, "line");
  key(vk::pageup);
  key(vk::pageup);
  key(vk::pageup);
  EXPECT_EQ(m.konsole.scrollpos, 4);  // 6 would not be below the 5 lines
  key(vk::pagedown);
  EXPECT_EQ(m.konsole.scrollpos, 2);
  enter("");
  EXPECT_EQ(m.konsole.scrollpos, 0);
}

TEST_F(ConsoleTest, QueriesAnswerFromTheState) {
  // Room positions are shown in cells, cut to whole numbers: 325 / 10 gives 32 and 40 / 10 gives
  // 4.
  m.roomcount = 2;
  m.cellsize = 10;
  m.finecellsize = 5;
  Rroom& garden = m.rooms[2];
  garden.name = "garden";
  garden.width = 1280;
  garden.height = 480;
  garden.position = {325, 40};
  garden.light[1] = 255;
  garden.light[2] = 200;
  garden.light[3] = 100;
  // This makes the walkmap use the fine cells: Bob at 102/52 is in cell 21/11 with cells of 5,
  // where cells of 10 would give about half of that.
  garden.doppelwalkmap = true;
  garden.maxobj = 2;
  Rroomobj& lamp = garden.objekt.write(2);
  lamp.instance = "lamp";
  lamp.zustand = 2;
  // The half is not rounded up: 10.5 is printed as 10. Bob's 101.6 below does become 102.
  lamp.position = {10.5f, 20.4f};
  for (int k = 1; k <= 3; ++k) lamp.lightist[k] = k;
  Rroomchar& bob = m.roomchars[3];
  bob.instance = "Bob";
  bob.iswhere = "garden";
  bob.charzoom_ist = 80;
  bob.position = {101.6f, 52};
  bob.walkpixel = {1, 2};
  m.functions[4].scriptname = "rain";
  // Entries 1 and 9 are named and those between are not; the answer counts the named ones, so it
  // must say 2.
  m.gameints[1].name = "a";
  m.gameints[9].name = "b";
  m.textlines[7].name = "score";
  m.textlines[7].showntext = "10 points";

  // Command words match in any case and need no space after them, as "objectdoor" shows, but names
  // must match exactly: "Garden" does not find "garden". The echo loses spaces at its ends and
  // keeps those inside. "IDDQD" and "format c:" are answered without an echo, and "timer please"
  // logs nothing at all.
  const struct {
    const char* line;
    std::vector<std::string> log;
  } cases[] = {
      {"room garden",
       {"room garden", rule, engineconsoleline("Room \"garden\""), rule,
        engineconsoleline("Width : 1280 Height : 480"), engineconsoleline("Viewposition : 32/4"),
        engineconsoleline("Light : 255;200;100")}},
      {"Room  Garden ", {"Room  Garden", engineconsoleline("Room \"Garden\" not found.")}},
      {"object lamp",
       {"object lamp", rule, engineconsoleline("Object \"lamp\""), rule, engineconsoleline("State : 2"),
        engineconsoleline("Position : 10/20"), engineconsoleline("Light : 1;2;3")}},
      {"objectdoor", {"objectdoor", engineconsoleline("Object \"door\" not found.")}},
      {"character Bob",
       {"character Bob", rule, engineconsoleline("Character \"Bob\""), rule, engineconsoleline("Where : garden"),
        engineconsoleline("Char Zoom : 80%"), engineconsoleline("Position  (Pixel): 102/52"),
        engineconsoleline("Position  (Walkmap): 21/11"), engineconsoleline("Light : 255;255;255")}},
      {"char bob", {"char bob", engineconsoleline("Character \"bob\" not found.")}},
      {"functions", {"functions", rule, engineconsoleline("Functions currently running"), rule,
                     engineconsoleline("   -rain")}},
      {"variables", {"variables", engineconsoleline("There are currently 2 numbers and strings in use.")}},
      {"textouts", {"textouts", rule, engineconsoleline("Textout Strings used so far"), rule,
                    "\"score\" : 10 points"}},
      {"IDDQD", engine({"GodMode \"On\""})},
      {"format c:", engine({"Formatting...    ", ".....", "12%", "29%", "47%", "66%", "83%", "100%  DONE!"})},
      {"timer please", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(enter(c.line), c.log) << c.line;
  // None of the queries may have been passed on as a statement, and the input is empty again after
  // the last one.
  EXPECT_TRUE(hooks.statements().empty());
  EXPECT_EQ(m.konsole.zeile, "");

  // An entry without a script name counts as not running. Only the last log line is compared,
  // because the echo comes before it.
  m.functions[4].scriptname.clear();
  EXPECT_EQ(enter("functions").back(), engineconsoleline("The are no functions in progress."));
}

TEST_F(ConsoleTest, FpsgraphTogglesEachTime) {
  EXPECT_EQ(enter("fpsgraph"), engine({"fpsgraph"}));
  EXPECT_TRUE(m.showfpsgraph);
  enter("fpsgraph");
  EXPECT_FALSE(m.showfpsgraph);
}

// Spaces at the ends are removed before the line is logged and run, but its upper and lower case
// stay as typed.
TEST_F(ConsoleTest, OtherLinesRunAsStatementsAndAreLoggedAsTyped) {
  EXPECT_EQ(enter("  SetNum (x;2)  "), std::vector<std::string>{"SetNum (x;2)"});
  EXPECT_EQ(hooks.statements(), std::vector<std::string>{"SetNum (x;2)"});
}

}  // namespace
}  // namespace quillo
