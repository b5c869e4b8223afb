// The demo's media in play: its start cutscene shows the intro video the
// builder made, and the music of its rooms cross-fades as the rooms are
// entered.

#include <gtest/gtest.h>

#include "engine/script/event_blocks.hpp"
#include "engine/state/lookups.hpp"
#include "platform/audio/offline_audio_device.hpp"
#include "platform/video/ffmpeg_video_player.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {
namespace {

// Checks the demo's media with a real video decoder and real mixing but no screen or loudspeaker.
// The first test follows the cutscene's video by its countdown and the pictures the fake platform
// collects; the second runs room scripts directly and pulls the mixed sound tick by tick, so
// volumes and loudness can be read at chosen points of the fade.
class DemoMediaTest : public DemoTest {
 protected:
  // The real player, silent: its clock is the frames' clock.
  void beforeplay() override { run.engine.services.video.player = std::make_unique<FfmpegVideoPlayer>(nullptr); }

  // Queues the "enter" block of a room, as a room change does.
  void enter(const std::string& room) {
    // The current room stays as it is; the block runs only once a later frame works through the
    // queue.
    findscriptblock(vars, vars.rooms[roomindex(vars, room)].skript, "enter", false, "on");
  }
};

TEST_F(DemoMediaTest, TheStartCutsceneShowsTheIntroVideoAndWaitsForIt) {
  ASSERT_TRUE(run.rununtil([&] { return vars.videotime > 0; }, 20, 20));
  EXPECT_GT(vars.videotime, 190) << "three seconds and one: 200 ticks";
  EXPECT_GT(vars.cutwait, 190) << "the cutscene waits as long";
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(vars.tempfolder) / "intro.avi"));
  ASSERT_EQ(vars.screenmode, 0);
  ASSERT_TRUE(run.rununtil([&] { return run.platform.videopictures.size() >= 10; }, 200, 20));
  ASSERT_TRUE(run.platform.videowindow);
  EXPECT_EQ(*run.platform.videowindow,
            (ScreenRect{vars.viewport.Left, vars.viewport.Top, vars.viewport.Right, vars.viewport.Bottom}));
  // 250 ticks leave room for the whole 200 of the countdown.
  ASSERT_TRUE(run.rununtil([&] { return vars.videotime == 0; }, 250, 20));
  // The condition is never true, so this runs exactly one more frame, in which the video window
  // goes away.
  run.rununtil([] { return false; }, 1, 20);
  EXPECT_FALSE(run.platform.videowindow) << "the game shows again";
  EXPECT_EQ(vars.currentmusic, "theme");
  EXPECT_TRUE(run.platform.messages.empty());
}

TEST_F(DemoMediaTest, TheRoomsMusicCrossFadesFromTheHallToTheGarden) {
  OfflineAudioDevice device(run.engine.services.mixer);
  device.start();
  // Steps the game and the sound together: 882 samples for every 20 ms tick is 44.1 kHz, so n
  // ticks give n * 20 ms of sound.
  const auto frames = [&](int n) {
    std::vector<float> out;
    for (int k = 0; k < n; ++k) {
      run.rununtil([] { return false; }, 1, 20);
      const auto part = device.render(882);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  };
  enter("hall");
  frames(1);
  EXPECT_EQ(vars.currentmusic, "theme");
  // The handle is kept to follow this same stream after the garden's music has started.
  const AudioHandle theme = vars.musicstreams[2];
  ASSERT_NE(theme, 0u);
  frames(30);
  // The fade position runs from -1000, stream 2 alone, to 1000, stream 1 alone.
  EXPECT_EQ(vars.musicfadepos, -1000);
  EXPECT_GT(peak(frames(40), 0, 40 * 882), 0.2f) << "the theme sounds";

  enter("garden");
  frames(1);
  EXPECT_EQ(vars.currentmusic, "night");
  const AudioHandle night = vars.musicstreams[1];
  ASSERT_NE(night, 0u);
  // With the tick above, 25 ticks into the fade: both streams must still be heard.
  frames(24);
  const float a = run.engine.services.mixer.volume(night).value(), b = run.engine.services.mixer.volume(theme).value();
  EXPECT_GT(a, 0.3f);
  EXPECT_GT(b, 0.3f);
  EXPECT_TRUE(run.engine.services.mixer.is_active(theme));
  EXPECT_TRUE(run.engine.services.mixer.is_active(night));
  frames(30);
  EXPECT_EQ(vars.musicfadepos, 1000);
  EXPECT_FALSE(run.engine.services.mixer.is_active(theme)) << "the hall's music has faded out";
  EXPECT_EQ(run.engine.services.mixer.volume(night), 1.0f);
  EXPECT_GT(peak(frames(40), 0, 40 * 882), 0.2f) << "the night sounds";
}

}  // namespace
}  // namespace quillo
