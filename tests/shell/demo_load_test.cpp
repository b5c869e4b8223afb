// The demo game, built from its sources by the builder, loads on a real
// offscreen canvas into play; its text then draws like the golden picture.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/bitmap_text.hpp"
#include "platform/canvas/decode_image.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/pin_gl_libraries.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

const std::filesystem::path golden =
    std::filesystem::path(QUILLO_SOURCE_DIR) / "tests" / "render" / "golden" / "demo_text.png";

// The demo built into a program folder.
std::filesystem::path builtdemo(const TempFolder& program) {
  buildgame(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game", program.path());
  return program.path();
}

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

// The pixels of a PNG file as ARGB, row by row; empty when unreadable.
std::vector<std::uint32_t> read_png(const std::filesystem::path& file, int width, int height) {
  SDL_Surface* decoded = decode_image(file.string());
  if (!decoded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  std::vector<std::uint32_t> pixels;
  if (argb && argb->w == width && argb->h == height) {
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                               y * argb->pitch);
      pixels.insert(pixels.end(), row, row + width);
    }
  }
  SDL_FreeSurface(argb);
  return pixels;
}

bool within(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(difference) > tolerance) return false;
  }
  return true;
}

// A line of the demo's own font over a line of the system font.
// QUILLO_UPDATE_GOLDEN=1 rewrites the golden picture.
TEST_F(DemoLoadTest, TheDemoFontAndTheSystemFontDrawLikeTheGoldenPicture) {
  ASSERT_EQ(vars->gamestate, GameState::ingame);
  constexpr int width = 320, height = 40;
  Canvas& canvas = *run.engine.graphics.canvas;
  const TextureId target = canvas.create_target(width, height);
  canvas.set_target(target);
  canvas.clear(0xFF000000);
  drawtext(*vars, run.engine.graphics, "Lantern Night: the owl waits.", 0xFFFFFF, 1, 4, 2, 255, 0);
  drawtext(*vars, run.engine.graphics, "System font 0123456789", 0x40C0FF, systemfontnumber, 4, 22, 255, 0);
  const std::vector<std::uint32_t> pixels = canvas.read_pixels(target);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
  EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu), 20) << "the demo font drew nothing";

  if (std::getenv("QUILLO_UPDATE_GOLDEN"))
    write_png(golden, width, height, [&](int x, int y) { return pixels[y * width + x]; });
  const std::vector<std::uint32_t> expected = read_png(golden, width, height);
  ASSERT_EQ(expected.size(), pixels.size()) << golden;
  int wrong = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (!within(pixels[i], expected[i], 2) && ++wrong <= 5)
      ADD_FAILURE() << "pixel " << i % width << "," << i / width << std::hex << ": " << pixels[i]
                    << " instead of " << expected[i];
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace quillo
