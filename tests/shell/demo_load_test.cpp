// The demo game, built from its sources by the builder, loads on a real
// offscreen canvas into play; its text then draws like the golden picture.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/bitmap_text.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {
namespace {

const std::filesystem::path golden =
    std::filesystem::path(QUILLO_SOURCE_DIR) / "tests" / "render" / "golden" / "demo_text.png";

class DemoLoadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started);
    run.runtoplay();
    pin_gl_libraries();
  }

  TempFolder program;
  EngineRun run{builtdemo(program)};
  Mainvars* vars = &run.vars;
};

TEST_F(DemoLoadTest, TheDemoLoadsIntoPlayWithoutAnError) {
  EXPECT_EQ(vars->gamestate, GameState::ingame);
  EXPECT_FALSE(run.engine.closed);
  EXPECT_TRUE(run.platform.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(vars->tempfolder) / "restart.sav"));
  for (const std::string& line : vars->konsole.liste) {
    EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
  }
}

// A line of the demo's own font over a line of the system font.
// QUILLO_UPDATE_GOLDEN=1 rewrites the golden picture.
TEST_F(DemoLoadTest, TheDemoFontAndTheSystemFontDrawLikeTheGoldenPicture) {
  ASSERT_EQ(vars->gamestate, GameState::ingame);
  constexpr int width = 320, height = 40;
  Canvas& canvas = *run.engine.services.graphics.canvas;
  const TextureId target = canvas.create_target(width, height);
  canvas.set_target(target);
  canvas.clear(0xFF000000);
  drawtext(*vars, run.engine.services.graphics, "Lantern Night: the owl waits.", 0xFFFFFF, 1, 4, 2, 255, 0);
  drawtext(*vars, run.engine.services.graphics, "System font 0123456789", 0x40C0FF, systemfontnumber, 4, 22, 255, 0);
  const std::vector<std::uint32_t> pixels = canvas.read_pixels(target);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
  EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu), 20) << "the demo font drew nothing";

  EXPECT_TRUE(matches_golden(golden, pixels, width, height));
}

}  // namespace
}  // namespace quillo
