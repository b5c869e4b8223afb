#pragma once
// Videos made for the player's tests, and checks of the pictures it gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/video/video_player.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/video_file.hpp"

namespace quillo {

inline std::filesystem::path make_video(const TempFolder& folder, const std::string& name,
                                        const VideoFileSpec& spec = {}) {
  auto file = folder.path() / name;
  write_video_file(file, spec);
  return file;
}

// The frame of a 25-frames-a-second video that a picture shows.
inline int frame_index(const VideoFrame& frame) {
  return static_cast<int>(std::lround(frame.time * 25));
}

// Every channel within `tolerance` (lossy codecs shift colours a little),
// alpha exactly opaque.
inline testing::AssertionResult near_argb(std::uint32_t actual, std::uint32_t expected,
                                          int tolerance = 6) {
  bool near = (actual >> 24) == 0xFF;
  for (int shift = 0; shift < 24; shift += 8) {
    near = near && std::abs(static_cast<int>((actual >> shift) & 0xFF) -
                            static_cast<int>((expected >> shift) & 0xFF)) <= tolerance;
  }
  if (near) return testing::AssertionSuccess();
  char text[40];
  std::snprintf(text, sizeof text, "%08X is not near %08X", actual, expected);
  return testing::AssertionFailure() << text;
}

// The picture is whole and of one colour: its corners and centre.
inline testing::AssertionResult solid(const VideoFrame& frame, std::uint32_t argb) {
  const size_t w = static_cast<size_t>(frame.width), h = static_cast<size_t>(frame.height);
  if (w == 0 || frame.pixels.size() != w * h)
    return testing::AssertionFailure() << "no whole picture";
  for (size_t at : {size_t{0}, w - 1, (h / 2) * w + w / 2, w * h - w, w * h - 1}) {
    auto near = near_argb(frame.pixels[at], argb);
    if (!near) return near << " at pixel " << at << " of frame " << frame_index(frame);
  }
  return testing::AssertionSuccess();
}

}  // namespace quillo
