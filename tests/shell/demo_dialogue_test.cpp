// The demo's owl talks: a click on it offers three rows, a row clicked
// gets its answer and the rows come back, and the last row ends the talk.

#include <gtest/gtest.h>

#include "engine/input/mouse_input.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/lookups.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"

namespace quillo {
namespace {

class DemoDialogueTest : public DemoTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoTest::SetUp());
    ASSERT_TRUE(play([&] { return shown("hall") && !vars.cutmode.incutscene && vars.eventqueue.empty(); }));
    // The hero steps into the garden a little left of the owl.
    Rroomchar& hero = vars.roomchars[roomcharindex(vars, "hero", activeroomchars)];
    hero.iswhere = "garden";
    hero.position = {380, 400};
    hero.walkto = cellof(hero.position, vars.cellsize);
    runscriptline(vars, run.engine.services, "loadroom (garden)");
    ASSERT_TRUE(play([&] { return shown("garden") && vars.eventqueue.empty(); }));
  }

  bool rowsoffered() const { return vars.textmode.intextscene && vars.textmode.phase == 2; }

  // Moves the mouse there, lets the hover events run, and clicks.
  void click(int x, int y) {
    const TPoint p = windowpoint(vars, x, y);
    vars.cursorpos = p;
    mousemove(vars, p.x, p.y);
    ASSERT_TRUE(play([&] { return !vars.hoverpending; }));
    mousedown(vars, run.engine.services, "mbleft", p.x, p.y);
    mouseup(vars, run.engine.services, "mbleft", p.x, p.y);
  }
  // A click on the middle of dialogue row k; the rows stand on the bottom
  // edge.
  void clickrow(int k) {
    const int lh = bitmapfont(vars, vars.textfont)->patheight;
    click(100, vars.screenheight - lh * (vars.textmode.rowcount - k + 1) + lh / 2);
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int k = 1; k <= vars.textmode.rowcount; ++k) out.push_back(vars.rowtexts[k]);
    return out;
  }
};

TEST_F(DemoDialogueTest, TheOwlTalksUntilItIsToldGoodNight) {
  const std::vector<std::string> offered = {"1Who are you?", "2Have you seen my key?", "3Good night, owl."};
  click(480, 350);
  ASSERT_TRUE(play([&] { return rowsoffered(); }));
  EXPECT_EQ(rows(), offered);

  clickrow(1);
  EXPECT_EQ(vars.textmode.phase, 3);
  ASSERT_TRUE(play([&] { return rowsoffered(); })) << "the rows come back after the answer";
  EXPECT_EQ(rows(), offered);

  clickrow(3);
  EXPECT_EQ(vars.textmode.phase, 3);
  ASSERT_TRUE(play([&] { return !vars.textmode.intextscene; }));
  EXPECT_TRUE(run.platform.messages.empty());
}

}  // namespace
}  // namespace quillo
