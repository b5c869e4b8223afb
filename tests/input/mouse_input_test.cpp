#include "engine/input/mouse_input.hpp"

#include <gtest/gtest.h>

#include "engine/input/hit_tests.hpp"
#include "engine/render/interface.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/script_step.hpp"
#include "engine/script/variable_commands.hpp"
#include "platform/canvas/recording_canvas.hpp"
#include "tests/render/font_fixture.hpp"
#include "tests/support/test_names.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

template <class Case>
std::string named(const ::testing::TestParamInfo<Case>& info) {
  return casename(info.param.name, info.index);
}

// A 320 x 200 game in play, shown 1:1: room "hall" (cells of 10 pixels)
// with object definitions 1 (20 x 20) and 2 (100 x 100), room objects
// "box" at (40, 40) behind the characters and "crate" at (200, 100), and
// the characters "hero" (focused, moveable) and "owl" of definition 1
// (30 x 40, foot point 15, 40), the owl standing at (100, 150).
class MouseInput : public ::testing::Test {
 protected:
  MouseInput() {
    m.gamestate = GameState::ingame;
    m.fadestate = FadeState::voll;
    m.screenwidth = 320;
    m.screenheight = 200;
    m.viewport = {0, 0, 320, 200};
    m.cellsize = 10;
    m.finecellsize = 200.0 / 48;
    m.roomcount = 1;
    m.itemcount = 2;
    Rroom& hall = m.rooms[1];
    hall.name = "hall";
    m.currentroom = 1;
    m.objects[1].width = 20;
    m.objects[1].height = 20;
    m.objects[2].width = 100;
    m.objects[2].height = 100;
    place(1, "box", 1, {40, 40}, {"on (mouse) showinfo (a box; true)", "on (click) setobj (box; 2)",
                                   "on (mouseout) showinfo (; false)", "on (release) setbool (up; true)"});
    place(2, "crate", 1, {200, 100}, {"on (mouse) showinfo (a crate; true)", "on (click) setobj (crate; 2)"});
    hall.maxobj = 2;
    Rcharacter& figure = m.characters[1];
    figure.width[1] = 30;
    figure.height[1] = 40;
    figure.middle[1] = {15, 40};
    addchar(1, "hero", {50, 190});
    addchar(2, "owl", {100, 150});
    m.roomchars[2].charskript = {"on (mouse) showinfo (an owl; true)", "on (click) speech (owl; Hoo.)"};
    m.focuschar = "hero";
  }

  void place(int slot, const std::string& name, int definition, TPoint2 at, TStringList script) {
    Rroomobj& o = m.rooms[1].objekt.write(slot);
    o.instance = name;
    o.sourcenum = definition;
    o.position = at;
    o.zustand = 1;
    o.skript = std::move(script);
  }

  void addchar(int slot, const std::string& name, TPoint2 at) {
    Rroomchar& c = m.roomchars[slot];
    c.instance = name;
    c.iswhere = "hall";
    c.sourcenum = 1;
    c.aktion = 1;
    c.startdirection = 1;
    c.position = at;
    c.moveable = true;
  }

  Rroomobj& object(int slot) { return m.rooms[1].objekt.write(slot); }

  Mainvars m;
  TestServices host;
  Services& s = host.services;
};

struct MappingCase {
  const char* name;
  TRect viewport;
  int x, y;
  TPoint game;
};

class WindowToGame : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WindowToGame, MapsThroughTheViewportRoundingHalfToEven) {
  Mainvars m;
  m.screenwidth = 320;
  m.screenheight = 200;
  m.viewport = GetParam().viewport;
  const std::optional<TPoint> game = gamepixels(m, GetParam().x, GetParam().y);
  ASSERT_TRUE(game);
  EXPECT_EQ(*game, GetParam().game);
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, WindowToGame,
    ::testing::Values(MappingCase{"one_to_one", {0, 0, 320, 200}, 17, 33, {17, 33}},
                      // Twice the size, letterboxed by 40 pixels left and right.
                      MappingCase{"letterboxed_double", {40, 0, 680, 400}, 41, 3, {0, 2}},
                      MappingCase{"half_rounds_down_to_even", {40, 0, 680, 400}, 45, 5, {2, 2}},
                      MappingCase{"half_rounds_up_to_even", {40, 0, 680, 400}, 47, 7, {4, 4}},
                      MappingCase{"left_of_the_picture", {40, 0, 680, 400}, 0, 0, {-20, 0}}),
    named<MappingCase>);

TEST(WindowToGame, AnEmptyViewportMapsNothing) {
  Mainvars m;
  m.screenwidth = 320;
  m.screenheight = 200;
  m.viewport = {10, 10, 10, 10};
  EXPECT_FALSE(gamepixels(m, 5, 5));
  m.gamestate = GameState::ingame;
  m.mousepos = {7, 7};
  mousemove(m, 5, 5);
  EXPECT_EQ(m.mousepos, (TPoint{7, 7}));
}

struct BoxCase {
  const char* name;
  double x, y;
  bool hit;
};

class ObjectBox : public MouseInput, public ::testing::WithParamInterface<BoxCase> {};

// The box at (40, 40), 20 x 20, in a room scrolled by (10, 5) and shown
// 8 pixels right: its open box spans x 38..58 and y 35..55.
TEST_P(ObjectBox, EdgesAreOutside) {
  Rroom& hall = m.rooms[1];
  hall.position = {10, 5};
  hall.wx = 8;
  EXPECT_EQ(hitobj(m, hall, hall.objekt[1], GetParam().x, GetParam().y), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Points, ObjectBox,
                         ::testing::Values(BoxCase{"inside", 40, 40, true}, BoxCase{"left_edge", 38, 40, false},
                                           BoxCase{"right_edge", 58, 40, false}, BoxCase{"top_edge", 40, 35, false},
                                           BoxCase{"bottom_edge", 40, 55, false},
                                           BoxCase{"just_inside_the_corner", 38.5, 54.5, true}),
                         named<BoxCase>);

TEST_F(MouseInput, ObjectsWithoutADefinitionAreNeverHit) {
  object(1).sourcenum = -1;
  mousemove(m, 45, 45);
  EXPECT_EQ(m.mouseobject, "walk");
}

struct OverlapCase {
  const char* name;
  int boxstyle;     // view style of the box, laid over the owl
  int middleplus;   // its layer with view style 1
  std::string thing;
};

class Overlap : public MouseInput, public ::testing::WithParamInterface<OverlapCase> {};

// The owl's box spans x 85..115 and y 110..150; its layer is
// Round(150 / (200 / 48)) = 36. The box lies over it at (90, 120).
TEST_P(Overlap, TheThingTestedLaterWins) {
  object(1).position = {90, 120};
  object(1).viewstyle = GetParam().boxstyle;
  object(1).middleplus = GetParam().middleplus;
  mousemove(m, 100, 130);
  EXPECT_EQ(m.mouseobject, GetParam().thing);
}

INSTANTIATE_TEST_SUITE_P(Styles, Overlap,
                         ::testing::Values(OverlapCase{"behind", 0, 0, "chr2"},
                                           OverlapCase{"shallower_layer", 1, 35, "chr2"},
                                           OverlapCase{"same_layer", 1, 36, "chr2"},
                                           OverlapCase{"deeper_layer", 1, 37, "obj1"},
                                           OverlapCase{"in_front", 2, 0, "obj1"}),
                         named<OverlapCase>);

TEST_F(MouseInput, WhatIsNeverUnderTheMouse) {
  mousemove(m, 50, 170);  // the focused hero
  EXPECT_EQ(m.mouseobject, "walk");
  m.roomchars[2].iswhere = "garden";
  mousemove(m, 100, 130);
  EXPECT_EQ(m.mouseobject, "walk");
  m.roomchars[2].iswhere = "hall";
  object(1).skript.clear();  // an object without script
  mousemove(m, 45, 45);
  EXPECT_EQ(m.mouseobject, "walk");
}

TEST_F(MouseInput, TheAnyRoomLiesOverTheRoomAndTheFloorUnderEverything) {
  m.roomcount = 2;
  m.rooms[2].name = "inventory";
  m.anyroomname = "inventory";
  m.anyroom = 2;
  Rroomobj& badge = m.rooms[2].objekt.write(1);
  badge = object(1);
  m.rooms[2].maxobj = 1;
  mousemove(m, 45, 45);
  EXPECT_EQ(m.mouseobject, "any1");
  mousemove(m, 300, 20);
  EXPECT_EQ(m.mouseobject, "walk");
}

TEST_F(MouseInput, AHoverChangeQueuesMouseoutAndMouseOnce) {
  mousemove(m, 45, 45);
  EXPECT_EQ(m.eventqueue, (TStringList{"showinfo (a box; true)"}));
  EXPECT_TRUE(m.hoverpending);
  mousemove(m, 46, 46);  // still the box
  EXPECT_EQ(m.eventqueue.size(), 1u);
  mousemove(m, 210, 110);
  EXPECT_EQ(m.eventqueue, (TStringList{"showinfo (a box; true)", "showinfo (; false)", "showinfo (a crate; true)"}));
  EXPECT_EQ(m.hoverobject, "obj2");
  EXPECT_EQ(m.lastmouseobject, "obj2");
}

TEST_F(MouseInput, AClickWhileTheHoverWaitsIsReplayedAfterItsMouseBlock) {
  mousemove(m, 45, 45);
  mousedown(m, s, "mbleft", 45, 45);
  mouseup(m, s, "mbleft", 45, 45);
  EXPECT_TRUE(m.mousedownpending);
  EXPECT_TRUE(m.mouseuppending);
  EXPECT_EQ(m.eventqueue.size(), 1u);
  replayclicks(m, s);
  EXPECT_FALSE(m.hoverpending);
  EXPECT_FALSE(m.mousedownpending);
  EXPECT_EQ(m.eventqueue, (TStringList{"showinfo (a box; true)", "setobj (box; 2)", "setbool (up; true)"}));
  EXPECT_TRUE(m.clickedobject.empty());
}

struct FloorCase {
  const char* name;
  bool doppel;
  bool mirror;
  TPoint scroll;
  int x, y;
  TPoint cell;
};

class FloorClick : public MouseInput, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FloorClick, SendsThePlayerToTheCellUnderTheMouse) {
  const FloorCase& c = GetParam();
  m.rooms[1].doppelwalkmap = c.doppel;
  m.rooms[1].position = c.scroll;
  m.effects.mirror = c.mirror;
  m.roomchars[1].walkrest = {3, 3};
  m.roomchars[1].lookto = 2;
  mousemove(m, c.x, c.y);
  m.hoverpending = false;
  mousedown(m, s, "mbleft", c.x, c.y);
  EXPECT_EQ(m.roomchars[1].walkto, c.cell);
  EXPECT_EQ(m.roomchars[1].walkrest, TPoint2{});
  EXPECT_EQ(m.roomchars[1].lookto, 999);
  EXPECT_EQ(m.roomchars[2].walkto, TPoint{});
}

INSTANTIATE_TEST_SUITE_P(Cells, FloorClick,
                         ::testing::Values(FloorCase{"coarse", false, false, {0, 0}, 155, 99, {16, 10}},
                                           FloorCase{"scrolled", false, false, {30, 20}, 155, 99, {19, 12}},
                                           FloorCase{"fine", true, false, {0, 0}, 155, 99, {38, 24}},
                                           FloorCase{"mirrored", false, true, {0, 0}, 300, 99, {3, 10}}),
                         named<FloorCase>);

TEST_F(MouseInput, AFloorClickWithNoRoomShownSendsNobody) {
  mousemove(m, 155, 99);
  m.hoverpending = false;
  m.currentroom = -1;
  mousedown(m, s, "mbleft", 155, 99);
  // It stops in its own cell, and goes nowhere else.
  EXPECT_EQ(m.roomchars[1].walkto, (TPoint{6, 20}));
}

// Cursors 1, 2, 3 and 5 exist; 2 takes command "look", 3 "take", 5 "use".
class Cursors : public MouseInput {
 protected:
  Cursors() {
    for (int k : {1, 2, 3, 5}) m.mouse.frame[k][1] = "cursor" + std::to_string(k);
    m.commandtable[1][1] = "look";
    m.commandtable[2][1] = "take";
    m.commandtable[3][1] = "use";
    m.mouse.commands[2] = 3;
    m.mouse.commands[3] = 4;
    m.mouse.commands[5] = 5;
    m.mouse.rightclick = 1;
    m.mouse.usewheel = true;
  }
};

TEST_F(Cursors, TheRightButtonAndTheWheelCycleThroughTheCursors) {
  mousemove(m, 300, 20);
  m.hoverpending = false;
  std::vector<std::string> seen;
  auto note = [&] { seen.push_back(std::to_string(m.mouse.currentbefehl) + m.currentcommand); };
  for (int k = 0; k < 4; ++k) {
    mousedown(m, s, "mbright", 300, 20);
    note();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2look", "3take", "5use", "1"}));
  seen.clear();
  for (int k = 0; k < 4; ++k) {
    mousewheelup(m);
    note();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5use", "3take", "2look", "1"}));
  seen.clear();
  for (int k = 0; k < 4; ++k) {
    mousewheeldown(m);
    note();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2look", "3take", "5use", "1"}));
  EXPECT_EQ(m.mouse.wheelisdown, 10);
  EXPECT_EQ(m.mouse.wheelisup, 10);
}

TEST_F(Cursors, AnotherRightClickStyleSendsRightclickAndTheFirstCommand) {
  m.mouse.rightclick = 2;
  object(1).skript.push_back("on (rightclick) setnum (x; 1)");
  object(1).skript.push_back("on (look) setnum (y; 1)");
  mousemove(m, 45, 45);
  m.infotext = "1a box";
  m.eventqueue.clear();
  m.hoverpending = false;
  mousedown(m, s, "mbright", 45, 45);
  EXPECT_EQ(m.mouse.currentbefehl, 1);
  EXPECT_EQ(m.currentcommand, "look");
  EXPECT_EQ(m.eventqueue, (TStringList{"setnum (x; 1)", "setobj (box; 2)"}));
  EXPECT_TRUE(m.doactionpending);
}

TEST_F(Cursors, AClickWithACommandWaitsAsTheActionElseThePlayersCant) {
  m.roomchars[1].charskript = {"on (canttake) speech (hero; No.)", "on (cantall) speech (hero; Hm.)"};
  object(1).skript.push_back("on (look) speech (hero; A box.)");
  for (const auto& [command, block] : {std::pair<std::string, std::string>{"look", "speech (hero; A box.)"},
                                       {"take", "speech (hero; No.)"},
                                       {"use", "speech (hero; Hm.)"}}) {
    mousemove(m, 300, 20);
    mousemove(m, 45, 45);
    m.infotext = "1a box";
    m.hoverpending = false;
    m.currentcommand = command;
    mousedown(m, s, "mbleft", 45, 45);
    EXPECT_EQ(m.actionblock, block) << command;
    EXPECT_EQ(m.doubleclickwait, 0) << command;
  }
}

TEST_F(MouseInput, ASecondPlainClickOnAThingWithoutDoubleclickIsAnOrdinaryClick) {
  mousemove(m, 45, 45);
  m.infotext = "1a box";
  m.hoverpending = false;
  mousedown(m, s, "mbleft", 45, 45);
  EXPECT_EQ(m.doubleclickwait, 15);
  m.doubleclickwait = 10;
  mousedown(m, s, "mbleft", 45, 45);
  EXPECT_EQ(m.doubleclickwait, 15);
  EXPECT_EQ(std::count(m.eventqueue.begin(), m.eventqueue.end(), "setobj (box; 2)"), 2);
  object(1).skript.push_back("on (doubleclick) setnum (d; 1)");
  mousedown(m, s, "mbleft", 45, 45);
  EXPECT_EQ(m.actionblock, "setnum (d; 1)");
  EXPECT_EQ(m.doubleclickwait, 0);
  EXPECT_EQ(std::count(m.eventqueue.begin(), m.eventqueue.end(), "setobj (box; 2)"), 2);
}

TEST_F(MouseInput, AClickInACutsceneSkipsTheLine) {
  m.cutmode.incutscene = true;
  m.roomchars[2].speaktime = 40;
  m.cutwait = 30;
  m.offspeechtime = 9;
  object(2).sollpos = {10, 20};
  mousedown(m, s, "mbleft", 45, 45);
  EXPECT_EQ(m.roomchars[2].speaktime, 0);
  EXPECT_EQ(m.cutwait, 0);
  EXPECT_EQ(m.offspeechtime, 0);
  EXPECT_EQ(object(2).position, (TPoint2{10, 20}));
  EXPECT_TRUE(m.eventqueue.empty());
  m.cutwait = -1;
  mousedown(m, s, "mbleft", 45, 45);
  EXPECT_EQ(m.cutwait, -1);
}

// The menu is laid out over the room with font 1 20 pixels high: slots
// from (100, 30), 60 wide; "Really?" 56 wide, its halves either side of
// the screen's centre (160, 100).
// A dialogue's rows over the whole width of the screen's bottom, with row 2
// empty between two filled ones; the mouse at each probe finds `row`.
struct ChoiceCase {
  const char* name;
  bool items;
  TStringList entries;
  std::vector<std::pair<TPoint, int>> probes;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class DialogueChoices : public MouseInput, public ::testing::WithParamInterface<ChoiceCase> {};

// The rows left empty take no place: those drawn are packed, and the mouse
// finds at each place the row drawn there, which is drawn highlighted.
TEST_P(DialogueChoices, TheMouseFindsTheRowDrawnUnderIt) {
  const ChoiceCase& c = GetParam();
  RecordingCanvas& canvas = host.usecanvas();
  canvas.set_target(canvas.create_target(320, 200));
  m.fontcount = 1;
  m.gamefonts[1] = fixedfont(10, 20, 8, 8, 1);
  m.textfont = 1;
  Rtextmode& tm = m.textmode;
  tm.intextscene = true;
  tm.phase = 2;
  tm.itemsize = 25;
  tm.rowcount = static_cast<int>(c.entries.size());
  for (int k = 1; k <= tm.rowcount; ++k) m.rowtexts[k] = c.entries[k - 1];
  m.textsceneitems = c.items;
  m.textscenebg = 1;
  m.textscenefadecolor = 0xFF000000;
  m.textscenecolor = 0x0000FF;
  m.textscenehighlight = 0x00FF00;
  for (const auto& [at, row] : c.probes) {
    mousemove(m, at.x, at.y);
    EXPECT_EQ(tm.mouseover, row) << at.x << "," << at.y;
    if (row == -1) continue;
    canvas.forget_calls();
    renderinterface(m, host.services.graphics, host.services.images, 50);
    int highlighted = 0;
    for (const recorded::FillQuad& fill : canvas.calls_of<recorded::FillQuad>()) {
      if (fill.colours[0] != 0xFF00FF00) continue;
      ++highlighted;
      const Point2 topleft = fill.corners[0], bottomright = fill.corners[2];
      EXPECT_TRUE(at.x >= topleft.x && at.x < bottomright.x && at.y >= topleft.y && at.y < bottomright.y)
          << at.x << "," << at.y << " lies outside the row drawn highlighted";
    }
    EXPECT_EQ(highlighted, 1) << at.x << "," << at.y;
  }
}

// Text rows are 20 pixels high from the bottom up, the last row lowest;
// item cells 25 pixels wide every 30 from x 5, the first leftmost.
INSTANTIATE_TEST_SUITE_P(
    EmptyRowBetween, DialogueChoices,
    ::testing::Values(ChoiceCase{"text_rows",
                                 false,
                                 {"1One", "2", "3Three"},
                                 {{{50, 190}, 3}, {{50, 170}, 1}, {{50, 150}, -1}}},
                      ChoiceCase{"item_rows",
                                 true,
                                 {"1key", "2", "3lamp"},
                                 {{{20, 180}, 1}, {{45, 180}, 3}, {{75, 180}, -1}}}),
    named<ChoiceCase>);

// A click with no command selected, real (the mouse pressed at `at`) or
// simulated (the statement), made with the focus on `focus`.
struct ClickOnceCase {
  const char* name;
  const char* focus;
  const char* statement;
  TPoint at;
};

void PrintTo(const ClickOnceCase& c, std::ostream* os) { *os << c.name; }

class ClickOnce : public MouseInput, public ::testing::WithParamInterface<ClickOnceCase> {};

// A simulated click runs what a real click on the same thing runs: with no
// command selected, the thing's "click" block, once.
TEST_P(ClickOnce, RunsTheClickBlockOnce) {
  const ClickOnceCase& c = GetParam();
  registervariablecommands(host.commands);
  const TStringList counts = {"on (click) setnum (clicks; +1)"};
  object(1).skript = counts;
  m.roomchars[2].charskript = counts;
  m.items[1].name = "key";
  m.items[1].skript = counts;
  m.focuschar = c.focus;
  // The hero stands still in its cell: an action would be dispatched.
  m.roomchars[1].walkto = {6, 20};
  m.roomchars[1].lookto = 999;
  if (*c.statement) {
    runscriptline(m, s, c.statement);
  } else {
    mousemove(m, c.at.x, c.at.y);
    mousedown(m, s, "mbleft", c.at.x, c.at.y);
    mouseup(m, s, "mbleft", c.at.x, c.at.y);
  }
  for (int tick = 0; tick < 3; ++tick) {
    runscripts(m, s);
    replayclicks(m, s);
  }
  const Rgameint* clicks = nullptr;
  for (const Rgameint& variable : m.gameints)
    if (variable.name == "clicks") clicks = &variable;
  ASSERT_NE(clicks, nullptr);
  EXPECT_EQ(clicks->wert, 1);
}

INSTANTIATE_TEST_SUITE_P(
    RealAndSimulated, ClickOnce,
    ::testing::Values(ClickOnceCase{"click_on_the_box", "none", "", {45, 45}},
                      ClickOnceCase{"simclick_on_the_box", "none", "simclick (box)", {}},
                      ClickOnceCase{"click_on_the_owl", "none", "", {100, 130}},
                      ClickOnceCase{"charsimclick_on_the_owl", "none", "charsimclick (owl)", {}},
                      ClickOnceCase{"itemsimclick_on_the_key", "none", "itemsimclick (key)", {}},
                      ClickOnceCase{"click_with_a_player", "hero", "", {45, 45}},
                      ClickOnceCase{"simclick_with_a_player", "hero", "simclick (box)", {}}),
    named<ClickOnceCase>);

class MenuOverTheGame : public MouseInput {
 protected:
  MenuOverTheGame() {
    m.fontcount = 1;
    m.gamefonts[1] = fixedfont(10, 20, 8, 8, 1);
    m.menuleft = 100;
    m.menutop = 30;
    m.menuright = 260;
    m.menubottom = 190;
    m.menuslotwidth = 60;
    m.menumargin = 10;
    m.menuconfirmwidth = 56;
    m.menuopen = true;
  }
};

TEST_F(MenuOverTheGame, TheBuiltInMenuTakesTheMouseBeforeTheGame) {
  mousemove(m, 110, 75);  // the menu's slot 3, over the room's box
  EXPECT_EQ(m.menuitem, "slot3");
  EXPECT_EQ(m.mouseobject, "");
  mousedown(m, s, "mbleft", 110, 75);
  mouseup(m, s, "mbleft", 110, 75);
  EXPECT_EQ(m.saveslot, 3);
  EXPECT_TRUE(m.eventqueue.empty());
  EXPECT_EQ(m.roomchars[1].walkto, TPoint{});

  // Under the "Really?" box the floor is hit, and a click on "no" closes
  // the box and goes on into the game: the hero walks there.
  m.menuitem = "quit";
  m.menuconfirm = true;
  mousemove(m, 190, 110);
  EXPECT_EQ(m.menuconfirmitem, "no");
  EXPECT_EQ(m.mouseobject, "walk");
  replayclicks(m, s);
  mousedown(m, s, "mbleft", 190, 110);
  EXPECT_FALSE(m.menuconfirm);
  EXPECT_TRUE(m.menuopen);
  EXPECT_EQ(m.roomchars[1].walkto, (TPoint{20, 12}));
}

// The tick replays no held-back press or release while the menu is open,
// so a click on the "Really?" box acts at once, also when the mouse has
// just moved onto a new thing of the game beneath: the crate's "mouse"
// block waits in the queue before its "click".
TEST_F(MenuOverTheGame, AClickOnTheReallyBoxIsNeverHeldBack) {
  object(2).position = {180, 100};
  m.menuitem = "quit";
  m.menuconfirm = true;
  mousemove(m, 190, 110);
  EXPECT_EQ(m.menuconfirmitem, "no");
  EXPECT_EQ(m.mouseobject, "obj2");
  EXPECT_TRUE(m.hoverpending);
  mousedown(m, s, "mbleft", 190, 110);
  mouseup(m, s, "mbleft", 190, 110);
  EXPECT_FALSE(m.menuconfirm) << "the first click closed the box";
  EXPECT_FALSE(m.mousedownpending);
  EXPECT_FALSE(m.mouseuppending);
  EXPECT_EQ(m.eventqueue, (TStringList{"showinfo (a crate; true)", "setobj (crate; 2)"}));
  EXPECT_TRUE(m.clickedobject.empty()) << "the release followed its press";
}

TEST_F(MouseInput, TheHoverOfARestingMouseIsLookedAtFiveTimesASecond) {
  mousemove(m, 45, 45);
  object(1).position = {100, 20};  // the box moved away
  for (int tick = 1; tick <= 10; ++tick) {
    m.tickcount = tick % 50;
    hoverrefresh(m);
  }
  EXPECT_EQ(m.mouseobject, "walk");
  EXPECT_EQ(m.mouseidle, 8);
}

}  // namespace
}  // namespace quillo
