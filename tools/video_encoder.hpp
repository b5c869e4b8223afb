#pragma once
// Videos written in code with ffmpeg's encoders: the pictures come from a
// function, the sound is mono 16-bit samples. The container comes from the
// file's extension (AVI, MP4, ASF ...); AVI and MOV hold the PCM sound.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quillo {

struct VideoStreams {
  std::string codec = "mjpeg";  // the name of a libavcodec encoder
  int width = 64;
  int height = 48;
  int fps = 25;
  int frames = 30;
  // Fills `argb` (width x height pixels, row by row from the top) with
  // picture `index`.
  std::function<void(int index, std::vector<std::uint32_t>& argb)> picture;
  // The sound, mono at `sound_rate`; none when the rate is 0. Samples past
  // the last picture are dropped, missing ones are silence.
  int sound_rate = 0;
  std::vector<std::int16_t> sound;
};

// Throws std::runtime_error when ffmpeg refuses.
void encodevideo(const std::filesystem::path& file, const VideoStreams& streams);

}  // namespace quillo
