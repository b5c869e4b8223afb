// The demo game in play on a real offscreen canvas: its start cutscene
// enters the hall, the garden shows its characters in depth order among
// falling leaves, with the firefly over the bush once it is clicked, and a
// cross-fade between the two rooms draws both, like the golden pictures.
// QUILLO_UPDATE_GOLDEN=1 rewrites them.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/graphics.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/lookups.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/golden.hpp"

namespace quillo {
namespace {

const std::filesystem::path goldens =
    std::filesystem::path(QUILLO_SOURCE_DIR) / "tests" / "render" / "golden";

class DemoRoomsTest : public DemoTest {
 protected:
  // Frames of one tick each until `done`; false when 400 frames pass first.
  template <class Done>
  bool play(Done done) {
    return DemoTest::play(done, 400);
  }

  // A frame drawn with no tick after it: the scene as the state is now.
  std::vector<std::uint32_t> scene() {
    TimerEvent(run.engine);
    Graphics& graphics = run.engine.services.graphics;
    const int page = shownpage(vars.scenetarget, vars.renderpage);
    return graphics.canvas->read_pixels(rendertarget(graphics, page));
  }

  // The garden shown, the hero standing in front of the owl once the start
  // cutscene has walked him and ended.
  void showgarden() {
    ASSERT_TRUE(run.rununtil([&] { return shown("hall") && !vars.cutmode.incutscene; }, 2000,
                             FixedStepTimer::frame_period_ms));
    Rroomchar& hero = vars.roomchars[roomcharindex(vars, "hero", activeroomchars)];
    hero.iswhere = "garden";
    hero.position = {470, 400};
    hero.walkto = cellof(hero.position, vars.cellsize);  // standing there
    hero.startdirection = 1;                            // facing the viewer
    runscriptline(vars, run.engine.services, "loadroom (garden)");
    ASSERT_TRUE(play([&] { return shown("garden"); }));
  }

  int width() const { return vars.screenwidth; }
  int height() const { return vars.screenheight; }
};

TEST_F(DemoRoomsTest, TheStartCutsceneShowsTheHall) {
  ASSERT_TRUE(play([&] { return shown("hall"); }));
  const std::vector<std::uint32_t> pixels = scene();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width() * height()));
  const auto black = std::count(pixels.begin(), pixels.end(), 0xFF000000u);
  EXPECT_LT(black, static_cast<long>(pixels.size() / 10)) << "the hall is drawn, not a black screen";
  EXPECT_TRUE(run.platform.messages.empty());
}

// The hero stands just in front of the owl: lower on the screen, so drawn
// over it.
TEST_F(DemoRoomsTest, TheGardenDrawsTheHeroInFrontOfTheOwl) {
  showgarden();
  EXPECT_TRUE(matches_golden(goldens / "demo_garden.png", scene(), width(), height()));
}

// The leaves are in the air from the first frame, and the bush's click
// shows the first picture of the firefly over it.
TEST_F(DemoRoomsTest, TheGardenShowsFallingLeavesAndTheFirefly) {
  showgarden();
  const auto leaves = std::count_if(vars.particles.begin(), vars.particles.end(),
                                    [](const Rparticle& p) { return p.active; });
  EXPECT_GT(leaves, 20);
  runscriptline(vars, run.engine.services, "playanimation (firefly; 6; 300; 262; 40; 40)");
  ASSERT_EQ(vars.movie.count, 3);
  EXPECT_TRUE(matches_golden(goldens / "demo_garden_firefly.png", scene(), width(), height()));
  EXPECT_TRUE(run.platform.messages.empty());
}

TEST_F(DemoRoomsTest, ACrossFadeDrawsTheHallOverTheGarden) {
  ASSERT_TRUE(play([&] { return shown("hall"); }));
  runscriptline(vars, run.engine.services, "loadroom (garden; blend)");
  // Halfway into the garden.
  ASSERT_TRUE(play([&] { return vars.fadestate == FadeState::fadein && vars.fadelevel >= 126; }));
  ASSERT_EQ(vars.fadelevel, 126);
  EXPECT_TRUE(matches_golden(goldens / "demo_crossfade.png", scene(), width(), height()));
}

}  // namespace
}  // namespace quillo
