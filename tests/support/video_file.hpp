#pragma once
// Video files made in code with ffmpeg's encoders, for the tests and
// benchmarks of the video player.

#include <cstdint>
#include <filesystem>
#include <string>

namespace quillo {

struct VideoFileSpec {
  std::string codec = "mjpeg";  // the name of a libavcodec encoder
  int width = 64;
  int height = 48;
  int fps = 25;
  int frames = 30;
  // The sound: a sine of kVideoToneHz at half the full scale as 16-bit mono
  // PCM (AVI and MOV hold it); 0: none.
  int sound_rate = 22050;
  bool moving = false;  // frames of a moving pattern instead of one colour each
};

constexpr double kVideoToneHz = 441;

// The colour of frame `index` when the frames are of one colour each.
constexpr std::uint32_t video_frame_colour(int index) {
  const auto step = static_cast<std::uint32_t>(index * 8 % 256);
  return 0xFF000000u | step << 16 | (255 - step) << 8 | 0x40u;
}

// Writes the video; the container comes from the file's extension. Throws
// std::runtime_error when ffmpeg refuses.
void write_video_file(const std::filesystem::path& file, const VideoFileSpec& spec);

}  // namespace quillo
