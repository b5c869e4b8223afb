/*
 * Feeds short script texts with bracketed references through expandvars, expandinner and
 * evalnumber and compares the text or number that comes out. One fixture fills the state and the
 * fixed clock that the tests share, so an expected value is traced back to SetUp. Text mode and
 * number mode print the same variable differently, and evalnumber joins the expanded text with
 * currentvalue and lastnumber, which are set before its calls.
 */
#include "engine/state/expandvars.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/state/arithmetic.hpp"
#include "tests/support/fixed_clock.hpp"

namespace quillo {
namespace {

// Keeps the value twice, cut to a whole number and as given: 2.5 is held as 2 and as 2.5, so
// [half] prints "2" in text mode and "2.5" in number mode.
void setnumber(Mainvars& m, int slot, const char* name, double value) {
  m.gameints[slot] = Rgameint{name, false, "", static_cast<int32_t>(value), value};
}

void setstring(Mainvars& m, int slot, const char* name, const char* text) {
  m.gameints[slot] = Rgameint{name, true, text, 0, 0};
}

// A small game at 9:05:07 on 17 December 2026: a kitchen scrolled to
// (250, 40) with cells of 20 pixels, "hero" in focus, "cat" beside it, a door
// placed in rooms 1 and 3, a second game pad, and a few variables.
class ExpandvarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.programfolder = "/opt/game";
    m.mousepos = {120, 80};
    m.cellsize = 20;
    m.rooms[2].name = "kitchen";
    m.rooms[2].position = {250, 40};
    m.currentroom = 2;

    Rroomchar& hero = m.roomchars[4];
    hero.instance = "hero";
    // 100.5 is a tie and must read 100; chary takes the walkpixel off the position, 200 - 10 =
    // 190.
    hero.position = {100.5f, 200.f};
    hero.walkpixel = {0.f, 10.f};
    hero.zoom = 0.75;
    m.roomchars[9].instance = "cat";
    m.roomchars[9].position = {33.6f, 47.f};
    m.roomchars[9].zoom = 0.0000025;
    m.focuschar = "hero";

    m.rooms[1].objekt.write(1).instance = "door";
    m.rooms[1].objekt.write(1).zustand = 2;
    // The name exists in two rooms and the later room must win, so [obj:door] reads 4, not 2.
    m.rooms[3].objekt.write(5).instance = "door";
    m.rooms[3].objekt.write(5).zustand = 4;
    m.rooms[3].objekt.write(5).position = {12.5f, 13.5f};

    m.gamepads[1].X = 11;
    m.gamepads[2].X = 22;
    m.gamepads[2].U = -5;

    setnumber(m, 1, "n", 3);
    setnumber(m, 2, "count3", 42);
    setnumber(m, 3, "x", -3);
    setnumber(m, 4, "half", 2.5);
    setnumber(m, 5, "tiny", 3e-7);
    setstring(m, 6, "greeting", "Hello");
    setstring(m, 7, "blank", "");
    setstring(m, 8, "who", "Cat");
  }

  // state has to be declared before m: members are initialised in declaration order and m binds to
  // *state.
  FixedClock clock{{2026, 12, 17, 9, 5, 7, 600}};
  std::unique_ptr<Mainvars> state = std::make_unique<Mainvars>();
  Mainvars& m = *state;
};

// Ties round to the even neighbour, so 12.5 prints 12 and 13.5 prints 14. Inner brackets are
// replaced first: [count[n]] turns into count3 and then 42, while an unknown inner name leaves
// "count", which is unknown as well and reads 0.
TEST_F(ExpandvarsTest, ReplacesReferences) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"[nosuchname]", "0"},
      {"[actiontext]", ""},
      {"[empty]", ""},
      {"a[blank]b", "ab"},
      {"[greeting], [GREETING]!", "Hello, Hello!"},
      {"[count[n]]", "42"},
      {"[count[nosuch]]", "0"},
      {"[currentroom]", "Kitchen"},
      {"[hour]:[minute]:[second]", "9:05:07"},
      {"[day].[month].[year]", "17.12.2026"},
      {"[mousex],[mousey]", "120,80"},
      {"[charx],[chary]", "100,190"},
      {"[charx:cat],[chary:cat]", "34,47"},
      {"[charx:nobody]", "0"},
      {"[charzoom] [charzoom:cat]", "0.75 2.5E-6"},
      {"[obj:door] [objx:door] [objy:door]", "4 12 14"},
      {"[obj:nothing]", "0"},
      {"[roomx],[roomy] [roompx],[roompy]", "12,2 250,40"},
      {"[leftbracket]x[rightbracket]", "(x)"},
      {"[hauptverz]", "/opt/game"},
      {"[gamepadx:1] [gamepadx:2] [gamepadu:2] [gamepady:]", "11 22 -5 0"},
      {"[x] [half]", "-3 2"},
      {"a]b[unclosed", "a]b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(expandvars(m, clock, c.text, false), c.result) << c.text;
}

// The "~" appears only when the reference opens the text; a single space before it is enough to
// keep the plain minus.
TEST_F(ExpandvarsTest, NumberModeWritesRealsAndMarksALeadingMinus) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"[half]", "2.5"}, {"[tiny]", "0.0000003"}, {"[charzoom:cat]", "0.0000025"},
      {"[x]", "~3"},     {"[x]+1", "~3+1"},       {"1+[x]", "1+-3"},
      {" [x]", " -3"},   {"[greeting]", "Hello"},
  };
  for (const auto& c : cases) EXPECT_EQ(expandvars(m, clock, c.text, true), c.result) << c.text;
}

// Nothing names a room or a character: values read "0" and never reach
// outside the tables; the room name stays empty.
TEST_F(ExpandvarsTest, NoRoomOrFocusReadsZero) {
  for (int room : {-1, 0, 1001}) {
    for (const char* focus : {"none", "ghost"}) {
      m.currentroom = room;
      m.focuschar = focus;
      EXPECT_EQ(expandvars(m, clock, "[currentroom]|[roomx]|[roompy]|[charx]|[chary]|[charzoom]", false),
                "|0|0|0|0|0")
          << room << " " << focus;
    }
  }
  m.currentroom = 2;
  // A cell size of zero must give 0 instead of a division by zero.
  m.cellsize = 0;
  EXPECT_EQ(expandvars(m, clock, "[roomx]", false), "0");
}

// An unknown name vanishes here where expandvars would write "0", so the two functions cannot be
// swapped.
TEST_F(ExpandvarsTest, InnerExpansionHasNoDefaultsAndFewerNames) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"[nosuchname]", ""}, {"[n][mousex]", "3120"}, {"[obj:door]", ""}, {"[roompx]", ""},
      {"[gamepadx:2]", ""}, {"[x]", "-3"},           {"[who]", "Cat"},
  };
  for (const auto& c : cases) EXPECT_EQ(expandinner(m, clock, c.text, false), c.result) << c.text;
}

// The arithmetic itself is tested alone; here the references and the state's
// present value meet it.
TEST_F(ExpandvarsTest, EvaluatesNumberArguments) {
  // A leading sign is a change to the present value: "-5" at 12 gives 7. A negative variable must
  // not be read that way, so [x]+1 at 10 is -3 + 1 = -2 and not 8. The result text is rounded,
  // 10.5 to "10", while lastnumber keeps the fraction.
  const struct {
    const char* text;
    double currentvalue;
    const char* result;
    double lastnumber;
  } cases[] = {
      {"+5", 12, "17", 17},
      {"-5", 12, "7", 7},
      {"<[n]", 0, "<3", 3},
      {"<[x]", 10, "<-3", -3},
      {"[x]+1", 10, "-2", -2},
      {"1+[x]", 10, "-2", -2},
      {"[nosuchname]", 10, "0", 0},
      {"5+", 0, "5", 5},
      {"", 0, "0", -99},  // an empty argument leaves the last number
      {"[half]*3", 0, "8", 7.5},
      {"+[tiny]", 1, "1", 1},
      {"[count[n]]/4", 0, "10", 10.5},
  };
  for (const auto& c : cases) {
    m.currentvalue = c.currentvalue;
    m.lastnumber = -99;
    EXPECT_EQ(evalnumber(m, clock, c.text), c.result) << c.text;
    EXPECT_DOUBLE_EQ(m.lastnumber, c.lastnumber) << c.text;
  }
}

// A failed evaluation throws before lastnumber is written, so the earlier 1.5 has to survive.
TEST_F(ExpandvarsTest, UnreadableNumberArgumentsStopTheStatement) {
  for (const char* text : {"7/0", "[greeting]", "score+1", "[actiontext]+1x"}) {
    m.lastnumber = 1.5;
    EXPECT_THROW(evalnumber(m, clock, text), ConversionError) << text;
    EXPECT_EQ(m.lastnumber, 1.5) << text;
  }
}

}  // namespace
}  // namespace quillo
