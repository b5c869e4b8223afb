#include "platform/video/playback_queue.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quillo {
namespace {

// Pictures of `side` x `side` black pixels at the times given.
DecodedMedia pictures_at(std::vector<double> times, size_t sound_frames = 0, int side = 1) {
  DecodedMedia media;
  for (double t : times) {
    VideoFrame picture;
    picture.width = picture.height = side;
    picture.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0xFF000000);
    picture.time = t;
    media.pictures.push_back(picture);
  }
  media.sound.assign(sound_frames * kMixChannels, 0.25f);
  return media;
}

// Pulls `frames` stereo frames of sound as the mixer would; the bytes given.
uint32_t pull(PlaybackQueue& queue, size_t frames) {
  std::vector<float> buffer(frames * kMixChannels);
  return queue.pull_sound(buffer.data(), static_cast<uint32_t>(buffer.size() * kBytesPerSample));
}

TEST(PlaybackQueue, ElapsedTimeTakesEachPictureWhenItIsDue) {
  PlaybackQueue queue(false);
  auto media = pictures_at({0.1, 0.2, 0.3});
  queue.push(media, true);
  VideoFrame shown;
  // The first picture shows at once, though its time has not come.
  EXPECT_TRUE(queue.advance(0, shown));
  EXPECT_EQ(shown.time, 0.1);
  const struct {
    double seconds;
    bool changed;
    double time;
  } steps[] = {{0.15, false, 0.1}, {0.05, true, 0.2}, {0.5, true, 0.3}, {1.0, false, 0.3}};
  for (const auto& s : steps) {
    EXPECT_EQ(queue.advance(s.seconds, shown), s.changed) << s.seconds;
    EXPECT_EQ(shown.time, s.time) << s.seconds;
  }
  EXPECT_FALSE(queue.settle(shown));
}

TEST(PlaybackQueue, SoundPulledIsTheClockUntilItEnds) {
  PlaybackQueue queue(true);
  auto media = pictures_at({0.0, 0.25, 0.5}, kMixRate / 2);
  queue.push(media, false);
  VideoFrame shown;
  EXPECT_TRUE(queue.advance(10, shown));
  EXPECT_FALSE(queue.advance(10, shown));  // elapsed time does not move it
  EXPECT_EQ(pull(queue, kMixRate / 4), kMixRate / 4 * 8u);
  EXPECT_TRUE(queue.advance(0, shown));
  EXPECT_EQ(shown.time, 0.25);
  // Asked for more than there is: only what there is counts.
  EXPECT_EQ(pull(queue, kMixRate), kMixRate / 4 * 8u);
  EXPECT_EQ(pull(queue, 512), 0u);
  EXPECT_TRUE(queue.advance(0, shown));
  EXPECT_EQ(shown.time, 0.5);
  // At the end of the file the stream ends, and elapsed time moves the clock.
  auto last = pictures_at({0.75});
  queue.push(last, true);
  EXPECT_EQ(pull(queue, 512), kStreamEnd);
  EXPECT_FALSE(queue.advance(0.2, shown));
  EXPECT_TRUE(queue.advance(0.1, shown));
  EXPECT_EQ(shown.time, 0.75);
}

// Once the pictures ahead are the most there may be, by their number or,
// the largest ones, by their bytes, sound that never came hands the clock
// to elapsed time.
TEST(PlaybackQueue, SoundThatNeverComesHandsTheClockToElapsedTime) {
  constexpr size_t largest_bytes = size_t{largest_video_side} * largest_video_side * 4;
  const struct {
    size_t pictures;
    int side;
  } cases[] = {{PlaybackQueue::kMostPictures, 1},
               {PlaybackQueue::kMostPictureBytes / largest_bytes, largest_video_side}};
  for (const auto& c : cases) {
    PlaybackQueue queue(true);
    std::vector<double> times;
    for (size_t i = 0; i < c.pictures; ++i) times.push_back(0.04 * static_cast<double>(i));
    auto media = pictures_at(times, 0, c.side);
    VideoFrame shown;
    queue.push(media, false);
    queue.advance(0, shown);
    EXPECT_TRUE(queue.advance(0.05, shown)) << c.side;
    EXPECT_NEAR(shown.time, 0.04, 1e-9) << c.side;
  }
}

// The room ahead is full once its pictures hold kPictureBytesAhead, however
// few: the decoder rests (settle returns) with one large picture queued.
TEST(PlaybackQueue, LargePicturesFillTheRoomAheadByTheirBytes) {
  static_assert(PlaybackQueue::kPictureBytesAhead <= size_t{largest_video_side} * largest_video_side * 4);
  PlaybackQueue queue(false);
  auto media = pictures_at({0.0, 1.0}, 0, largest_video_side);
  queue.push(media, false);
  VideoFrame shown;
  EXPECT_TRUE(queue.settle(shown));
  EXPECT_EQ(shown.time, 0.0);
}

TEST(PlaybackQueue, StopEndsTheSoundAndTheWaits) {
  PlaybackQueue queue(true);
  auto media = pictures_at({0.0}, 1000);
  queue.push(media, false);
  queue.stop();
  EXPECT_EQ(pull(queue, 512), kStreamEnd);
  EXPECT_FALSE(queue.wait_for_room());
  VideoFrame shown;
  EXPECT_TRUE(queue.settle(shown));
}

}  // namespace
}  // namespace quillo
