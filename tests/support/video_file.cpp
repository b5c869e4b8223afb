/*
 * Turns a spec into the streams handed to encodevideo. Pictures come from a callback that draws
 * one frame by its index, while the sound is computed whole beforehand. The callback holds the
 * spec by reference, so it must not outlive write_video_file.
 */
#include "tests/support/video_file.hpp"

#include <cmath>
#include <numbers>

#include "tools/video_encoder.hpp"

namespace quillo {
namespace {

std::uint32_t pattern_pixel(int x, int y, int index) {
  // Red shifts by 4 and green by 2 per frame, wrapping at 256, while blue's 16-pixel checks stay
  // put: x 20, y 0, index 3 gives 32, 6, 40.
  const auto r = static_cast<std::uint32_t>((x + 4 * index) & 0xFF);
  const auto g = static_cast<std::uint32_t>((y + 2 * index) & 0xFF);
  const auto b = static_cast<std::uint32_t>(((x / 16) ^ (y / 16)) * 40 & 0xFF);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

void write_video_file(const std::filesystem::path& file, const VideoFileSpec& spec) {
  VideoStreams streams;
  streams.codec = spec.codec;
  streams.width = spec.width;
  streams.height = spec.height;
  streams.fps = spec.fps;
  streams.frames = spec.frames;
  streams.picture = [&spec](int index, std::vector<std::uint32_t>& argb) {
    for (int y = 0; y < spec.height; ++y) {
      for (int x = 0; x < spec.width; ++x) {
        // Pixels are stored by index without resizing, so argb must already hold width * height
        // entries.
        argb[static_cast<size_t>(y) * spec.width + x] =
            spec.moving ? pattern_pixel(x, y, index) : video_frame_colour(index);
      }
    }
  };
  streams.sound_rate = spec.sound_rate;
  if (spec.sound_rate > 0) {
    // Sound lasts as long as the pictures: 50 frames at 25 fps and 44100 Hz need 50 * 1764 = 88200
    // samples.
    const long samples = static_cast<long>(spec.frames) * (spec.sound_rate / spec.fps);
    for (long i = 0; i < samples; ++i) {
      const double t = static_cast<double>(i) / spec.sound_rate;
      // A peak of 16384 is half the 16-bit range, so the cast cannot overflow.
      streams.sound.push_back(static_cast<std::int16_t>(std::lround(16384 * std::sin(2 * std::numbers::pi * kVideoToneHz * t))));
    }
  }
  encodevideo(file, streams);
}

}  // namespace quillo
