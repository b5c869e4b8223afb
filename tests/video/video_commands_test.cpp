/*
 * Drives the video script commands and the countdown as a running game would, and checks the state
 * they leave. Each test lists videos in a rig, packs them into movie.dat and runs script lines;
 * the result is read from videotime, mainwait, the player and the console. Some tests decode a
 * real generated video with ffmpeg, while the others use a fake player, for which the file's
 * content does not matter. In both cases videotime is the number of ticks left, and 0 means that
 * no video is on.
 */
#include "engine/video/video_commands.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/video/video_frames.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/video/video_rig.hpp"

namespace quillo {
namespace {

// One second of sound in samples, at 44100 a second.
constexpr size_t kSecond = 44100;

// The cast is unchecked, so this is valid just while the rig holds the fake player, not after
// useffmpeg().
FakeVideoPlayer& fake(VideoRig& rig) { return static_cast<FakeVideoPlayer&>(*rig.services.video.player); }

TEST(VideoCommands, AVideoPlaysItsLengthInWholeSecondsPlusOneWithItsSound) {
  VideoRig rig;
  FfmpegVideoPlayer& player = rig.useffmpeg();
  rig.list("intro", "avi");
  rig.write_movies({{"intro.avi", testvideo()}});
  rig.vars.inmain = true;
  // The list has "intro" and the script says "Intro", so the lookup has to ignore case.
  rig.run("playvideo (Intro; TRUE)");
  player.settle();
  // Fifty ticks make a second, so (1 + 1) * 50 gives 100.
  EXPECT_EQ(rig.vars.videotime, 100) << "1.2 s rounds to 1, plus 1: two seconds of ticks";
  EXPECT_EQ(rig.vars.mainwait, 100) << "the main script waits as long";
  EXPECT_TRUE(std::filesystem::exists(rig.temp.path() / "intro.avi"));
  EXPECT_EQ(videosurface(rig.vars), VideoSurface::viewport);
  EXPECT_EQ(rig.vars.videorect, rig.vars.viewport);

  // The video's own sound reaches the mixer, rendered a picture's time at
  // a time while the decoder keeps ahead.
  std::vector<float> out;
  // Twelve parts of 1764 samples are 0.48 s, well within the video's 1.2 s, so the sound cannot
  // run out during the measurement.
  for (int k = 0; k < 12; ++k) {
    const auto part = rig.device.render(kSecond / 25);
    out.insert(out.end(), part.begin(), part.end());
    player.settle();
  }
  EXPECT_NEAR(frequency(out, kSecond / 10, out.size() / 2), kVideoToneHz, 10);
  // The tone was written at half of full scale, hence a peak of 0.5.
  EXPECT_NEAR(peak(out, kSecond / 10, out.size() / 2), 0.5f, 0.05f);

  rig.run("stopvideo ()");
  EXPECT_EQ(rig.vars.videotime, 0);
  EXPECT_EQ(videosurface(rig.vars), VideoSurface::none);
  // This first tenth of a second is thrown away; silence is required from the part rendered after
  // it.
  rig.device.render(kSecond / 10);
  EXPECT_EQ(peak(rig.device.render(kSecond / 10), 0, kSecond / 10), 0.0f) << "its sound went with it";
  rig.run("stopavi ()");  // stopping twice is harmless
}

TEST(VideoCommands, OnlyTrueMakesAWaitingScriptWait) {
  // The wait needs both the word "true" and a script running in the main part. The video itself
  // plays in every row, so videotime is 100 throughout.
  const struct {
    const char* second;
    bool inmain;
    int mainwait;
  } cases[] = {{"true", true, 100}, {"", true, 0}, {"false", true, 0}, {"true", false, 0}};
  for (const auto& c : cases) {
    VideoRig rig;
    rig.list("intro", "avi");
    rig.write_movies({{"intro.avi", "any bytes: the fake plays every file"}});
    rig.vars.inmain = c.inmain;
    rig.run(std::string("playavi (intro; ") + c.second + ")");
    EXPECT_EQ(rig.vars.videotime, 100) << c.second;
    EXPECT_EQ(rig.vars.mainwait, c.mainwait) << c.second << c.inmain;
  }
}

// A length beyond a day, as a damaged or hostile file may state, is held
// to a day, so the script's wait and the countdown stay in range; an
// unknown or broken one counts as 0.
TEST(VideoCommands, ALengthBeyondADayIsHeldToADay) {
  // 86401 * 50 = 4320050 ticks. Without the limit, 75000001 seconds would come to more than 3.7
  // thousand million ticks, beyond a 32-bit int, and 1e300 or infinity could not be converted to
  // an integer at all. In range, 59.4 rounds to 59, plus 1 is 60, giving 3000 ticks. Not-a-number
  // and -3 count as 0 and leave the one extra second, 50 ticks.
  constexpr int day = (24 * 60 * 60 + 1) * 50;
  const struct {
    double duration;
    int ticks;
  } cases[] = {{59.4, 3000},        {86400, day},    {75000001, day},      {2147483647.0, day},
               {1e300, day},        {HUGE_VAL, day}, {std::nan(""), 50}, {-3, 50}};
  for (const auto& c : cases) {
    VideoRig rig;
    rig.services.video.player = std::make_unique<FakeVideoPlayer>(FakeVideo{c.duration});
    rig.list("intro", "avi");
    rig.write_movies({{"intro.avi", "video"}});
    rig.vars.inmain = true;
    rig.run("playavi (intro; true)");
    EXPECT_EQ(rig.vars.videotime, c.ticks) << c.duration;
    EXPECT_EQ(rig.vars.mainwait, c.ticks) << c.duration;
  }
}

TEST(VideoCommands, TheCountdownEndsTheVideoOnThe99thTickOf100) {
  VideoRig rig;
  rig.list("intro", "avi");
  rig.write_movies({{"intro.avi", "video"}});
  rig.run("playavi (intro)");
  ASSERT_EQ(rig.vars.videotime, 100);
  // After 98 ticks 2 is left. The next one goes straight to 0 and stops the player, so the count
  // does not rest at 1; a further tick must leave it at 0 and not below.
  for (int tick = 1; tick <= 98; ++tick) countvideo(rig.vars, rig.services);
  EXPECT_EQ(rig.vars.videotime, 2);
  EXPECT_FALSE(fake(rig).path().empty());
  countvideo(rig.vars, rig.services);
  EXPECT_EQ(rig.vars.videotime, 0);
  EXPECT_TRUE(fake(rig).path().empty()) << "the player was stopped";
  countvideo(rig.vars, rig.services);
  EXPECT_EQ(rig.vars.videotime, 0);
}

TEST(VideoCommands, AVideoThatCannotBePlayedLeavesNothingOnScreen) {
  // Each row fails at a different point: absent from the list, listed but not in the archive,
  // unpacked but not decodable, and a name that points out of the folder.
  const struct {
    const char* name;
    const char* logged;
  } cases[] = {
      {"nosuch", "not in the video list: nosuch"},
      {"lost", "not found: lost.avi"},
      {"broken", "cannot be played: broken"},
      {"../up", "not found: ../up.avi"},
  };
  for (const auto& c : cases) {
    VideoRig rig;
    rig.useffmpeg();
    for (const char* name : {"intro", "lost", "broken", "../up"}) rig.list(name, "avi");
    rig.write_movies({{"intro.avi", testvideo()}, {"broken.avi", "no video at all"}});
    // With a video already running, the zeros below prove that the failed request ended the old
    // one and not merely that nothing began.
    rig.run("playavi (intro)");  // a video plays until the new one is asked for
    rig.run(std::string("playavi (") + c.name + ")");
    EXPECT_EQ(rig.vars.videotime, 0) << c.name;
    EXPECT_EQ(videosurface(rig.vars), VideoSurface::none) << c.name;
    EXPECT_EQ(rig.services.video.player->frame().serial, 0u) << c.name;
    EXPECT_TRUE(rig.logged(c.logged)) << c.name;
  }
}

TEST(VideoCommands, ANewVideoEndsTheOldOneAndNoneStartsWhileACutsceneIsSkipped) {
  VideoRig rig;
  rig.list("one", "wmv");
  rig.list("two", "mpeg");
  rig.write_movies({{"one.wmv", "video"}, {"two.mpeg", "video"}});
  rig.run("playavi (one)");
  // Moves the count away from 100, so that the 100 below can only come from the new video's start.
  rig.vars.videotime = 40;
  rig.run("playvideo (two)");
  EXPECT_EQ(fake(rig).path(), (rig.temp.path() / "two.mpeg").string());
  EXPECT_EQ(rig.vars.videotime, 100);

  // With both flags set the request is ignored, and the video that was playing stays.
  rig.vars.cutmode.incutscene = rig.vars.cutmode.jumpover = true;
  rig.run("playavi (one)");
  EXPECT_EQ(fake(rig).path(), (rig.temp.path() / "two.mpeg").string());
}

}  // namespace
}  // namespace quillo
