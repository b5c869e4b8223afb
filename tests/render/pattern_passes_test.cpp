/*
 * Checks the passes that fill pattern pictures: grey noise, colour noise and scanlines. Each test
 * runs a pass on a canvas that records its calls, then compares the recorded pixels or lines with
 * values worked out in the test. For the noise passes a second random source with the same seed
 * replays the draws, so both their order and their number are pinned down.
 */
#include "engine/render/pattern_passes.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/recording_canvas.hpp"

namespace quillo {
namespace {

class PatternPassesTest : public testing::Test {
 protected:
  PatternPassesTest() { canvas.set_target(canvas.create_target(512, 512)); }
  // Gives an empty list unless exactly one pixel write was recorded, so a pass that writes twice
  // or not at all fails the size check before a pixel is read.
  std::vector<Pixel> pixels() const {
    auto puts = canvas.calls_of<recorded::PutPixels>();
    return puts.size() == 1 ? puts[0].pixels : std::vector<Pixel>{};
  }
  RecordingCanvas canvas;
};

// Every pixel of 0..512 both ways, column by column, takes its draws from
// the random source in turn: a replica drawing from the same seed sees the
// same levels.
TEST_F(PatternPassesTest, NoiseIsOpaqueGreyOneDrawPerPixel) {
  Random random(7), replica(7);
  noiserender(canvas, random);
  const std::vector<Pixel> p = pixels();
  ASSERT_EQ(p.size(), 513u * 513u);
  for (size_t k = 0; k < p.size(); ++k) {
    const auto g = static_cast<std::uint32_t>(replica.below(255));
    // k runs down one column after the other: k = 514 is x = 1, y = 1. The factor 0x010101 copies
    // the level into red, green and blue.
    ASSERT_EQ(p[k], (Pixel{static_cast<int>(k / 513), static_cast<int>(k % 513), 0xFF000000u | g * 0x010101u}))
        << k;
  }
  EXPECT_EQ(random.below(1000), replica.below(1000)) << "no draw more than one a pixel";
}

TEST_F(PatternPassesTest, ColourNoiseDrawsBlueThenGreenThenRed) {
  Random random(7), replica(7);
  colornoiserender(canvas, random);
  const std::vector<Pixel> p = pixels();
  ASSERT_EQ(p.size(), 513u * 513u);
  for (size_t k = 0; k < p.size(); ++k) {
    const auto b = static_cast<std::uint32_t>(replica.below(255));
    const auto g = static_cast<std::uint32_t>(replica.below(255));
    const auto r = static_cast<std::uint32_t>(replica.below(255));
    ASSERT_EQ(p[k].argb, 0xFF000000u | r << 16 | g << 8 | b) << k;
  }
  EXPECT_EQ(random.below(1000), replica.below(1000));
}

TEST_F(PatternPassesTest, TheSameSeedGivesTheSamePattern) {
  Random first(7), second(7);
  noiserender(canvas, first);
  noiserender(canvas, second);
  auto puts = canvas.calls_of<recorded::PutPixels>();
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[0], puts[1]);
}

TEST_F(PatternPassesTest, ScanlinesEveryThirdRowFromRowTwo) {
  scanlinerender(canvas);
  auto lines = canvas.calls_of<recorded::Line>();
  // Rows 2, 5 and so on to 512 make (512 - 2) / 3 + 1 = 171 lines.
  ASSERT_EQ(lines.size(), 171u);
  EXPECT_EQ(lines[0].from, (Point2{0, 2}));
  EXPECT_EQ(lines[0].to, (Point2{512, 2}));
  EXPECT_EQ(lines[1].from, (Point2{0, 5}));
  EXPECT_EQ(lines.back().from, (Point2{0, 512}));
  for (const auto& l : lines) {
    EXPECT_EQ(l.colour, 0xFF000000u);
    EXPECT_EQ(l.blend, Blend::normal);
  }
}

}  // namespace
}  // namespace quillo
