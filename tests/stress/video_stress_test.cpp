// The main thread opens, plays, reopens and stops videos with sound while
// another thread mixes without pause, as the device's callback does, and
// the player's decoder thread runs beside both. Built and run under
// ThreadSanitizer (QUILLO_TSAN), which fails the test on any data race.

#include <gtest/gtest.h>

#include "platform/audio/mixer.hpp"
#include "platform/video/ffmpeg_video_player.hpp"
#include "tests/stress/mixing_thread.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/video_file.hpp"

namespace quillo {
namespace {

TEST(VideoStress, PlayerStartsAndStopsWhileTheMixerRuns) {
  TempFolder folder;
  const auto video = (folder.path() / "v.avi").string();
  write_video_file(video, {});
  VideoFileSpec silent;
  silent.sound_rate = 0;
  silent.codec = "mpeg4";
  const auto other = (folder.path() / "w.avi").string();
  write_video_file(other, silent);

  Mixer mixer;
  MixingThread audio(mixer);

  FfmpegVideoPlayer player(&mixer);
  std::uint64_t serial = 0;
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(player.open(i % 3 == 2 ? other : video)) << player.error();
    for (int step = 0; step < i % 7; ++step) {
      if (step % 2 == 0) player.settle();
      player.advance(0.04);
      // 0 until the new video's first picture; then only ever greater.
      if (player.frame().serial != 0) {
        EXPECT_GE(player.frame().serial, serial);
        serial = player.frame().serial;
      }
    }
    if (i % 4 == 0) player.stop();  // else the next open stops it
  }
  player.stop();
  audio.stop();
  EXPECT_GT(serial, 0u);
  EXPECT_TRUE(audio.finite());
}

}  // namespace
}  // namespace quillo
