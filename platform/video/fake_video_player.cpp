/*
 * Plays its video by arithmetic alone: open() rewinds the clock and shows frame 0, advance() turns
 * the clock into a frame index, and show() builds a picture only when that index changes.
 */
#include "platform/video/fake_video_player.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace quillo {

bool FakeVideoPlayer::open(const std::string& path) {
  stop();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error_ = path + ": No such file or directory";
    return false;
  }
  error_.clear();
  path_ = path;
  clock_ = 0;
  show(0);
  return true;
}

void FakeVideoPlayer::stop() {
  ++stops_;
  path_.clear();
  frame_ = {};
  shown_ = -1;
}

void FakeVideoPlayer::advance(double seconds) {
  if (path_.empty()) return;
  if (seconds > 0) clock_ += seconds;
  // Sums of tick lengths are not exact: a frame starts a hair early.
  constexpr double hair = 1e-9;
  // The default 1.2 s at 25 fps gives 30 frames, so the index stops at 29 and the last picture
  // stays up once the clock runs past the end.
  const auto frames = static_cast<long>(std::ceil(video_.duration * video_.fps - hair));
  show(std::clamp(static_cast<long>(std::floor(clock_ * video_.fps + hair)), 0L,
                  std::max(0L, frames - 1)));
}

void FakeVideoPlayer::show(long index) {
  if (index == shown_) return;
  shown_ = index;
  frame_.width = video_.width;
  frame_.height = video_.height;
  frame_.pixels.assign(static_cast<size_t>(video_.width) * video_.height, video_.argb);
  frame_.time = static_cast<double>(index) / video_.fps;
  frame_.serial = ++serial_;
}

}  // namespace quillo
