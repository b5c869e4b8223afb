#include "platform/video/ffmpeg_video_player.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/files.hpp"
#include "platform/video/media_decoder.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/platform/video/video_fixture.hpp"

namespace quillo {
namespace {

constexpr double kFrame = 1.0 / 25;

// Plays the whole video on a clock moved a frame at a time and keeps each
// new picture's frame index, checking its colour on the way.
std::vector<int> play_through(FfmpegVideoPlayer& player, int steps) {
  std::vector<int> shown;
  std::uint64_t serial = 0;
  for (int step = 0; step < steps; ++step) {
    player.settle();
    const VideoFrame& frame = player.frame();
    if (frame.serial != serial) {
      EXPECT_GT(frame.serial, serial);
      serial = frame.serial;
      shown.push_back(frame_index(frame));
      EXPECT_TRUE(solid(frame, video_frame_colour(frame_index(frame))));
    }
    player.advance(kFrame);
  }
  return shown;
}

// A silent video of two pictures of `width` x `height`.
VideoFileSpec of_size(int width, int height) {
  VideoFileSpec spec;
  spec.width = width;
  spec.height = height;
  spec.frames = 2;
  spec.sound_rate = 0;
  return spec;
}

// An MJPEG AVI of 64 x 48 pixels rewritten to claim `width` x `height`: the
// main header, the video stream's format and every picture's frame header.
std::string claiming_size(std::string avi, std::uint32_t width, std::uint32_t height) {
  const auto put = [&](size_t at, std::uint32_t value, bool big) {
    for (int k = 0; k < 4; ++k) avi[at + static_cast<size_t>(k)] = static_cast<char>(value >> (big ? 24 - 8 * k : 8 * k));
  };
  const size_t main = avi.find("avih"), format = avi.find("strf");
  put(main + 40, width, false);
  put(main + 44, height, false);
  put(format + 12, width, false);
  put(format + 16, height, false);
  const std::string frame("\xFF\xC0\x00\x11\x08\x00\x30\x00\x40", 9);
  for (size_t at = avi.find(frame); at != std::string::npos; at = avi.find(frame, at + 1))
    put(at + 5, height << 16 | width, true);
  return avi;
}

std::vector<int> count_up(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
  return v;
}

TEST(FfmpegVideoPlayer, ContainersAndCodecsPlayEveryFrameInOrder) {
  const struct {
    const char* name;
    const char* codec;
    int sound_rate;
  } cases[] = {{"v.avi", "mjpeg", 22050},
               {"v.avi", "mpeg4", 0},
               {"v.wmv", "wmv2", 0},
               {"v.ts", "mpeg2video", 0},
               {"v.mp4", "mpeg4", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.codec);
    TempFolder folder;
    VideoFileSpec spec;
    spec.codec = c.codec;
    spec.sound_rate = c.sound_rate;
    FfmpegVideoPlayer player(nullptr);
    ASSERT_TRUE(player.open(make_video(folder, c.name, spec).string())) << player.error();
    EXPECT_TRUE(player.error().empty());
    EXPECT_NEAR(player.duration(), 1.2, 0.05);
    EXPECT_EQ(play_through(player, 40), count_up(30));
    EXPECT_EQ(player.frame().width, 64);
    EXPECT_EQ(player.frame().height, 48);
  }
}

TEST(FfmpegVideoPlayer, FirstPictureComesAtOnceAndTheLastIsHeld) {
  TempFolder folder;
  FfmpegVideoPlayer player(nullptr);
  ASSERT_TRUE(player.open(make_video(folder, "v.avi").string()));
  EXPECT_EQ(player.frame().serial, 0u);
  player.settle();
  EXPECT_EQ(frame_index(player.frame()), 0);
  // Half a frame on: still the first picture.
  player.advance(kFrame / 2);
  player.settle();
  EXPECT_EQ(frame_index(player.frame()), 0);
  // A large step skips to the picture due.
  player.advance(0.5);
  player.settle();
  EXPECT_EQ(frame_index(player.frame()), 13);
  for (int i = 0; i < 3; ++i) {
    player.advance(10);
    player.settle();
  }
  const std::uint64_t last = player.frame().serial;
  EXPECT_EQ(frame_index(player.frame()), 29);
  EXPECT_TRUE(solid(player.frame(), video_frame_colour(29)));
  player.advance(10);
  player.settle();
  EXPECT_EQ(player.frame().serial, last);
  EXPECT_NEAR(player.duration(), 1.2, 0.01);
}

TEST(FfmpegVideoPlayer, SoundPlaysThroughTheMixerAndIsTheClock) {
  AudioRig rig;
  TempFolder folder;
  FfmpegVideoPlayer player(&rig.mixer);
  ASSERT_TRUE(player.open(make_video(folder, "v.avi").string()));
  player.settle();
  // The sound drives the clock: elapsed time passed in moves nothing.
  player.advance(0.5);
  player.settle();
  EXPECT_EQ(frame_index(player.frame()), 0);

  std::vector<float> out;
  const size_t block = kMixRate / 10;
  for (int i = 1; i <= 10; ++i) {
    auto part = rig.device.render(block);
    out.insert(out.end(), part.begin(), part.end());
    player.settle();
    // The picture due after i tenths of a second, give or take the frames
    // the mixer pulls ahead.
    EXPECT_NEAR(player.frame().time, 0.1 * i, 0.06) << i;
  }
  EXPECT_NEAR(frequency(out, 0, out.size() / 2), kVideoToneHz, 3);
  EXPECT_NEAR(peak(out, 0, out.size() / 2), 0.5, 0.02);

  // The sound ends with the video; the clock then goes on by elapsed time.
  auto rest = rig.device.render(kMixRate / 2);
  EXPECT_EQ(peak(rest, kMixRate / 4, kMixRate / 2), 0.0f);
  player.advance(0.2);
  player.settle();
  EXPECT_EQ(frame_index(player.frame()), 29);
}

TEST(FfmpegVideoPlayer, StopAndReopenFreeTheSoundAndTheThread) {
  AudioRig rig;
  TempFolder folder;
  const auto video = make_video(folder, "v.avi").string();
  VideoFileSpec wide;
  wide.width = 96;
  wide.frames = 50;
  const auto other = make_video(folder, "w.avi", wide).string();

  FfmpegVideoPlayer player(&rig.mixer);
  player.stop();  // before anything played
  ASSERT_TRUE(player.open(video));
  player.stop();  // while the thread decodes
  player.stop();
  EXPECT_EQ(player.frame().serial, 0u);
  EXPECT_EQ(player.duration(), 0);
  EXPECT_EQ(peak(rig.device.render(4410), 0, 4410), 0.0f);

  // A new open while one plays: one sound at a time, the new video's pictures.
  ASSERT_TRUE(player.open(video));
  player.settle();
  rig.device.render(4410);
  player.settle();
  const std::uint64_t before = player.frame().serial;
  ASSERT_TRUE(player.open(other));
  EXPECT_EQ(player.frame().serial, 0u);
  EXPECT_NEAR(player.duration(), 2.0, 0.01);
  player.settle();
  EXPECT_GT(player.frame().serial, before);
  EXPECT_EQ(player.frame().width, 96);
  EXPECT_EQ(frame_index(player.frame()), 0);
  auto out = rig.device.render(4410);
  EXPECT_NEAR(peak(out, 0, 4410), 0.5, 0.02);

  // Stopped in the middle, and a player dropped while it plays.
  player.stop();
  EXPECT_EQ(peak(rig.device.render(4410), 0, 4410), 0.0f);
  {
    FfmpegVideoPlayer dropped(&rig.mixer);
    ASSERT_TRUE(dropped.open(other));
    rig.device.render(1000);
  }
  EXPECT_EQ(peak(rig.device.render(4410), 0, 4410), 0.0f);
}

TEST(FfmpegVideoPlayer, FilesThatCannotPlayFailCleanly) {
  TempFolder folder;
  const std::string video = read_file(make_video(folder, "v.avi")).value();
  std::mt19937 random(7);
  std::string garbage(8192, '\0');
  for (char& b : garbage) b = static_cast<char>(random());
  // The video's codec tag changed to one no decoder knows.
  std::string unknown = video;
  for (size_t at = unknown.find("MJPG"); at != std::string::npos; at = unknown.find("MJPG", at)) {
    unknown.replace(at, 4, "QZQZ");
  }
  folder.write("garbage.avi", garbage);
  folder.write("empty.avi", "");
  folder.write("unknown.avi", unknown);
  write_wav(folder, "sound.wav", sine(441, 0.5));
  // Formats that name other files or addresses to read: the video file alone is read.
  const std::string video_path = (folder.path() / "v.avi").string();
  folder.write("playlist.avi", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:1.2,\n" + video_path +
                                   "\n#EXT-X-ENDLIST\n");
  folder.write("concat.avi", "ffconcat version 1.0\nfile v.avi\n");
  // Pictures larger than any screen: a small file whose headers and
  // picture frames claim 6000 x 6000 pixels, and one really made wider.
  folder.write("huge.avi", claiming_size(video, 6000, 6000));
  make_video(folder, "wide.avi", of_size(largest_video_side + 2, 16));

  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"missing.avi", "No such file"},
               {"garbage.avi", ""},
               {"empty.avi", ""},
               {"sound.wav", "no video stream"},
               {"unknown.avi", "no decoder for its video"},
               {"playlist.avi", ""},
               {"concat.avi", ""},
               {"huge.avi", "its pictures are 6000 x 6000 pixels, more than 4096 a side"},
               {"wide.avi", "its pictures are 4098 x 16 pixels"}};
  AudioRig rig;
  FfmpegVideoPlayer player(&rig.mixer);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = (folder.path() / c.name).string();
    EXPECT_FALSE(player.open(path));
    EXPECT_EQ(player.error().rfind(path + ": ", 0), 0u) << player.error();
    EXPECT_NE(player.error().find(c.reason), std::string::npos) << player.error();
    EXPECT_EQ(player.duration(), 0);
    player.advance(1);
    player.settle();
    EXPECT_EQ(player.frame().serial, 0u);
    player.stop();
  }
  ASSERT_TRUE(player.open(make_video(folder, "v.avi").string()));
  EXPECT_TRUE(player.error().empty());
  ASSERT_TRUE(player.open(make_video(folder, "widest.avi", of_size(largest_video_side, 16)).string()))
      << player.error();
}

TEST(FfmpegVideoPlayer, DamagedFilesPlayWhatCanBeDecoded) {
  TempFolder folder;
  const std::string video = read_file(make_video(folder, "v.avi")).value();
  std::mt19937 random(11);
  std::string scrambled = video;
  for (size_t i = scrambled.size() / 3; i < scrambled.size() / 2; ++i)
    scrambled[i] = static_cast<char>(random());
  folder.write("half.avi", video.substr(0, video.size() / 2));
  folder.write("scrambled.avi", scrambled);
  folder.write("head.avi", video.substr(0, 600));

  AudioRig rig;
  for (const char* name : {"half.avi", "scrambled.avi", "head.avi"}) {
    SCOPED_TRACE(name);
    FfmpegVideoPlayer player(&rig.mixer);
    if (!player.open((folder.path() / name).string())) {
      EXPECT_FALSE(player.error().empty());
      continue;
    }
    std::uint64_t serial = 0;
    int pictures = 0;
    for (int step = 0; step < 40; ++step) {
      rig.device.render(kMixRate / 25);
      player.advance(kFrame);
      player.settle();
      const VideoFrame& frame = player.frame();
      if (frame.serial != serial) {
        serial = frame.serial;
        ++pictures;
        EXPECT_EQ(frame.pixels.size(), static_cast<size_t>(frame.width) * frame.height);
      }
    }
    EXPECT_LE(pictures, 30);
  }
  // The first half of the file holds the first frames, whole.
  FfmpegVideoPlayer player(nullptr);
  ASSERT_TRUE(player.open((folder.path() / "half.avi").string()));
  const std::vector<int> shown = play_through(player, 40);
  ASSERT_GE(shown.size(), 10u);
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 10), count_up(10));
}

}  // namespace
}  // namespace quillo
