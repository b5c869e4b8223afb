#include "platform/window/screen_geometry.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

struct LetterboxCase {
  int display_width, display_height, game_width, game_height;
  ScreenRect expected;
};

TEST(LetterboxViewport, KeepsTheGameAspectCentred) {
  const LetterboxCase cases[] = {
      // Display wider than the game: bars left and right.
      {1920, 1080, 640, 400, {96, 0, 1824, 1080}},
      {1920, 1080, 640, 480, {240, 0, 1680, 1080}},
      // Display taller than the game: bars above and below.
      {1280, 1024, 640, 400, {0, 112, 1280, 912}},
      {1024, 768, 1280, 720, {0, 96, 1024, 672}},
      // Same aspect, also when it only rounds to the same percentage.
      {1920, 1080, 1280, 720, {0, 0, 1920, 1080}},
      {1366, 768, 1280, 720, {0, 0, 1366, 768}},
      // Odd widths: each half is truncated.
      {1921, 1080, 640, 480, {240, 0, 1680, 1080}},
  };
  for (const LetterboxCase& c : cases) {
    EXPECT_EQ(letterbox_viewport(c.display_width, c.display_height, c.game_width, c.game_height),
              c.expected)
        << c.display_width << "x" << c.display_height << " " << c.game_width << "x"
        << c.game_height;
  }
}

TEST(LetterboxViewport, DegenerateSizesGiveTheWholeArea) {
  EXPECT_EQ(letterbox_viewport(1920, 1080, 0, 400), (ScreenRect{0, 0, 1920, 1080}));
  EXPECT_EQ(letterbox_viewport(1920, 0, 640, 400), (ScreenRect{0, 0, 1920, 0}));
}

TEST(CentredWindow, IsAMultipleOfTheGameCentredOnTheDisplay) {
  struct Case {
    ScreenRect display;
    int game_width, game_height, scale;
    ScreenRect expected;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1080}, 800, 600, 2, {160, -60, 1760, 1140}},
      {{0, 0, 1920, 1080}, 640, 400, 1, {640, 340, 1280, 740}},
      {{1920, 0, 3200, 1024}, 640, 400, 1, {2240, 312, 2880, 712}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centred_window(c.display, c.game_width, c.game_height, c.scale), c.expected);
  }
}

}  // namespace
}  // namespace quillo
