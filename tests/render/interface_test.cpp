/*
 * Renders the cursor, taskbar, dialogue rows, built-in menu and action line from a small game
 * state and reads the outcome from the recorded canvas calls. The fixture sets up a state in which
 * the arrow and the taskbar show; a test changes a few fields of it and calls renderinterface,
 * directly or through drawn. Pictures are told apart by texture, fills and lines by corners or
 * colour, and the action line by the text left in the state.
 */
#include "engine/render/interface.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/image_slots.hpp"
#include "tests/support/test_names.hpp"
#include "platform/canvas/recording_canvas.hpp"

namespace quillo {
namespace {

// A 320 x 200 game in play, shown 1:1, the mouse at (100, 100): the
// pictures of cursors 1 ("arrow") and 10 ("wait") and of the taskbar
// room's picture are loaded; each draw is known by its texture.
class Interface : public ::testing::Test {
 protected:
  Interface() {
    graphics.canvas = &canvas;
    canvas.set_target(canvas.create_target(320, 200));
    m.gamestate = GameState::ingame;
    m.fadestate = FadeState::voll;
    m.screenwidth = 320;
    m.screenheight = 200;
    m.viewport = {0, 0, 320, 200};
    m.cursorpos = {100, 100};
    m.mousepos = {100, 100};
    // Pictures are found by key: "mou_" before a cursor frame's name, "tas_" before the taskbar
    // room's mainimage. The names set here and the keys given to load have to agree.
    m.mouse.frame[1][1] = "arrow";
    m.mouse.frame[10][1] = "wait";
    arrow = load(1, "mou_arrow");
    busy = load(2, "mou_wait");
    m.roomcount = 1;
    m.rooms[1].name = "bar";
    m.rooms[1].mainimage = "strip";
    m.taskbarroom = 1;
    m.taskbarname = "bar";
    m.taskbarshown = true;
    m.taskbary = 40;
    bar = load(3, "tas_strip");
  }

  // Fills the slot by hand, without loadimage or a file. The table keeps the id as a signed
  // number, so slottexture turns it back into the texture that the canvas records.
  TextureId load(int slot, const std::string& key) {
    Rimg& image = m.gameimages[slot];
    image.id = int32_t(canvas.create_image(32, 32));
    image.name = key;
    image.width = 32;
    image.height = 32;
    return slottexture(image.id);
  }

  // Renders a new frame on each call and looks at that frame alone. A test asking about three
  // pictures renders three times, so its state has to give the same picture each time.
  bool drawn(TextureId texture) {
    canvas.forget_calls();
    renderinterface(m, graphics, images, 50);
    for (const recorded::DrawQuad& quad : canvas.calls_of<recorded::DrawQuad>())
      if (quad.texture == texture) return true;
    return false;
  }

  Mainvars m;
  RecordingCanvas canvas;
  Graphics graphics;
  ImageCache images;
  TextureId arrow = no_texture, busy = no_texture, bar = no_texture;
};

struct VisibilityCase {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing.
  void (*set)(Mainvars&);
  bool cursor, busycursor, taskbar;
};

class Visibility : public Interface, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(Visibility, WhatTheInterfaceShows) {
  GetParam().set(m);
  const bool taskbar = drawn(bar);
  EXPECT_EQ(drawn(arrow), GetParam().cursor);
  EXPECT_EQ(drawn(busy), GetParam().busycursor);
  EXPECT_EQ(taskbar, GetParam().taskbar);
}

// Each case changes the fixture's state only by what its lambda sets; the flags stand for the
// arrow, the waiting cursor and the taskbar. Of these states only the fading room shows the
// waiting cursor, and it does so in place of the arrow.
INSTANTIATE_TEST_SUITE_P(
    States, Visibility,
    ::testing::Values(
        VisibilityCase{"play", [](Mainvars&) {}, true, false, true},
        VisibilityCase{"room_fading", [](Mainvars& m) { m.fadestate = FadeState::fadeout; }, false, true, true},
        VisibilityCase{"cursor_hidden", [](Mainvars& m) { m.mousevisible = false; }, false, false, true},
        VisibilityCase{"hidden_but_menu_open",
                       [](Mainvars& m) {
                         // The open menu brings the arrow back although the mouse is hidden, and
                         // takes the taskbar away.
                         m.mousevisible = false;
                         m.menuopen = true;
                       },
                       true, false, false},
        VisibilityCase{"cutscene", [](Mainvars& m) { m.cutmode.incutscene = true; }, false, false, true},
        VisibilityCase{"cutscene_hiding_the_interface",
                       [](Mainvars& m) {
                         // A cutscene by itself hides only the cursor; the second flag is what
                         // removes the taskbar as well.
                         m.cutmode.incutscene = true;
                         m.hideinterface = true;
                       },
                       false, false, false},
        VisibilityCase{"dialogue", [](Mainvars& m) { m.textmode.intextscene = true; }, true, false, false},
        VisibilityCase{"text_entry", [](Mainvars& m) { m.entertext.active = true; }, false, false, true},
        VisibilityCase{"sliding_room_change", [](Mainvars& m) { m.slideoffset = {4, 0}; }, false, false, true},
        VisibilityCase{"loading", [](Mainvars& m) { m.gamestate = GameState::loadingdone; }, false, false, false}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return casename(info.param.name, info.index); });

TEST_F(Interface, TheBuiltInMenuLiesUnderTheCursor) {
  m.menuopen = true;
  // The value is too large for a signed 32-bit number; the cast keeps its bits, with the alpha
  // 0x88 on top.
  m.menuboxalpha = static_cast<int32_t>(0x88000000u);
  renderinterface(m, graphics, images, 50);
  // A later call is drawn over an earlier one, so the order in the list is the order of the
  // layers. The first fill of the whole screen counts as the veil, the last arrow as the cursor. A
  // cursor never drawn stays at -1 and fails the comparison too.
  std::ptrdiff_t veil = -1, cursor = -1;
  const std::vector<recorded::Call>& calls = canvas.calls();
  for (std::ptrdiff_t k = 0; k < std::ssize(calls); ++k) {
    if (const auto* fill = std::get_if<recorded::FillQuad>(&calls[size_t(k)]))
      if (fill->corners == rect_quad(0, 0, 320, 200) && veil < 0) veil = k;
    if (const auto* quad = std::get_if<recorded::DrawQuad>(&calls[size_t(k)]))
      if (quad->texture == arrow) cursor = k;
  }
  ASSERT_GE(veil, 0);
  EXPECT_GT(cursor, veil);
}

TEST_F(Interface, TheHoverTextStaysOnTheScreen) {
  m.mouse.clickpoint[1] = {2, 3};
  m.mousepos = {100, 50};
  // The text, 40 wide, is centred on the mouse less the click point: 100 - 2 - 20 = 78. At mouse x
  // 10 that gives -12, which is raised to 0; at 310 it gives 288, whose right end at 328 would
  // pass 320, so it is held at 280.
  EXPECT_EQ(hovertextplace(m, 40).x, 100 - 2 - 20);
  EXPECT_EQ(hovertextplace(m, 40).y, 50 - 3);  // font 1 is not declared: no height
  m.mousepos = {10, 50};
  EXPECT_EQ(hovertextplace(m, 40).x, 0);
  m.mousepos = {310, 50};
  EXPECT_EQ(hovertextplace(m, 40).x, 320 - 40);
}

// The loader keeps the rows' fill and frame colours as drawing colours
// (red high); they are drawn as they are, the highlight on the row under
// the mouse.
TEST_F(Interface, DialogueRowsFillAndFrameInTheGamesColours) {
  m.textmode.intextscene = true;
  m.textmode.phase = 2;
  m.textmode.rowcount = 2;
  m.rowtexts[1] = "1Who are you?";
  m.rowtexts[2] = "2Good night.";
  m.textmode.mouseover = 1;
  m.textscenebg = 1;
  m.textsceneframe = 1;
  m.textscenefadecolor = 0xFF000000;
  m.textscenefadealpha = 255;
  // These colours have no alpha byte of their own; the expected values below carry 0xFF in its
  // place.
  m.textscenecolor = 0x102040;
  m.textscenehighlight = 0x3050A0;
  m.textsceneframecolor = 0x8090C0;
  renderinterface(m, graphics, images, 50);
  std::vector<std::uint32_t> fills, frames;
  for (const recorded::FillQuad& fill : canvas.calls_of<recorded::FillQuad>()) fills.push_back(fill.colours[0]);
  for (const recorded::Line& line : canvas.calls_of<recorded::Line>()) frames.push_back(line.colour);
  // The mouse is on row 1, so the plain fill of row 2 comes first and the highlight second.
  EXPECT_EQ(fills, (std::vector<std::uint32_t>{0xFF102040, 0xFF3050A0})) << "row 2 drawn first, at the bottom";
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](std::uint32_t c) { return c == 0xFF8090C0; }));
}

TEST(InterfaceColours, BrighterRaisesEachChannelAndStopsAtFull) {
  // Each channel gains 0x20 and stops at 0xFF: 0xE0 would reach 0x100 and becomes 0xFF. The last
  // case shows that a full channel carries nothing into its neighbour.
  EXPECT_EQ(brighter(0x102030), 0x304050u);
  EXPECT_EQ(brighter(0xF0E0FF), 0xFFFFFFu);
  EXPECT_EQ(brighter(0x00F000), 0x20FF20u);
}

TEST_F(Interface, TheActionLineNamesTheCommandAndTheThing) {
  m.commandtable[1][1] = "look";
  m.commandtable[1][2] = "Look at";
  m.currentcommand = "look";
  // The leading digit is not shown: the action line ends in "a lamp".
  m.infotext = "1a lamp";
  renderinterface(m, graphics, images, 50);
  EXPECT_EQ(m.actiontext, "Look at a lamp");
  // With no command chosen, nocommandtext takes the place of the command's text from the table.
  m.currentcommand.clear();
  m.nocommandtext = "Go to";
  renderinterface(m, graphics, images, 50);
  EXPECT_EQ(m.actiontext, "Go to a lamp");
}

}  // namespace
}  // namespace quillo
