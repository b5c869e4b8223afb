// The demo's owl talks: a click on it offers three rows, a row clicked
// gets its answer and the rows come back, and the last row ends the talk.

#include <gtest/gtest.h>

#include "engine/input/mouse_input.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/lookups.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

class DemoDialogueTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.runtoplay());
    pin_gl_libraries();
    ASSERT_TRUE(play([&] { return shown("hall") && !vars.cutmode.incutscene && vars.eventqueue.empty(); }));
    // The hero steps into the garden a little left of the owl.
    Rroomchar& hero = vars.roomchars[roomcharindex(vars, "hero", activeroomchars)];
    hero.iswhere = "garden";
    hero.position = {380, 400};
    hero.walkto = cellof(hero.position, vars.cellsize);
    runscriptline(vars, run.engine.services, "loadroom (garden)");
    ASSERT_TRUE(play([&] { return shown("garden") && vars.eventqueue.empty(); }));
  }

  template <class Done>
  bool play(Done done) {
    return run.rununtil(done, 2000, FixedStepTimer::frame_period_ms);
  }
  bool shown(const char* room) const {
    return vars.fadestate == FadeState::voll && vars.currentroom == roomindex(vars, room);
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
  // A click on the middle of dialogue row k of the box at (20, 330).
  void clickrow(int k) {
    const int lh = bitmapfont(vars, vars.textfont)->patheight;
    click(100, 330 + lh * (k - 1) + lh / 2);
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int k = 1; k <= vars.textmode.rowcount; ++k) out.push_back(vars.rowtexts[k]);
    return out;
  }

  TempFolder program;
  EngineRun run{builtdemo(program)};
  Mainvars& vars = run.vars;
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
