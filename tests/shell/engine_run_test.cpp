// The engine on a real canvas (SDL_VIDEODRIVER=offscreen): start-up on a
// game folder, the loading picture faded in, and the frame as it reaches
// the screen.

#include <gtest/gtest.h>

#include "engine/render/present.hpp"
#include "engine/shell/frame.hpp"
#include "tests/platform/canvas/canvas_fixture.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

constexpr std::uint32_t loadingcolour = 0xFF3060C0;

// A colour drawn with alpha a into a cleared target, then that target
// presented over black: each channel times a three times.
std::uint32_t faded(std::uint32_t argb, double a) {
  std::uint32_t out = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const double c = ((argb >> shift) & 0xFF) * a * a * a;
    out |= static_cast<std::uint32_t>(c + 0.5) << shift;
  }
  return out;
}

TEST(EngineRunTest, TheLoadingPictureFadesInAndFillsTheLetterboxedViewport) {
  TempFolder program;
  GameFolderSetup setup;
  setup.loadingcolour = loadingcolour;
  write_game_folder(program.path(), setup);

  EngineRun run(program.path());
  ASSERT_TRUE(run.started);
  Mainvars* vars = &run.vars;
  EXPECT_EQ(vars->viewport, (TRect{240, 0, 1680, 1080}));
  vars->loadingtext = "A";

  // Frames without the close gate: the refused game asks to close.
  std::vector<GameState> states;
  for (int frame = 0; frame < 40 && vars->gamestate != GameState::isloading; ++frame) {
    run.engine.services.timer.advance(FixedStepTimer::frame_period_ms);
    TimerEvent(run.engine);
    if (states.empty() || states.back() != vars->gamestate) states.push_back(vars->gamestate);
  }
  pin_gl_libraries();
  ASSERT_EQ(run.engine.device, DeviceState::connected);
  // "loading" lasts from the frame whose fade reaches 250 to the tick of
  // that same frame, which starts the loader.
  EXPECT_EQ(states,
            (std::vector<GameState>{GameState::prepreloading, GameState::preloading, GameState::isloading}));
  EXPECT_EQ(run.platform.messages.size(), 1u) << "the loader ran once and refused the short game.dat";
  EXPECT_EQ(vars->loadingalpha, 250);

  Canvas& canvas = *run.engine.canvas;
  TextureId screen = canvas.create_target(1920, 1080);
  canvas.set_target(screen);
  canvas.clear(0xFF000000);
  presentrender(*vars, run.engine.services.graphics);
  std::vector<std::uint32_t> pixels = canvas.read_pixels(screen);
  auto at = [&](int x, int y) { return pixels.at(static_cast<size_t>(y) * 1920 + x); };
  const std::uint32_t picture = faded(loadingcolour, 250.0 / 255);
  struct Probe {
    int x, y;
    std::uint32_t expected;
  };
  const Probe probes[] = {
      {100, 540, 0xFF000000},  {236, 540, 0xFF000000}, {244, 540, picture}, {960, 300, picture},
      {1675, 540, picture},    {1684, 540, 0xFF000000}, {1800, 10, 0xFF000000},
  };
  for (const Probe& p : probes) {
    // The window shows colour only; the target's alpha is not seen.
    EXPECT_TRUE(near_colour(at(p.x, p.y) | 0xFF000000, p.expected, 3)) << p.x << "," << p.y;
  }
  // The loading text "A": its glyph box (game 318..324, 462..472) in white.
  EXPECT_GT(at(962, 1050) & 0xFF, 0xE0u);

  FormDestroy(run.engine);
  EXPECT_FALSE(std::filesystem::exists(usertempfolder(run.home.path() / "tmp") / "Test Game"));
}

}  // namespace
}  // namespace quillo
