/*
 * Takes a player through a failed open, a good open, a run of time steps and two stops, with
 * frame() read through one reference throughout. The player reads no real video: a file of
 * arbitrary bytes opens as long as it exists, and the pictures come from the constructor's values.
 */
#include "platform/video/fake_video_player.hpp"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

TEST(FakeVideoPlayer, PlaysAnExistingFileAsFramesOfOneColour) {
  TempFolder folder;
  const std::string file = folder.write("intro.avi", "any bytes").string();
  FakeVideoPlayer player({2.0, 4, 3, 10, 0xFF336699});
  EXPECT_EQ(player.duration(), 0);

  const std::string missing = (folder.path() / "none.avi").string();
  EXPECT_FALSE(player.open(missing));
  EXPECT_EQ(player.error(), missing + ": No such file or directory");
  EXPECT_TRUE(player.path().empty());

  ASSERT_TRUE(player.open(file));
  EXPECT_TRUE(player.error().empty());
  EXPECT_EQ(player.path(), file);
  EXPECT_EQ(player.duration(), 2.0);
  const VideoFrame& frame = player.frame();
  EXPECT_EQ(frame.pixels, std::vector<std::uint32_t>(12, 0xFF336699));
  EXPECT_EQ(frame.width, 4);
  const std::uint64_t first = frame.serial;
  EXPECT_NE(first, 0u);

  // At 10 frames a second a picture lasts 0.1 s, so five steps of 0.02 s reach the second. A step
  // over several pictures raises the serial once, and time past the end holds the last picture,
  // 2.0 - 0.1 = 1.9.
  const struct {
    double seconds;
    double time;
    std::uint64_t serial;
  } steps[] = {{0.02, 0.0, first},    {0.02, 0.0, first},     {0.02, 0.0, first},
               {0.02, 0.0, first},    {0.02, 0.1, first + 1}, {0.3, 0.4, first + 2},
               {9.0, 1.9, first + 3}, {1.0, 1.9, first + 3}};
  for (const auto& s : steps) {
    player.advance(s.seconds);
    EXPECT_DOUBLE_EQ(frame.time, s.time);
    EXPECT_EQ(frame.serial, s.serial);
  }

  // Counted from here, since earlier calls may have stopped the player too. A repeated stop still
  // counts.
  const int stops = player.stops();
  player.stop();
  player.stop();
  EXPECT_EQ(player.stops(), stops + 2);
  EXPECT_EQ(frame.serial, 0u);
  EXPECT_EQ(player.duration(), 0);
  player.advance(1);
  EXPECT_EQ(frame.serial, 0u);
}

}  // namespace
}  // namespace quillo
