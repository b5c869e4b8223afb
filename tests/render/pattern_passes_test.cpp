#include "engine/render/pattern_passes.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/recording_canvas.hpp"

namespace quillo {
namespace {

// Hands out 0, 1, 2, ... in turn and keeps the ranges asked for.
struct CountingRandom {
  int next = 0;
  std::vector<int> ranges;
  RandomSource source() {
    return [this](int range) {
      ranges.push_back(range);
      return next++ % range;
    };
  }
};

class PatternPassesTest : public testing::Test {
 protected:
  PatternPassesTest() { canvas.set_target(canvas.create_target(512, 512)); }
  std::vector<Pixel> pixels() const {
    auto puts = canvas.calls_of<recorded::PutPixels>();
    return puts.size() == 1 ? puts[0].pixels : std::vector<Pixel>{};
  }
  RecordingCanvas canvas;
  CountingRandom random;
};

TEST_F(PatternPassesTest, NoiseIsOpaqueGreyOneDrawPerPixel) {
  noiserender(canvas, random.source());
  const std::vector<Pixel> p = pixels();
  ASSERT_EQ(p.size(), 513u * 513u);
  EXPECT_EQ(random.ranges.size(), 513u * 513u);
  EXPECT_EQ(random.ranges.front(), 255);
  EXPECT_EQ(p[0], (Pixel{0, 0, 0xFF000000}));
  EXPECT_EQ(p[1], (Pixel{0, 1, 0xFF010101}));
  EXPECT_EQ(p[254], (Pixel{0, 254, 0xFFFEFEFE}));
  EXPECT_EQ(p[255], (Pixel{0, 255, 0xFF000000}));
  EXPECT_EQ(p.back().x, 512);
  EXPECT_EQ(p.back().y, 512);
}

TEST_F(PatternPassesTest, ColourNoiseDrawsBlueThenGreenThenRed) {
  colornoiserender(canvas, random.source());
  const std::vector<Pixel> p = pixels();
  ASSERT_EQ(p.size(), 513u * 513u);
  EXPECT_EQ(random.ranges.size(), 3u * 513u * 513u);
  EXPECT_EQ(p[0].argb, 0xFF020100u);
  EXPECT_EQ(p[1].argb, 0xFF050403u);
}

TEST_F(PatternPassesTest, TheSameSeedGivesTheSamePattern) {
  auto seeded = [](unsigned seed) {
    return [state = seed](int range) mutable {
      state = state * 1103515245u + 12345u;
      return static_cast<int>((state >> 16) % static_cast<unsigned>(range));
    };
  };
  noiserender(canvas, seeded(7));
  noiserender(canvas, seeded(7));
  auto puts = canvas.calls_of<recorded::PutPixels>();
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[0], puts[1]);
}

TEST_F(PatternPassesTest, ScanlinesEveryThirdRowFromRowTwo) {
  scanlinerender(canvas);
  auto lines = canvas.calls_of<recorded::Line>();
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
